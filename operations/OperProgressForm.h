#pragma once
// The progress windows of the file operations. A window lives on its operation's progress thread
// and reads the operation's progress record; the worker never touches it. A change of the record
// requests a redraw with one atomic test, so a copied block costs a few stores and at most one
// post per redraw; redraws come at most once per RedrawIntervalMs of the timers' clock, and a
// change that came too soon is drawn when the interval ends, so the window always ends on the
// latest values.
#include <atomic>
#include <cstdint>

#include "controls/Label.h"
#include "controls/StockButtons.h"
#include "foundation/Holder.h"
#include "foundation/Messenger.h"
#include "gui/GuiForm.h"
#include "gui/LabelEx.h"
#include "gui/resources/ProgressBar.h"
#include "operations/OperProgressInfo.h"

// What a progress window needs of its operation.
class IOperProgressOwner {
public:
  virtual int32_t Code_Get() const = 0;
  // The record the worker writes; it outlives the window.
  virtual OperProgressInfo& Progress_Get() = 0;
  // Asks the operation to stop; called on the window's thread.
  virtual void Cancel() = 0;

protected:
  ~IOperProgressOwner() = default;
};

class OperProgressForm : public GuiForm, public IOperProgressListener {
public:
  static constexpr uint64_t RedrawIntervalMs = 50;
  // Progress bars take 32-bit values: from this range on both numbers are shown in KB.
  static constexpr uint64_t BarScaleLimit = 2000000000;

  explicit OperProgressForm(IOperProgressOwner* owner);
  ~OperProgressForm() override;

  // The window of the code's family (delete, copy and move, or plain), not yet created.
  static OperProgressForm* CreateFor(IOperProgressOwner* owner);
  // Range and position as a bar shows them.
  static void ScaleForBar(uint64_t range, uint64_t position, int& barRange, int& barPosition);

  // Any thread, per change of the progress: requests one redraw unless one is requested.
  void ProgressChanged() override;
  // Any thread: posts the close request to the window's thread.
  void RequestClose() { CloseMessenger.Post(); }
  // The one-slot mailbox of a question: the asking thread stores it and polls Answered; the
  // window's thread shows it and stores the pressed bit (8192 when closed).
  void PostQuestion(uint32_t mask, const wchar_t* text);
  bool Answered_Get() const { return Answered.load(std::memory_order_acquire); }
  uint32_t Answer_Get() const { return Answer; }
  // The same for the password prompt.
  void PostPasswordRequest(const wchar_t* name);
  bool PasswordDone_Get() const { return PasswordDone.load(std::memory_order_acquire); }
  bool PasswordConfirmed_Get() const { return PasswordConfirmed; }
  const String& PasswordText_Get() const { return PasswordText; }

  void OnCreate() override;
  void OnLayout() override;
  bool OnSysCommand(WPARAM command, unsigned x, unsigned y) override;
  // Places the family's controls in rect and returns the bottom of what it placed.
  virtual int LayoutBody(const RECT& rect);
  // Shows ShownInfo.
  virtual void UpdateFromProgress() {}

  const OperProgressInfo& ShownInfo_Get() const { return ShownInfo; }
  int RedrawCount_Get() const { return _redraws; }
  bool CancelRequested_Get() const { return CancelRequested; }
  Label* CaptionLabel_Get() const { return CaptionLabel.Get(); }
  Label* NameLabel_Get() const { return NameLabel.Get(); }
  Label* FromLabel_Get() const { return FromLabel.Get(); }
  Label* ToLabel_Get() const { return ToLabel.Get(); }
  LabelEx* FromTitle_Get() const { return FromTitle.Get(); }
  LabelEx* ToTitle_Get() const { return ToTitle.Get(); }
  ProgressBar* ItemBar_Get() const { return ItemBar.Get(); }
  ProgressBar* OverallBar_Get() const { return OverallBar.Get(); }
  ButtonCancel* CancelButton_Get() const { return CancelButton.Get(); }

protected:
  static void SetBar(ProgressBar* bar, uint64_t range, uint64_t position);

  IOperProgressOwner* Owner;
  Holder<Label> CaptionLabel;
  Holder<Label> NameLabel;
  Holder<Label> FromLabel;
  Holder<Label> ToLabel;
  Holder<LabelEx> FromTitle;
  Holder<LabelEx> ToTitle;
  Holder<ProgressBar> ItemBar;
  Holder<ProgressBar> OverallBar;
  OperProgressInfo ShownInfo;
  Messenger UpdateMessenger;
  Messenger CloseMessenger;
  Holder<ButtonCancel> CancelButton;
  bool CancelRequested = false;
  bool CancelMessageShown = false;
  bool InCancel = false;
  // A close request came while the cancel handler ran.
  bool CloseDeferred = false;
  uint32_t QuestionMask = 0;
  uint32_t Answer = 8192;
  String QuestionText;
  std::atomic<bool> Answered{false};
  Messenger QuestionMessenger;
  Messenger PasswordMessenger;
  String PasswordText;
  bool PasswordConfirmed = false;
  std::atomic<bool> PasswordDone{false};
  String PasswordName;

private:
  void OnUpdate(Object*& sender, EventArgs& args);
  void OnRedrawDue(int unused);
  void Redraw();
  void OnCloseRequest(Object*& sender, EventArgs& args);
  void OnQuestion(Object*& sender, EventArgs& args);
  void OnPasswordRequest(Object*& sender, EventArgs& args);
  void OnCancelClick(Object*& sender, EventArgs& args);
  void HandleCancel();
  void ShowCancelMessage();

  // Set from the first change after a redraw until the next redraw: further changes post nothing.
  std::atomic<bool> _redrawRequested{false};
  uint64_t _lastRedraw = 0;
  bool _redrawScheduled = false;
  bool _everRedrawn = false;
  int _redraws = 0;
  bool _inLayout = false;
};

class OperProgressFormDelete : public OperProgressForm {
public:
  using OperProgressForm::OperProgressForm;
  void OnCreate() override;
  int LayoutBody(const RECT& rect) override;
  void UpdateFromProgress() override;
};

class OperProgressFormCopyMove : public OperProgressForm {
public:
  using OperProgressForm::OperProgressForm;
  void OnCreate() override;
  int LayoutBody(const RECT& rect) override;
  void UpdateFromProgress() override;
};
