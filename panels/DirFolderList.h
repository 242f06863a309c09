#pragma once
// The list in the middle of a folder browser panel: it holds the panel's current folder and a
// folder list control, and keeps the control's candidates in step with the folder's existing
// children (plus the folder itself as the parent row). Stage 2, in the control, then shows those
// that pass the quick filter and the hidden/system settings. Both stages key folders by ObjectId,
// so items that stay keep their selection and focus.
//
// Update bits: 1 runs the pass, 2 re-reads the folder first. A children event posted by a listing
// that has ended since asks for no re-read: the folder was just listed.
#include "folders/GuiFolderPtr.h"
#include "panels/DirectoryBrowserFolderComparer.h"
#include "panels/FolderBrowsable.h"
#include "panels/FolderListCtrl.h"

class FolderDirectory;

class DirFolderList : public GuiCtrl,
                      public IFolderProcessable,
                      public IGuiFolderPtrCallback,
                      public IXmlSerializeable,
                      public FolderBrowsable,
                      public Configurable,
                      public IParentRowList {
public:
  static const uint32_t UpdateSync = 1;
  static const uint32_t UpdateReread = 2;

  DirFolderList();
  ~DirFolderList() override;

  // Posted when the shown folder's image has arrived.
  MultiMessenger FolderImageReady;

  FolderListCtrl* ListCtrl_Get() const { return _listCtrl.Get(); }
  FolderListView* View_Get() const { return _listCtrl->View_Get(); }
  // The shown folder, or null.
  FolderDirectory* Folder_Get() const;
  GuiFolderPtr* FolderPtr_Get() const { return _folder.Get(); }

  // Shows another folder (or none).
  void SetFolder(FolderDirectory* folder);
  // Whether the first row stands for the shown folder: the option is on and the folder has a
  // parent other than the root.
  bool CanGoUp() const;
  bool ShowParentRow_Get() const { return _showParentRow; }
  // The order's questions: the shown folder, and whether its row is the parent row.
  FolderBase* ShownFolder_Get() override;
  bool ParentRowShown_Get() override { return CanGoUp(); }
  void ShowParentRow_Set(bool show);

  // Stage 1; with reread, the folder is refreshed (unless fresh) first.
  void SyncList(bool reread);
  // Re-reads of the folder that stage 1 asked for, for tests.
  int Rereads_Get() const { return _rereads; }

  void OnUpdate(uint32_t flags) override;
  void OnLayout() override;
  void OnShownChanged() override;
  void UpdateState(bool immediate) override;
  void OnCreate() override;
  void OnFolderImageReady(GuiFolderPtr* handle) override;
  void OnFolderChildrenChanged(GuiFolderPtr* handle) override;
  void OnActivated(bool forced) override;
  // "FileListCtrl" child; read only when present.
  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

protected:
  void Dispose() override;

private:
  // The view's parent-row flag follows CanGoUp.
  void UpdateParentRow();
  void OnListProcess(Object*& sender, FolderProcessableArgs& args);
  void OnListItemDrop(Object*& sender, ItemDropArgs& args);

  Holder<FolderListCtrl> _listCtrl;
  RefPtr<GuiFolderPtr> _folder;
  bool _showParentRow = false;
  int _rereads = 0;
};
