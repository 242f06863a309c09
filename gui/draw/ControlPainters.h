#pragma once
// The painters of the owner-drawn parts of controls. Each kind has a classic painter, drawing with
// GDI in system colours, and a visual variant that draws the same part with UxTheme when its kind
// has a theme handle and falls back to the classic drawing otherwise. Parts and states are
// UxTheme's numbers on either path.
#include <windows.h>
#include <uxtheme.h>

#include <initializer_list>

#include "gui/draw/DC.h"

class Font;

// Fixed colours of the classic look besides the system colours.
const COLORREF SelectionBlue = RGB(10, 36, 106);
const COLORREF InactiveSelectionGrey = RGB(212, 208, 200);

// A one-pixel 3D frame: raised has the highlight top and left.
void Draw3dFrame(DC& dc, const RECT& rect, bool raised);
// DrawFrameControl, except the menu check mark, which is drawn here in colour.
bool DrawFrameControlEx(DC& dc, const RECT& rect, UINT type, UINT state, COLORREF colour);
// A polyline of a solid one-pixel pen: the first point is where it starts; the end point of each
// segment is excluded, as LineTo does.
void DrawPolyline(DC& dc, COLORREF colour, std::initializer_list<POINT> points);

class VisualThemePainter {
public:
  explicit VisualThemePainter(int kind) : _kind(kind) {}
  virtual ~VisualThemePainter() = default;

  int Kind_Get() const { return _kind; }
  // The kind's theme handle now; null for the classic look.
  HTHEME GetThemeHandle() const;

protected:
  // Draws the part with the theme; false (nothing drawn) without a handle.
  bool DrawThemed(DC& dc, const RECT& rect, int part, int state) const;

private:
  int _kind;
};

class MenuPainter {
public:
  virtual ~MenuPainter() = default;
  virtual void DrawItemBackground(DC& dc, const RECT& rect, int part, int state);
  virtual void DrawItemText(DC& dc, const wchar_t* text, Font* font, const RECT& rect, int state, bool enabled);
  virtual void DrawCheckMark(DC& dc, const RECT& rect, int state);
};

class ToolbarPainter {
public:
  virtual ~ToolbarPainter() = default;
  virtual void DrawPart(DC& dc, const RECT& rect, int part, int state);
};

class ListViewPainter {
public:
  virtual ~ListViewPainter() = default;
  virtual void DrawItemBackground(DC& dc, const RECT& rect, int part, int state);
};

class RebarPainter {
public:
  virtual ~RebarPainter() = default;
  virtual void DrawPart(DC& dc, const RECT& rect, int part, int state);
};

class TreeViewPainter {
public:
  virtual ~TreeViewPainter() = default;
  virtual void DrawGlyph(DC& dc, const RECT& rect, int state, COLORREF colour);
  virtual void DrawCheckBox(DC& dc, const RECT& rect, bool checked);
};

class ToolTipPainter {
public:
  virtual ~ToolTipPainter() = default;
};

class TabCtrlPainter {
public:
  virtual ~TabCtrlPainter() = default;
  // side: 1 left, 2 top, 3 right, 4 bottom, each drawn upright.
  virtual void DrawTabItem(DC& dc, const RECT& rect, int part, int state, int side);
};

class ScrollBarPainter {
public:
  virtual ~ScrollBarPainter() = default;
  virtual void DrawArrow(DC& dc, const RECT& rect, int part, int state);
};

class ButtonPainter {
public:
  virtual ~ButtonPainter() = default;
  virtual void DrawPart(DC& dc, const RECT& rect, int part, int state);
};

class StatusBarPainter {
public:
  virtual ~StatusBarPainter() = default;
  virtual void DrawPanes(DC& dc, const RECT& rect, const RECT* panes, int count);
  virtual void DrawGripper(DC& dc, const RECT& rect, int part);
};

class MenuPainterVisual : public MenuPainter, public VisualThemePainter {
public:
  MenuPainterVisual() : VisualThemePainter(3) {}
  void DrawItemBackground(DC& dc, const RECT& rect, int part, int state) override;
  void DrawItemText(DC& dc, const wchar_t* text, Font* font, const RECT& rect, int state, bool enabled) override;

private:
  // Themed menus only on Windows 6.0.
  HTHEME MenuTheme() const;
};

class ToolbarPainterVisual : public ToolbarPainter, public VisualThemePainter {
public:
  ToolbarPainterVisual() : VisualThemePainter(2) {}
  void DrawPart(DC& dc, const RECT& rect, int part, int state) override;
};

class ListViewPainterVisual : public ListViewPainter, public VisualThemePainter {
public:
  ListViewPainterVisual() : VisualThemePainter(4) {}
  // Never themed: the same three colours.
  void DrawItemBackground(DC& dc, const RECT& rect, int part, int state) override {
    ListViewPainter::DrawItemBackground(dc, rect, part, state);
  }
};

class RebarPainterVisual : public RebarPainter, public VisualThemePainter {
public:
  RebarPainterVisual() : VisualThemePainter(5) {}
  void DrawPart(DC& dc, const RECT& rect, int part, int state) override;
};

class TreeViewPainterVisual : public TreeViewPainter, public VisualThemePainter {
public:
  TreeViewPainterVisual() : VisualThemePainter(6) {}
  void DrawGlyph(DC& dc, const RECT& rect, int state, COLORREF colour) override;
};

class ToolTipPainterVisual : public ToolTipPainter, public VisualThemePainter {
public:
  ToolTipPainterVisual() : VisualThemePainter(7) {}
  void Draw(DC& dc, int state, const RECT& rect);
};

class TabCtrlPainterVisual : public TabCtrlPainter, public VisualThemePainter {
public:
  TabCtrlPainterVisual() : VisualThemePainter(8) {}
  void DrawTabItem(DC& dc, const RECT& rect, int part, int state, int side) override;
};

class ScrollBarPainterVisual : public ScrollBarPainter, public VisualThemePainter {
public:
  ScrollBarPainterVisual() : VisualThemePainter(9) {}
  void DrawArrow(DC& dc, const RECT& rect, int part, int state) override;
};

class ButtonPainterVisual : public ButtonPainter, public VisualThemePainter {
public:
  ButtonPainterVisual() : VisualThemePainter(10) {}
  void DrawPart(DC& dc, const RECT& rect, int part, int state) override;
};

class StatusBarPainterVisual : public StatusBarPainter, public VisualThemePainter {
public:
  StatusBarPainterVisual() : VisualThemePainter(11) {}
  void DrawGripper(DC& dc, const RECT& rect, int part) override;
};
