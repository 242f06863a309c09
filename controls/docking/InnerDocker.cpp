// The inner dock pane. The docked controls are children of the pane and live in its owning list;
// which one shows is decided by Selected (a weak reference, since a control may be destroyed or
// re-parented away at any time) and settled by UpdateActive, which falls back to the first one.
#include "controls/docking/InnerDocker.h"

#include "controls/docking/InnerDockContainer.h"
#include "gui/draw/DC.h"
#include "gui/draw/SkinManager.h"
#include "gui/draw/ImageList.h"

// Keeps a list of controls of which one shows below the caption. InsertCtrl and RemoveCtrl change
// the list and end in UpdateLayout, which lets UpdateActive settle the shown control and then asks
// the surrounding dockers for a new layout. Selected holds the choice and Active the control last
// announced; a difference between them posts the list's message and refreshes the caption. Clicks
// on Minimize and drags of the caption are only raised as events, which the side docker handles.
// Calls that may run other code are followed by an id lookup, since the pane can be gone
// afterwards.
InnerDockCtrlList::InnerDockCtrlList(InnerDocker* owner) : MultiMessenger(owner), Owner(owner) {}

InnerDocker::InnerDocker()
    : Ctrls(this), MinimizeClicked(this), PinClicked(this), CaptionDragStarted(this) {
  MinimizeButton->Click.Bind(this, &InnerDocker::OnMinimizeClick);
  PinButton->Click.Bind(this, &InnerDocker::OnPinClick);
  CloseButton->Click.Bind(this, &InnerDocker::OnCloseClick);
}

InnerDocker::~InnerDocker() {
  // The controls can outlive the pane, so none may keep a handler that points to it.
  for (int i = 0; i < Ctrls.List.Count_Get(); ++i)
    if (InnerDockCtrl* ctrl = Ctrls.List[i]) ctrl->UserInfo->Changed.Unbind(this);
}

InnerDockCtrl* InnerDocker::SelectedCtrl_Get() const { return ObjectIndex::Find<InnerDockCtrl>(Ctrls.Selected); }

InnerDockCtrl* InnerDocker::InsertCtrl(int index, InnerDockCtrl* ctrl) {
  if (!ctrl) return nullptr;
  int count = Ctrls.List.Count_Get();
  if (index < 0 || index > count) index = count;
  int current = Ctrls.List.IndexOf(ctrl);
  if (current < 0) {
    // The list takes its reference before the parent changes, so a former owner letting go during
    // Parent_Set does not drop the last one.
    Ctrls.List.InsertAt(index, ctrl);
    ObjectId self = ObjectId_Get();
    ctrl->Parent_Set(this);
    if (!ObjectIndex::Find(self)) return ctrl;
    // Hidden at first; UpdateActive, reached through UpdateLayout, shows it if it is the chosen
    // one.
    ctrl->SetVisible(false);
    ctrl->UserInfo->Changed.Bind(this, &InnerDocker::OnUserInfoChanged);
  } else {
    // A move does not lengthen the list, so the last place is count - 1: with three controls,
    // index -1 first becomes 3 and then 2.
    if (index > count - 1) index = count - 1;
    if (index == current) return ctrl;
    // A move inside the list keeps the list's reference: the control is never released on the way.
    Ctrls.List.Move(index, current);
  }
  UpdateLayout();
  return ctrl;
}

void InnerDocker::RemoveCtrl(InnerDockCtrl* ctrl) {
  int index = ctrl ? Ctrls.List.IndexOf(ctrl) : -1;
  if (index < 0) return;
  // Keeps the control alive to the end of the method, although the list gives up its reference
  // halfway.
  RefPtr<InnerDockCtrl> hold(ctrl);
  ObjectId self = ObjectId_Get();
  // The control's windows go with it, and the keyboard focus in them would go too, leaving the
  // main window without it: the focus goes back first.
  ReturnFocusBefore(ctrl);
  // Giving the focus back runs handlers that may destroy the pane or change the list, so the index
  // is looked up again.
  if (!ObjectIndex::Find(self) || (index = Ctrls.List.IndexOf(ctrl)) < 0) return;
  ctrl->UserInfo->Changed.Unbind(this);
  Ctrls.List.RemoveAt(index);
  // Active is not counted: it must not outlive the control, and the next UpdateActive must see a
  // change even when no control is left.
  if (Ctrls.Active == ctrl) {
    Ctrls.Active = nullptr;
    _activeGone = true;
  }
  // The list entry is already gone here, so a nested RemoveCtrl through OnChildRemoved finds no
  // index and returns at once. A control that has moved to another parent keeps that parent.
  if (ctrl->GetParent() == this) ctrl->Parent_Set(nullptr);
  if (ObjectIndex::Find(self)) UpdateLayout();
}

