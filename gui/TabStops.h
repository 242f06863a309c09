#pragma once
// The controls of a window that the keyboard walks with Tab, in the order they were given their
// parents. Our controls are made by code, so the system's own walk, which goes by window stacking
// and tab-stop styles, finds them in no useful order and steps into panels that hold them; the
// widget tree keeps the order the window was built in. A control takes the keyboard when its window
// answers a dialog code other than a label's: text boxes, buttons, check boxes, lists, combo boxes,
// and the toolkit's own lists and trees, which answer as the system's do.
#include <windows.h>

#include <vector>

#include "foundation/ArrayList.h"

class Widget;
class Window;

class TabStops {
public:
  // The shown, enabled controls under root that take the keyboard, depth first; of a group of
  // radio buttons only the checked one. The windows of last (a dialog's button row) come at the
  // end, in their order, wherever they stand in the tree; without a root they are all there is.
  // keep is listed where it stands even when hidden or disabled: the control that just lost the
  // focus, to find the one after it.
  static std::vector<Window*> Collect(Widget* root, const ArrayList<Window>* last = nullptr, Window* keep = nullptr);
  // The index of the stop that holds focus (itself or a window inside it); -1 when none does.
  static int IndexOf(const std::vector<Window*>& stops, HWND focus);
  // The stop step places after (forward) or before the one at index at, going round; the first
  // (or the last) when at is -1. -1 for no stops.
  static int Step(const std::vector<Window*>& stops, int at, bool forward);
  // Gives control the focus as Tab does: a one-line text box shows its whole text selected, ready
  // to be typed over.
  static void Focus(Window* control);
  // The dialog code of a window for a key going down, as the system's dialog manager asks it.
  static LRESULT DialogCode(HWND handle, unsigned key);
  // The window uses that key itself: the arrows in a text box or a list, Tab where it wants it.
  static bool WantsKey(LRESULT code, unsigned key);
  static bool IsRadioButton(HWND handle);
  // The shown, enabled radio buttons whose window's parent is that of radio, in the tree's order:
  // the group the arrow keys move in.
  static std::vector<Window*> RadioGroup(Widget* root, HWND radio);
};
