#pragma once
// What the list benchmarks share: the toolkit's services, a shown form, and a Details list whose
// items carry a sort key and name themselves "file N.txt".
#include <windows.h>

#include <string>

#include "controls/views/UserListView.h"
#include "gui/Form.h"
#include "support/ServiceStack.h"

namespace bench {

class Services {
public:
  Services();
  ~Services();

private:
  testsupport::ServiceStack _stack;
};

class KeyedItem : public HeapedObject {
public:
  explicit KeyedItem(unsigned k) : key(k) {}
  unsigned key;
};

class BenchList : public UserListView {
public:
  void GetItemText(int index, int column, String& text) override;
  void DrawItemImage(DC& dc, const RECT& rect, int index, bool small) override;
  void Fill(int count);
};

// Orders the items by their keys.
class ByKey : public IComparator {
public:
  explicit ByKey(UserListBase& list) : _list(list) {}
  int Compare(int a, int b) override;

private:
  UserListBase& _list;
};

// A shown form holding a shown Details list of the given client size.
class ShownList {
public:
  ShownList(int width, int height);
  ~ShownList();
  RefPtr<Form> form;
  RefPtr<BenchList> list;
};

// Selects every item; then each item's state turned over.
void SelectAll(UserListBase& list);
void Invert(UserListBase& list);

// Delivers everything posted and painted, until the thread is idle.
void Pump();

}  // namespace bench
