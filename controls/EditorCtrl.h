#pragma once
// A captioned editor row: a caption sized to its text on the left, the editing part of the
// subclass to its right. The subclasses raise Changed when the user has chosen a new value.
#include "controls/Button.h"
#include "gui/Control.h"
#include "gui/LabelEx.h"

// A caption whose "&" marks its access key, drawn underlined as the system's labels draw it.
class MnemonicLabel : public LabelEx {
public:
  void DrawTextLine(DC& dc, const wchar_t* text, int left, int top, int right, int bottom) override;
};

class EditorCtrl : public Control {
public:
  EditorCtrl();
  ~EditorCtrl() override;

  void Caption_Set(const wchar_t* caption);
  const String& Caption_Get() const { return _caption; }
  void OnCreate() override;

  MultiDelegate<EventArgs> Changed;
  Holder<MnemonicLabel> CaptionLabel;
  int32_t SampleGap = 8;
  int32_t EditorGap = 2;

protected:
  // Gives the caption the whole client area to size itself in; its right edge.
  int LayoutCaption();

private:
  String _caption;
};
