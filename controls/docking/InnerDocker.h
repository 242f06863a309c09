#pragma once
// One inner dock pane: a caption bar with the active control's image and caption, Minimize and
// Close buttons, and below it one of several docked controls. Only the active control shows; the
// others wait hidden until the side's tab strip picks them.
#include "controls/docking/DockButton.h"
#include "controls/docking/InnerDockCtrl.h"
#include "foundation/AutoPtrList.h"
#include "foundation/Holder.h"
#include "foundation/Messenger.h"
#include "foundation/String.h"
#include "gui/resources/SharedImage.h"

class InnerDocker;

// The docked controls of a pane; its posted event tells that the active control changed.
class InnerDockCtrlList : public MultiMessenger {
public:
  explicit InnerDockCtrlList(InnerDocker* owner);

  AutoPtrList<InnerDockCtrl> List;
  InnerDocker* Owner;
  // The control last made active; not counted.
  InnerDockCtrl* Active = nullptr;
  // The control chosen to be active.
  ObjectId Selected;
};

class InnerDocker : public Control {
public:
  static constexpr int CaptionHeight = 20;
  static constexpr int ButtonSize = 14;
  static constexpr int ButtonGap = 2;
  static constexpr int ImageLeft = 3;
  static constexpr int TextGap = 3;
  static constexpr int TextRightGap = 2;

  InnerDocker();
  ~InnerDocker() override;

  // Puts ctrl into the pane at index (appended when out of range), or moves it there when it is
  // in the pane already. Answers ctrl.
  InnerDockCtrl* InsertCtrl(int index, InnerDockCtrl* ctrl);
  void RemoveCtrl(InnerDockCtrl* ctrl);
  void SetActiveCtrl(InnerDockCtrl* ctrl);
  void SetActiveIndex(int index);
  void UpdateActive();
  void UpdateLayout();
  void UpdateCaption();
  void InvalidateCaption();

  // The control Selected refers to, null when gone.
  InnerDockCtrl* SelectedCtrl_Get() const;
  InnerDockCtrl* ActiveCtrl_Get() const { return Ctrls.Active; }
  int Count_Get() const { return Ctrls.List.Count_Get(); }
  InnerDockCtrl* Ctrl_Get(int index) const { return Ctrls.List[index]; }
  int IndexOf(InnerDockCtrl* ctrl) const { return Ctrls.List.IndexOf(ctrl); }
  const String& CaptionText_Get() const { return _captionText; }
  const SharedImage& CaptionImage_Get() const { return _captionImage; }
  DockButton* MinimizeButton_Get() { return MinimizeButton.Get(); }
  DockButton* PinButton_Get() { return PinButton.Get(); }
  DockButton* CloseButton_Get() { return CloseButton.Get(); }
  bool IsMinimized() override { return Pos.Minimized || Control::IsMinimized(); }

  void Paint(DC& dc, const RECT& updateRect) override;
  void OnLayout() override;
  void OnMouseMove(MouseArgs& args) override;
  void OnMouseDown(MouseArgs& args) override;
  void OnMouseUp(MouseArgs& args) override;
  void OnMouseDoubleClick(MouseArgs& args) override;
  void OnActiveWithinChanged() override;
  void UpdateState(bool immediate) override;
  void OnChildRemoved(Widget* child) override;
  void OnCreate() override;

  InnerDockCtrlList Ctrls;
  MultiDelegate<EventArgs> MinimizeClicked;
  MultiDelegate<EventArgs> PinClicked;
  MultiDelegate<EventArgs> CaptionDragStarted;
  InnerDockPos Pos;

private:
  void SetCaptionText(const String& text);
  void SetCaptionImage(const SharedImage* image);
  bool InCaption(int x, int y);
  void OnUserInfoChanged(Object*& sender, EventArgs& args);
  void OnMinimizeClick(Object*& sender, EventArgs& args);
  void OnPinClick(Object*& sender, EventArgs& args);
  void OnCloseClick(Object*& sender, EventArgs& args);
  // When the keyboard focus lies in the control (or on the pane it leaves empty), the container
  // gives it back before the control goes.
  void ReturnFocusBefore(InnerDockCtrl* ctrl);

  String _captionText;
  SharedImage _captionImage;
  Holder<DockButton> MinimizeButton;
  Holder<DockButton> PinButton;
  Holder<DockButton> CloseButton;
  POINT _pressPoint{};
  bool _activeGone = false;
};
