/*
 * Measures a label's text with its font selected into the DC; DT_NOPREFIX makes "&" count as text.
 */
#include "config/editors/EditorLayout.h"

#include "gui/Window.h"
#include "gui/draw/DC.h"

int LabelTextWidth(Window& label) {
  if (!label.Handle_Get()) return 0;
  ClientDC dc(label.Handle_Get());
  DcSelection font(dc, &label.GetFont());
  String text = label.GetText();
  return dc.GetTextExtent(text.Text(), text.Length_Get(), nullptr, DT_NOPREFIX).cx;
}
