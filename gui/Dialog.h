#pragma once
// A modal form run by the system's dialog loop from an in-memory template without controls: its
// controls are the toolkit's own widgets, parented to it and laid out by code. The dialog ends on
// OK, Cancel, Yes and No after asking itself and its widgets, and takes the navigation keys
// before the dialog manager does. Enter presses the focused push button; a dialog opens with the
// focus on its first control unless it put the focus somewhere itself.
#include <cstdint>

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

  static INT_PTR CALLBACK DialogProc(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam);

  int32_t ResultCode = 0;
  bool BoundsSetLive = false;
  bool ToolFrame = false;

protected:
  bool KeyIsDown = false;

private:
  void OnKeyHook(Object*& sender, KeyArgs& args);
  // Enter on a focused push button of the dialog presses that button; true when it did.
  bool PressFocusedButton();
  // The focus goes to the first control: the first tab stop, else the first control that is no
  // label, else the dialog itself.
  void FocusFirstControl();
  static Window* ModalOwner();
  static Window* FirstControl(Widget* parent, bool tabStops);
  // The focus is on the dialog's window or inside it.
  bool HoldsFocus();
};
