#pragma once
// Maps from integer-like keys to values: a 16-way tree that takes the key apart 4 bits at a time,
// from the lowest digit up, and keeps each entry in the first free node along that path. Keys that
// differ in their low digits (thread ids, handles, object ids) sit near the root; a lookup visits
// at most one node per digit, with no hashing, rebalancing or allocation.
//
// Any plain key type works: its bytes, lowest first, are the digits, so an ObjectId splits as one
// 64-bit value with id in the low half, and address keys (uintptr_t) take all their bits on x64.
// IndexTree does not own its values; AutoIndexTree holds one reference to each.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "foundation/Holder.h"
#include "foundation/HeapedObject.h"

template <class K>
struct IndexTreeKey {
  static_assert(std::is_trivially_copyable<K>::value, "IndexTree keys are plain values");
  static_assert(std::has_unique_object_representations<K>::value,
                "IndexTree keys are compared by their bytes: no padding, no floating point");

  static const int Levels = static_cast<int>(sizeof(K)) * 2;
  static const int Bits = static_cast<int>(sizeof(K)) * 8;

  static unsigned Digit(const K& key, int i) {
    if constexpr (sizeof(K) <= 8) {
      uint64_t v = 0;
      std::memcpy(&v, &key, sizeof(K));  // little-endian: the lowest byte holds digits 0 and 1
      return static_cast<unsigned>(v >> (4 * i)) & 0xF;
    } else {
      const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&key);
      return (bytes[i >> 1] >> (4 * (i & 1))) & 0xF;
    }
  }
  static bool Equal(const K& a, const K& b) { return std::memcmp(&a, &b, sizeof(K)) == 0; }
};

template <class K, class V>
class IndexTree {
public:
  // A node is plain data from the small-object heap, not a counted object: a list of 100,000
  // rows keeps about as many nodes, and a reference count with its two table pointers would make
  // each one a size class larger.
  class TNode;

  // A node's child links, by digit. Most nodes of a full tree are leaves, and an inner node of a
  // tree of object ids has about three children: the links live in a table of their own, made when
  // the first child hangs on, that holds only the children there are, in digit order, and grows
  // by doubling. A bit per digit says which are there, and the bits below a digit count its place.
  // A list of 100,000 rows keeps some 35,000 such tables per index.
  class Children {
  public:
    Children() = default;
    Children(const Children&) = delete;
    Children& operator=(const Children&) = delete;
    ~Children() { Free(); }

    TNode* operator[](unsigned d) const { return (_digits >> d) & 1 ? _links[Place(d)] : nullptr; }
    // The children there are, in digit order.
    TNode* const* begin() const { return _links; }
    TNode* const* end() const { return _links + Count(); }
    // The child of the highest digit, or null.
    TNode* Last() const { return _digits ? _links[Count() - 1] : nullptr; }

    void Set(unsigned d, TNode* child) {
      unsigned place = Place(d);
      unsigned count = Count();
      if ((_digits >> d) & 1) {
        if (child) {
          _links[place] = child;
          return;
        }
        std::memmove(_links + place, _links + place + 1, (count - place - 1) * sizeof(TNode*));
        _digits = static_cast<uint16_t>(_digits & ~(1u << d));
        if (count == 1) Free();
        return;
      }
      if (!child) return;
      if (count == Capacity(count)) {
        unsigned capacity = count ? 2 * count : 2;
        TNode** links = static_cast<TNode**>(Heap::Allocate(capacity * sizeof(TNode*)));
        if (count) std::memcpy(links, _links, count * sizeof(TNode*));
        Heap::Release(_links);
        _links = links;
      }
      std::memmove(_links + place + 1, _links + place, (count - place) * sizeof(TNode*));
      _links[place] = child;
      _digits = static_cast<uint16_t>(_digits | (1u << d));
    }
    void Free() {
      Heap::Release(_links);
      _links = nullptr;
      _digits = 0;
    }

  private:
    // Bits set in a 16-bit word, inline: the builtin is a library call on the processors this
    // program is built for, and every step down a tree counts once.
    static unsigned Bits(unsigned x) {
      x = x - ((x >> 1) & 0x5555u);
      x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
      x = (x + (x >> 4)) & 0x0F0Fu;
      return (x + (x >> 8)) & 0x1Fu;
    }
    unsigned Count() const { return Bits(_digits); }
    unsigned Place(unsigned d) const { return Bits(_digits & ((1u << d) - 1)); }
    // The table's room for count links: the power of two at or above it, at least 2 (0 for none).
    static unsigned Capacity(unsigned count) {
      if (count == 0) return 0;
      unsigned c = 2;
      while (c < count) c *= 2;
      return c;
    }

    TNode** _links = nullptr;
    // The digits that have a child; last, so the node's small fields fill the rest of its word.
    uint16_t _digits = 0;
  };

  class TNode {
  public:
    TNode() = default;
    TNode(const TNode&) = delete;
    TNode& operator=(const TNode&) = delete;
    ~TNode() = default;

    static void* operator new(size_t n) { return Heap::Allocate(n); }
    static void operator delete(void* p) { Heap::Release(p); }

