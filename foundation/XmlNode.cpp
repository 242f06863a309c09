/*
 * Builds, searches, edits and releases the lists of the XML tree and converts attribute text to
 * and from numbers, flags and single characters. Lookup and removal by name share templates, so
 * elements and attributes match names alike. A list holds the reference to what is added to it, so
 * the pointers handed back are borrowed. Subtrees are taken apart through a work stack, which the
 * node destructor also uses.
 */
#include "foundation/XmlNode.h"

#include <windows.h>

#include <cwchar>

#include "foundation/ValueArray.h"

namespace {

template <class T> int FindIndex(const AutoPtrList<T>& list, const wchar_t* name) {
  int n = list.Count_Get();
  for (int i = 0; i < n; ++i)
    if (list[i]->name.Equals(name)) return i;
  return -1;
}

// The name picks the item from the front, then the pointer picks the slot from the back: were one
// item listed twice, its later slot would go.
template <class T> void RemoveFirst(AutoPtrList<T>& list, const wchar_t* name) {
  int found = FindIndex(list, name);
  if (found < 0) return;
  T* item = list[found];
  for (int i = list.Count_Get() - 1; i >= 0; --i) {
    if (list[i] == item) {
      list.RemoveAt(i);
      return;
    }
  }
}

// Runs backwards because a removal shifts only the items behind it, which are already checked.
template <class T> void RemoveAllNamed(AutoPtrList<T>& list, const wchar_t* name) {
  for (int i = list.Count_Get() - 1; i >= 0; --i)
    if (list[i]->name.Equals(name)) list.RemoveAt(i);
}

// Moves the list's children onto the work stack, keeping one reference to each.
void Detach(XmlNodeList& list, ValueArray<XmlNode*>& work) {
  // Children A, B, C are pushed as C, B, A, so A is popped first.
  for (int i = list.Count_Get() - 1; i >= 0; --i) {
    XmlNode* child = list[i];
    // Taken before RemoveAt drops the list's reference, which may be the last one.
    child->AddRef();
    list.RemoveAt(i);
    *work.Add() = child;
  }
}

}  // namespace

// Reading stops at the first character that is no digit: "12px" gives 12.
int XmlAttribute::IntValue_Get() const { return value.IsEmpty() ? 0 : static_cast<int>(std::wcstol(value.Ptr(), nullptr, 10)); }

void XmlAttribute::IntValue_Set(int number) { value = IntToString(number); }

bool XmlAttribute::BoolValue_Get() const { return value.EqualsNoCase(L"True"); }

void XmlAttribute::BoolValue_Set(bool flag) { value = flag ? L"True" : L"False"; }

char XmlAttribute::CharValue_Get() const {
  if (value.Length_Get() != 1) return 0;
  char bytes[8] = {0};
  int n = WideCharToMultiByte(CP_ACP, 0, value.Ptr(), 1, bytes, sizeof bytes, nullptr, nullptr);
  return n > 0 ? bytes[0] : 0;
}

void XmlAttribute::CharValue_Set(char ch) {
  if (ch == 0) {
    value.Clear();
    return;
  }
  wchar_t wide[2] = {0, 0};
  int n = MultiByteToWideChar(CP_ACP, 0, &ch, 1, wide, 1);
  // When the conversion yields nothing, the length 0 leaves the value empty.
  value.Assign(n > 0 ? 1 : 0, wide);
}

XmlNode::~XmlNode() { ClearChildren(children); }

void XmlNode::ClearChildren(XmlNodeList& list) {
  if (list.Count_Get() == 0) return;
  // A node that only the work stack still holds gives its children to the stack before it goes,
  // so its own destructor finds nothing to release and no destructor ever recurses.
  ValueArray<XmlNode*> work;
  Detach(list, work);
  while (work.Count_Get() > 0) {
    int last = work.Count_Get() - 1;
    XmlNode* node = *work[last];
    // Popped before Detach pushes the node's children onto the same stack.
    work.RemoveAt(last);
    // A count of 1 is the stack's own reference. A node also held elsewhere keeps its children and
    // outlives this call.
    if (node->RefCount_Get() == 1) Detach(node->children, work);
    node->ReleaseRef();
  }
}

XmlNode* XmlNode::AddNode(XmlNodeList& list, const wchar_t* name) {
  XmlNode* node = new XmlNode();
  node->name = name;
  node->parent = list.Owner_Get();
  list.Add(node);
  // Drops the creator's reference, leaving the list as owner; the returned pointer is good only
  // while something still holds the node.
  node->ReleaseRef();
  return node;
}

XmlAttribute* XmlNode::AddAttribute(XmlAttributeList& list, const wchar_t* name) {
  XmlAttribute* attribute = new XmlAttribute();
  attribute->name = name;
  list.Add(attribute);
  attribute->ReleaseRef();
  return attribute;
}

XmlNode* XmlNode::FindItem(const XmlNodeList& list, const wchar_t* name) {
  int i = FindIndex(list, name);
  return i < 0 ? nullptr : list[i];
}

XmlAttribute* XmlNode::FindItem(const XmlAttributeList& list, const wchar_t* name) {
  int i = FindIndex(list, name);
  return i < 0 ? nullptr : list[i];
}

// Among duplicates only the first attribute changes.
XmlAttribute* XmlNode::SetAttribute(XmlAttributeList& list, const wchar_t* name, const wchar_t* value) {
  XmlAttribute* attribute = FindItem(list, name);
  if (!attribute) attribute = AddAttribute(list, name);
  attribute->value = value;
  return attribute;
}

void XmlNode::RemoveItem(XmlNodeList& list, const wchar_t* name) { RemoveFirst(list, name); }
void XmlNode::RemoveItem(XmlAttributeList& list, const wchar_t* name) { RemoveFirst(list, name); }
void XmlNode::RemoveItems(XmlNodeList& list, const wchar_t* name) { RemoveAllNamed(list, name); }
void XmlNode::RemoveItems(XmlAttributeList& list, const wchar_t* name) { RemoveAllNamed(list, name); }
