/*
 * Holds the hits of a search in a file list, and drops those that a finished delete or move task
 * has taken away. Removal goes through ListMark: hits to be dropped are set to 0, and
 * RemoveUnmarked then takes them out in one go. Clear and OnTaskFinished both work this way, and
 * each posts an update of the list afterwards.
 */
#include "tools/SearchResultsCtrl.h"

#include <unordered_set>

#include "folders/FolderBase.h"
#include "folders/FolderDirectory.h"
#include "operations/OperTask.h"
#include "operations/OperTaskManager.h"
#include "panels/FileViewSettings.h"

SearchResultsCtrl::SearchResultsCtrl() {
  _list->View_Get()->ColumnSet_Set(FileViewSettings::SearchColumns());
  _list->Process.Bind(this, &SearchResultsCtrl::OnListProcess);
  if (OperTaskManager* tasks = OperTaskManager::Instance()) tasks->TaskFinished.Bind(this, &SearchResultsCtrl::OnTaskFinished);
}

SearchResultsCtrl::~SearchResultsCtrl() { DisposeOnce(); }

void SearchResultsCtrl::Dispose() {
  _list->Process.Unbind(this);
  if (OperTaskManager* tasks = OperTaskManager::Instance()) tasks->TaskFinished.Unbind(this);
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

void SearchResultsCtrl::OnTaskFinished(Object*&, OperTaskArgs& args) {
  OperTask* task = args.Task;
  if (!task || (task->Code_Get() != OperCodeDelete && task->Code_Get() != OperCodeMove)) return;
  const FolderPtrList& sources = task->Snapshot.Sources;
  FolderListCtrl::SourceFolders& hits = _list->SourceFolders_Get();
  if (sources.Count_Get() == 0 || hits.Count_Get() == 0) return;
  // Only the task's own items and those below them are looked at: a task may have stopped halfway
  // or failed on some, so each is asked whether it is still there.
  std::unordered_set<FolderBase*> taken;
  // Folder objects are compared by pointer; a set keeps each lookup short when many hits meet many
  // sources.
  for (int k = 0; k < sources.Count_Get(); ++k) taken.insert(sources.Item_Get(k));
  bool gone = false;
  for (int i = 0; i < hits.Count_Get(); ++i) {
    FolderBase* hit = hits.Item_Get(i);
    if (!hit) continue;
    // Each hit is marked as staying before the tests below can skip it; a 0 left from earlier
    // would make RemoveUnmarked drop it.
    hit->ListMark = 1;
    bool touched = false;
    // Climbs from the hit to the root. If the task deleted C:\A, the hit C:\A\B\c.txt is reached
    // through c.txt, B and then A, which is in the set.
    for (FolderBase* up = hit; up && !touched; up = up->Parent_Get()) touched = taken.count(up) != 0;
    if (!touched) continue;
    hit->CheckExists();
    if (!hit->Exists_Get()) {
      hit->ListMark = 0;
      gone = true;
    }
  }
  if (gone && hits.RemoveUnmarked()) _list->PostUpdate(0);
}

void SearchResultsCtrl::WriteXml(XmlNode* element) {
  if (!element) return;
  // An existing node is reused, so writing twice into the same element does not add a second one.
  XmlNode* node = XmlNode::FindItem(element->children, L"FileListCtrl");
  if (!node) node = XmlNode::AddNode(element->children, L"FileListCtrl");
  _list->WriteXml(node);
}

void SearchResultsCtrl::ReadXml(XmlNode* element) {
  if (!element) return;
  if (XmlNode* node = XmlNode::FindItem(element->children, L"FileListCtrl")) _list->ReadXml(node);
}
