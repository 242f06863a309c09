#pragma once
// One collapsible section: a 20-pixel header strip with a caption and a small button over one
// contained control. A click on the header or the button folds the section to its header or
// unfolds it; the section's height
// follows the height the contained control settles on, and every ancestor relays out when it
// folds or unfolds. The contained control is not owned: it is held by its ObjectId.
#include "controls/Button.h"
#include "foundation/Holder.h"
#include "foundation/Object.h"
#include "foundation/String.h"
#include "gui/Control.h"
#include "gui/draw/Font.h"

class RollupContainer : public Control {
public:
  static constexpr int HeaderHeight = 20;
  static constexpr int CaptionLeft = 4;
  static constexpr int CaptionTop = 2;
  // Margins of the contained control: left, right and bottom (none at the top, below the header).
  static constexpr int Margin = 1;
  static constexpr int ButtonSize = 16;
  static constexpr int ButtonRight = 4;

  RollupContainer();
  ~RollupContainer() override;

  const String& Caption_Get() const { return _caption; }
  void Caption_Set(const wchar_t* text);
  // The contained control; null when none or when it has gone.
  Control* Ctrl_Get() const;
  void Ctrl_Set(Control* control);
  bool Expanded_Get() const { return _expanded; }
  // The header's button: "<" while unfolded, ">" while folded.
  Button* HeaderButton_Get() const { return _button.Get(); }
  void Expanded_Set(bool expanded);

  void Paint(DC& dc, const RECT& updateRect) override;
  void OnLayout() override;
  void OnCreate() override;
  void OnMouseDown(MouseArgs& args) override;
  void OnMouseDoubleClick(MouseArgs& args) override;

private:
  bool InHeader(const MouseArgs& args);
  // Every ancestor below the form lays out again and repaints.
  void RelayoutAncestors();
  void OnButtonClick(Object*& sender, EventArgs& args);

  String _caption;
  ObjectId _ctrl;
  bool _expanded = true;
  Font _captionFont;
  Holder<Button> _button;
};
