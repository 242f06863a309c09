#include "foundation/XmlDocument.h"

#include "foundation/ValueArray.h"
#include "foundation/XmlTextReader.h"
#include "foundation/XmlTextWriter.h"

namespace {

// The element's name without blanks, into the writer's scratch text.
const StringT<wchar_t>& TagName(XmlTextWriter& writer, const XmlNode* node) {
  StringT<wchar_t>& scratch = writer.Scratch_Get();
  scratch = node->name;
  scratch.RemoveAll(L' ');
  return scratch;
}

struct WriteFrame {
  XmlNode* node;
  int next;  // the next child to write
};

}  // namespace

void XmlDocument::WriteStartTag(XmlNode* node, int depth) {
  XmlTextWriter& w = *_writer;
  w.WriteTabs(depth);
  w.WriteText(L"<", 1);
  const StringT<wchar_t>& name = TagName(w, node);
  w.WriteText(name.Ptr(), name.Length_Get());
  int n = node->attributes.Count_Get();
  for (int i = 0; i < n; ++i) {
    XmlAttribute* a = node->attributes[i];
    w.WriteText(L" ", 1);
    w.WriteText(a->name.Ptr(), a->name.Length_Get());
    w.WriteText(L"=\"", 2);
    w.WriteEscaped(a->value.Ptr(), a->value.Length_Get());
    w.WriteText(L"\"", 1);
  }
  w.WriteText(L">\r\n", 3);
}

void XmlDocument::WriteEndTag(XmlNode* node, int depth) {
  XmlTextWriter& w = *_writer;
  w.WriteTabs(depth);
  w.WriteText(L"</", 2);
  const StringT<wchar_t>& name = TagName(w, node);
  w.WriteText(name.Ptr(), name.Length_Get());
  w.WriteText(L">\r\n", 3);
}

void XmlDocument::Write(Result& out, XmlTextWriter& writer) {
  _writer = &writer;
  writer.WriteDeclaration();
  XmlNode* root = _root.Get();
  for (int i = 0; i < root->children.Count_Get(); ++i) WriteNode(out, root->children[i], 0);
  writer.Flush();
  _writer = nullptr;
  out = Result::Success();
}

void XmlDocument::WriteNode(Result& out, XmlNode* node, int depth) {
  if (!_writer || !node) {
    out = Result::Success();
    return;
  }
  // An explicit stack in place of recursion: a tree read from a damaged file may be nested
  // deeper than the thread's stack could follow.
  ValueArray<WriteFrame> stack;
  WriteStartTag(node, depth);
  *stack.Add() = WriteFrame{node, 0};
  while (stack.Count_Get() > 0) {
    int top = stack.Count_Get() - 1;
    WriteFrame* frame = stack[top];
    XmlNode* current = frame->node;
    int childDepth = depth + top + 1;
    if (frame->next < current->children.Count_Get()) {
      XmlNode* child = current->children[frame->next++];
      WriteStartTag(child, childDepth);
      *stack.Add() = WriteFrame{child, 0};
    } else {
      WriteEndTag(current, depth + top);
      stack.RemoveAt(top);
    }
  }
  out = Result::Success();
}

void XmlDocument::Read(Result& out, XmlTextReader& reader) {
  XmlNode* root = _root.Get();
  XmlNode::ClearChildren(root->children);
  int depth = -1;
  XmlNode* current = root;
  bool inStartTag = false;  // between a start tag's name and its ">": attributes may come
  bool complete = false;    // the top-level element has had its end tag
  XmlToken token;
  reader.ReadToken(token);
  bool ok = token.kind != XmlTokenNone;
  // The file is read whole or not at all: a part of it would have the next save write the rest
  // back as defaults. So every end tag must close its own element, the top element must be
  // closed, and nothing but comments may follow it.
  while (ok) {
    if (complete) {
      ok = false;
      break;
    }
    if (token.kind == XmlTokenStartTag || token.kind == XmlTokenStartTagOpen) {
      if (inStartTag) {
        ok = false;
        break;
      }
      ++depth;
      current = XmlNode::AddNode(current->children, token.text.Ptr());
      inStartTag = token.kind == XmlTokenStartTagOpen;
    } else if (current == root) {
      ok = false;
      break;
    } else if (token.kind == XmlTokenEndTag) {
      if (!token.text.Equals(current->name.Text())) {
        ok = false;
        break;
      }
      inStartTag = false;
      current = current->parent;
      complete = --depth < 0;
    } else if (token.kind == XmlTokenAttribute) {
      if (!inStartTag || XmlNode::FindItem(current->attributes, token.text.Ptr())) {
        ok = false;
        break;
      }
      XmlNode::AddAttribute(current->attributes, token.text.Ptr())->value = token.value;
    } else if (token.kind == XmlTokenStartTagEnd) {
      // A ">" outside a start tag is text between the tags.
      if (!inStartTag) {
        ok = false;
        break;
      }
      inStartTag = false;
    }
    reader.ReadToken(token);
    if (token.kind == XmlTokenNone) {
      ok = complete && !reader.Malformed_Get();
      break;
    }
  }
  if (!ok) {
    XmlNode::ClearChildren(root->children);
    out = Result::Error();
    return;
  }
  out = Result::Success();
}
