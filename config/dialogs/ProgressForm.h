#pragma once
// The small modal window shown while a long call keeps the GUI thread waiting (an FTP listing run
// through a progress handler): a bold "Loading..." label, the animated progress glyph and Cancel.
// Cancel (the button or Esc) never closes it: it raises CancelRequested on the form's thread, once
// however often it was clicked meanwhile; the owner closes the form with WM_COMMAND IDOK when the
// work has ended.
#include "controls/GlyphProgress.h"
#include "controls/GuiDialog.h"
#include "controls/StockButtons.h"
#include "foundation/Holder.h"
#include "foundation/Messenger.h"
#include "gui/LabelEx.h"

class ProgressForm : public GuiDialog {
public:
  static constexpr int LabelTextId = 5018;
  static constexpr int CancelWidth = 80;
  static constexpr int CancelHeight = 24;

  ProgressForm();
  ~ProgressForm() override;

  void OnLayout() override;
  void OnCreate() override;
  // Esc: a request to cancel, like the button; the form stays.
  bool OnCancel() override;

  // Listeners (CancelRequested.Listeners) run on the thread that made the form.
  MultiMessenger CancelRequested;

  LabelEx* Label_Get() const { return _label.Get(); }
  GlyphProgress* Glyph_Get() const { return _glyph.Get(); }
  ButtonCancel* Cancel_Get() const { return _cancel.Get(); }

private:
  void OnCancelClick(Object*& sender, EventArgs& args);
  void RequestCancel();

  Holder<LabelEx> _label;
  Holder<GlyphProgress> _glyph;
  Holder<ButtonCancel> _cancel;
  Font _labelFont;
};
