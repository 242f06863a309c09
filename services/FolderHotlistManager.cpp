/*
 * Edits, saves and loads the hotlist and opens its entries. AddFolder and RemoveFolder identify an
 * entry by its path, not by its name, while OpenItem turns the stored path back into a folder and
 * hands it to RaiseProcess. RequestPopup posts the messenger bound in the constructor, so the
 * popup opens later, from OnPopup. The manager registers with the configuration storage on
 * construction and withdraws on destruction.
 */
#include "services/FolderHotlistManager.h"

#include "folders/FolderBase.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/RootFolders.h"
#include "foundation/ConfigStorage.h"

void FolderHotitem::FolderPath_Set(const FolderPath& path) {
  if (_folderPath.Equals(path)) return;
  _folderPath.Assign(path);
  Changed_Commit();
}

// With two items here and three in other, the first two are overwritten and a third is added; with
// one in other, the second is removed.
void FolderHotitemList::Assign(const FolderHotitemList& other) {
  for (int i = 0; i < other.Count_Get(); ++i) {
    FolderHotitem* target = i < Count_Get() ? Item_Get(i) : AddNew();
    const FolderHotitem* source = other.Item_Get(i);
    target->Name_Set(source->Name_Get());
    target->FolderPath_Set(source->FolderPath_Get());
  }
  while (Count_Get() > other.Count_Get()) RemoveAt(Count_Get() - 1);
}

FolderHotlistManager::FolderHotlistManager() : _popupMessenger(this) {
  _popupMessenger.Bind(this, &FolderHotlistManager::OnPopup);
  if (ConfigStorage* storage = ConfigStorage::Instance()) storage->Section_Set(L"FolderHotlist", this);
}

FolderHotlistManager::~FolderHotlistManager() {
  if (ConfigStorage* storage = ConfigStorage::Instance()) storage->Section_Set(L"FolderHotlist", nullptr);
}

int FolderHotlistManager::IndexOf(const FolderPath& path) const {
  for (int i = 0; i < _list.Count_Get(); ++i)
    if (_list[i]->FolderPath_Get().Equals(path)) return i;
  return -1;
}

void FolderHotlistManager::AddFolder(FolderBase* folder) {
  if (!folder) return;
  // The path decides, so another folder object for a listed place adds nothing, and the entry
  // keeps its old name.
  FolderPath path = folder->Path_Get();
  if (IndexOf(path) >= 0) return;
  FolderHotitem* item = _list.AddNew();
  item->Name_Set(folder->Caption_Get());
  item->FolderPath_Set(path);
}

void FolderHotlistManager::RemoveFolder(FolderBase* folder) {
  if (!folder) return;
  int index = IndexOf(folder->Path_Get());
  if (index >= 0) _list.RemoveAt(index);
}

bool FolderHotlistManager::OpenItem(const FolderHotitem* item) {
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  if (!item || !desktop) return false;
  FolderPtr folder = desktop->FolderFromPath(item->FolderPath_Get(), FolderDirectory::FindNearest);
  // The lookup may end at something other than a directory, and only a directory is handed on.
  if (!FolderBase::IsDirectory(folder.Folder_Get())) return false;
  RaiseProcess(folder.Folder_Get());
  return true;
}

void FolderHotlistManager::WriteXml(XmlNode* element) {
  if (!element) return;
  XmlNode* items = XmlNode::FindItem(element->children, L"Items");
  if (!items) items = XmlNode::AddNode(element->children, L"Items");
  // Cleared even when the list is empty, so that removed entries do not come back at the next
  // load.
  XmlNode::ClearChildren(items->children);
  for (int i = 0; i < _list.Count_Get(); ++i) {
    XmlNode* node = XmlNode::AddNode(items->children, L"Item");
    XmlNode::SetAttribute(node->attributes, L"Name", _list[i]->Name_Get().Text());
    XmlNode::SetAttribute(node->attributes, L"FolderPath", _list[i]->FolderPath_Get().Text_Get().Text());
  }
}

void FolderHotlistManager::ReadXml(XmlNode* element) {
  // Comes before the checks, so a missing section or one without Items leaves the list empty.
  _list.Clear();
  XmlNode* items = element ? XmlNode::FindItem(element->children, L"Items") : nullptr;
  if (!items) return;
  for (int i = 0; i < items->children.Count_Get(); ++i) {
    XmlNode* node = items->children[i];
    if (!node->name.Equals(L"Item")) continue;
    // An entry needs a text for its menu line and a place to open.
    XmlAttribute* name = XmlNode::FindItem(node->attributes, L"Name");
    XmlAttribute* path = XmlNode::FindItem(node->attributes, L"FolderPath");
    if (!name || name->value.Length_Get() == 0 || !path || path->value.Length_Get() == 0) continue;
    FolderPath parsed;
    parsed.Text_Set(path->value.Text());
    // Paths are not compared here: a place that the file lists twice gives two entries, and
    // IndexOf finds the first.
    FolderHotitem* item = _list.AddNew();
    item->Name_Set(name->value);
    item->FolderPath_Set(parsed);
  }
}
