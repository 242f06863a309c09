#pragma once
// The registries of "active" controls. Each kind of control that commands act on (lists, panels,
// tools, layouts) has one registry: every live control of the kind, in the order in which they last
// became active (hidden ones gathered at the front), and which of them is active now: the shown
// control that holds its form's active widget. SideCtrlsManager adds the left and right sides of
// the main window.
//
// Controls announce themselves from their constructors, before they are whole, so they are queued
// by id and listed on the next message dispatch. The registry counts no reference: a control takes
// itself out when it goes, and the active one is kept as an id, so a dead control reads as none.
// Focus, visibility, additions and removals only request an update; one runs per burst.
#include "controls/GuiCtrl.h"
#include "foundation/ArrayList.h"
#include "foundation/Messenger.h"
#include "foundation/Singleton.h"
#include "foundation/ValueQueue.h"

template <class Interface, class Manager>
class CtrlsManagerBase : public ObjectSingleton<Manager> {
public:
  CtrlsManagerBase() : ActiveChanged(this), _addMessenger(this), _updateMessenger(this) {
    _addMessenger.Bind(this, &CtrlsManagerBase::OnAddMessenger);
    _updateMessenger.Bind(this, &CtrlsManagerBase::OnUpdateMessenger);
  }

  // Queues a control to be listed after the next dispatch; nothing for null.
  void AddControl(Interface* control) {
    if (!control) return;
    _queue.Enqueue(control->ObjectId_Get());
    _addMessenger.Post();
  }

  // Takes a listed control out; a control still queued is dropped when its id no longer resolves.
  void RemoveControl(Interface* control) {
    int index = _controls.IndexOf(control);
    if (index < 0) return;
    _controls.RemoveAt(index);
    RequestUpdate();
  }

  Interface* Active_Get() const { return ObjectIndex::Find<Interface>(_active); }
  int Count_Get() const { return _controls.Count_Get(); }
  Interface* Item_Get(int index) const { return _controls[index]; }
  bool IsListed(Interface* control) const { return _controls.IndexOf(control) >= 0; }

  // Lists what is queued now; the registration messenger's call.
  void ProcessAddQueue() {
    while (_queue.Count_Get() > 0) {
      Interface* control = ObjectIndex::Find<Interface>(_queue.Dequeue());
      if (control) AddToList(control);
    }
  }

  // Chooses the active control now, as the posted update does.
  void UpdateActive() {
    Interface* old = Active_Get();
    int lower = 0;
    for (int i = _controls.Count_Get() - 1; i >= lower;) {
      Interface* control = _controls[i];
      if (IsShownControl(control) || i == 0) {
        --i;
        continue;
      }
      _controls.RemoveAt(i);
      _controls.InsertAt(0, control);
      ++lower;
    }
    Interface* chosen = nullptr;
    for (int i = 0; i < _controls.Count_Get() && !chosen; ++i) {
      Control* widget = dynamic_cast<Control*>(_controls[i]);
      if (widget && widget->IsShown() && widget->ActiveWithin) chosen = _controls[i];
    }
    if (chosen == old) return;
    _active = chosen ? chosen->ObjectId_Get() : ObjectId();
    if (chosen) {
      _controls.Remove(chosen);
      _controls.Add(chosen);
    }
    RaiseActiveChanged(old, chosen);
  }

  // Raised at once on every change of the active control; listeners ask Active_Get.
  MultiDelegate<EventArgs> ActiveChangedNow;
  // Posted on every change of the active control; one delivery per burst.
  MultiMessenger ActiveChanged;

protected:
  // Overrides call the base last.
  virtual void RaiseActiveChanged(Interface* /*old*/, Interface* /*now*/) {
    if (ActiveChangedNow.HasHandlers()) ActiveChangedNow.Invoke();
    if (ActiveChanged.HasListeners()) ActiveChanged.Post();
  }
  virtual void OnControlAdded(Interface* /*control*/) {}
  // The posted update; registries that check more on each update override it.
  virtual void OnUpdate() { UpdateActive(); }

  void RequestUpdate() { _updateMessenger.Post(); }

private:
  static bool IsShownControl(Interface* control) {
    Control* widget = dynamic_cast<Control*>(control);
    return widget && widget->IsShown();
  }

  void AddToList(Interface* control) {
    if (_controls.IndexOf(control) >= 0) return;
    _controls.Add(control);
    if (Control* widget = dynamic_cast<Control*>(control)) {
      widget->ActiveChanged.Bind(this, &CtrlsManagerBase::OnControlStateChanged);
      widget->ShownChanged.Bind(this, &CtrlsManagerBase::OnControlStateChanged);
    }
    OnControlAdded(control);
    RequestUpdate();
  }

  void OnControlStateChanged(Object*&, EventArgs&) { RequestUpdate(); }
  void OnAddMessenger(Object*&, EventArgs&) { ProcessAddQueue(); }
  void OnUpdateMessenger(Object*&, EventArgs&) { OnUpdate(); }

  ArrayList<Interface> _controls;
  ValueQueue<ObjectId> _queue;
  Messenger _addMessenger;
  Messenger _updateMessenger;
  ObjectId _active;
};

template <class Interface, class Manager>
class SideCtrlsManager : public CtrlsManagerBase<Interface, Manager> {
public:
  // The control itself when it is a GuiCtrl, else its nearest ancestor GuiCtrl that has a side.
  static GuiCtrl* SideHolderOf(Interface* control) {
    if (GuiCtrl* self = dynamic_cast<GuiCtrl*>(control)) return self;
    Widget* widget = dynamic_cast<Widget*>(control);
    for (Widget* parent = widget ? widget->GetParent() : nullptr; parent; parent = parent->GetParent()) {
      GuiCtrl* holder = dynamic_cast<GuiCtrl*>(parent);
      if (holder && holder->Side_Get() != 0) return holder;
    }
    return nullptr;
  }

  // The most recently active control on that side whose side holder is shown; null when none.
  Interface* GetBySide(uint32_t side) const {
    for (int i = this->Count_Get() - 1; i >= 0; --i) {
      Interface* control = this->Item_Get(i);
      GuiCtrl* holder = SideHolderOf(control);
      if (holder && holder->Side_Get() == side && holder->IsShown()) return control;
    }
    return nullptr;
  }
  Interface* Left_Get() const { return GetBySide(1); }
  Interface* Right_Get() const { return GetBySide(2); }

  // The control on the side opposite the active control's; null without an active control, a side
  // holder or a shown control there.
  Interface* OtherSide_Get() const {
    GuiCtrl* holder = SideHolderOf(this->Active_Get());
    if (!holder) return nullptr;
    return GetBySide(holder->Side_Get() == 1 ? 2 : 1);
  }
};
