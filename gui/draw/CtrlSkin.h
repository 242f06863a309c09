#pragma once
// Skins decide the colours and shapes of the toolkit's own chrome: tool bars, their grippers,
// buttons and separators, bar borders and dock captions. "Windows Default" draws through the
// control painters (visual styles when on); the Aqua skins draw their own gradients, in fixed
// blues or, for "Aqua Silver", flat in system colours.
#include <windows.h>

#include "foundation/Object.h"
#include "foundation/String.h"

class DC;

class CtrlSkin : public Object {
public:
  explicit CtrlSkin(const wchar_t* name) : Name(name) {}

  // orientation: 1 a horizontal bar, 2 a vertical one. Tool button flags: 1 normal, 2 hot,
  // 4 pressed, 8 checked.
  virtual COLORREF GetFaceColor() = 0;
  virtual COLORREF GetShadowColor() = 0;
  virtual COLORREF GetDarkShadowColor() = 0;
  virtual COLORREF GetHighlightColor() = 0;
  virtual COLORREF GetActiveCaptionStartColor() = 0;
  virtual COLORREF GetActiveCaptionEndColor() = 0;
  virtual COLORREF GetInactiveCaptionStartColor() = 0;
  virtual COLORREF GetInactiveCaptionEndColor() = 0;
  virtual COLORREF GetActiveCaptionTextColor() = 0;
  virtual COLORREF GetInactiveCaptionTextColor() = 0;
  virtual bool UsesSystemTheme() = 0;
  virtual void DrawGripper(DC& dc, const RECT& rect, int orientation) = 0;
  virtual void DrawToolButton(DC& dc, const RECT& rect, int orientation, int flags) = 0;
  virtual void DrawDropDown(DC& dc, const RECT& rect, int orientation, int flags) = 0;
  virtual void DrawSeparator(DC& dc, const RECT& rect, int orientation) = 0;
  virtual void DrawBorder(DC& dc, const RECT& rect, int leftMargin, int topMargin, int rightMargin, int bottomMargin,
                          int orientation) = 0;
  // A top-to-bottom gradient of the caption's pair.
  virtual void DrawCaption(DC& dc, const RECT& rect, bool active);

  const String Name;
};

// System colours, and drawing through the control painters.
class SkinDefault : public CtrlSkin {
public:
  SkinDefault() : CtrlSkin(L"Windows Default") {}

  COLORREF GetFaceColor() override { return GetSysColor(COLOR_BTNFACE); }
  COLORREF GetShadowColor() override { return GetSysColor(COLOR_BTNSHADOW); }
  COLORREF GetDarkShadowColor() override { return GetSysColor(COLOR_3DDKSHADOW); }
  COLORREF GetHighlightColor() override { return GetSysColor(COLOR_BTNHIGHLIGHT); }
  COLORREF GetActiveCaptionStartColor() override { return GetSysColor(COLOR_ACTIVECAPTION); }
  COLORREF GetActiveCaptionEndColor() override { return GetSysColor(COLOR_GRADIENTACTIVECAPTION); }
  COLORREF GetInactiveCaptionStartColor() override { return GetSysColor(COLOR_INACTIVECAPTION); }
  COLORREF GetInactiveCaptionEndColor() override { return GetSysColor(COLOR_GRADIENTINACTIVECAPTION); }
  COLORREF GetActiveCaptionTextColor() override { return GetSysColor(COLOR_CAPTIONTEXT); }
  COLORREF GetInactiveCaptionTextColor() override { return GetSysColor(COLOR_INACTIVECAPTIONTEXT); }
  bool UsesSystemTheme() override { return true; }
  void DrawGripper(DC& dc, const RECT& rect, int orientation) override;
  void DrawToolButton(DC& dc, const RECT& rect, int orientation, int flags) override;
  void DrawDropDown(DC& dc, const RECT& rect, int orientation, int flags) override;
  void DrawSeparator(DC& dc, const RECT& rect, int orientation) override;
  void DrawBorder(DC& dc, const RECT& rect, int leftMargin, int topMargin, int rightMargin, int bottomMargin,
                  int orientation) override;
  // A left-to-right gradient.
  void DrawCaption(DC& dc, const RECT& rect, bool active) override;

