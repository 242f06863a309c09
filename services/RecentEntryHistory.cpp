/*
 * Keeps a list of texts, newest first, and ties it to one section of the configuration storage.
 * The constructor registers the object for that section and the destructor withdraws it, so that
 * the storage is not left with a pointer to a destroyed history. Add posts Changed when the list
 * changes, while ReadXml replaces the list silently.
 */
#include "services/RecentEntryHistory.h"

#include "foundation/ConfigStorage.h"

// Both names are kept as bare pointers, so the strings must outlive the object.
RecentEntryHistory::RecentEntryHistory(const wchar_t* sectionName, const wchar_t* entryName)
    : Changed(this), _sectionName(sectionName), _entryName(entryName) {
  if (ConfigStorage* storage = ConfigStorage::Instance()) storage->Section_Set(_sectionName, this);
}

RecentEntryHistory::~RecentEntryHistory() {
  if (ConfigStorage* storage = ConfigStorage::Instance()) storage->Section_Set(_sectionName, nullptr);
}

void RecentEntryHistory::Add(const wchar_t* text) {
  if (!text || !*text) return;
  for (int i = 0; i < _entries.Count_Get(); ++i) {
    if (!_entries[i].Equals(text)) continue;
    if (i == 0) return;
    _entries.Items.Move(0, i);
    Changed.Post();
    return;
  }
  _entries.Insert(0, text, -1);
  while (_entries.Count_Get() > MaxCount) _entries.Items.RemoveAt(_entries.Count_Get() - 1);
  Changed.Post();
}

void RecentEntryHistory::WriteXml(XmlNode* element) {
  if (!element) return;
  XmlNode::ClearChildren(element->children);
  for (int i = 0; i < _entries.Count_Get(); ++i) {
    XmlNode* entry = XmlNode::AddNode(element->children, _entryName);
    XmlNode::SetAttribute(entry->attributes, L"Value", _entries[i].Text());
  }
}

void RecentEntryHistory::ReadXml(XmlNode* element) {
  // Cleared before the null test, so a missing element leaves an empty history.
  _entries.Clear();
  if (!element) return;
  for (int i = 0; i < element->children.Count_Get(); ++i) {
    XmlNode* child = element->children[i];
    if (!child->name.Equals(_entryName)) continue;
    XmlAttribute* value = XmlNode::FindItem(child->attributes, L"Value");
    if (value && value->value.Length_Get() > 0) _entries.Add(value->value.Text());
  }
}
