// Fonts and their shared handles.
#include "gui/draw/Font.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <cwchar>

#include "foundation/XmlNode.h"

namespace {

// Stops at the first terminator, so leftover characters after it never make two equal names
// differ.
bool FaceEquals(const wchar_t* a, const wchar_t* b) { return std::wcsncmp(a, b, LF_FACESIZE) == 0; }

}  // namespace

void LogFont::SetFaceName(const wchar_t* name) {
  wchar_t cut[LF_FACESIZE] = {};
  // The last slot of the zeroed buffer stays 0, so a 40-character name is cut to 31 and still
  // terminated; null gives an empty name.
  if (name) std::wcsncpy(cut, name, LF_FACESIZE - 1);
  if (FaceEquals(lf.lfFaceName, cut)) return;
  std::memcpy(lf.lfFaceName, cut, sizeof(cut));
}

bool LogFont::Equals(const LogFont& other) const {
  const LOGFONTW& a = lf;
  const LOGFONTW& b = other.lf;
  if (a.lfHeight != b.lfHeight || a.lfWeight != b.lfWeight || a.lfItalic != b.lfItalic ||
      a.lfUnderline != b.lfUnderline)
    return false;
  if (!FaceEquals(a.lfFaceName, b.lfFaceName)) return false;
  // Covers the remaining numeric fields, such as width and charset. Five LONGs and eight BYTEs
  // fill the 28 bytes without padding, so no stray bytes are compared.
  return std::memcmp(&a, &b, offsetof(LOGFONTW, lfFaceName)) == 0;
}
static_assert(offsetof(LOGFONTW, lfFaceName) == 28, "the numeric fields of LOGFONTW take 28 bytes");

void LogFont::SaveXml(XmlNode* element) const {
  if (!element) return;
  wchar_t height[16];
  std::swprintf(height, 16, L"%d", static_cast<int>(lf.lfHeight));
  XmlNode::SetAttribute(element->attributes, L"Name", lf.lfFaceName);
  XmlNode::SetAttribute(element->attributes, L"Height", height);
  // Only exactly FW_BOLD is saved as bold: a weight of 600 is written as False and loads as
  // FW_NORMAL.
  XmlNode::SetAttribute(element->attributes, L"Bold", lf.lfWeight == FW_BOLD ? L"True" : L"False");
  XmlNode::SetAttribute(element->attributes, L"Italic", lf.lfItalic ? L"True" : L"False");
  XmlNode::SetAttribute(element->attributes, L"Underline", lf.lfUnderline ? L"True" : L"False");
}

void LogFont::LoadXml(XmlNode* element) {
  if (!element) return;
  XmlAttribute* name = XmlNode::FindItem(element->attributes, L"Name");
  SetFaceName(name ? name->value.Text() : L"MS Shell Dlg");
  XmlAttribute* height = XmlNode::FindItem(element->attributes, L"Height");
  // Text without a number parses as 0, which is in range and kept; 300 is out of range and becomes
  // -11.
  long value = height ? std::wcstol(height->value.Text(), nullptr, 10) : DefaultHeight;
  // A damaged height would be taken and written back at every exit: rows without their names.
  lf.lfHeight = value >= -MaxHeight && value <= MaxHeight ? value : DefaultHeight;
  if (XmlAttribute* bold = XmlNode::FindItem(element->attributes, L"Bold"))
    lf.lfWeight = bold->value.EqualsNoCase(L"True") ? FW_BOLD : FW_NORMAL;
  if (XmlAttribute* italic = XmlNode::FindItem(element->attributes, L"Italic"))
    lf.lfItalic = italic->value.EqualsNoCase(L"True") ? 1 : 0;
  if (XmlAttribute* underline = XmlNode::FindItem(element->attributes, L"Underline"))
    lf.lfUnderline = !underline->value.IsEmpty() && underline->value.EqualsNoCase(L"True") ? 1 : 0;
}

Font::Font() : GdiObject(OBJ_FONT) {}

Font::Font(int height) : GdiObject(OBJ_FONT) {
  _logFont.SetFaceName(L"Arial");
  _logFont.lf.lfHeight = height;
}

// Attach calls OnHandleAttached virtually; in this body the object is already a Font, so the
// override fills _logFont.
Font::Font(HFONT handle) : GdiObject(OBJ_FONT) { Attach(handle); }

Font::Font(const LogFont& logFont) : GdiObject(OBJ_FONT) { SetLogFont(logFont); }

Font::Font(const Font& other) : GdiObject(OBJ_FONT) { Assign(other); }

// Releases here, while this class's DeleteHandle is still the one that runs.
Font::~Font() { Release(); }

