#pragma once
// The focused folder and the selected folders of every folder view (lists and the folder tree:
// IFolderSelection; the file lists also: IFolderSelectable), and the two registries that know the
// view the user works in now. Commands, menus and the status bar ask the registries: their
// SelectedFolders forwards to the active view's selection, and their change messenger is posted
// when the active view changes and when its selection changes, so a listener binds once.
#include "controls/CtrlsManagerBase.h"
#include "controls/ISelectedFolders.h"

class Strings;

class IFolderSelection : public virtual IndexedObject {
public:
  IFolderSelection();
  ~IFolderSelection() override;

  // The folders a command acts on: the selected rows without the parent row, else the focused one.
  virtual ISelectedFolders& SelectedFolders_Get() = 0;
  virtual FolderBase* FocusedFolder_Get() = 0;
  virtual void FocusedFolder_Set(FolderBase* folder) = 0;
};

class IFolderSelectable : public IFolderSelection {
public:
  IFolderSelectable();
  ~IFolderSelectable() override;

  // Every row of the list, in display order; its messenger is posted when rows come or go.
  virtual IFolderListBase& Folders_Get() = 0;
  // Whether row 0 stands for the shown folder itself (the parent row).
  virtual bool ParentRow_Get() const = 0;

  // The distinct extensions of the file items in the view's list: the text after the last "." of
  // each name (none when a backslash follows it), in lower case, each once.
  virtual void GetFileExtensions(Strings& out) = 0;
};

// The registry of one of the two interfaces, with the active view's selection as a list of its own.
template <class Interface, class Manager>
class SelectionCtrlsManager : public SideCtrlsManager<Interface, Manager> {
public:
  // Forwards every operation to the active view's selected folders; without one it answers 0,
  // null and false and does nothing.
  class SelectedFoldersList : public ISelectedFolders {
  public:
    explicit SelectedFoldersList(SelectionCtrlsManager* owner) : _owner(owner) { Changed.Owner_Set(owner); }
    int Count_Get() const override { return Of() ? Of()->Count_Get() : 0; }
    FolderBase* Item_Get(int index) const override { return Of() ? Of()->Item_Get(index) : nullptr; }
    void Clear() override {
      if (ISelectedFolders* list = Of()) list->Clear();
    }
    void Select(FolderBase* folder) override {
      if (ISelectedFolders* list = Of()) list->Select(folder);
    }
    void Unselect(FolderBase* folder) override {
      if (ISelectedFolders* list = Of()) list->Unselect(folder);
    }
    bool IsSelected(FolderBase* folder) const override { return Of() && Of()->IsSelected(folder); }

  private:
    ISelectedFolders* Of() const {
      Interface* active = _owner->Active_Get();
      return active ? &active->SelectedFolders_Get() : nullptr;
    }
    SelectionCtrlsManager* _owner;
  };

  SelectionCtrlsManager() : SelectedFolders(this) {}

  // The active view's focused folder; null without one.
  FolderBase* FocusedFolder_Get() const {
    Interface* active = this->Active_Get();
    return active ? active->FocusedFolder_Get() : nullptr;
  }

  SelectedFoldersList SelectedFolders;

protected:
  void RaiseActiveChanged(Interface* old, Interface* now) override {
    PostSelectionChanged();
    SideCtrlsManager<Interface, Manager>::RaiseActiveChanged(old, now);
  }
  void OnControlAdded(Interface* control) override {
    control->SelectedFolders_Get().Changed.Listeners.Bind(this, &SelectionCtrlsManager::OnSelectionListChanged);
  }

private:
  // Only the active view's selection counts. A list's messenger sends as its owner (the view), so
  // a list that names no owner reports nothing.
  void OnSelectionListChanged(Object*& sender, EventArgs&) {
    Interface* active = this->Active_Get();
    if (active && sender && sender == active->SelectedFolders_Get().Changed.Owner_Get()) PostSelectionChanged();
  }
  void PostSelectionChanged() {
    if (this->ActiveChanged.HasListeners()) this->ActiveChanged.Post();
    if (SelectedFolders.Changed.HasListeners()) SelectedFolders.Changed.Post();
  }
};

class FolderSelectionManager : public SelectionCtrlsManager<IFolderSelection, FolderSelectionManager> {};
class FolderSelectableManager : public SelectionCtrlsManager<IFolderSelectable, FolderSelectableManager> {};
