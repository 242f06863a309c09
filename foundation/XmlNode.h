#pragma once
// The in-memory XML tree that every persistent setting passes through: elements with a name, an
// ordered list of attributes and an ordered list of child elements. There is no text content, no
// comment and no namespace: all data lives in attribute values. Names compare exactly (ordinal,
// case-sensitive) everywhere.
#include "foundation/AutoPtrList.h"
#include "foundation/HeapedObject.h"
#include "foundation/String.h"

class XmlNode;

class XmlAttribute : public HeapedObject {
public:
  XmlAttribute() = default;

  // A copy of the text (empty for an empty text).
  void Value_Set(const StringT<wchar_t>& text) { value = text; }
  // The value read as a signed decimal integer the way wcstol does; 0 when it is no number.
  int IntValue_Get() const;
  void IntValue_Set(int number);
  // True when the value is "True" in any letter case.
  bool BoolValue_Get() const;
  void BoolValue_Set(bool flag);
  // A one-character value as its byte in the ANSI code page; 0 for any other value.
  char CharValue_Get() const;
  // 0 empties the value; any other byte becomes a one-character value.
  void CharValue_Set(char ch);

  StringT<wchar_t> name;
  StringT<wchar_t> value;
};

typedef AutoPtrList<XmlAttribute> XmlAttributeList;

// The children of a node. It knows its node, so that an operation given only the list can set the
// parent of a node it creates.
class XmlNodeList : public AutoPtrList<XmlNode> {
public:
  explicit XmlNodeList(XmlNode* owner) : _owner(owner) {}
  XmlNode* Owner_Get() const { return _owner; }

private:
  XmlNode* _owner;
};

class XmlNode : public HeapedObject {
public:
  XmlNode() : children(this) {}
  // Releases the subtree without recursion, so a damaged file nested a million levels deep
  // cannot overflow the stack.
  ~XmlNode() override;

  // A new node named name (empty for null) whose parent is the list's node, appended.
  static XmlNode* AddNode(XmlNodeList& list, const wchar_t* name);
  // A new attribute named name with an empty value, appended.
  static XmlAttribute* AddAttribute(XmlAttributeList& list, const wchar_t* name);
  // The first item whose name equals name exactly; null when none.
  static XmlNode* FindItem(const XmlNodeList& list, const wchar_t* name);
  static XmlAttribute* FindItem(const XmlAttributeList& list, const wchar_t* name);
  // FindItem, else AddAttribute; then the value becomes the text.
  static XmlAttribute* SetAttribute(XmlAttributeList& list, const wchar_t* name, const wchar_t* value);
  // Removes and releases the first item of that name.
  static void RemoveItem(XmlNodeList& list, const wchar_t* name);
  static void RemoveItem(XmlAttributeList& list, const wchar_t* name);
  // Removes and releases every item of that name, the last first.
  static void RemoveItems(XmlNodeList& list, const wchar_t* name);
  static void RemoveItems(XmlAttributeList& list, const wchar_t* name);

  // Releases every child with its subtree, without recursion.
  static void ClearChildren(XmlNodeList& list);

  StringT<wchar_t> name;
  XmlAttributeList attributes;
  XmlNodeList children;
  // Not a reference; null for a document's root.
  XmlNode* parent = nullptr;
};

// A class that saves itself as XML into the element its owner hands it and reads itself back;
// what it does not find it leaves as it was.
class IXmlSerializeable {
public:
  virtual ~IXmlSerializeable() {}
  virtual void WriteXml(XmlNode* element) = 0;
  virtual void ReadXml(XmlNode* element) = 0;
};
