/*
 * Measures a window's text, sets a client width and registers common-control classes.
 */
#include "gui/TextFit.h"

#include <commctrl.h>

#include <atomic>

#include "gui/draw/DC.h"

int OwnTextWidth(Window& window) {
  if (!window.Handle_Get()) return 0;
  String text = window.GetText();
  ClientDC dc(window.Handle_Get());
  return dc.GetTextExtent(text.Text(), text.Length_Get(), &window.GetFont()).cx;
}

void SetClientWidth(Window& window, int width) {
  RECT c = window.GetClientRect();
  window.SetClientRect(c.left, c.top, c.left + width, c.bottom);
}

void InitCommonControlsOnce(DWORD classes) {
  static std::atomic<DWORD> done{0};
  // Returns only when each asked flag is done: with 1 done, asking for 3 still registers.
  if ((done.load() & classes) == classes) return;
  INITCOMMONCONTROLSEX init{sizeof(init), classes};
  InitCommonControlsEx(&init);
  done.fetch_or(classes);
}
