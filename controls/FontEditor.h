#pragma once
// A captioned font row: a sample that shows the face and point size in the font itself, and a
// "..." button (or a click on the sample) that opens the system font dialog.
#include "controls/EditorCtrl.h"
#include "gui/draw/Font.h"

class FontEditor : public EditorCtrl {
public:
  FontEditor();
  ~FontEditor() override;

  const LogFont& Font_Get() const { return _font; }
  // An equal font (face names compared without letter case) changes nothing; raises no Changed.
  void Font_Set(const LogFont& font);
  // The system font dialog from the current font; a different confirmed font is set and raises
  // Changed.
  void ChooseFont();

  void OnCreate() override;
  void OnLayout() override;

  Holder<LabelEx> Sample;
  Holder<Button> Browse;
  int32_t ButtonWidth = 16;
  int32_t SampleWidth = 180;

private:
  void OnBrowseClick(Object*& sender, EventArgs& args);
  void OnSampleMouseUp(Object*& sender, MouseArgs& args);

  LogFont _font;
  Font _sampleFont;
};
