#pragma once
// A document: a nameless root node whose children are the top-level elements. It lives for one
// load or save; nothing keeps a document beyond that.
#include "foundation/Holder.h"
#include "foundation/Result.h"
#include "foundation/XmlNode.h"

class XmlTextReader;
class XmlTextWriter;

class XmlDocument {
public:
  XmlDocument() = default;
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;
  virtual ~XmlDocument() {}

  XmlNode* Root_Get() const { return _root.Get(); }

  // The declaration line, then every top-level element in order at depth 0. Always succeeds.
  void Write(Result& out, XmlTextWriter& writer);
  // One element with its subtree: its start tag with its attributes on one line, its children one
  // level deeper, its end tag on a line of its own; depth tabs in front of each tag. Blanks are
  // removed from element names. Works without recursion.
  void WriteNode(Result& out, XmlNode* node, int depth);
  // Rebuilds the tree from the reader, which must stand at the start of the text: one top-level
  // element, every end tag naming the element it closes, comments and processing instructions
  // passed over. Anything else (text between the tags, a stray or missing end tag, a second
  // top-level element) fails the read, which then leaves the document empty and gives the plain
  // error.
  void Read(Result& out, XmlTextReader& reader);

private:
  void WriteStartTag(XmlNode* node, int depth);
  void WriteEndTag(XmlNode* node, int depth);

  Holder<XmlNode> _root;
  // Set only while the document is being written.
  XmlTextWriter* _writer = nullptr;
};
