// The panel's element in the layout XML: the folder to come back to (never inside an archive or
// the network, which may be gone or slow at the next start), the list's own element, the
// navigator flags and quota, and the folder at which a lock was set.
#include <cmath>
#include <cwchar>

#include "folders/FolderArchive.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderNetwork.h"
#include "folders/FolderPath.h"
#include "folders/RootFolders.h"
#include "panels/FolderBrowser.h"

namespace {

// The folder itself counts too, so the network's own node is in the network; null is not.
bool InNetwork(FolderBase* folder) {
  for (FolderBase* f = folder; f; f = f->Parent_Get())
    if (dynamic_cast<FolderNetwork*>(f)) return true;
  return false;
}

// The shortest text that reads back as the same number, "%g" style.
String QuotaText(double value) {
  wchar_t text[64] = {};
  // Tries one more significant digit until the text reads back exactly: 0.33 gives "0.3" first,
  // which differs, then "0.33", which ends the loop. Any finite double is matched by 17 digits at
  // the latest.
  for (int digits = 1; digits <= 20; ++digits) {
    swprintf(text, 64, L"%.*g", digits, value);
    if (std::wcstod(text, nullptr) == value) break;
  }
  size_t length = std::wcslen(text);
  if (length > 0 && text[length - 1] == L'.') text[length - 1] = 0;
  return String(text);
}

// An existing node is reused, so saving twice into the same element leaves one entry. With no
// folder fit to save, the node goes away, or the next read would return to a stale path.
void WritePath(XmlNode* element, const wchar_t* name, FolderBase* folder) {
  FolderBase* saved = FolderBrowser::SavedFolderOf(folder);
  if (!saved) {
    XmlNode::RemoveItems(element->children, name);
    return;
  }
  XmlNode* node = XmlNode::FindItem(element->children, name);
  if (!node) node = XmlNode::AddNode(element->children, name);
  XmlNode::SetAttribute(node->attributes, L"Value", saved->Path_Get().Text_Get().Text());
}

// The nearest existing folder of a stored path, as a directory; null when none.
FolderPtr ReadPath(XmlNode* element, const wchar_t* name, bool& present) {
  // Tells a path that was never stored from one that leads nowhere now: both return null, but only
  // the second sets present, and ReadXml then passes that null on.
  present = false;
  XmlNode* node = XmlNode::FindItem(element->children, name);
  XmlAttribute* value = node ? XmlNode::FindItem(node->attributes, L"Value") : nullptr;
  if (!value) return FolderPtr();
  present = true;
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  if (!desktop) return FolderPtr();
  FolderPath path;
  path.Text_Set(value->value.Text());
  return desktop->FolderFromPath(path, FolderDirectory::FindNearest);
}

bool IsTrue(XmlNode* element, const wchar_t* name) {
  XmlAttribute* a = XmlNode::FindItem(element->attributes, name);
  return a && a->value.EqualsNoCase(L"True");
}

}  // namespace

FolderBase* FolderBrowser::SavedFolderOf(FolderBase* folder) {
  for (FolderBase* f = folder; f; f = f->Parent_Get()) {
    // Each step up is tested anew. From a folder inside C:\Data\a.zip the entries and the archive
    // are skipped and C:\Data is returned; from a network share every level up to and including
    // the network node is skipped.
    if (dynamic_cast<FolderArchive*>(f) || dynamic_cast<FolderArcItem*>(f) || InNetwork(f)) continue;
    return f;
  }
  return nullptr;
}

void FolderBrowser::WriteXml(XmlNode* element) {
  if (!element) return;
  WritePath(element, L"FolderPath", CurrentFolder_Get());
  XmlNode* list = XmlNode::FindItem(element->children, L"DirFolderList");
  if (!list) list = XmlNode::AddNode(element->children, L"DirFolderList");
  List->WriteXml(list);
  // Must come before the quota is written below, since it brings NavigatorQuota up to date with
  // the column on screen.
  SaveNavigatorQuota();
  XmlNode::SetAttribute(element->attributes, L"FolderNavigator", ShowFolderNavigator ? L"True" : L"False");
  XmlNode::SetAttribute(element->attributes, L"FavoritesNavigator", ShowFavoritesNavigator ? L"True" : L"False");
  XmlNode::SetAttribute(element->attributes, L"NavigatorQuota", QuotaText(NavigatorQuota).Text());
  if (NavigationLock_Get() != NavigationLockNone) WritePath(element, L"LockedFolderPath", LockedFolder->Folder_Get());
  else XmlNode::RemoveItems(element->children, L"LockedFolderPath");
  GuiTool::WriteXml(element);
}

void FolderBrowser::ReadXml(XmlNode* element) {
  if (!element) return;
  bool present = false;
  FolderPtr folder = ReadPath(element, L"FolderPath", present);
  // Without a stored path the panel stays where it is; with one that yields no directory, Navigate
  // gets null.
  if (present) Navigate(folder.As<FolderDirectory>());
  if (XmlNode* list = XmlNode::FindItem(element->children, L"DirFolderList")) List->ReadXml(list);
  if (XmlAttribute* quota = XmlNode::FindItem(element->attributes, L"NavigatorQuota")) {
    // Text without a number parses as 0, so the clamp is needed to keep the column from vanishing.
    // The quota is read ahead of the flags, which decide whether there is a navigator column at
    // all.
    NavigatorQuota = ClampQuota(std::wcstod(quota->value.Text() ? quota->value.Text() : L"", nullptr));
    ApplyNavigatorQuota();
  }
  FolderNavigator_Set(IsTrue(element, L"FolderNavigator"));
  FavoritesNavigator_Set(IsTrue(element, L"FavoritesNavigator"));
  GuiTool::ReadXml(element);
  // Done after the base class has read its part, so the locked folder comes from this element
  // alone and stays empty when none is stored. The caption follows last because it shows the
  // locked folder while a lock is set.
  LockedFolder->Assign(nullptr);
  FolderPtr locked = ReadPath(element, L"LockedFolderPath", present);
  if (present) LockedFolder->Assign(locked.Folder_Get());
  UpdateCaption();
}
