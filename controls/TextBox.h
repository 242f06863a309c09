#pragma once
// The system edit control. Its text-changed event is posted and fires only when the text really
// differs from the last one seen, so a handler may set the text itself.
#include <cstdint>

#include "foundation/MsgrManager.h"
#include "foundation/Result.h"
#include "gui/Control.h"

class TextBox : public Control {
public:
  TextBox();
  ~TextBox() override;

  // Posted behind the messages already queued, with the range to select: start, end.
  static constexpr UINT ApplySelectionMessage = WM_APP + 0x61;

  void OnKeyDown(KeyArgs& args) override;
  void OnCommandReflect(UINT code) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  void Multiline_Set(bool on);
  // The selection; without a window both are -1 and the result says the window is missing.
  void GetSelection(int& start, int& end, Result& result);
  // Selects and takes the focus after the messages already queued but before any input that waits;
  // a later call's range wins.
  void Select(int start, int end);

  MultiMessenger TextChanged;
  uint64_t TextCrc = 0;

private:
  void ApplySelection(uint64_t range);
};