void InnerDocker::OnChildRemoved(Widget* child) {
  // A control taken away by a new parent leaves by the same route as a closed one, so its handler,
  // list entry and Active are cleared as well.
  if (InnerDockCtrl* ctrl = dynamic_cast<InnerDockCtrl*>(child)) RemoveCtrl(ctrl);
  else Control::OnChildRemoved(child);
}

void InnerDocker::SetActiveCtrl(InnerDockCtrl* ctrl) {
  if (ctrl && ctrl->ObjectId_Get() == Ctrls.Selected) return;
  if (!ctrl && !SelectedCtrl_Get()) return;
  Ctrls.Selected = ctrl ? ctrl->ObjectId_Get() : ObjectId();
  UpdateActive();
}

void InnerDocker::SetActiveIndex(int index) {
  InnerDockCtrl* selected = SelectedCtrl_Get();
  if (selected && index == Ctrls.List.IndexOf(selected)) return;
  InnerDockCtrl* ctrl = index >= 0 && index < Ctrls.List.Count_Get() ? Ctrls.List[index] : nullptr;
  if (ctrl != selected) Ctrls.Selected = ctrl ? ctrl->ObjectId_Get() : ObjectId();
  UpdateActive();
}

void InnerDocker::UpdateActive() {
  InnerDockCtrl* p = SelectedCtrl_Get();
  // Selected may name a destroyed control or one that now lives elsewhere. With A, B and C docked
  // and B chosen, removing B leaves its id in Selected; the list no longer has it, so A takes its
  // place.
  if (!p || Ctrls.List.IndexOf(p) < 0) p = Ctrls.List.Count_Get() > 0 ? Ctrls.List[0] : nullptr;
  if (p != Ctrls.Active || _activeGone) {
    _activeGone = false;
    // Selected is written before UpdateCaption, which reads the caption from the control Selected
    // names.
    Ctrls.Selected = p ? p->ObjectId_Get() : ObjectId();
    Ctrls.Active = p;
    Ctrls.Post();
    UpdateCaption();
  }
  // Runs even without a change of the active control, because a newly inserted control has to stay
  // hidden and the chosen one visible.
  for (int i = 0; i < Ctrls.List.Count_Get(); ++i) Ctrls.List[i]->SetVisible(Ctrls.List[i] == p);
}

// The side docker and the container around it lay out again, then the pane itself.
void InnerDocker::UpdateLayout() {
  UpdateActive();
  // The side's thickness depends on whether the pane has controls, and the container places the
  // neighbours by that thickness, so a changed list concerns both.
  if (InnerSideDocker* side = dynamic_cast<InnerSideDocker*>(GetParent())) {
    if (InnerDockContainer* container = dynamic_cast<InnerDockContainer*>(side->GetParent()))
      container->RequestLayout();
    side->RequestLayout();
  }
  if (!IsMinimized()) RequestLayout();
}

void InnerDocker::UpdateCaption() {
  InnerDockCtrl* active = SelectedCtrl_Get();
  if (!active) {
    SetCaptionText(String());
    SetCaptionImage(nullptr);
    return;
  }
  CtrlUserInfo* info = active->UserInfo.Get();
  SetCaptionText(info->CaptionFixed_Get().IsEmpty() ? info->Caption_Get() : info->CaptionFixed_Get());
  SetCaptionImage(&info->Image_Get());
}

void InnerDocker::SetCaptionText(const String& text) {
  if (_captionText.Equals(text.Text())) return;
  _captionText.Assign(text.Text());
  InvalidateCaption();
}

void InnerDocker::SetCaptionImage(const SharedImage* image) {
  // An empty image counts as none. Without a list on either side the index does not matter;
  // otherwise list and index must both match to skip the repaint.
  const SharedImage* wanted = image && !image->IsEmpty() ? image : nullptr;
  ImageList* list = wanted ? wanted->List_Get() : nullptr;
  int index = wanted ? wanted->Index_Get() : -1;
  if (list == _captionImage.List_Get() && (!list || index == _captionImage.Index_Get())) return;
  _captionImage.Replace(wanted);
  InvalidateCaption();
}

