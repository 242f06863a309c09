/*
 * Gathers XML text as UTF-8 bytes in memory and passes them to a stream in blocks. The write
 * methods all go through AppendUtf8, which encodes onto the end of _out and calls Flush once 64 KB
 * have gathered; the destructor flushes the rest. Bytes can therefore reach the stream well after
 * the call that wrote them, so call Flush before using the stream directly.
 */
#include "foundation/XmlTextWriter.h"

#include "foundation/TextStream.h"

namespace {
const int FlushThreshold = 0x10000;
}  // namespace

void XmlTextWriter::AppendUtf8(const wchar_t* text, int count) {
  if (count <= 0) return;
  int len = _out.Length_Get();
  // Three bytes per unit is the worst case, since a surrogate pair takes four bytes for two units.
  // The loop writes through a raw pointer without checking, so this bound must hold.
  _out.Reserve(len + 3 * count);
  unsigned char* o = reinterpret_cast<unsigned char*>(_out.Buffer()) + len;
  unsigned char* begin = o;
  for (int i = 0; i < count; ++i) {
    unsigned c = static_cast<unsigned short>(text[i]);
    if (c < 0x80) {
      *o++ = static_cast<unsigned char>(c);
    } else if (c < 0x800) {
      *o++ = static_cast<unsigned char>(0xC0 | (c >> 6));
      *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count &&
               static_cast<unsigned short>(text[i + 1]) >= 0xDC00 && static_cast<unsigned short>(text[i + 1]) <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written as F0 9F 98 80.
      unsigned cp = 0x10000 + ((c - 0xD800) << 10) + (static_cast<unsigned short>(text[i + 1]) - 0xDC00);
      ++i;
      *o++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
      *o++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    } else {
      // A surrogate without its partner has no UTF-8 form: it becomes the replacement character.
      if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
      *o++ = static_cast<unsigned char>(0xE0 | (c >> 12));
      *o++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
  }
  _out.Length_Set(len + static_cast<int>(o - begin));
  if (_out.Length_Get() >= FlushThreshold) Flush();
}

void XmlTextWriter::WriteDeclaration() { WriteText(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"); }

void XmlTextWriter::WriteText(const wchar_t* text, int count) {
  if (!text) return;
  if (count < 0) count = strdetail::Length(text);
  AppendUtf8(text, count);
}

// Copies the stretches between replaced characters whole and puts the entity in each gap. Unlike
// in WriteText, a negative count writes nothing.
void XmlTextWriter::WriteEscaped(const wchar_t* text, int count) {
  if (!text) return;
  int runStart = 0;
  for (int i = 0; i < count; ++i) {
    const StringT<wchar_t>* entity = XmlEntityTable::Find(text[i]);
    if (!entity) continue;
    AppendUtf8(text + runStart, i - runStart);
    AppendUtf8(entity->Ptr(), entity->Length_Get());
    runStart = i + 1;
  }
  AppendUtf8(text + runStart, count - runStart);
}

void XmlTextWriter::WriteTabs(int count) {
  static const wchar_t tabs[] = L"\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
  while (count > 0) {
    int n = count < 16 ? count : 16;
    AppendUtf8(tabs, n);
    count -= n;
  }
}

void XmlTextWriter::Flush() {
  int len = _out.Length_Get();
  if (len == 0) return;
  if (_stream) {
    Result ignored;
    _stream->Write(ignored, _out.Ptr(), static_cast<uint32_t>(len));
  }
  // Runs without a stream too: the text is then dropped instead of piling up.
  _out.Clear();
}
