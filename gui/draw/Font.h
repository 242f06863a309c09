#pragma once
// Fonts. A Font describes itself by a LOGFONTW and makes its HFONT on first use. Widgets copy
// fonts freely, so copies share one HFONT: FontManager counts the Fonts using each handle and
// deletes it when the last one lets go. LogFont is the LOGFONTW as a value with comparison and an
// XML form.
#include <windows.h>

#include "foundation/CriticalSection.h"
#include "foundation/HeapedObject.h"
#include "foundation/IndexTree.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"
#include "gui/draw/GdiObject.h"

class XmlNode;

class LogFont {
public:
  LogFont() : lf() {}
  LogFont(const LogFont& other) : lf(other.lf) {}
  LogFont& operator=(const LogFont& other) {
    lf = other.lf;
    return *this;
  }
  virtual ~LogFont() = default;

  // Stores at most the first 31 characters of name.
  void SetFaceName(const wchar_t* name);
  // Height, weight, italic, underline, the face name (case-sensitive) and the 28 bytes from
  // lfHeight through lfPitchAndFamily.
  bool Equals(const LogFont& other) const;
  // "Name", "Height", "Bold", "Italic", "Underline" attributes of element.
  void SaveXml(XmlNode* element) const;
  // Reads the attributes back; what is missing keeps its value (face and height get defaults). A
  // height beyond MaxHeight either way reads as a missing one.
  void LoadXml(XmlNode* element);

  // Taller than a 72-point font on a screen scaled to 250%: no list can show such a font.
  static constexpr int MaxHeight = 256;
  static constexpr int DefaultHeight = -11;

  LOGFONTW lf;
};
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW layout");

class Font : public GdiObject {
public:
  // Face "Arial" of that height, every other field 0.
  explicit Font(int height);
  // Borrows handle and reads its description back.
  explicit Font(HFONT handle);
  explicit Font(const LogFont& logFont);
  // An empty font (all zero, no handle): the DC's font slot.
  Font();
  Font(const Font& other);
  Font& operator=(const Font& other) {
    Assign(other);
    return *this;
  }
  ~Font() override;

  // Shares other's handle (and its count) or borrows it when other borrows.
  void Assign(const Font& other);
  void SetLogFont(const LogFont& logFont);
  void SetFaceName(const wchar_t* name);
  void SetHeight(int height);
  void SetBold();

  const LogFont& LogFont_Get() const { return _logFont; }
  HFONT GetFontHandle() { return static_cast<HFONT>(GetHandle()); }

  // The size of text drawn with font (the DC's current font when null) on the measuring screen DC.
  static SIZE GetTextExtent(Font* font, const wchar_t* text, UINT flags);

protected:
  void CreateHandle(HGDIOBJ& out) override;
  void OnHandleAttached() override;
  void DeleteHandle(HGDIOBJ handle) override;

private:
  LogFont _logFont;
};

// Counts the Fonts that use each HFONT. Any thread.
class FontManager : public ObjectSingleton<FontManager> {
public:
  class HandleData : public HeapedObject {
  public:
    explicit HandleData(HFONT handle) : handle(handle) {}
    ~HandleData() override {
      if (handle) DeleteObject(handle);
    }
    HFONT handle;
    int count = 0;
  };

  FontManager() = default;
  ~FontManager() override;

  void AddRef(HFONT handle);
  void Release(HFONT handle);
  // Records held now, for leak checks.
  int Count_Get();
  // The use count of handle; 0 when it has no record.
  int UseCount(HFONT handle);

private:
  typedef uintptr_t Key;
  static_assert(sizeof(Key) == sizeof(HFONT), "font handle keys are pointer-sized");
  AutoIndexTree<Key, HandleData*> _handles;
  CriticalSection _lock;
  int _count = 0;
};

// The point size of a LOGFONTW height on dc (0 on an empty DC).
int GetPointSize(HDC dc, const LogFont& logFont);
