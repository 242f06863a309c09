// The progress window: a captionless tool frame sized around its three parts; the label sizes
// itself to its text, so "Loading..." in any language is never cut.
#include "config/dialogs/ProgressForm.h"

#include "controls/ProgressCtrl.h"
#include "foundation/LangItem.h"
#include "gui/draw/DC.h"

namespace {

String LoadingText() { return LangItem::Fill(ProgressForm::LabelTextId, L"Loading...", {}); }

// For a client from 0 to 200 and a width of 80 this gives 100 - 40 = 60. A part wider than the
// client starts left of it: a width of 220 gives -10.
int CentredLeft(const RECT& c, int width) { return (c.left + c.right) / 2 - width / 2; }

}  // namespace

ProgressForm::ProgressForm() : CancelRequested(this) {
  BackgroundFill = true;
  SetStyle((Style_Get() & ~static_cast<DWORD>(WS_CAPTION | WS_SYSMENU)) | WS_POPUP);
  ToolFrame = true;
  _glyph->AlternateLook = true;
  _label->AutoSize = true;
  _cancel->Click.Bind(this, &ProgressForm::OnCancelClick);
  ProgressCtrl::SetLoadingFont(_labelFont);
}

ProgressForm::~ProgressForm() { DisposeOnce(); }

void ProgressForm::OnCreate() {
  // The base call may end with the form gone, so its id is kept to check that before any member is
  // used.
  ObjectId self = ObjectId_Get();
  GuiDialog::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  // The base dialog's buttons give way to _cancel, whose click asks for a cancel and leaves the
  // form open.
  OkButton->SetVisible(false);
  CancelButton->SetVisible(false);
  ApplyButton->SetVisible(false);

  _label->Parent_Set(this);
  _label->SetFont(_labelFont);
  _label->SetText(LoadingText().Text());
  // Font and text must be set and laid out before the size is read, as the window is sized from
  // it.
  _label->DoLayout();
  _label->SetVisible(true);
  SIZE labelSize = _label->GetSize();
  _glyph->Parent_Set(this);
  _glyph->SetVisible(true);
  // Loaded here because the frame size is needed just below.
  _glyph->EnsureLoaded();
  _cancel->Parent_Set(this);
  _cancel->SetVisible(true);

  int glyphWidth = _glyph->FrameWidth_Get(), glyphHeight = _glyph->FrameHeight_Get();
  int widest = labelSize.cx > glyphWidth ? labelSize.cx : glyphWidth;
  if (widest < CancelWidth) widest = CancelWidth;
  int width = widest + 2 * Margin + 4;
  // The four margins are those above the label, on both sides of the glyph and below Cancel;
  // OnLayout steps through the same ones. A margin of 8, a glyph 32 high and a label 16 high give
  // 24 + 32 + 32 + 16 + 4 = 108.
  int height = CancelHeight + 4 * Margin + glyphHeight + labelSize.cy + 4;
  SetClientRect(0, 0, width, height);
  CenterOnMonitor();
}

void ProgressForm::OnLayout() {
  RECT c = GetClientRect();
  int top = c.top + Margin;
  SIZE labelSize = _label->GetSize();
  _label->SetBounds(CentredLeft(c, labelSize.cx), top, CentredLeft(c, labelSize.cx) + labelSize.cx,
                    top + labelSize.cy);
  top += labelSize.cy + Margin;
  int glyphWidth = _glyph->FrameWidth_Get(), glyphHeight = _glyph->FrameHeight_Get();
  _glyph->SetBounds(CentredLeft(c, glyphWidth), top, CentredLeft(c, glyphWidth) + glyphWidth, top + glyphHeight);
  top += glyphHeight + Margin;
  _cancel->SetBounds(CentredLeft(c, CancelWidth), top, CentredLeft(c, CancelWidth) + CancelWidth, top + CancelHeight);
  GuiDialog::OnLayout();
}

bool ProgressForm::OnCancel() {
  RequestCancel();
  return false;
}

void ProgressForm::OnCancelClick(Object*&, EventArgs&) { RequestCancel(); }

void ProgressForm::RequestCancel() {
  // While a request is pending, further clicks add nothing; without listeners nothing is posted.
  if (CancelRequested.IsPending() || !CancelRequested.HasListeners()) return;
  CancelRequested.Post();
}
