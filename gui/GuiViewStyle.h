#pragma once
// Layout metrics shared by the main program's forms, dialogs and tools, with one flag that
// travels down the widget tree. The unnamed metrics are read by the dialogs and tools that use
// them; the toolkit only keeps them.
#include <cstdint>

class GuiViewStyle {
public:
  GuiViewStyle() = default;
  virtual ~GuiViewStyle() = default;

  virtual bool StyleFlag() { return _styleFlag; }
  // A change repaints the widget that carries the style and reaches every descendant style.
  virtual void StyleFlag_Set(bool flag);
  virtual uint32_t StyleValue() { return _styleValue; }
  virtual void StyleValue_Set(uint32_t value) { _styleValue = value; }

  int32_t Margin = 8;
  int32_t Spacing = 4;
  int32_t ButtonWidth = 80;
  int32_t ButtonHeight = 24;
  int32_t ToolButtonWidth = 24;
  int32_t ToolButtonHeight = 24;
  int32_t WideButtonWidth = 48;
  int32_t ComboHeight = 24;
  int32_t EditHeight = 22;
  int32_t SmallRowHeight = 17;
  int32_t LabelHeight = 16;
  int32_t RowHeight = 22;
  int32_t IconSize = 16;
  int32_t CheckBoxHeight = 16;
  int32_t Indent = 8;
  int32_t CaptionHeight = 18;
  int32_t GroupMargin = 8;
  int32_t GroupSpacing = 8;
  int32_t LabelWidth = 100;
  int32_t ListRowHeight = 22;
  int32_t BarHeight = 22;

private:
  bool _styleFlag = true;
  uint32_t _styleValue = 0;
};
