#pragma once
// The path selector under a panel's drives bar: an owner-drawn combo box whose selection field draws
// the folder's path as clickable parts, whose list shows the standard places (the Desktop, its
// folders, the items of My Computer) with the current folder's ancestors as an indented tree, and
// the GotoRoot and GotoUpper buttons. It never navigates: it changes its own folder and raises
// FolderPicked; the panel turns that into an open request.
#include "controls/ComboBoxEx.h"
#include "controls/GlyphCmdButton.h"
#include "controls/commands/MenuItem.h"
#include "foundation/AutoPtrList.h"
#include "panels/DriveListCtrl.h"

class FolderDirectory;

// The subfolders of one folder as a popup menu.
class FolderSelectorMenu : public PopupMenu {
public:
  // Fills the menu with the folder's existing subfolders in display order (refreshed first when
  // the folder is not fresh); the number of entries, 0 for a folder that cannot be listed.
  int Fill(FolderBase* folder);
  // Shows the subfolders at the cursor; the chosen one, or null (also when there are none).
  static FolderDirectory* ShowSubfolders(FolderBase* folder, HWND owner);
  // The folder an entry stands for.
  static FolderDirectory* FolderOf(MenuItem* item);
};

class FolderSelector : public DriveListCtrl {
public:
  FolderSelector();

  // A different folder becomes current: the list follows, FolderPicked is raised.
  void SetFolder(FolderDirectory* folder);
  FolderDirectory* Folder_Get() const;
  // Makes the list's items match the folder.
  void Rebuild();

  void OnUpdate(uint32_t flags) override;
  void Paint(DC& dc, const RECT& updateRect) override;
  void OnLayout() override;
  void OnCreate() override;
  void OnFolderImageReady(GuiFolderPtr* handle) override;
  void StyleFlag_Set(bool flag) override;
  // Places the selector at the height of its combo box's selection field, the drop-down list free
  // to reach down to the bottom of room; at the whole room while the combo box has no window yet.
  void PlaceOver(const RECT& room);

  ComboBoxEx& Combo_Get() { return *_combo; }
  GlyphCmdButton& UpButton_Get() { return *_upButton; }
  GlyphCmdButton& RootButton_Get() { return *_rootButton; }
  // The folder of a list item; null for a folder that went.
  FolderBase* ItemFolder_Get(int index) const;
  int ItemCount_Get() const { return _itemFolders.Count_Get(); }
  bool ItemLocked_Get(int index) const { return _itemFolders[index]->Lock_Get(); }
  // The part of the path under a point of the combo box's client area, as a folder; null.
  FolderBase* PathPartAt(POINT point);

  MultiDelegate<EventArgs> FolderPicked;
  RECT PathRect{0, 0, 0, 0};
  int32_t ButtonSize = 22;

protected:
  // A level of the list is read again here; tests count the levels.
  virtual void RefreshLevel(FolderDirectory* folder);

private:
  // Rebuild's work on the items, with the list's drawing left as it is.
  void RebuildItems();
  void BuildLevel(FolderBase* folder, int depth);
  int IndexOfFolder(FolderBase* folder) const;
  void InsertItem(int index, FolderBase* folder, int depth);
  void MoveItem(int from, int to);
  void RemoveItem(int index);
  bool StayedOnOneLine();
  static bool IsBaseItem(FolderBase* folder);

  void OnDrawItemImage(Object*& sender, ComboDrawArgs& args);
  void OnDrawEdit(Object*& sender, ComboDrawArgs& args);
  void OnSelectionChanged(Object*& sender, EventArgs& args);
  void OnComboMessage(Object*& sender, WndMsgArgs& args);
  void OnOuterMessage(Object*& sender, WndMsgArgs& args);
  void OnButtonClick(Object*& sender, EventArgs& args);

  Holder<ComboBoxEx> _combo;
  Holder<GuiFolderPtr> _folder;
  ObjectId _lastShown;
  Holder<GlyphCmdButton> _upButton;
  Holder<GlyphCmdButton> _rootButton;
  // The folder of each list item, at the item's index; an expanded item's handle locks its folder.
  AutoPtrList<GuiFolderPtr> _itemFolders;
  int _counter = 0;
  // How far below the selector's top the drop-down list reaches; 0: to the selector's bottom.
  int _listHeight = 0;
};
