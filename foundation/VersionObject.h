#pragma once
// Versioned objects: settings records that tell listeners about each change, synchronously through
// their Changed event and through messengers on their own thread, and pass every change up to the
// record or list that contains them. Records and lists belong to the thread that created them.
#include "foundation/AutoPtrList.h"
#include "foundation/Exception.h"
#include "foundation/IList.h"
#include "foundation/Messenger.h"
#include "foundation/Object.h"
#include "foundation/String.h"

class VersionObjectBase {
public:
  explicit VersionObjectBase(Object* sender = nullptr) : ChangeMessenger(sender) {}
  VersionObjectBase(const VersionObjectBase&) = delete;
  VersionObjectBase& operator=(const VersionObjectBase&) = delete;
  virtual ~VersionObjectBase() {}

  // Passes a change of this object or of something it contains upwards.
  virtual void Notify() = 0;

  // Posted on every change of this object or below it; the sender is the containing object.
  MultiMessenger ChangeMessenger;
};

class VersionObject : public Object, public VersionObjectBase {
public:
  VersionObject();

  // Raises Changed (when bound), posts OwnChangeMessenger, then Notify.
  void NotifyChanged() override;
  // The parent's and the list's Notify, then posts ChangeMessenger.
  void Notify() override;

  VersionObject* Parent_Get() const { return _parent; }
  void Parent_Set(VersionObject* parent) { _parent = parent; }
  VersionObjectBase* List_Get() const { return _list; }
  void List_Set(VersionObjectBase* list) { _list = list; }

  // Raised synchronously on every change of this object; sender the object.
  MultiDelegate<EventArgs> Changed;
  // Posted on every change of this object; sender the object.
  MultiMessenger OwnChangeMessenger;

protected:
  // The setter pattern: an equal value changes nothing and notifies nobody; a new one is stored,
  // counted and notified. True when the value changed.
  template <class V> bool SetValue(V& field, const V& value) {
    if (field == value) return false;
    field = value;
    Changed_Commit();
    return true;
  }
  bool SetValue(StringT<wchar_t>& field, const StringT<wchar_t>& value) {
    if (field.Length_Get() == value.Length_Get() && CompareText(field.Ptr(), value.Ptr()) == 0) return false;
    field = value;
    Changed_Commit();
    return true;
  }
  // Counts a real change and notifies it.
  void Changed_Commit() {
    ChangeCount_Increment();
    NotifyChanged();
  }

private:
  VersionObject* _parent = nullptr;   // not owning
  VersionObjectBase* _list = nullptr;  // not owning
};

// The owning list of versioned records; additions, removals and moves are reported like changes.
// T is a VersionObject class with a default constructor.
template <class T> class VersionObjectList : public VersionObjectBase, public IList<T*> {
public:
  explicit VersionObjectList(VersionObject* owner = nullptr) : VersionObjectBase(owner), _owner(owner) {}
  // Items that others still hold forget the list and its owner, which are going.
  ~VersionObjectList() override {
    for (int i = 0; i < _items.Count_Get(); ++i) Unlink(_items.Item_Get(i));
  }

  int Count_Get() const override { return _items.Count_Get(); }
  T* Item_Get(int index) const override { return _items.Item_Get(index); }
  T* operator[](int index) const { return _items.Item_Get(index); }
  VersionObject* Owner_Get() const { return _owner; }
  // The index of item, -1 when the list does not hold it.
  int IndexOf(const T* item) const { return _items.IndexOf(item); }

  // Posts the list's ChangeMessenger.
  void Notify() override { ChangeMessenger.Post(); }

  // A new item at the end, owned by the list.
  T* AddNew() {
    T* item = _items.InsertNew(_items.Count_Get());
    item->Parent_Set(_owner);
    item->List_Set(this);
    NotifyOwnerAndSelf();
    return item;
  }

  // Inserts an existing item at index (0 to count) and takes a reference to it; the item must not
  // stand in another list.
  T* InsertAt(int index, T* item) {
    if (!item) throw ExceptionInvalidArg(L"VersionObjectList::InsertAt: item == NULL");
    if (index < 0 || index > _items.Count_Get()) throw ExceptionOutOfRange(L"VersionObjectList::InsertAt");
    _items.InsertAt(index, item);
    item->Parent_Set(_owner);
    item->List_Set(this);
    NotifyOwnerAndSelf();
    return item;
  }
  T* Add(T* item) { return InsertAt(_items.Count_Get(), item); }

  void RemoveAt(int index) {
    T* item = _items.Item_Get(index);
    ItemRemoved(item);
    Unlink(item);
    _items.RemoveAt(index);
    NotifyOwnerAndSelf();
  }
  // Removes item when the list holds it.
  void Remove(T* item) {
    int index = _items.IndexOf(item);
    if (index >= 0) RemoveAt(index);
  }

  // Removes every item, the last first, each removal notified; then the owner once more.
  void Clear() {
    if (_items.Count_Get() == 0) return;
    while (_items.Count_Get() > 0) {
      int last = _items.Count_Get() - 1;
      ItemRemoved(_items.Item_Get(last));
      Unlink(_items.Item_Get(last));
      _items.RemoveAt(last);
      NotifyOwnerAndSelf();
    }
    if (_owner) _owner->Notify();
  }

  // Moves the item at from to index to.
  void Move(int from, int to) {
    if (from == to) return;
    if (from < 0 || to < 0 || from >= _items.Count_Get() || to >= _items.Count_Get())
      throw ExceptionOutOfRange(L"VersionObjectList::Move");
    _items.Move(to, from);
    NotifyOwnerAndSelf();
  }

protected:
  // Called before an item leaves the list.
  virtual void ItemRemoved(T* item) { (void)item; }

private:
  // A removed item that someone else still holds must not reach back into this list.
  void Unlink(T* item) {
    if (item->List_Get() != this) return;
    item->Parent_Set(nullptr);
    item->List_Set(nullptr);
  }
  void NotifyOwnerAndSelf() {
    if (_owner) _owner->Notify();
    Notify();
  }

  AutoPtrList<T> _items;
  VersionObject* _owner;  // not owning; may be null
};

// A versioned record of which at most one instance exists at a time.
template <class T> class VersionObjectSingleton : public VersionObject {
public:
  static T* Instance() { return _instance ? dynamic_cast<T*>(_instance) : nullptr; }

protected:
  VersionObjectSingleton() {
    if (_instance)
      throw Exception(L"VersionObjectSingleton<Class>::VersionObjectSingleton<Class>(void): only 1 instance allowed");
    _instance = this;
  }
  ~VersionObjectSingleton() override {
    if (_instance == this) _instance = nullptr;
  }

private:
  static inline VersionObjectSingleton<T>* _instance = nullptr;
};
