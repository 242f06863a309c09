#pragma once
// An owning doubly linked list whose items carry their own links (the children of a folder). An
// item belongs to at most one list at a time; its links are valid only while it is in one.
#include "foundation/ArrayStorage.h"

template <class T>
class AutoPtrLinkedList;

// A base of T that holds T's place in a list.
template <class T>
class LinkedItem {
public:
  LinkedItem() = default;
  // A copy is a new item, in no list.
  LinkedItem(const LinkedItem&) {}
  LinkedItem& operator=(const LinkedItem&) { return *this; }

  T* Prev_Get() const { return _prev; }
  T* Next_Get() const { return _next; }
  AutoPtrLinkedList<T>* ParentLinkedList_Get() const { return _list; }

private:
  friend class AutoPtrLinkedList<T>;
  T* _prev = nullptr;
  T* _next = nullptr;
  AutoPtrLinkedList<T>* _list = nullptr;
};

template <class T>
class AutoPtrLinkedList {
public:
  AutoPtrLinkedList() = default;
  AutoPtrLinkedList(const AutoPtrLinkedList&) = delete;
  AutoPtrLinkedList& operator=(const AutoPtrLinkedList&) = delete;
  virtual ~AutoPtrLinkedList() { Clear(); }

  T* First_Get() const { return _first; }
  T* Last_Get() const { return _last; }
  int Count_Get() const { return _count; }

  // Links item after the last one and takes a reference to it; the caller keeps its own.
  void AddLast(T* item) {
    LinkedItem<T>* link = item;
    if (link->_list) ArrayStorage::ThrowMisuse(L"AutoPtrLinkedList<Class>.AddLast: item->ParentLinkedList != NULL");
    link->_list = this;
    item->AddRef();
    link->_prev = _last;
    link->_next = nullptr;
    if (_last) static_cast<LinkedItem<T>*>(_last)->_next = item;
    else _first = item;
    _last = item;
    ++_count;
  }

  // Unlinks item and then drops the list's reference, so its destructor finds it out of the list.
  void Remove(T* item) {
    LinkedItem<T>* link = item;
    if (link->_list != this) ArrayStorage::ThrowMisuse(L"AutoPtrLinkedList<Class>.Remove: item->ParentLinkedList != this");
    if (link->_prev) static_cast<LinkedItem<T>*>(link->_prev)->_next = link->_next;
    else _first = link->_next;
    if (link->_next) static_cast<LinkedItem<T>*>(link->_next)->_prev = link->_prev;
    else _last = link->_prev;
    --_count;
    link->_prev = nullptr;
    link->_next = nullptr;
    link->_list = nullptr;
    item->ReleaseRef();
  }

  // Removes every item, the last first.
  void Clear() {
    while (_count > 0) Remove(_last);
  }

private:
  T* _first = nullptr;
  T* _last = nullptr;
  int _count = 0;
};
