// Auto-repeat clicks at the press, after RepeatDelay and then every RepeatInterval while the
// button holds the capture; with the cursor outside the timer runs on but clicks nothing, and the
// release never clicks.
#include "controls/GlyphButtonBase.h"

#include "gui/Window.h"
#include "gui/resources/ToolTipManager.h"

GlyphButtonBase::GlyphButtonBase() : Click(this) {
  SetVisible(true);
  _repeatTimer.Tick.Bind(this, &GlyphButtonBase::OnRepeatTick);
}

GlyphButtonBase::~GlyphButtonBase() { _repeatTimer.Stop(); }

void GlyphButtonBase::OnClick() {
  if (IsEnabled() && Click.HasHandlers()) Click.Invoke();
}

// Runs OnClick, then RaiseClick; a handler of the first may destroy the button, so its id is
// looked up before the second.
void GlyphButtonBase::ClickBoth() {
  ObjectId self = ObjectId_Get();
  OnClick();
  if (ObjectIndex::Find(self)) RaiseClick();
}

void GlyphButtonBase::Press() {
  // A timer still running from an earlier press would click before the new delay is over.
  _repeatTimer.Stop();
  if (IsEnabled()) {
    SetCapture(true);
    Invalidate();
    if (AutoRepeat) {
      ObjectId self = ObjectId_Get();
      ClickBoth();
      if (!ObjectIndex::Find(self)) return;
      _repeatTimer.Interval_Set(RepeatDelay > 0 ? RepeatDelay : 1);
      _repeatTimer.Start();
    }
  }
}

void GlyphButtonBase::OnMouseDown(MouseArgs& args) {
  if (!(args.KeyState & MK_LBUTTON)) return;
  ObjectId self = ObjectId_Get();
  Press();
  if (!ObjectIndex::Find(self)) return;
  UpdateCursor();
  OnMouseButtonDown(args);
}

// Windows sends the second press of a quick pair as a double click in place of a button-down, so
// the press is handled here too; otherwise every other fast click would be lost.
void GlyphButtonBase::OnMouseDoubleClick(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  Press();
  if (!ObjectIndex::Find(self)) return;
  UpdateCursor();
  OnMouseButtonDown(args);
  if (ObjectIndex::Find(self)) DoubleClick.Invoke(args);
}

void GlyphButtonBase::OnRepeatTick(Object*&, EventArgs&) {
  if (!AutoRepeat || !IsCaptured()) {
    _repeatTimer.Stop();
    return;
  }
  if (IsCursorInside()) {
    ObjectId self = ObjectId_Get();
    ClickBoth();
    if (!ObjectIndex::Find(self)) return;
  }
  // The first tick comes after RepeatDelay; this switches the timer to the repeat pace, with 1
  // standing in for zero or a negative value.
  _repeatTimer.Interval_Set(RepeatInterval > 0 ? RepeatInterval : 1);
}

void GlyphButtonBase::OnMouseUp(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  if (IsEnabled()) {
    // Read before the release below, which ends the capture; without it a button-up whose press
    // began elsewhere would count as a click.
    bool held = IsCaptured();
    Window::ReleaseMouseCapture();
    Invalidate();
    if (!AutoRepeat && held && IsCursorInside()) ClickBoth();
    if (!ObjectIndex::Find(self)) return;
  }
  UpdateCursor();
  MouseUp.Invoke(args);
}

void GlyphButtonBase::OnMouseEnter() {
  if (IsEnabled()) Invalidate();
  Glyph::OnMouseEnter();
}

void GlyphButtonBase::OnMouseLeave() {
  if (IsEnabled()) Invalidate();
  if (!ToolTip_Get().IsEmpty())
    if (ToolTipManager* tips = ToolTipManager::Instance()) tips->Hide();
  Glyph::OnMouseLeave();
}
