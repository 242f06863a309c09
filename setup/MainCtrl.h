#pragma once
// The wizard frame: a white header band with the page's title and a picture, the current page,
// and a band of buttons. The buttons shown and enabled follow the current page and the
// installation choices in one posted update.
#include "controls/Button.h"
#include "controls/Separator.h"
#include "foundation/AutoPtrList.h"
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

  Messenger _update;
};

}  // namespace setup
