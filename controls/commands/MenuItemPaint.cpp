// Measuring and painting of owner-drawn entries: an image box of 18 x 18 pixels at the left, the
// caption after it and the hotkey text at the right edge, all in the stock GUI font. The parts
// (background, texts, check mark) come from the current theme's menu painter.
#include "controls/commands/MenuItem.h"
#include "gui/draw/DC.h"
#include "gui/draw/Font.h"
#include "gui/draw/Pen.h"
#include "gui/draw/Theme.h"

namespace {

// Made at the first call and shared by all entries. It wraps the same stock font that MeasureText
// selects, so measured and drawn widths agree.
Font& MenuFont() {
  static Font font(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  return font;
}

// Returns the width in pixels of one line. DT_CALCRECT makes DrawTextExW work out the rectangle
// without drawing, and since prefixes are processed, the & of a mnemonic adds no width.
int MeasureText(const String& text) {
  if (text.IsEmpty()) return 0;
  HDC dc = ScreenMeasureDc();
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  RECT r{0, 0, 0, 0};
  DrawTextExW(dc, const_cast<wchar_t*>(text.Text()), -1, &r, DT_CALCRECT | DT_SINGLELINE, nullptr);
  // The measuring DC is shared, so the font found in it is put back.
  SelectObject(dc, old);
  return r.right - r.left;
}

}  // namespace

// Lets the owner react to the opening menu, then measures the entries' widest caption and widest
// hotkey, which Measure uses for every row.
void SubMenu::OnInitPopup() {
  // The id is taken before the call because the handler may destroy this menu; no member may be
  // touched until the lookup has found it again.
  ObjectId self = ObjectId_Get();
  if (PopupMenu* root = RootPopupMenu()) root->OnSubMenuPopup(this);
  else if (FormMenu* bar = OwnerFormMenu()) bar->OnSubMenuPopup(this);
  if (!ObjectIndex::Find(self)) return;
  // Measured after the handler, which may have changed the entries, and from zero, so a menu that
  // lost its longest caption becomes narrower.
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

// The widths are those of the whole menu, which keeps the hotkeys of all rows in one column. With
// the 18 pixel box, texts of 100 and hotkeys of 40 give 187; DrawItem then puts the caption at 27
// to 127 and the hotkey from 136, a gap of 9. Without hotkeys the width is 137, which leaves the
// caption exactly 100.
void MenuItem::Measure(MEASUREITEMSTRUCT& item) const {
  int textWidth = _parent ? _parent->TextWidth : 0;
  int hotkeyWidth = _parent ? _parent->HotkeyWidth : 0;
  item.itemWidth = static_cast<UINT>(hotkeyWidth != 0 ? textWidth + hotkeyWidth + ImageBoxSize + 29 : textWidth + ImageBoxSize + 19);
  item.itemHeight = ImageBoxSize + 3;
}

void MenuItem::DrawItem(const DRAWITEMSTRUCT& item) {
  Theme* theme = Theme::Instance();
  if (!theme) return;
  MenuPainter& painter = theme->Menu;
  DC dc(item.hDC);
  const RECT& r = item.rcItem;
  bool selected = (item.itemState & ODS_SELECTED) != 0;
  const int state = selected ? 2 : 1;
  painter.DrawItemBackground(dc, r, 1, state);

  // The box spans 3 to 21, six pixels short of the caption, and is centred in the row: a row of 21
  // puts it 1 pixel below the top.
  RECT box{3, r.top + (r.bottom - r.top - ImageBoxSize) / 2, 21, 0};
  box.bottom = box.top + ImageBoxSize;
  painter.DrawItemText(dc, _text.Text(), &MenuFont(), RECT{r.left + 27, r.top + 3, r.right - 10, r.bottom}, state, _enabled);
  if (!_hotkey.IsEmpty()) {
    String hotkey = _hotkey.ToText();
    int width = MeasureText(hotkey);
    painter.DrawItemText(dc, hotkey.Text(), &MenuFont(), RECT{r.right - width - 11, r.top + 3, r.right - 10, r.bottom}, state,
                         _enabled);
  }
  // A checked entry with a picture shows the check as a frame, since a check mark would share the
  // box with the picture.
  if (_checked) {
    if (!_image.IsEmpty()) {
      // Covers the selection colour inside the frame, one pixel in from each side.
      if (selected) dc.FillSolidRect(RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, GetSysColor(COLOR_BTNFACE));
      // A sunken frame round the picture.
      Pen shadow(GetSysColor(COLOR_BTNSHADOW)), light(GetSysColor(COLOR_BTNHIGHLIGHT));
      dc.DrawLine(box.left, box.bottom - 2, box.left, box.top, shadow);
      dc.DrawLine(box.left, box.top, box.right - 1, box.top, shadow);
      dc.DrawLine(box.right - 1, box.top, box.right - 1, box.bottom - 1, light);
      dc.DrawLine(box.right - 1, box.bottom - 1, box.left, box.bottom - 1, light);
    } else {
      painter.DrawCheckMark(dc, box, state);
    }
  }
  // Drawn last so that the fill above does not cover it.
  if (!_image.IsEmpty()) dc.DrawSharedImage(_image, box, !_enabled);
  dc.Release();
}
