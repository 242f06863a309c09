#pragma once
// The control every folder list is placed in: a FolderListView, the quick filter bar below it and
// an optional control beside the bar. Its owner fills a set of candidate folders; each update pass
// brings the view's rows in step with the candidates that pass the quick filter and the hidden and
// system settings. Both are keyed by ObjectId, so a folder that stays keeps its row, its selection
// and its focus. A pass removes the rows that go in one sweep and re-sorts only when it changed
// something.
#include <vector>

#include "controls/GuiCtrl.h"
#include "foundation/IndexTree.h"
#include "panels/FileViewSettings.h"
#include "panels/FolderListView.h"
#include "panels/FolderFilterCtrl.h"

class FolderListCtrl : public GuiCtrl, public IFolderProcessable, public IXmlSerializeable, public Configurable {
public:
  // The candidates: one reference per folder, in the order of adding, with an index by ObjectId.
  class SourceFolders {
  public:
    explicit SourceFolders(FolderListCtrl* owner) : _owner(owner) {}
    int Count_Get() const { return static_cast<int>(_items.size()); }
    FolderBase* Item_Get(int index) const { return _items[static_cast<size_t>(index)].Get(); }
    // False for null.
    bool Contains(FolderBase* folder) const;
    // Removes every entry that is null or whose ListMark is clear, in one pass, order kept: the
    // index entries go from the last to the first, then the rest close up once. True when any went.
    bool RemoveUnmarked();
    // Entries moved by removals since the control was made, for tests.
    int EntryMoves_Get() const { return _moves; }

  private:
    friend class FolderListCtrl;
    FolderListCtrl* _owner;
    std::vector<RefPtr<FolderBase>> _items;
    IndexTree<ObjectId, FolderBase*> _index;
    int _moves = 0;
  };

  // The folders shown, after filtering, in display order.
  class VisibleFolderList : public IList<FolderBase*> {
  public:
    explicit VisibleFolderList(FolderListCtrl* owner) : _owner(owner) {}
    int Count_Get() const override;
    FolderBase* Item_Get(int index) const override;

  private:
    FolderListCtrl* _owner;
  };

  FolderListCtrl();
  ~FolderListCtrl() override;

  SourceFolders& SourceFolders_Get() { return _sources; }
  VisibleFolderList& VisibleFolders_Get() { return _visible; }
  FolderListView* View_Get() const { return _view.Get(); }

  // Adds a candidate (nothing for null; a folder already there is returned as it is) and asks for
  // a pass unless the quick filter hides it.
  FolderBase* AddFolder(FolderBase* folder);
  // Runs a pending pass first, then removes the folder from the candidates and asks for a pass.
  void RemoveFolder(FolderBase* folder);
  // The quick filter bar, made with the control; the passes apply it.
  FolderFilterCtrl* FilterBar_Get() const { return _filterBar.Get(); }
  // The filter the passes apply in place of the bar (not owned; null gives the bar back). A filter
  // that is a widget stands in the bottom strip; one that is serialisable is saved as "Filter".
  void Filter_Set(IFolderListFilter* filter);
  IFolderListFilter* Filter_Get() const { return _filter; }
  // The filter changed: one pass.
  void FilterChanged() { PostUpdate(0); }
  // A control right of the filter bar, width pixels wide (null for none).
  void SetSideControl(Control* control, int width);

  // Re-raised drag events of the view that carry a file list.
  MultiDelegate<ItemDropArgs> ItemDrop;
  // Calls of the hidden/system test, for tests.
  int VisibilityTests_Get() const { return _visibilityTests; }

  // The pass that brings the view in step with the candidates.
  void OnUpdate(uint32_t flags) override;
  void OnCreate() override;
  void OnLayout() override;
  void SetFocus(bool focus) override;
  // The end of a state update passed down from a container, a tool or a panel: a shown list takes
  // the keyboard focus, so that a chosen panel can be worked with keys at once.
  void UpdateState(bool immediate) override;
  // The hidden/system settings may have changed: one pass.
  void ApplyConfig() override { PostUpdate(0); }
  // "FileListView" and "Filter" children; reading reads each only when present.
  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

protected:
  void Dispose() override;

private:
  bool IsVisibleItem(const FileViewSettings::Visibility& visibility, FolderBase* folder);
  Widget* FilterWidget() const;
  void OnViewProcess(Object*& sender, FolderProcessableArgs& args);
  void OnViewItemDrop(Object*& sender, ItemDropArgs& args);
  void OnFilterChanged(Object*& sender, EventArgs& args);

  SourceFolders _sources;
  VisibleFolderList _visible;
  Holder<FolderListView> _view;
  Holder<FolderFilterCtrl> _filterBar;
  IFolderListFilter* _filter = nullptr;
  RefPtr<Control> _sideControl;
  int _sideControlWidth = 0;
  int _visibilityTests = 0;
};
