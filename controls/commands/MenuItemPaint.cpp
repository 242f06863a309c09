// Measuring and painting of owner-drawn entries: an image box of 18 x 18 pixels at the left, the
// caption after it and the hotkey text at the right edge, all in the stock GUI font.
//
// The parts themselves (background, caption, check mark) are drawn the classic way in system
// colours here; the themed menu look only exists on one system version, and where the toolkit's
// theme painters are available they draw the same parts.
#include "controls/commands/MenuItem.h"
#include "gui/draw/DC.h"
#include "gui/draw/Font.h"
#include "gui/draw/Pen.h"

namespace {

const COLORREF SelectionBlue = RGB(10, 36, 106);

Font& MenuFont() {
  static Font font(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  return font;
}

int MeasureText(const String& text) {
  if (text.IsEmpty()) return 0;
  HDC dc = ScreenMeasureDc();
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  RECT r{0, 0, 0, 0};
  DrawTextExW(dc, const_cast<wchar_t*>(text.Text()), -1, &r, DT_CALCRECT | DT_SINGLELINE, nullptr);
  SelectObject(dc, old);
  return r.right - r.left;
}

void DrawBackground(DC& dc, const RECT& rect, bool selected) {
  dc.FillSolidRect(rect, selected ? SelectionBlue : GetSysColor(COLOR_MENU));
}

void DrawCaption(DC& dc, const wchar_t* text, const RECT& rect, bool selected, bool enabled) {
  const UINT flags = DT_VCENTER;
  if (enabled) {
    dc.DrawText(text, -1, rect, GetSysColor(selected ? COLOR_WINDOW : COLOR_MENUTEXT), flags, 0, &MenuFont());
  } else if (selected) {
    dc.DrawText(text, -1, rect, GetSysColor(COLOR_BTNSHADOW), flags, 0, &MenuFont());
  } else {
    // Engraved: a light copy one pixel down and right under the shadow.
    dc.DrawText(text, -1, RECT{rect.left + 1, rect.top + 1, rect.right, rect.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT),
                flags, 0, &MenuFont());
    dc.DrawText(text, -1, RECT{rect.left, rect.top, rect.right - 1, rect.bottom - 1}, GetSysColor(COLOR_BTNSHADOW),
                flags, 0, &MenuFont());
  }
}

// A check mark seven columns wide, centred in rect.
void DrawCheckMark(DC& dc, const RECT& rect, bool selected) {
  Pen pen(GetSysColor(selected ? COLOR_WINDOW : COLOR_WINDOWTEXT));
  int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  const int tops[7] = {-1, 0, 1, 0, -1, -2, -3};
  for (int i = 0; i < 7; ++i) dc.DrawLine(cx - 3 + i, cy + tops[i], cx - 3 + i, cy + tops[i] + 3, pen);
}

}  // namespace

void SubMenu::OnInitPopup() {
  ObjectId self = ObjectId_Get();
  if (PopupMenu* root = RootPopupMenu()) root->OnSubMenuPopup(this);
  else if (FormMenu* bar = OwnerFormMenu()) bar->OnSubMenuPopup(this);
  if (!ObjectIndex::Find(self)) return;
  TextWidth = 0;
  HotkeyWidth = 0;
  for (int i = 0; i < Count_Get(); ++i) {
    MenuItem* item = Item_Get(i);
    int text = MeasureText(item->Text_Get());
    int hotkey = MeasureText(item->Hotkey_Get().ToText());
    if (text > TextWidth) TextWidth = text;
    if (hotkey > HotkeyWidth) HotkeyWidth = hotkey;
  }
}

void MenuItem::Measure(MEASUREITEMSTRUCT& item) const {
  int textWidth = _parent ? _parent->TextWidth : 0;
  int hotkeyWidth = _parent ? _parent->HotkeyWidth : 0;
  item.itemWidth = static_cast<UINT>(hotkeyWidth != 0 ? textWidth + hotkeyWidth + ImageBoxSize + 29 : textWidth + ImageBoxSize + 19);
  item.itemHeight = ImageBoxSize + 3;
}

void MenuItem::DrawItem(const DRAWITEMSTRUCT& item) {
  DC dc(item.hDC);
  const RECT& r = item.rcItem;
  bool selected = (item.itemState & ODS_SELECTED) != 0;
  DrawBackground(dc, r, selected);

  RECT box{3, r.top + (r.bottom - r.top - ImageBoxSize) / 2, 21, 0};
  box.bottom = box.top + ImageBoxSize;
  DrawCaption(dc, _text.Text(), RECT{r.left + 27, r.top + 3, r.right - 10, r.bottom}, selected, _enabled);
  if (!_hotkey.IsEmpty()) {
    String hotkey = _hotkey.ToText();
    int width = MeasureText(hotkey);
    DrawCaption(dc, hotkey.Text(), RECT{r.right - width - 11, r.top + 3, r.right - 10, r.bottom}, selected, _enabled);
  }
  if (_checked) {
    if (!_image.IsEmpty()) {
      if (selected) dc.FillSolidRect(RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, GetSysColor(COLOR_BTNFACE));
      // A sunken frame round the picture.
      Pen shadow(GetSysColor(COLOR_BTNSHADOW)), light(GetSysColor(COLOR_BTNHIGHLIGHT));
      dc.DrawLine(box.left, box.bottom - 2, box.left, box.top, shadow);
      dc.DrawLine(box.left, box.top, box.right - 1, box.top, shadow);
      dc.DrawLine(box.right - 1, box.top, box.right - 1, box.bottom - 1, light);
      dc.DrawLine(box.right - 1, box.bottom - 1, box.left, box.bottom - 1, light);
    } else {
      DrawCheckMark(dc, box, selected);
    }
  }
  if (!_image.IsEmpty()) dc.DrawSharedImage(_image, box, !_enabled);
  dc.Release();
}
