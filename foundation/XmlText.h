#pragma once
// What the XML reader and writer share: the text stream they work on, the token the reader
// returns and the process-wide table of entities.
#include "foundation/KeyValueList.h"
#include "foundation/String.h"

class TextStream;

enum XmlTokenKind {
  XmlTokenNone = 0,          // end of input, or a form the reader does not accept
  XmlTokenStartTag = 1,      // "<name>"
  XmlTokenStartTagOpen = 2,  // "<name " : attributes follow
  XmlTokenStartTagEnd = 3,   // the ">" after the attributes
  XmlTokenEndTag = 4,        // "</name>" (and "<name/>")
  XmlTokenAttribute = 5      // name="value"
};

struct XmlToken {
  int kind = XmlTokenNone;
  StringT<wchar_t> text;   // element or attribute name
  StringT<wchar_t> value;  // decoded attribute value
};

// The characters that never stand for themselves inside a value: the control characters 0 to 31
// as "&#xH;" (upper-case hexadecimal, no leading zeros), then "&amp;", "&lt;", "&gt;" and
// "&quot;". The double quote has an entry so that no value can end its attribute early. Filled
// once, on first use, and never changed afterwards.
class XmlEntityTable {
public:
  typedef KeyValueList<wchar_t, StringT<wchar_t>> Entries;

  static void Ensure();
  // The entity of ch (below 256), or null when ch stands for itself.
  static const StringT<wchar_t>* Find(wchar_t ch);
  // Every entry in table order; decoding tries them in this order.
  static const Entries& Entries_Get();
};

class XmlTextBase {
public:
  // The stream is not owned; the caller keeps it alive while the reader or writer works.
  explicit XmlTextBase(TextStream* stream) : _stream(stream) { XmlEntityTable::Ensure(); }
  virtual ~XmlTextBase() {}
  XmlTextBase(const XmlTextBase&) = delete;
  XmlTextBase& operator=(const XmlTextBase&) = delete;

  TextStream* Stream_Get() const { return _stream; }

protected:
  TextStream* _stream;
};