void Font::Assign(const Font& other) {
  if (this == &other) return;
  HGDIOBJ handle = other.Handle_Get();
  if (handle && handle == Handle_Get()) return;
  Release();
  _logFont = other._logFont;
  // With no handle to share, only the description is copied and each font makes its own HFONT
  // later.
  if (!handle) return;
  if (other.Borrowed_Get()) {
    Attach(handle);
  } else if (FontManager* manager = FontManager::Instance()) {
    // SetHandle takes ownership without counting, so the count is raised here; this copy's
    // DeleteHandle gives it back.
    manager->AddRef(static_cast<HFONT>(handle));
    SetHandle(handle);
  }
  // Without the manager nothing counts a shared handle: the copy makes its own on first use.
  // Attach and SetHandle read the description back from the handle; the copy keeps other's.
  _logFont = other._logFont;
}

void Font::SetLogFont(const LogFont& logFont) {
  if (_logFont.Equals(logFont)) return;
  Release();
  _logFont = logFont;
}

// The face is an array, which SetDescription cannot assign, so the compare, release and store
// steps are written out.
void Font::SetFaceName(const wchar_t* name) {
  if (std::wcscmp(_logFont.lf.lfFaceName, name ? name : L"") == 0) return;
  Release();
  _logFont.SetFaceName(name);
}

void Font::SetHeight(int height) { SetDescription(_logFont.lf.lfHeight, static_cast<LONG>(height)); }

void Font::SetBold() { SetDescription(_logFont.lf.lfWeight, static_cast<LONG>(FW_BOLD)); }

void Font::CreateHandle(HGDIOBJ& out) {
  HFONT font = CreateFontIndirectW(&_logFont.lf);
  out = font;
  // The maker's own use is the first one counted: 1 here, 2 after a copy, and the font goes when
  // both have released.
  if (font)
    if (FontManager* manager = FontManager::Instance()) manager->AddRef(font);
}

void Font::OnHandleAttached() {
  // A handle GetObjectW cannot read leaves an all-zero description rather than the previous one.
  if (GetObjectW(Handle_Get(), sizeof(LOGFONTW), &_logFont.lf) == 0) _logFont.lf = LOGFONTW();
}

// Without the manager (before the toolkit starts, in small tools) a handle has one owner.
void Font::DeleteHandle(HGDIOBJ handle) {
  if (FontManager* manager = FontManager::Instance())
    manager->Release(static_cast<HFONT>(handle));
  else
    DeleteObject(handle);
}

FontManager::~FontManager() {
  CriticalSectionLock lock(_lock);
  _handles.Clear();
  _count = 0;
}

void FontManager::AddRef(HFONT handle) {
  if (!handle) return;
  CriticalSectionLock lock(_lock);
  Key key = reinterpret_cast<Key>(handle);
  HandleData* data = _handles.Find(key);
  if (!data) {
    data = new HandleData(handle);
    // The tree must take its reference before the creating one is dropped below, or the record
    // would be destroyed while still in use.
    _handles.Set(key, data);
    data->ReleaseRef();  // the tree's reference is the only one
    ++_count;
  }
  ++data->count;
}

void FontManager::Release(HFONT handle) {
  if (!handle) return;
  CriticalSectionLock lock(_lock);
  Key key = reinterpret_cast<Key>(handle);
  HandleData* data = _handles.Find(key);
  if (!data) return;
  // Tests the value before the decrement: 2 leaves 1 and the font lives, 1 leaves 0 and the record
  // goes. The lock spans lookup and decrement, so two threads cannot both miss the last use.
  if (data->count-- == 1) {
    _handles.Remove(key);  // destroys the record, which deletes the font
    --_count;
  }
}

int FontManager::Count_Get() {
  CriticalSectionLock lock(_lock);
  return _count;
}

int FontManager::UseCount(HFONT handle) {
  CriticalSectionLock lock(_lock);
  HandleData* data = _handles.Find(reinterpret_cast<Key>(handle));
  return data ? data->count : 0;
}

int GetPointSize(HDC dc, const LogFont& logFont) {
  if (!dc) return 0;
  double f = GetDeviceCaps(dc, LOGPIXELSY) / 72.0;
  if (!(f > 0)) f = 1;
  double b = logFont.lf.lfHeight / f;
  double c = std::ceil(b);
  // At 96 DPI f is 4/3: height -11 gives -8.25 and yields 8, -13 gives -9.75 and yields 10. An
  // exact half goes to the ceiling, so -10.5 yields 10 but 10.5 yields 11.
  int rounded = static_cast<int>(c - b <= 0.5 ? c : std::floor(b));
  return rounded < 0 ? -rounded : rounded;
}
