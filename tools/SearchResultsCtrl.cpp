#include "tools/SearchResultsCtrl.h"

#include "folders/FolderBase.h"
#include "panels/FileViewSettings.h"

SearchResultsCtrl::SearchResultsCtrl() {
  _list->View_Get()->ColumnSet_Set(FileViewSettings::SearchColumns());
  _list->Process.Bind(this, &SearchResultsCtrl::OnListProcess);
}

SearchResultsCtrl::~SearchResultsCtrl() { DisposeOnce(); }

void SearchResultsCtrl::Dispose() {
  _list->Process.Unbind(this);
  GuiCtrl::Dispose();
}

void SearchResultsCtrl::OnCreate() {
  GuiCtrl::OnCreate();
  _list->Parent_Set(this);
  _list->SetVisible(true);
}

void SearchResultsCtrl::OnLayout() {
  RECT c = GetClientRect();
  _list->SetBounds(c.left, c.top, c.right, c.bottom);
  GuiCtrl::OnLayout();
}

void SearchResultsCtrl::SetFocus(bool focus) { _list->SetFocus(focus); }

void SearchResultsCtrl::Add(FolderBase* folder) { _list->AddFolder(folder); }

void SearchResultsCtrl::Clear() {
  FolderListCtrl::SourceFolders& sources = _list->SourceFolders_Get();
  if (sources.Count_Get() == 0) return;
  for (int i = 0; i < sources.Count_Get(); ++i)
    if (FolderBase* folder = sources.Item_Get(i)) folder->ListMark = 0;
  sources.RemoveUnmarked();
  _list->PostUpdate(0);
}

void SearchResultsCtrl::OnListProcess(Object*&, FolderProcessableArgs& args) { RaiseProcess(args.Folder); }

void SearchResultsCtrl::WriteXml(XmlNode* element) {
  if (!element) return;
  XmlNode* node = XmlNode::FindItem(element->children, L"FileListCtrl");
  if (!node) node = XmlNode::AddNode(element->children, L"FileListCtrl");
  _list->WriteXml(node);
}

void SearchResultsCtrl::ReadXml(XmlNode* element) {
  if (!element) return;
  if (XmlNode* node = XmlNode::FindItem(element->children, L"FileListCtrl")) _list->ReadXml(node);
}
