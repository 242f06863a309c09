#pragma once
// The base of the dialogs that confirm a file operation before it starts: a question over the
// subclass's own controls and a centred row of OK, Cancel, Yes and No, of which the subclass shows
// the ones it needs. The dialog's height follows the wrapped question and the content; each
// button ends it with its own id (1, 2, 6, 7). The dialogs write the user's choices into the
// task's parameters before they close.
#include <cstdint>

#include "controls/GuiDialog.h"
#include "controls/StockButtons.h"
#include "controls/commands/CmdType.h"
#include "folders/FolderPtr.h"
#include "foundation/ArrayList.h"
#include "foundation/LangItem.h"
#include "gui/LabelEx.h"

class OperTask;
class OperTaskParams;
class TextBox;

class OperAskDlg : public GuiDialog {
public:
  OperAskDlg();
  ~OperAskDlg() override;

  void OnLayout() override;
  void OnCreate() override;
  // Places the subclass's controls in a rectangle of the given left, top and right, and sets its
  // bottom to the bottom of the last control.
  virtual void LayoutContent(RECT& content);

  // The caption and small icon of the command of that id; nothing changes for an unknown id.
  void SetCommandLook(CmdType id);

  void ShowOk_Set(bool on) { SetShown(ShowOk, on); }
  void ShowCancel_Set(bool on) { SetShown(ShowCancel, on); }
  void ShowYes_Set(bool on) { SetShown(ShowYes, on); }
  void ShowNo_Set(bool on) { SetShown(ShowNo, on); }

  // A browse button's click: the folder chosen from the text of FolderPathBox becomes the
  // parameters' TargetPath and the box's text, ending in a backslash.
  void OnBrowseFolderClick(Object*& sender, EventArgs& args);

  // Not owned; set by the task before ShowModal.
  OperTask* Task = nullptr;
  Holder<LabelEx> Question;
  // The dialog's own row; GuiDialog's buttons of the same names stay hidden.
  Holder<ButtonOK> OkButton;
  Holder<ButtonCancel> CancelButton;
  Holder<ButtonYes> YesButton;
  Holder<ButtonNo> NoButton;
  // OK, Cancel, Yes, No: the order of the row on screen.
  ArrayList<Button> Buttons;
  uint8_t ShowOk = 0;
  uint8_t ShowCancel = 0;
  uint8_t ShowYes = 0;
  uint8_t ShowNo = 0;

protected:
  // The question about the sources: oneFolder for one plain directory, oneFile for one other item,
  // several with the count; the first "%s" of the first two takes the item's caption. Empty for no
  // source.
  static String SourcesText(const LangItem& oneFolder, const LangItem& oneFile, const LangItem& several,
                            const FolderPtrList& sources);
  // The task's parameters; null without a task (the dialog then only shows itself).
  OperTaskParams* Params();
  // Makes a control of the dialog a visible child that Tab reaches.
  void AddTabStop(Window& control);
  // The box with the target folder's path; set by the subclass, not owned.
  TextBox* FolderPathBox = nullptr;

private:
  void SetShown(uint8_t& flag, bool on);
  void OnButtonClick(Object*& sender, EventArgs& args);
  bool ButtonShown(int index) const;
};
