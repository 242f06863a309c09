#pragma once
// The system header control: columns as objects kept in step with the window.
#include "foundation/AutoPtrList.h"
#include "foundation/Messenger.h"
#include "gui/Control.h"
#include "gui/ItemEventArgs.h"

class HeaderCtrl;
class SharedImage;

class HeaderItem : public HeapedObject {
public:
  RefPtr<HeapedObjectBase> Data;
  int Width = 80;
  int Index = -1;
  HeaderCtrl* Owner = nullptr;

  const String& Text_Get() const { return _text; }
  void Text_Set(const wchar_t* text);
  // Clamped to 5..4096.
  void Width_Set(int width);
  void Image_Set(const SharedImage* image);
  // The item's place in the window as the header reports it.
  RECT GetRect();

private:
  friend class HeaderCtrl;
  String _text;
};

class HeaderCtrl : public Control {
public:
  class ItemList : public AutoPtrList<HeaderItem> {
  public:
    explicit ItemList(HeaderCtrl* owner) : Owner(owner) {}
    HeaderItem* Insert(int index);
    // Deletes the item from the window (HDM_DELETEITEM) and from the list, and renumbers the rest.
    void Delete(int index);
    HeaderCtrl* Owner;
  };

  HeaderCtrl();
  ~HeaderCtrl() override;

  ItemList Items;
  MultiDelegate<EventArgs> ItemsChanged;
  MultiDelegate<ItemEventArgs> ItemClick;
  MultiDelegate<EventArgs> WidthTracked;
  Messenger ChangeMessenger;

  void OnCreate() override;
  LRESULT OnNotifyReflect(NMHDR* nmhdr, UINT code) override;

  int ItemsWidth() const;

  static const int MinWidth = 5;
  static const int MaxWidth = 4096;

protected:
  void Dispose() override;

private:
  friend class HeaderItem;
  void InsertIntoWindow(HeaderItem* item);
  void OnChanged(Object*& sender, EventArgs& args);
};
