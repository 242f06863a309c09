#pragma once
// A label that paints its own text: one line, lines split at line breaks or word-wrapped lines,
// centred or right-aligned, optionally sized to its text or with a path shortened to its width.
// LinkLabel draws it as a link that opens its address in the default browser.
#include "foundation/Strings.h"
#include "gui/Control.h"

class LabelEx : public Control {
public:
  LabelEx() = default;
  ~LabelEx() override { DisposeOnce(); }

  void SetBoundsEx(int left, int top, int right, int bottom, bool force) override;
  void Paint(DC& dc, const RECT& updateRect) override;
  void OnLayout() override;
  void OnTextChanged() override;
  void OnCreate() override;

  // 97.
  virtual void DrawTextLine(DC& dc, const wchar_t* text, int left, int top, int right, int bottom);

  // Paragraphs (the text split at line breaks) and Lines (what is painted) for the current width.
  void UpdateTextLayout();
  int GetLinesHeight();

  bool UseTextColor = false;
  COLORREF TextColor = 0;
  Strings Paragraphs;
  Strings Lines;
  bool Transparent = true;
  bool WordWrap = false;
  bool MultiLine = false;
  bool CenterVertically = false;
  bool CenterHorizontally = false;
  bool AlignRight = false;
  bool CompactPaths = false;
  bool AutoSize = false;
};

class LinkLabel : public LabelEx {
public:
  ~LinkLabel() override { DisposeOnce(); }

  void DrawTextLine(DC& dc, const wchar_t* text, int left, int top, int right, int bottom) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void GetCursor(int x, int y, Cursor*& cursor) override;
  void OnMouseUp(MouseArgs& args) override;

  void Url_Set(const wchar_t* url) { Url.Assign(url ? url : L""); }

  COLORREF LinkColor = RGB(0, 0, 255);
  String Url;
};
