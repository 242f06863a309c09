#pragma once
// The small modal question: a column of rows, each a caption over a one-line text box, with OK
// and Cancel at the bottom right. Confirmed, every row's Value holds its box's text.
#include "controls/Label.h"
#include "controls/StockButtons.h"
#include "controls/TextBox.h"
#include "foundation/AutoPtrList.h"
#include "gui/Dialog.h"

class InputDlg : public Dialog {
public:
  class QueryParam : public HeapedObject {
  public:
    QueryParam();
    ~QueryParam() override;

    bool SelectAll = false;
    // 2: a caption without a text box.
    int32_t Kind = 0;
    String Caption;
    String Value;
    TextBox* Box = nullptr;
    Holder<TextBox> TextBoxHolder;
    Holder<Label> CaptionLabel;
  };

  InputDlg();
  ~InputDlg() override;

  QueryParam* AddQuery(const wchar_t* caption, const wchar_t* value);
  // True exactly when the dialog ended with OK. An empty title gives the program's name.
  bool Execute(Window* owner, const wchar_t* title);

  void OnCreate() override;
  void OnLayout() override;
  bool OnOk() override;

  AutoPtrList<QueryParam> Rows;
  String Title;
  Holder<ButtonOK> Ok;
  Holder<ButtonCancel> Cancel;

private:
  void OnOkClick(Object*& sender, EventArgs& args);
  void OnCancelClick(Object*& sender, EventArgs& args);
  void OnFocusMessenger(Object*& sender, EventArgs& args);

  Messenger _focusMessenger;
};
