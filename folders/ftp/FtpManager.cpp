// Saving and loading the site book. Loading never fails: elements and attributes it does not
// understand are passed over, and a password it cannot read leaves the site without one.
#include "folders/ftp/FtpManager.h"

#include <cwchar>

#include "foundation/ConfigStorage.h"
#include "foundation/CryptManager.h"

namespace {

const wchar_t* BoolText(bool value) { return value ? L"True" : L"False"; }

void LoadSite(XmlNode* element, FtpSite* site) {
  if (XmlAttribute* a = XmlNode::FindItem(element->attributes, L"Host")) site->Host_Set(a->value);
  if (XmlAttribute* a = XmlNode::FindItem(element->attributes, L"UserName")) site->UserName_Set(a->value);
  if (XmlAttribute* a = XmlNode::FindItem(element->attributes, L"Password")) {
    String password;
    CryptManager* crypt = CryptManager::Instance();
    // A value protected for another user or computer cannot be read: the site has no saved
    // password then, and asks for it; nothing else of the site is lost.
    bool revealed = crypt && crypt->Reveal(a->value, password);
    if (crypt && !revealed) password.Clear();
    site->Password_Set(password);
    // The old scrambled form is written protected at the next save.
    if (revealed && CryptManager::IsProtectedForm(a->value)) site->SavedPassword_Set(a->value);
    WipePassword(password);
  }
  // long is 32 bits on Windows, so the number fits an int; Port_Set turns a negative one into 0.
  if (XmlAttribute* a = XmlNode::FindItem(element->attributes, L"Port"))
    site->Port_Set(static_cast<int>(std::wcstol(a->value.Text(), nullptr, 10)));
  if (XmlAttribute* a = XmlNode::FindItem(element->attributes, L"Anonymous"))
    site->Anonymous_Set(a->value.EqualsNoCase(L"True"));
  if (XmlAttribute* a = XmlNode::FindItem(element->attributes, L"SavePassword"))
    site->SavePassword_Set(a->value.EqualsNoCase(L"True"));
}

}  // namespace

FtpManager::FtpManager() : ChangeMessenger(this) {
  _root->Name_Set(String(L"FTP"));
  _root->ChangeMessenger.Listeners.Bind(this, &FtpManager::OnRootChanged);
}

FtpManager::~FtpManager() { _root->ChangeMessenger.Listeners.Unbind(this); }

void FtpManager::OnRootChanged(Object*&, EventArgs&) { ChangeMessenger.Post(); }

void FtpManager::SaveGroup(XmlNode* element, FtpGroup* group) {
  XmlNode::ClearChildren(element->children);
  for (int i = 0; i < group->Items.Count_Get(); ++i) {
    FtpItem* item = group->Items[i];
    FtpSite* site = dynamic_cast<FtpSite*>(item);
    XmlNode* node = XmlNode::AddNode(element->children, site ? L"Site" : L"Group");
    XmlNode::SetAttribute(node->attributes, L"Name", item->Name_Get().Text());
    if (site) {
      XmlNode::SetAttribute(node->attributes, L"Host", site->Host_Get().Text());
      XmlNode::SetAttribute(node->attributes, L"UserName", site->UserName_Get().Text());
      if (site->SavePassword_Get()) {
        String stored = site->SavedPassword_Get();
        CryptManager* crypt = CryptManager::Instance();
        // An empty password has nothing to protect; without the system's protection any other is
        // not saved at all: a reversible form in the file would be no better than plain text.
        if (site->Password_Get().IsEmpty())
          XmlNode::SetAttribute(node->attributes, L"Password", L"");
        else if (!stored.IsEmpty() || (crypt && crypt->Protect(site->Password_Get(), stored))) {
          XmlNode::SetAttribute(node->attributes, L"Password", stored.Text());
          site->SavedPassword_Set(stored);
        }
      }
      XmlNode::SetAttribute(node->attributes, L"Port", IntToString(site->Port_Get()).Text());
      XmlNode::SetAttribute(node->attributes, L"Anonymous", BoolText(site->Anonymous_Get()));
      XmlNode::SetAttribute(node->attributes, L"SavePassword", BoolText(site->SavePassword_Get()));
    } else if (FtpGroup* child = dynamic_cast<FtpGroup*>(item)) {
      SaveGroup(node, child);
    }
  }
}

namespace {

// An element that LoadGroup reads as an item: a "Group" or a "Site" with a name.
bool ReadableItem(const XmlNode* node, bool& isSite) {
  isSite = node->name.Equals(L"Site");
  if (!isSite && !node->name.Equals(L"Group")) return false;
  XmlAttribute* name = XmlNode::FindItem(node->attributes, L"Name");
  return name && !name->value.IsEmpty();
}

}  // namespace

void FtpManager::ReadXml(XmlNode* element) {
  LeftOut leftOut;
  LoadGroup(element, _root.Get(), 1, leftOut);
  // Said at start, before anything saves: the next save writes the book without them.
  ConfigStorage::ReportGroupsLeftOut(LeftOutTextId, LeftOutText, leftOut.groups, leftOut.sites);
}

void FtpManager::LoadGroup(XmlNode* element, FtpGroup* group) {
  LeftOut ignored;
  LoadGroup(element, group, 1, ignored);
}

void FtpManager::LoadGroup(XmlNode* element, FtpGroup* group, int depth, LeftOut& leftOut) {
  int accepted = 0;
  for (int i = 0; i < element->children.Count_Get(); ++i) {
    XmlNode* node = element->children[i];
    bool isSite = false;
    if (!ReadableItem(node, isSite)) continue;
    XmlAttribute* name = XmlNode::FindItem(node->attributes, L"Name");
    // A damaged file may nest groups a hundred thousand deep: the walk would run out of stack.
    if (!isSite && depth > ConfigStorage::MaxGroupDepth) {
      ++leftOut.groups;
      ConfigStorage::ForEachDescendant(node, [&leftOut](const XmlNode* inner) {
        bool innerSite = false;
        if (ReadableItem(inner, innerSite)) ++(innerSite ? leftOut.sites : leftOut.groups);
      });
      continue;
    }
    // The first item of that name and sort not yet placed by this load: two elements of one name
    // keep two items.
    FtpItem* item = nullptr;
    for (int k = accepted; k < group->Items.Count_Get() && !item; ++k)
      if (group->Items[k]->Name_Get().Equals(name->value.Ptr()) && group->Items[k]->IsGroup_Get() != isSite)
        item = group->Items[k];
    if (!item)
      item = isSite ? static_cast<FtpItem*>(group->AddSite(name->value)) : group->AddGroup(name->value);
    int at = group->Items.IndexOf(item);
    if (at != accepted) group->Items.Move(at, accepted);
    if (FtpSite* site = dynamic_cast<FtpSite*>(item)) LoadSite(node, site);
    else if (FtpGroup* child = dynamic_cast<FtpGroup*>(item)) LoadGroup(node, child, depth + 1, leftOut);
    ++accepted;
  }
  while (group->Items.Count_Get() > accepted) group->Items.RemoveAt(group->Items.Count_Get() - 1);
}
