#pragma once
// The owner-drawn list as a list of folder objects: one row per folder object, found again by the
// object's ObjectId through a digit tree, never by a scan. Each row's data is a GuiFolderPtr on its
// folder with this list as owner, so the row keeps the folder alive and the folder's changes come
// back to the list. Adds the display order, the selection that commands act on (the selected rows
// without the parent row, else the focused row) and open requests for a row.
#include "controls/commands/MenuEnvironment.h"
#include "controls/views/UserListView.h"
#include "folders/GuiFolderPtr.h"
#include "folders/images/ThumbnailManager.h"
#include "foundation/Configurable.h"
#include "foundation/IndexTree.h"
#include "controls/commands/FolderProcessable.h"
#include "panels/FolderSortableManager.h"
#include "panels/GuiFolderComparer.h"

class FolderListBase : public UserListView,
                       public IFolderProcessable,
                       public IFolderSortable,
                       public IGuiFolderPtrCallback,
                       public IFolderSelectable,
                       public Configurable {
public:
  // Update bit of a re-sort.
  static const uint32_t UpdateSort = 1;

  // The rows as folder objects, with the index by ObjectId.
  // Its messenger is posted on every change of the rows, with the list as sender.
  class FolderList : public IFolderListBase {
  public:
    explicit FolderList(FolderListBase* owner) : _owner(owner) { Changed.Owner_Set(owner); }
    int Count_Get() const override { return _owner->Count_Get(); }
    FolderBase* Item_Get(int index) const override;
    // False for null.
    bool Contains(FolderBase* folder) const;
    // Appends a row without looking for one: callers test Contains first.
    FolderBase* Add(FolderBase* folder);
    void Clear();
    void RemoveAt(int index);
    // From the last row to the first, the rows whose folder no longer exists.
    void RemoveMissing();
    // The row of a folder, or null.
    UserListItem* RowOf(FolderBase* folder) const;

  private:
    friend class FolderListBase;
    FolderListBase* _owner;
    IndexTree<ObjectId, UserListItem*> _index;
  };

  // The folders commands act on; stores nothing of its own. Its messenger is posted on every
  // change of the selection, with the list as sender.
  class SelectedFolderList : public ISelectedFolders {
  public:
    explicit SelectedFolderList(FolderListBase* owner) : _owner(owner) { Changed.Owner_Set(owner); }
    int Count_Get() const override;
    FolderBase* Item_Get(int index) const override;
    void Clear() override;
    void Select(FolderBase* folder) override;
    void Unselect(FolderBase* folder) override;
    bool IsSelected(FolderBase* folder) const override;

  private:
    FolderListBase* _owner;
  };

  FolderListBase();
  ~FolderListBase() override;

  FolderList& Folders_Get() override { return _folders; }
  SelectedFolderList& SelectedFolders_Get() override { return _selected; }
  FolderSortSettings* SortSettings_Get() override { return _sortSettings.Get(); }
  // The comparer of the display order (a list that keeps a row on top brings its own); it is
  // pointed at these rows and settings, and the list re-sorts.
  void Comparer_Set(GuiFolderComparer* comparer);
  GuiFolderComparer* Comparer_Get() const { return _comparer.Get(); }
  // A new settings record (a loaded one): the list follows it and re-sorts.
  void SortSettings_Set(FolderSortSettings* settings);
  FolderBase* FocusedFolder_Get() override;
  void FocusedFolder_Set(FolderBase* folder) override;
  bool ParentRow_Get() const override { return _parentRow; }
  void ParentRow_Set(bool value);
  // The folder of row i, or null.
  FolderBase* FolderAt(int index) const;
  // The text a row shows for an item: its name, except for a shell item outside the file system,
  // whose name is the shell's parsing text ("::{20D04FE0-...}" for My Computer): that one shows
  // the shell's display text, as every Windows list does. The FTP root's name is the key of its
  // step in stored locations; people see its caption, as its tab and the path bar show it.
  static const String& RowName(FolderBase* folder);

  void GetFileExtensions(Strings& out) override;

  void OnUpdate(uint32_t flags) override;
  // The "FileView" settings: right-click selection, font and colours.
  void ApplyConfig() override;
  // Rows at the front that were in display order after the last re-sort; rows behind them were
  // appended since.
  int SortedCount_Get() const { return _sortedCount; }
  // After every re-sort.
  virtual void OnSorted() {}

  // List operations.
  void OnItemActivate(int index) override;
  // A right click on the focused row: the folder items' context menu for this list's selection.
  void OnItemContextMenu(int index) override;
  virtual void ShowContextMenu();
  void DrawItemImage(DC& dc, const RECT& rect, int index, bool small) override;
  // The row a drag would drop into, when it is a folder, gets a dotted frame.
  void DrawItem(DC& dc, int index, const RECT& bounds) override;
  void GetItemText(int index, int column, String& text) override;
  void OnItemRemoved(int index) override;
  void OnSelectionChanged() override;

  // IGuiFolderPtrCallback: the row of the reporting folder repaints; a changed row that no longer
  // stands in display order re-sorts the list.
  void OnFolderImageReady(GuiFolderPtr* handle) override;
  void OnFolderItemChanged(GuiFolderPtr* handle) override;

  void OnSortSettingsChanged(Object*& sender, EventArgs& args);
  // In Thumbs mode, while shown, the reported folder's row repaints.
  void OnThumbnailChanged(Object*& sender, ThumbnailManager::ThumbnailChangedArgs& args);

private:
  void RepaintRowOf(GuiFolderPtr* handle);
  // Whether the reporting folder's row, among the rows in order, stands before a row it should
  // follow or after one it should precede.
  bool RowOutOfPlace(GuiFolderPtr* handle);
  // Asks the icons of the rows in view as soon as the rows stand in order: the icon thread fetches
  // them while the rest of the window lays out, and the list's first paint finds them ready
  // instead of painting its rows a second time when they come.
  void RequestIconsInView();

  // The rows' folders copied for one sort: the sorter compares every pair before it moves a row,
  // so the comparer reads this copy instead of walking through each row's handle.
  class RowSnapshot : public IList<FolderBase*> {
  public:
    int Count_Get() const override { return static_cast<int>(Folders.size()); }
    FolderBase* Item_Get(int index) const override { return Folders[static_cast<size_t>(index)]; }
    void Take(const FolderListBase& list);
    std::vector<FolderBase*> Folders;
  };

  FolderList _folders;
  SelectedFolderList _selected;
  RefPtr<FolderSortSettings> _sortSettings;
  RefPtr<GuiFolderComparer> _comparer;
  bool _parentRow = false;
  int _sortedCount = 0;
};
