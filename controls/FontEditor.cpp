/*
 * Shows one font as a sample and lets the user replace it. A click on the sample or the button
 * runs ChooseFont, which sets a confirmed, different font through Font_Set and then raises
 * Changed; a direct Font_Set raises nothing.
 */
#include "controls/FontEditor.h"

#include <cstring>
#include <cwchar>

#include "gui/draw/DC.h"
#include "gui/resources/CommonDialogs.h"

namespace {

// The toolkit's LogFont::Equals tells faces apart by letter case; the system's font dialog hands
// back the face as it spells it, so the editor takes such a face for the same font.
bool SameFont(const LogFont& a, const LogFont& b) {
  // Everything before lfFaceName, such as height and weight, must match byte for byte; only the
  // face is compared without case.
  return std::memcmp(&a.lf, &b.lf, offsetof(LOGFONTW, lfFaceName)) == 0 &&
         _wcsnicmp(a.lf.lfFaceName, b.lf.lfFaceName, LF_FACESIZE) == 0;
}

}  // namespace

FontEditor::FontEditor() {
  Sample->SetExStyle(Sample->ExStyle_Get() | WS_EX_CLIENTEDGE);
  Sample->CenterVertically = true;
  Sample->CenterHorizontally = true;
  Sample->Transparent = false;
  Sample->MouseUp.Bind(this, &FontEditor::OnSampleMouseUp);
  Browse->Click.Bind(this, &FontEditor::OnBrowseClick);
}

FontEditor::~FontEditor() { DisposeOnce(); }

void FontEditor::Font_Set(const LogFont& font) {
  if (SameFont(_font, font)) return;
  _font = font;
  _sampleFont.SetLogFont(_font);
  Sample->SetFont(_sampleFont);
  // The point size depends on the device's resolution, so a window must exist to take a DC from.
  EnsureHandle();
  ClientDC dc(Handle_Get());
  String text(L" ");
  text.Append(_font.lf.lfFaceName);
  text.Append(L", ");
  text.Append(IntToString(GetPointSize(dc.Handle_Get(), _font)).Text());
  Sample->SetText(text.Text());
  Invalidate();
  Sample->Invalidate();
}

void FontEditor::ChooseFont() {
  FontDialog dialog;
  LogFont chosen = _font;
  if (!dialog.Execute(_font, this, chosen) || SameFont(chosen, _font)) return;
  Font_Set(chosen);
  Changed.Invoke();
}

void FontEditor::OnCreate() {
  ObjectId self = ObjectId_Get();
  EditorCtrl::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  Sample->Parent_Set(this);
  Sample->SetVisible(true);
  Browse->Parent_Set(this);
  Browse->SetText(L"...");
  Browse->SetVisible(true);
}

void FontEditor::OnLayout() {
  RECT r = GetClientRect();
  int captionRight = LayoutCaption();
  int buttonLeft = r.right - ButtonWidth;
  if (captionRight + EditorGap > buttonLeft) buttonLeft = captionRight + EditorGap;
  if (buttonLeft > r.right) buttonLeft = r.right;
  Browse->SetBounds(buttonLeft, r.top, r.right, r.bottom);
  // With right edge 400 and captionRight 100, buttonLeft is 384 and the full 180 fits, so the
  // sample starts at 204; with right edge 200 it starts at 108, just past the gap, and shrinks.
  int sampleLeft = SampleWidth < buttonLeft - captionRight - SampleGap ? buttonLeft - SampleWidth : captionRight + SampleGap;
  if (sampleLeft > buttonLeft) sampleLeft = buttonLeft;
  Sample->SetBounds(sampleLeft, r.top, buttonLeft, r.bottom);
  Control::OnLayout();
}

void FontEditor::OnBrowseClick(Object*&, EventArgs&) { ChooseFont(); }
void FontEditor::OnSampleMouseUp(Object*&, MouseArgs&) { ChooseFont(); }
