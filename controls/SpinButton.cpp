/*
 * Turns arrow presses into a clamped change of Value, which ValueChanged reports by post only when
 * Value moved, while Spin is invoked at once even at a limit.
 */
#include "controls/SpinButton.h"

#include <commctrl.h>

#include "gui/TextFit.h"

SpinButton::SpinButton() : Spin(this), ValueChanged(this) {
  InitCommonControlsOnce(ICC_UPDOWN_CLASS);
  SetClassName(UPDOWN_CLASSW);
  SetStyle(Style_Get() | UDS_ALIGNRIGHT);
}

SpinButton::~SpinButton() {
  DisposeOnce();
  ValueChanged.CancelPost();
}

void SpinButton::SetRange(int minimum, int maximum) {
  if (maximum < minimum) maximum = minimum;
  if (minimum == Minimum && maximum == Maximum) return;
  Minimum = minimum;
  Maximum = maximum;
  int value = Clamp(Value);
  if (value == Value) return;
  Value = value;
  ValueChanged.Post();
}

LRESULT SpinButton::OnNotifyReflect(NMHDR* nmhdr, UINT code) {
  if (code != static_cast<UINT>(UDN_DELTAPOS)) return 0;
  // The window keeps the default range 100..0, under which the up arrow reports -1.
  int delta = reinterpret_cast<NMUPDOWN*>(nmhdr)->iDelta;
  // With Value 5 in 0..10, the up arrow's -1 gives 5 - (-1) = 6; at 10 the clamp gives 10 again
  // and nothing is posted.
  int value = Clamp(Value - delta);
  if (value != Value) {
    Value = value;
    ValueChanged.Post();
  }
  if (Spin.HasHandlers()) {
    SpinArgs args;
    args.Delta = -delta;
    Spin.Invoke(args);
  }
  return 0;
}