  // The toolbar painter's state of tool button flags.
  static int ToolStateOf(int flags);
};

// Gradient shapes of its own; the colours of "Aqua Silver" unless a subclass answers others.
class SkinAqua : public CtrlSkin {
public:
  explicit SkinAqua(const wchar_t* name) : CtrlSkin(name) {}

  COLORREF GetFaceColor() override { return GetSysColor(COLOR_BTNFACE); }
  COLORREF GetShadowColor() override { return GetSysColor(COLOR_BTNSHADOW); }
  COLORREF GetDarkShadowColor() override { return GetSysColor(COLOR_3DDKSHADOW); }
  COLORREF GetHighlightColor() override { return GetSysColor(COLOR_BTNHIGHLIGHT); }
  COLORREF GetActiveCaptionStartColor() override { return GetSysColor(COLOR_ACTIVECAPTION); }
  COLORREF GetActiveCaptionEndColor() override { return GetSysColor(COLOR_ACTIVECAPTION); }
  COLORREF GetInactiveCaptionStartColor() override { return GetSysColor(COLOR_INACTIVECAPTION); }
  COLORREF GetInactiveCaptionEndColor() override { return GetSysColor(COLOR_INACTIVECAPTION); }
  COLORREF GetActiveCaptionTextColor() override { return GetSysColor(COLOR_CAPTIONTEXT); }
  COLORREF GetInactiveCaptionTextColor() override { return GetSysColor(COLOR_INACTIVECAPTIONTEXT); }
  bool UsesSystemTheme() override { return false; }
  void DrawGripper(DC& dc, const RECT& rect, int orientation) override;
  void DrawToolButton(DC& dc, const RECT& rect, int orientation, int flags) override;
  void DrawDropDown(DC&, const RECT&, int, int) override {}
  void DrawSeparator(DC& dc, const RECT& rect, int orientation) override;
  void DrawBorder(DC& dc, const RECT& rect, int leftMargin, int topMargin, int rightMargin, int bottomMargin,
                  int orientation) override;
  void DrawCaption(DC& dc, const RECT& rect, bool active) override;

  virtual COLORREF GetGradientLightColor() = 0;
  virtual COLORREF GetGradientDarkColor() = 0;

private:
  void Gradient(DC& dc, const RECT& rect, int orientation);
};

class SkinAquaBlue : public SkinAqua {
public:
  SkinAquaBlue() : SkinAqua(L"Aqua Blue") {}

  COLORREF GetFaceColor() override { return RGB(190, 220, 255); }
  COLORREF GetShadowColor() override { return RGB(180, 185, 210); }
  COLORREF GetDarkShadowColor() override { return RGB(100, 145, 205); }
  COLORREF GetHighlightColor() override { return RGB(248, 255, 255); }
  COLORREF GetActiveCaptionStartColor() override { return RGB(220, 235, 255); }
  COLORREF GetActiveCaptionEndColor() override { return RGB(176, 210, 255); }
  COLORREF GetInactiveCaptionStartColor() override { return RGB(220, 235, 255); }
  COLORREF GetInactiveCaptionEndColor() override { return RGB(176, 210, 255); }
  COLORREF GetActiveCaptionTextColor() override { return RGB(10, 55, 115); }
  COLORREF GetInactiveCaptionTextColor() override { return RGB(10, 55, 115); }
  COLORREF GetGradientLightColor() override { return RGB(225, 245, 255); }
  COLORREF GetGradientDarkColor() override { return RGB(215, 230, 240); }
};

class SkinAquaSilver : public SkinAqua {
public:
  SkinAquaSilver() : SkinAqua(L"Aqua Silver") {}

  // Both gradient colours are the button face: every gradient is a flat fill.
  COLORREF GetGradientLightColor() override { return GetSysColor(COLOR_BTNFACE); }
  COLORREF GetGradientDarkColor() override { return GetSysColor(COLOR_BTNFACE); }
};