void InnerDocker::InvalidateCaption() {
  RECT client = GetClientRect();
  InvalidateRect(RECT{client.left, client.top, client.right, client.top + CaptionHeight});
}

// Any docked control may have raised this; UpdateCaption reads only the selected one, and its
// setters repaint only on a real difference.
void InnerDocker::OnUserInfoChanged(Object*&, EventArgs&) { UpdateCaption(); }
void InnerDocker::OnMinimizeClick(Object*&, EventArgs&) { MinimizeClicked.Invoke(); }
void InnerDocker::OnPinClick(Object*&, EventArgs&) { PinClicked.Invoke(); }
// With nothing active this passes null, which RemoveCtrl ignores.
void InnerDocker::OnCloseClick(Object*&, EventArgs&) { RemoveCtrl(Ctrls.Active); }

void InnerDocker::ReturnFocusBefore(InnerDockCtrl* ctrl) {
  HWND focus = GetFocus();
  HWND own = ctrl->Handle_Get();
  HWND pane = Handle_Get();
  // The focus may sit in the control's own window or in any window nested in it.
  bool held = focus && own && (focus == own || ::IsChild(own, focus));
  // A click on the caption's buttons may have put it on the pane, which its last control empties.
  bool paneGoes = focus && focus == pane && Ctrls.List.Count_Get() == 1;
  if (!held && !paneGoes) return;
  InnerSideDocker* side = dynamic_cast<InnerSideDocker*>(GetParent());
  if (auto* container = side ? dynamic_cast<InnerDockContainer*>(side->GetParent()) : nullptr) container->ReturnFocus();
}

void InnerDocker::OnCreate() {
  Control::OnCreate();
  ObjectId self = ObjectId_Get();
  MinimizeButton->Kind_Set(DockButton::KindMinimize);
  MinimizeButton->Parent_Set(this);
  if (!ObjectIndex::Find(self)) return;
  MinimizeButton->SetVisible(true);
  // The pin button is made but never shown or placed.
  PinButton->Kind_Set(DockButton::KindPin);
  PinButton->Parent_Set(this);
  if (!ObjectIndex::Find(self)) return;
  PinButton->SetVisible(false);
  CloseButton->Kind_Set(DockButton::KindClose);
  CloseButton->Parent_Set(this);
  if (!ObjectIndex::Find(self)) return;
  CloseButton->SetVisible(true);
  RequestLayout();
}

void InnerDocker::OnLayout() {
  UpdateActive();
  RECT client = GetClientRect();
  int l = client.left, t = client.top, r = client.right, b = client.bottom;
  // Centres the buttons in the caption. With t = 0, c is 14 - 20 = -6, so top is 3 and bottom is
  // 20 - 6 + 3 = 17, a height of 14.
  int c = ButtonSize + t - (t + CaptionHeight);
  int top = t - c / 2, bottom = t + CaptionHeight + c - c / 2;
  CloseButton->SetBounds(r - ButtonGap - ButtonSize, top, r - ButtonGap, bottom);
  // Buttons are placed from the right edge inwards: with r = 200, Close covers 184..198 and
  // Minimize 168..182.
  int closeLeft = r - ButtonGap - ButtonSize;
  MinimizeButton->SetBounds(closeLeft - ButtonGap - ButtonSize, top, closeLeft - ButtonGap, bottom);
  InnerDockCtrl* selected = SelectedCtrl_Get();
  for (int i = 0; i < Ctrls.List.Count_Get(); ++i) {
    InnerDockCtrl* ctrl = Ctrls.List[i];
    // Hidden controls get the same bounds, so switching the active one needs no new size.
    ctrl->SetBounds(l, t + CaptionHeight, r, b);
    ctrl->SetVisible(ctrl == selected);
  }
  Control::OnLayout();
}