    // Destroys every child (recursively) and empties the node, releasing the values through the
    // tree's value operations. The tree is passed down rather than kept in every node.
    void Clear(IndexTree* tree) {
      // From the last child, each unhooked before it is cleared (a value's release may look into
      // the tree); the last link goes without moving any other.
      while (TNode* child = children.Last()) {
        children.Set(child->slot, nullptr);
        child->Clear(tree);
        delete child;
      }
      children.Free();
      slot = 0;
      key = K();
      childCount = 0;
      V old = value;
      value = V();
      used = false;
      if (old != V() && tree) tree->ReleaseValue(old);
    }

    // No link up to the parent: a removal walks down from the root and keeps its path, and a
    // node of an object-id tree (two per listed file in a panel) stays a size class smaller.
    K key = K();
    V value = V();
    [[no_unique_address]] Children children;
    uint8_t slot = 0;        // the digit under which it hangs in its parent
    uint8_t childCount = 0;  // non-null children
    bool used = false;       // holds an entry
  };

  enum AccessMode { ModeFind = 0, ModeSet = 1, ModeRemove = 3 };

  IndexTree() = default;
  IndexTree(const IndexTree&) = delete;
  IndexTree& operator=(const IndexTree&) = delete;
  virtual ~IndexTree() { _root.Clear(this); }

  // Value operations on set, replace, remove and clear; the plain tree does not own its values.
  virtual void AddRefValue(V) {}
  virtual void ReleaseValue(V) {}

  int Levels_Get() const { return IndexTreeKey<K>::Levels; }
  int KeyBits_Get() const { return IndexTreeKey<K>::Bits; }
  const TNode* Root_Get() const { return &_root; }

  // The value of key, or null.
  V Find(const K& key) const {
    TNode* node = FindNode(key);
    return node ? node->value : V();
  }

  // Mode 0 finds, mode 1 sets key to value and returns the stored value, mode 3 removes key and
  // returns null.
  V Access(const K& key, V value, int mode) {
    if (mode == ModeSet) return Set(key, value);
    if (mode == ModeRemove) {
      Remove(key);
      return V();
    }
    return Find(key);
  }

  V Set(const K& key, V value) {
    // One walk down the key's path: it ends at the key's own node, or where the path ends; a new
    // entry then takes the first free node it passed, or a new node hung at the end.
    const int levels = IndexTreeKey<K>::Levels;
    TNode* node = &_root;
    TNode* target = nullptr;
    TNode* free = nullptr;
    int depth = 0;
    for (; depth < levels; ++depth) {
      TNode* child = node->children[IndexTreeKey<K>::Digit(key, depth)];
      if (!child) break;
      node = child;
      if (!node->used) {
        if (!free) free = node;
      } else if (IndexTreeKey<K>::Equal(node->key, key)) {
        target = node;
        break;
      }
    }
    if (!target) target = free;
    if (!target) {
      // The last level's node can only hold this key (its digits are the whole key), so a path
      // without the key always ends before it.
      unsigned d = IndexTreeKey<K>::Digit(key, depth);
      target = new TNode();
      target->slot = static_cast<uint8_t>(d);
      node->children.Set(d, target);
      ++node->childCount;
    }
    target->key = key;
    if (target->value != value) {
      V old = target->value;
      target->value = value;
      if (old != V()) ReleaseValue(old);
      if (value != V()) AddRefValue(value);
    }
    target->used = true;
    return target->value;
  }

  void Remove(const K& key) {
    const int levels = IndexTreeKey<K>::Levels;
    // The nodes from the root down to the key's own.
    TNode* path[levels + 1];
    int depth = 0;
    path[0] = &_root;
    for (;;) {
      if (depth == levels) return;
      TNode* child = path[depth]->children[IndexTreeKey<K>::Digit(key, depth)];
      if (!child) return;
      path[++depth] = child;
      if (child->used && IndexTreeKey<K>::Equal(child->key, key)) break;
    }
    TNode* node = path[depth];
    V old = node->value;
    node->value = V();
    node->used = false;
    // Nodes that no longer hold an entry or lead to one go; inner nodes with children stay as
    // path nodes.
    while (depth > 0 && node->childCount == 0 && !node->used) {
      TNode* parent = path[--depth];
      parent->children.Set(node->slot, nullptr);
      if (--parent->childCount == 0) parent->children.Free();
      delete node;
      node = parent;
    }
    if (old != V()) ReleaseValue(old);
  }

  // Removes every entry (releasing the values of an AutoIndexTree).
  void Clear() { _root.Clear(this); }

private:
  TNode* FindNode(const K& key) const {
    TNode* node = const_cast<TNode*>(&_root);
    const int levels = IndexTreeKey<K>::Levels;
    for (int i = 0; i < levels; ++i) {
      node = node->children[IndexTreeKey<K>::Digit(key, i)];
      if (!node) return nullptr;
      if (node->used && IndexTreeKey<K>::Equal(node->key, key)) return node;
    }
    return nullptr;
  }

  TNode _root;
};

// An IndexTree that holds one reference to each of its values (pointers to counted objects).
template <class K, class V>
class AutoIndexTree : public IndexTree<K, V> {
public:
  // Clears while this class's value operations are in force, so every value is released.
  ~AutoIndexTree() override { this->Clear(); }

  void AddRefValue(V value) override { value->AddRef(); }
  void ReleaseValue(V value) override { value->ReleaseRef(); }
};

// A node of a tree of 64-bit keys is the key, the value, the child table and one word of small
// fields: its small fields share the child table's last word.
static_assert(sizeof(IndexTree<uint64_t, void*>::TNode) == 8 + 2 * sizeof(void*) + 8, "index-tree node layout");
