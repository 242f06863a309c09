// The "Loading..." panel. Its own bounds come out of its layout: the parts' sizes give its size,
// and its parent's client area its place.
#include "controls/ProgressCtrl.h"

namespace {

const wchar_t LoadingText[] = L"Loading...";
const wchar_t CancelText[] = L"Cancel";

}  // namespace

ProgressCtrl::ProgressCtrl() : CancelClicked(this) {
  SetExStyle(ExStyle_Get() | WS_EX_TRANSPARENT);
  _button->Click.Bind(this, &ProgressCtrl::OnButtonClick);
  SetLoadingFont(_font);
}

// The positive height asks for a 20-pixel character cell, not 20-pixel letters.
void ProgressCtrl::SetLoadingFont(Font& font) {
  LogFont logFont;
  logFont.SetFaceName(L"Arial");
  logFont.lf.lfHeight = 20;
  logFont.lf.lfWeight = FW_BOLD;
  font.SetLogFont(logFont);
}

ProgressCtrl::~ProgressCtrl() { DisposeOnce(); }

void ProgressCtrl::OnCreate() {
  ObjectId self = ObjectId_Get();
  Control::OnCreate();
  // The base class's creation step can run code that destroys the panel; the parts are touched
  // just after this check.
  if (!ObjectIndex::Find(self)) return;
  _glyph->Parent_Set(this);
  _glyph->SetVisible(true);
  _button->Parent_Set(this);
  _button->SetVisible(true);
  _button->SetText(CancelText);
  ClientDC client(Handle_Get());
  // Measured with the same font that draws it below, so the bitmap fits the text exactly. OnLayout
  // takes its sizes from this too.
  _textSize = client.GetTextExtent(LoadingText, -1, &_font);
  // If no bitmap can be made, the panel works on without its text: the measured space stays
  // reserved and Paint tests the handle.
  if (!_text.Create(&client, _textSize.cx, _textSize.cy)) return;
  RECT all{0, 0, _textSize.cx, _textSize.cy};
  _text.FillSolidRect(all, GlyphProgress::KeyColor);
  _text.DrawText(LoadingText, -1, all, GetSysColor(COLOR_WINDOWTEXT), DT_SINGLELINE | DT_NOPREFIX, 0, &_font);
}

void ProgressCtrl::OnLayout() {
  // The frame sizes read next come from the loaded glyph, so loading has to precede them.
  _glyph->EnsureLoaded();
  int fw = _glyph->FrameWidth_Get(), fh = _glyph->FrameHeight_Get();
  // Its own bounds first: a change of size met inside this layout would not lay the parts out again.
  int ownWidth = (_textSize.cx > fw ? _textSize.cx : fw) + 2 * Spacing;
  // A 90 by 20 text and a 32 by 32 glyph give 98 by 80. From the top: text 0 to 20, glyph 24 to
  // 56, button 60 to 80; the two gaps are the 2 * Spacing.
  int ownHeight = _textSize.cy + fh + ButtonHeight + 2 * Spacing;
  if (Widget* parent = GetParent()) {
    RECT p = parent->GetClientRect();
    int left = (p.left + p.right) / 2 - ownWidth / 2;
    int top = (p.top + p.bottom) / 2 - ownHeight / 2;
    RECT wanted{left, top, left + ownWidth, top + ownHeight};
    RECT now = GetBounds();
    // Setting equal bounds is skipped, so a repeated layout does not move the panel needlessly.
    if (!EqualRect(&wanted, &now)) SetBounds(wanted.left, wanted.top, wanted.right, wanted.bottom);
  }
  RECT c = GetClientRect();
  int glyphLeft = c.left + (c.right - c.left - fw) / 2;
  int glyphTop = c.top + _textSize.cy + Spacing;
  _glyph->SetBounds(glyphLeft, glyphTop, glyphLeft + fw, glyphTop + fh);
  // Centres the button under the glyph: with the glyph at 33 and 32 wide, (75 - 32) / 2 = 21 puts
  // the button at 12.
  int buttonLeft = glyphLeft - (ButtonWidth - fw) / 2;
  int buttonTop = glyphTop + fh + Spacing;
  _button->SetBounds(buttonLeft, buttonTop, buttonLeft + ButtonWidth, buttonTop + ButtonHeight);
  Control::OnLayout();
}

void ProgressCtrl::Paint(DC& dc, const RECT& updateRect) {
  if (_text.Handle_Get() && dc.Handle_Get()) {
    RECT c = GetClientRect();
    int x = c.left + (c.right - c.left - _textSize.cx) / 2;
    // Pixels in the key colour are left out, so whatever lies behind the panel shows between the
    // letters.
    GdiTransparentBlt(dc.Handle_Get(), x, c.top, _textSize.cx, _textSize.cy, _text.Handle_Get(), 0, 0, _textSize.cx,
                      _textSize.cy, GlyphProgress::KeyColor);
  }
  Control::Paint(dc, updateRect);
}

void ProgressCtrl::OnButtonClick(Object*&, EventArgs&) {
  // A click while one is still pending adds nothing, and without listeners nothing is queued.
  if (!CancelClicked.IsPending() && CancelClicked.HasListeners()) CancelClicked.Post();
}
