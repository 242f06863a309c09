#pragma once
// The Hotkeys page: a command picked in a box or through "Choose Command", its hotkey as three
// modifier boxes and a key, and the page's own Apply that stores the hotkey in the command of the
// working copy. A key that another command holds moves only when the user agrees; a key that
// Windows keeps for itself is refused.
#include "config/prefs/PrefPageBase.h"
#include "controls/ComboBox.h"
#include "controls/ComboBoxEx.h"
#include "controls/Label.h"
#include "controls/StockButtons.h"
#include "controls/commands/CmdList.h"
#include "foundation/KeyList.h"

// The listed commands of a command list in a drop-down with their images, and "..." for the
// command chooser.
class CmdSelector : public GuiCtrl {
public:
  CmdSelector();
  ~CmdSelector() override;

  void CmdList_Set(CmdList* list);
  CmdList* CmdList_Get() const { return _list.Get(); }
  Command* SelectedCommand();
  // Selects the entry of the command's id (none clears the selection) and posts SelectionChanged.
  void SelectCommand(Command* command);

  void OnCreate() override;
  void OnLayout() override;

  MultiMessenger SelectionChanged;
  Holder<ComboBoxEx> Box;
  Holder<Button> Browse;

private:
  void OnBoxSelection(Object*& sender, EventArgs& args);
  void OnBrowseClick(Object*& sender, EventArgs& args);
  void OnDrawImage(Object*& sender, ComboDrawArgs& args);

  RefPtr<CmdList> _list;
  AutoPtrList<Command> _commands;  // beside the box's entries, in their order
};

// The keys a hotkey is made of, in a drop-down list.
class KeySelector : public Control {
public:
  KeySelector();
  ~KeySelector() override;

  int SelectedKey_Get();
  // Selects the first entry of code, or none; no notification.
  void SelectedKey_Set(int code);

  void OnCreate() override;
  void OnLayout() override;

  MultiMessenger KeyChanged;
  Holder<ComboBox> Box;
  bool HotkeyKeys = false;

private:
  void OnBoxSelection(Object*& sender, EventArgs& args);
};

// Ctrl, Alt and Shift boxes and a key.
class HotkeySelector : public Control {
public:
  HotkeySelector();
  ~HotkeySelector() override;

  Hotkey Hotkey_Get();
  // Shows hotkey without raising HotkeyChanged.
  void Hotkey_Set(const Hotkey& hotkey);

  void OnCreate() override;
  void OnLayout() override;
  void OnUpdate(uint32_t flags) override;

  MultiMessenger HotkeyChanged;
  Holder<CheckBox> CtrlBox;
  Holder<CheckBox> AltBox;
  Holder<CheckBox> ShiftBox;
  Holder<KeySelector> Key;

private:
  void OnPartChanged(Object*& sender, EventArgs& args);

  Hotkey _hotkey;
};

class PrefPageHotkeys : public PrefPageBase {
public:
  PrefPageHotkeys();
  ~PrefPageHotkeys() override;

  void OnCreate() override;
  void OnLayout() override;
  void OnUpdate(uint32_t flags) override;
  void ApplyTexts() override;

  // Whether Windows keeps the key for itself and never hands it to a window.
  static bool IsKeptByWindows(const Hotkey& hotkey);
  // Stores the shown hotkey in the selected command, after the checks; false when it stayed.
  bool AssignHotkey();

  Holder<Label> CommandLabel;
  Holder<CmdSelector> Commands;
  Holder<Label> HotkeyLabel;
  Holder<HotkeySelector> Keys;
  Holder<ButtonApply> Apply;

private:
  void OnCommandSelected(Object*& sender, EventArgs& args);
  void OnHotkeyChanged(Object*& sender, EventArgs& args);
  void OnApplyClick(Object*& sender, EventArgs& args);
};
