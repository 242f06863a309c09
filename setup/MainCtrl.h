#pragma once
// The wizard frame: a white header band with the page's title and a picture, the current page,
// and a band of buttons. The buttons shown and enabled follow the current page and the
// installation choices in one posted update. The wizard takes the keys a dialog takes: each page
// opens with its first control focused, Tab and Shift+Tab go round the page's controls and the
// shown buttons, Enter presses the focused push button or else the page's default one (Next,
// Install or Close), Escape is Cancel, and Alt with an underlined letter presses that button.
#include <vector>

#include "controls/Button.h"
#include "controls/Separator.h"
#include "foundation/AutoPtrList.h"
#include "foundation/KeyArgs.h"
#include "foundation/Messenger.h"
#include "gui/ImageCtrl.h"
#include "gui/LabelEx.h"
#include "setup/StepClrl.h"

namespace setup {

class MainCtrl : public BaseCtrl {
public:
  MainCtrl();
  ~MainCtrl() override;

  void OnCreate() override;
  void OnLayout() override;
  void Paint(DC& dc, const RECT& updateRect) override;

  void AddPage(StepClrl* page);
  StepClrl* CurrentPage();
  void SetHeaderTitle(const wchar_t* title);
  void PostUpdate() { _update.Post(); }
  // The update now, for callers that need its state at once.
  void UpdateNow();

  void OnBackClick(Object*& sender, EventArgs& args);
  void OnNextClick(Object*& sender, EventArgs& args);
  void OnCloseClick(Object*& sender, EventArgs& args);

  // The controls Tab goes round, in order: the current page's, then the shown, enabled buttons.
  std::vector<Window*> TabStops();
  // Next, Install or Close, whichever is shown and enabled; null when none is.
  Button* DefaultButton();
  // Focuses the current page's first control (its default button when it has none) once the
  // page is shown; true when it did.
  bool FocusFirstControl();

  Holder<Separator> HeaderLine;
  Holder<Separator> ButtonLine;
  RECT HeaderRect{};
  RECT HeaderBand{};
  RECT BottomRect{};
  RECT ButtonBand{};
  RECT PageRect{};
  Holder<Button> Cancel;
  Holder<Button> Back;
  Holder<Button> Next;
  Holder<Button> Install;
  Holder<Button> Close;
  Holder<LabelEx> HeaderTitle;
  Holder<ImageCtrl> HeaderImage;
  AutoPtrList<StepClrl> Pages;
  int32_t CurrentIndex = 0;
  int32_t HeaderHeight = 70;
  int32_t ButtonBandHeight;

private:
  void OnUpdateMessenger(Object*& sender, EventArgs& args);
  void OnInstallInfoChanged(Object*& sender, EventArgs& args);
  void OnKeyHook(Object*& sender, KeyArgs& args);
  // The key went to a control of the wizard's window, which is not held by a box of its own.
  bool HoldsFocus();
  // Handles one key going down; true when the wizard took it.
  bool HandleKey(unsigned key);
  // The first time a page is shown, its first control takes the focus.
  void FocusNewPage();

  Messenger _update;
  int _focusedPage = -1;
  unsigned _swallowedKey = 0;
};

}  // namespace setup
