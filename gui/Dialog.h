#pragma once
// A modal form run by the system's dialog loop from an in-memory template without controls: its
// controls are the toolkit's own widgets, parented to it and laid out by code. The dialog ends on
// OK, Cancel, Yes and No after asking itself and its widgets, and takes the navigation keys
// before the dialog manager does: the focused control keeps the keys it uses, the widgets take
// theirs, and Tab, Shift+Tab and the other arrows go round the controls in the order they were
// made, the button row last. Enter presses the focused push button; a dialog opens with the focus
// on its first control unless it put the focus somewhere itself, and a control that loses the
// focus by being disabled or hidden passes it on.
#include <cstdint>

#include "foundation/ArrayList.h"
#include "gui/Form.h"

class Dialog : public Form {
public:
  Dialog();
  ~Dialog() override;

  // 100-103.
  virtual bool CanEnd(int id);
  virtual bool OnOk();
  virtual bool OnCancel();
  // True when the dialog handled the key itself. While it runs, KeyIsDown tells whether the key
  // is going down.
  virtual bool OnNavigationKey(unsigned virtualKey);

  // Runs the dialog over owner (a Window, or none). Returns ResultCode: the id that ended it, 2
  // (IDCANCEL) when something else ended the loop (a WM_QUIT); -1 when it could not be created.
  // Without an owner, a dialog shown on the main form's thread is owned by the main form (or by
  // the modal dialog in front of it), so it stays in front and the windows behind take no input.
  int ShowModal(Widget* owner);

  // The program's main form, or null while there is none. The main form lives above this layer:
  // the application sets the hook at start.
  static inline Window* (*DefaultOwner)() = nullptr;

  // A dialog gets its handle only from the dialog manager, during ShowModal.
  int Create() override { return 0; }
  void SetBounds(int left, int top, int right, int bottom) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // control held the focus and has just been disabled or hidden: the focus goes to the next
  // control, so the keyboard does not go dead.
  void PassFocusFrom(Window* control);

  static INT_PTR CALLBACK DialogProc(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam);

  int32_t ResultCode = 0;
  bool BoundsSetLive = false;
  bool ToolFrame = false;
  // The controls Tab reaches last, in this order, wherever they stand among the dialog's children:
  // the row of buttons that ends the dialog.
  ArrayList<Window> TabLast;

protected:
  bool KeyIsDown = false;

private:
  void OnKeyHook(Object*& sender, KeyArgs& args);
  // Enter on a focused push button of the dialog presses that button; true when it did.
  bool PressFocusedButton();
  // The focus goes to the first control that takes the keyboard, else to the dialog itself.
  void FocusFirstControl();
  // A navigation key that neither the focused control nor a widget took moves the focus: Tab and
  // Shift+Tab round the dialog's controls, an arrow to the next or the previous one (in a group of
  // radio buttons, checking it).
  void MoveFocus(unsigned key);
  static Window* ModalOwner();
  // The focus is on the dialog's window or inside it, or nowhere while the dialog is the active
  // window (a control that held it was taken away).
  bool HoldsFocus();
  bool FocusInside();
};
