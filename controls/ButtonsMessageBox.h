#pragma once
// A modal message box with a message, an optional standard icon and any number of buttons in a
// grid; it reports the button chosen. ConfirmDialog takes its buttons from a set of answer bits
// with captions from the text tables and returns the bit of the chosen one.
#include "controls/Button.h"
#include "foundation/AutoPtrList.h"
#include "gui/Dialog.h"
#include "gui/ImageCtrl.h"
#include "gui/LabelEx.h"

class ButtonsMessageBox : public Dialog {
public:
  class ButtonInfo : public HeapedObject {
  public:
    int Value = 0;
    String Caption;
    Holder<Button> ButtonHolder;
    ButtonsMessageBox* Owner = nullptr;
    int Index = -1;
  };

  ButtonsMessageBox();
  ~ButtonsMessageBox() override;

  // Appends a button; returns its index.
  int AddButton(const wchar_t* caption, int value);
  ButtonInfo* FocusedButton();
  // Moves the focus and the default look to info's button without clicking anything.
  void FocusButton(ButtonInfo* info);

  void OnCreate() override;
  bool OnNavigationKey(unsigned virtualKey) override;

  AutoPtrList<ButtonInfo> Buttons;
  String Text;
  String Caption;
  Holder<LabelEx> MessageLabel;
  int ButtonWidth = 110;
  int ButtonHeight = 24;
  int Rows = 0;
  int Columns = 0;
  int Margin = 8;
  int LabelHeight = 80;
  int ChosenIndex = -1;
  // Above 0: the screen y of the window's top edge.
  int Top = -1;
  int MinClientWidth = 200;
  Holder<ImageCtrl> IconView;
  SharedImage IconImage;
  // 0 none; MB_ICONINFORMATION, MB_ICONQUESTION or MB_ICONWARNING.
  int IconKind = 0;

private:
  void OnButtonClick(Object*& sender, EventArgs& args);
  void PlaceWindow(int clientWidth, int clientHeight);
};

class ConfirmDialog : public ButtonsMessageBox {
public:
  ConfirmDialog() { IconKind = MB_ICONWARNING; }
  ~ConfirmDialog() override { DisposeOnce(); }

  // The chosen bit; 8192 (Cancel) when the box was closed with Escape or its close box.
  int Show(unsigned mask, const wchar_t* text, Window* owner, int top);
};

// The caption of an answer bit (1 "&OK" to 8192 "&Cancel"); empty for any other value.
String ButtonCaption(unsigned bit);
