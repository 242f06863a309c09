/*
 * Builds the popup menu and the rename prompt, runs them and reports the result; carrying out the
 * choice is left to the caller. The menu is made anew at each call, and the item it returns is
 * matched by pointer with those just added.
 */
#include "panels/TabStripMenu.h"

#include "settings/texts/LangGui.h"
#include "controls/InputDlg.h"
#include "controls/commands/MenuItem.h"
#include "gui/resources/GuiResourceManager.h"

namespace {

constexpr unsigned RenameImage = 167;

// The member pointer picks one text of the Common folder; the fallback serves while there is no
// LangGui instance.
String Text(LangFolderItem LangCommon::*item, const wchar_t* fallback) {
  LangGui* texts = LangGui::Instance();
  return texts ? (texts->Common.*item).Text_Get() : String(fallback);
}

}  // namespace

TabStripChoice TrackTabStripMenu(Window* owner, const String& addText, const String& closeText, bool canClose) {
  RefPtr<PopupMenu> menu;
  menu.Attach(new PopupMenu());
  LangGui* texts = LangGui::Instance();
  MenuItem* add = menu->AddItem(menu->Count_Get(), addText);
  MenuItem* rename = menu->AddItem(menu->Count_Get(), Text(&LangCommon::RenameMenu, L"&Rename"));
  if (SharedImage* image = LoadGuiImage(RenameImage)) rename->Image_Set(image);
  MenuItem* close = menu->AddItem(menu->Count_Get(), closeText);
  close->Enabled_Set(canClose);
  menu->AddSeparator(menu->Count_Get());
  MenuItem* hide = menu->AddItem(menu->Count_Get(), texts ? texts->GuiTools.HideTabs.Text_Get() : String(L"Hide tabs"));
  MenuItem* chosen = menu->TrackAtCursor(nullptr, owner ? owner->Handle_Get() : nullptr);
  // Null means the menu closed without a choice. The menu is still held here, so the item pointers
  // compared below remain valid.
  if (!chosen) return TabStripChoice::None;
  if (chosen == add) return TabStripChoice::Add;
  if (chosen == rename) return TabStripChoice::Rename;
  if (chosen == close) return TabStripChoice::Close;
  if (chosen == hide) return TabStripChoice::HideTabs;
  return TabStripChoice::None;
}

bool AskNewName(Window* owner, String& name) {
  RefPtr<InputDlg> dialog;
  dialog.Attach(new InputDlg());
  InputDlg::QueryParam* query =
      dialog->AddQuery(Text(&LangCommon::EnterNewName, L"Enter new name:").Text(), name.Text());
  query->SelectAll = true;
  // On cancel the caller's name is left untouched.
  if (!dialog->Execute(owner, L"")) return false;
  name = query->Value;
  return true;
}
