#pragma once
// A box for whole numbers: a text box and a spin button whose text and value stay in step and
// within the spin button's range.
#include "controls/SpinButton.h"
#include "controls/TextBox.h"

class NumUpDown : public Control {
public:
  NumUpDown();
  ~NumUpDown() override;

  void OnCreate() override;
  void OnLayout() override;

  // Clamped to the range; the text follows when the spin button's posted change runs.
  void Value_Set(int value);
  int Value_Get() const { return Spinner->Value; }

  MultiDelegate<EventArgs> ValueChanged;
  Holder<TextBox> Edit;
  Holder<SpinButton> Spinner;
  int SpinWidth = 12;
  String LastText;

private:
  // The text, with the caret after it.
  void ShowText(const String& text);
  void OnSpinValueChanged(Object*& sender, EventArgs& args);
  void OnEditTextChanged(Object*& sender, EventArgs& args);
};
