/*
 * Keeps the caption part of a captioned row: Caption_Set stores the text and passes it to the
 * label, OnCreate attaches the label, and a subclass's layout calls LayoutCaption to learn where
 * its own part may start.
 */
#include "controls/EditorCtrl.h"

#include "gui/draw/DC.h"

void MnemonicLabel::DrawTextLine(DC& dc, const wchar_t* text, int left, int top, int right, int bottom) {
  COLORREF color = GetSysColor(IsEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  // Without DT_NOPREFIX the system turns & into an underline under the next character; DT_NOCLIP
  // lets text run past the rectangle.
  dc.DrawText(text, -1, RECT{left, top, right, bottom}, color, DT_NOCLIP);
}

EditorCtrl::EditorCtrl() : Changed(this) {
  CaptionLabel->AutoSize = true;
  CaptionLabel->CenterVertically = true;
}

EditorCtrl::~EditorCtrl() { DisposeOnce(); }

void EditorCtrl::Caption_Set(const wchar_t* caption) {
  if (_caption.Equals(caption ? caption : L"")) return;
  _caption.Assign(caption ? caption : L"");
  CaptionLabel->SetText(_caption.Text());
}

void EditorCtrl::OnCreate() {
  CaptionLabel->Parent_Set(this);
  CaptionLabel->SetVisible(true);
  Control::OnCreate();
}

int EditorCtrl::LayoutCaption() {
  RECT r = GetClientRect();
  CaptionLabel->SetBounds(r.left, r.top, r.right, r.bottom);
  RECT caption = CaptionLabel->GetBounds();
  // A label sized to its text keeps the row's height so its text stays centred.
  if (caption.bottom - caption.top != r.bottom - r.top)
    CaptionLabel->SetBounds(caption.left, r.top, caption.right, r.bottom);
  return CaptionLabel->GetBounds().right;
}
