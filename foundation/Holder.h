#pragma once
// The owning pointers of counted objects. Each holds exactly one reference.
//   Holder<T>           creates its T at construction and is never empty afterwards.
//   AutoHolder<T>       creates its T on first access; can be emptied and re-creates later.
//   HolderParam<T, P>   creates its T from a constructor argument.
//   RefPtr<T>           a plain slot that may be null: locals, out-parameters, changing members.
// When a held object is replaced or dropped, the slot is cleared before the old object's
// ReleaseRef, so a destructor that runs inside that call already sees the slot empty.

template <class T> inline void HolderAssignSlot(T*& slot, T* p) {
  if (p == slot) return;
  if (p) p->AddRef();
  T* old = slot;
  slot = nullptr;
  if (old) old->ReleaseRef();
  slot = p;
}

template <class T> inline void HolderReleaseSlot(T*& slot) {
  T* old = slot;
  if (!old) return;
  slot = nullptr;
  old->ReleaseRef();
}

template <class T> class Holder {
public:
  // The creation reference becomes the holder's own.
  Holder() : object(new T()) {}
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  virtual ~Holder() { HolderReleaseSlot(object); }

  T* operator->() const { return object; }
  T& operator*() const { return *object; }
  T* Get() const { return object; }
  operator T*() const { return object; }
  // Holds p in place of the current object; the caller keeps its own reference to p.
  void Assign(T* p) { HolderAssignSlot(object, p); }

private:
  T* object;
};

template <class T> class AutoHolder {
public:
  AutoHolder() = default;
  AutoHolder(const AutoHolder&) = delete;
  AutoHolder& operator=(const AutoHolder&) = delete;
  virtual ~AutoHolder() { HolderReleaseSlot(object); }

  T* operator->() { return Get(); }
  T& operator*() { return *Get(); }
  operator T*() { return Get(); }
  // Creates the object when the holder is empty.
  T* Get() {
    Create();
    return object;
  }
  void Create() {
    if (!object) object = new T();
  }
  void Release() { HolderReleaseSlot(object); }
  // True while no object is held; does not create one.
  bool IsEmpty() const { return object == nullptr; }
  // The held object or null; does not create one.
  T* Peek() const { return object; }

private:
  T* object = nullptr;
};

template <class T, class P> class HolderParam {
public:
  explicit HolderParam(P param) : object(new T(param)) {}
  HolderParam(const HolderParam&) = delete;
  HolderParam& operator=(const HolderParam&) = delete;
  virtual ~HolderParam() { HolderReleaseSlot(object); }

  T* operator->() const { return object; }
  T& operator*() const { return *object; }
  T* Get() const { return object; }
  operator T*() const { return object; }

private:
  T* object;
};

template <class T> class RefPtr {
public:
  RefPtr() = default;
  // Takes its own reference to p (the caller keeps its reference).
  explicit RefPtr(T* p) { Assign(p); }
  RefPtr(const RefPtr& other) { Assign(other.object); }
  RefPtr(RefPtr&& other) noexcept : object(other.object) { other.object = nullptr; }
  ~RefPtr() { HolderReleaseSlot(object); }
  RefPtr& operator=(const RefPtr& other) {
    Assign(other.object);
    return *this;
  }
  RefPtr& operator=(RefPtr&& other) noexcept {
    if (this != &other) {
      T* p = other.object;
      other.object = nullptr;
      T* old = object;
      object = p;
      if (old) old->ReleaseRef();
    }
    return *this;
  }

  T* operator->() const { return object; }
  T& operator*() const { return *object; }
  T* Get() const { return object; }
  operator T*() const { return object; }
  bool IsNull() const { return object == nullptr; }

  // Holds p (null empties the slot); the caller keeps its own reference to p.
  void Assign(T* p) { HolderAssignSlot(object, p); }
  // Takes over the creation reference of a new object instead of adding one.
  void Attach(T* p) {
    T* old = object;
    object = p;
    if (old) old->ReleaseRef();  // also right when old == p: the slot keeps one of the two
  }
  void Release() { HolderReleaseSlot(object); }

private:
  T* object = nullptr;
};
