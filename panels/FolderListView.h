#pragma once
// The list of a folder list control: the details view plus what a panel needs - the saved view
// mode and sort settings, renaming in place through the Rename command, dragging files out and
// dropping files in, tooltips with a row's information, and selecting a given folder once the list
// has caught up with it.
#include "foundation/XmlNode.h"
#include "panels/FolderReport.h"

// A drag event over the list that carries a file list.
class ItemDropArgs : public EventArgs {
public:
  // DragDropArgs::KindType: entered, moving over, left, dropped.
  int Kind = 0;
  // The row under the pointer; negative when none.
  int Index = -1;
  Strings Files;
  // The DROPEFFECT the handler answers.
  int Effect = 0;
};

class FolderListView : public FolderReport, public IXmlSerializeable {
public:
  FolderListView();
  ~FolderListView() override;

  // Drag events over the list that carry a file list; only while bound.
  MultiDelegate<ItemDropArgs> ItemDrop;
  // After a drag out of the list has ended.
  MultiDelegate<EventArgs> AfterDrag;

  // "ViewType" by name and the "SortSettings" child; reading takes each only when present.
  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

  // Commits a running edit, then edits the folder's name in place when it may be renamed and has
  // a row.
  void StartRename(FolderBase* folder);
  // Selects, focuses and shows the folder's row once the posted call runs; of several requests
  // before it runs, the last one holds. A folder whose row is still on its way (a refresh not yet
  // listed) is selected when its row comes, unless the list shows another folder first; nothing
  // when the folder died.
  void SelectLater(FolderBase* folder);
  // The list shows another folder: a selection waiting for its row is dropped.
  void DropPendingSelect() { _selectPending = ObjectId(); }
  // With rows and nothing for a command to act on, selects and focuses row 0. Asked before the
  // rows stand in display order (the list's own pass that brings them comes after), it waits for
  // the re-sort that puts them there.
  void SelectFirstIfNone();
  // No focused row: focuses row 0, and selects it when nothing is selected.
  void FocusFirstIfNone();
  // The paths a drag out of the list hands over: one per folder the commands act on.
  void DragPaths(Strings& paths);
  // The tooltip of a row: its information lines; empty when the settings show none for it.
  void InfoTip(int index, String& text);

  void OnCreate() override;
  void ApplyConfig() override;
  void BeginItemRename(int index) override;
  void OnItemRenamed(Item* item, const String& text, bool cancelled) override;
  void OnItemDragDrop(int index, DragDropArgs& args) override;
  void OnSorted() override;
  void BeginDrag() override;
  void GetItemTip(ItemArgs& args) override;

protected:
  void Dispose() override;

private:
  void DoSelectLater(ObjectId id);
  // Carries out the waiting selection once its folder has a row.
  void SelectPending();
  void OnSharesChanged(Object*& sender, EventArgs& args);

  ObjectId _selectPending;
  bool _selectFirstPending = false;
};