void InnerDocker::Paint(DC& dc, const RECT& updateRect) {
  CtrlSkin* skin = GetCurrentSkin();
  RECT client = GetClientRect();
  int l = client.left, t = client.top, r = client.right, b = client.bottom;
  if (skin) skin->DrawCaption(dc, RECT{l, t, r, t + CaptionHeight}, ActiveWithin);
  int x = l + ImageLeft;
  if (!_captionImage.IsEmpty() && _captionImage.List_Get()) {
    int w = _captionImage.Width_Get(), h = _captionImage.Height_Get();
    // Centred on the caption's height: an image 16 high with t = 0 runs from 2 to 18. The bottom
    // is filled in on the next line.
    RECT image{x, (t + (t + CaptionHeight)) / 2 - h / 2, x + w, 0};
    image.bottom = image.top + h;
    dc.DrawListImage(*_captionImage.List_Get(), _captionImage.Index_Get(), w, h, image, false);
    x = image.right;
  }
  if (!_captionText.IsEmpty()) {
    COLORREF color = !skin ? GetSysColor(COLOR_CAPTIONTEXT)
                     : ActiveWithin ? skin->GetActiveCaptionTextColor() : skin->GetInactiveCaptionTextColor();
    Font& font = GetFont();
    int a = dc.GetTextHeight(&font);
    int bb = a - CaptionHeight;
    // Centres the text line in the same way: a text height of 16 gives bb = -4, so the text runs
    // from t + 2 to t + 18. The right limit comes from the Minimize button's bounds, so OnLayout
    // must have placed it.
    RECT text{x + TextGap, t - bb / 2, MinimizeButton->GetBounds().left - TextRightGap, t + a - bb / 2};
    if (text.right > text.left) {
      String cut;
      dc.TruncateText(_captionText, &font, text.right - text.left, cut);
      dc.DrawText(cut.Text(), -1, text, color, 0, 0, &font);
    }
  }
  // Only an empty pane paints its body, since otherwise a docked control covers it; the fill is
  // cut to the update rectangle.
  if (Ctrls.List.Count_Get() == 0 && skin) {
    RECT body{l, t + CaptionHeight, r, b}, meet;
    if (IntersectRect(&meet, &body, &updateRect)) dc.FillSolidRect(meet, skin->GetFaceColor());
  }
  Control::Paint(dc, updateRect);
}

bool InnerDocker::InCaption(int x, int y) {
  RECT client = GetClientRect();
  return x >= client.left && x < client.right && y >= client.top && y < client.top + CaptionHeight;
}

void InnerDocker::OnMouseDown(MouseArgs& args) {
  if ((args.KeyState & MK_LBUTTON) && InCaption(args.X, args.Y)) {
    PostStateUpdate();
    _pressPoint = POINT{args.X, args.Y};
    // The capture doubles as the sign that a press on the caption may still become a drag;
    // OnMouseMove tests nothing else.
    SetCapture(true);
  }
  Control::OnMouseDown(args);
}

void InnerDocker::OnMouseMove(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  if (IsCaptured()) {
    int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
    // The drag starts once the mouse leaves the system's drag rectangle around the press point.
    // With a width of 4 and a press at x = 50, positions 48 to 51 stay inside and 47 or 52 start
    // it.
    RECT drag{_pressPoint.x - cx / 2, _pressPoint.y - cy / 2, 0, 0};
    drag.right = drag.left + cx;
    drag.bottom = drag.top + cy;
    if (!PtInRect(&drag, POINT{args.X, args.Y})) {
      // The capture goes first, so moves that arrive while the drag runs cannot start another. The
      // drag can move controls and end the pane, hence the lookup after it.
      SetCapture(false);
      CaptionDragStarted.Invoke();
      if (!ObjectIndex::Find(self)) return;
    }
  }
  Control::OnMouseMove(args);
}

void InnerDocker::OnMouseUp(MouseArgs& args) {
  // A release inside the drag rectangle ends the press without a drag.
  SetCapture(false);
  Control::OnMouseUp(args);
}

void InnerDocker::OnMouseDoubleClick(MouseArgs& args) {
  ObjectId self = ObjectId_Get();
  if (InCaption(args.X, args.Y)) MinimizeClicked.Invoke();
  if (ObjectIndex::Find(self)) Control::OnMouseDoubleClick(args);
}

void InnerDocker::OnActiveWithinChanged() {
  // Background and text colour of the caption both depend on ActiveWithin.
  InvalidateCaption();
  Control::OnActiveWithinChanged();
}

void InnerDocker::UpdateState(bool immediate) {
  InnerDockCtrl* active = Ctrls.Active;
  // Hidden controls are not updated, and a minimised or empty pane has nothing to update.
  if (!active || Pos.Minimized) return;
  if (immediate) active->UpdateState(true);
  else active->PostStateUpdate();
}
