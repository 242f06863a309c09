/*
 * Works out what each listed file would be called under the form's template, and turns the result
 * into one rename task. A change of the template, the list or its sort order only posts _newNames;
 * OnNewNames then sets the button and, while the tab is shown, writes the names into the folder
 * objects. Rename does not read those previews: BuildRename builds the names again from the
 * template, so both passes have to walk the rows in the same order to number them alike.
 */
#include "tools/MultiRenameTool.h"

#include <map>
#include <string>
#include <utility>

#include "config/dialogs/ShowMessageBox.h"
#include "settings/texts/LangGui.h"
#include "folders/FolderLocal.h"
#include "folders/FolderPath.h"
#include "folders/ftp/FolderFtpFd.h"
#include "folders/ftp/FtpNames.h"
#include "operations/OperTaskManager.h"

namespace {

// Folders compare names without case, as the rename task does.
std::wstring UpperName(const String& name) {
  std::wstring text(name.Text());
  // The conversion works in place and keeps the length: "Readme.TXT" and "README.txt" both come
  // out as "README.TXT".
  if (!text.empty()) CharUpperBuffW(&text[0], static_cast<DWORD>(text.size()));
  return text;
}

bool FolderTakesName(FolderBase* item, const String& name) {
  if (dynamic_cast<FolderFtpFd*>(item)) return IsSafeFtpName(name.Text());
  return IsPlainEntryName(name.Text());
}

}  // namespace

MultiRenameTool::MultiRenameTool() : GuiTool(ToolTypeMultiRename), _newNames(this) {
  BackgroundFill = true;
  _newNames.Bind(this, &MultiRenameTool::OnNewNames);
  Options->Template_Get()->ChangeMessenger.Listeners.Bind(this, &MultiRenameTool::RequestNewNames);
  List->Folders_Get().Changed.Listeners.Bind(this, &MultiRenameTool::RequestNewNames);
  List->Sorted.Bind(this, &MultiRenameTool::RequestNewNames);
  RenameButton->Click.Bind(this, &MultiRenameTool::OnRenameClick);
  ShownChanged.Bind(this, &MultiRenameTool::OnShownChanged);
  ApplyTexts();
}

MultiRenameTool::~MultiRenameTool() { DisposeOnce(); }

void MultiRenameTool::Dispose() {
  // A posted update still waiting could otherwise call OnNewNames on a tool already taken apart.
  _newNames.CancelPost();
  ShownChanged.Unbind(this);
  GuiTool::Dispose();
}

void MultiRenameTool::ApplyTexts() {
  LangGui* texts = LangGui::Instance();
  UserInfo->Caption_Set(texts ? texts->GuiTools.MultiRename.Text_Get().Text() : L"Multi-rename");
}

void MultiRenameTool::OnCreate() {
  GuiTool::OnCreate();
  for (Widget* child : {static_cast<Widget*>(Options.Get()), static_cast<Widget*>(List.Get()),
                        static_cast<Widget*>(RenameButton.Get())}) {
    child->Parent_Set(this);
    child->SetVisible(true);
  }
  UpdateRenameButton();
}

void MultiRenameTool::UpdateRenameButton() {
  // Nothing listed, nothing to rename.
  RenameButton->SetEnabled(List->Folders_Get().Count_Get() > 0);
}

void MultiRenameTool::OnLayout() {
  RECT client = GetClientRect();
  const MulRenOptionsCtrl& form = *Options;
  int formBottom = client.top + form.Height_Get();
  Options->SetBounds(client.left, client.top, client.right, formBottom);
  int buttonTop = client.bottom - form.Spacing - form.ButtonHeight;
  // In a low window the list shrinks to nothing instead of getting a bottom above its top. Were
  // Spacing 8 and ButtonHeight 24, a client bottom of 300 would put the button at 268 and the
  // list's end at 260; a form ending at 280 would raise that end to 280.
  int listBottom = std::max(formBottom, buttonTop - form.Spacing);
  List->SetBounds(client.left, formBottom, client.right, listBottom);
  RenameButton->SetBounds(client.left, buttonTop, client.left + form.ButtonWidth, buttonTop + form.ButtonHeight);
  GuiTool::OnLayout();
}

void MultiRenameTool::SetFocus(bool focus) {
  if (focus && List->Handle_Get()) {
    List->SetFocus(true);
    return;
  }
  GuiTool::SetFocus(focus);
}

void MultiRenameTool::OnShownChanged(Object*&, EventArgs&) {
  // Another tab holding the same files may have set their names meanwhile.
  if (IsShown()) _newNames.Post();
}

void MultiRenameTool::OnNewNames(Object*&, EventArgs&) {
  // Also while the tab is hidden, so that it shows right at once.
  UpdateRenameButton();
  UpdateNewNames();
}

void MultiRenameTool::UpdateNewNames() {
  if (!IsShown()) return;
  ++_recomputed;
  MulRenTemplate* made = Options->Template_Get();
  // The template holds the counter, so without this reset a pass would number on from where the
  // last one ended.
  made->ResetCounter();
  FolderListBase::FolderList& rows = List->Folders_Get();
  for (int i = 0; i < rows.Count_Get(); ++i) {
    FolderBase* item = rows.Item_Get(i);
    if (!item) continue;
    String name = made->BuildNewName(item);
    item->NewName = name.IsEmpty() ? item->Caption_Get() : name;
  }
  // One repaint of the whole list; no row asks for its own.
  List->Invalidate();
}

bool MultiRenameTool::BuildRename(OperTaskParams& params, String& refusal) {
  MulRenTemplate* made = Options->Template_Get();
  // The form's latest text counts, even when its posted update has not run yet.
  Options->UpdateTemplate();
  made->ResetCounter();
  FolderListBase::FolderList& rows = List->Folders_Get();
  // Each new name of a folder, without case, with the file that gets it first.
  std::map<std::pair<FolderBase*, std::wstring>, FolderBase*> taken;
  LangGui* texts = LangGui::Instance();
  for (int i = 0; i < rows.Count_Get(); ++i) {
    FolderBase* item = rows.Item_Get(i);
    if (!item) continue;
    String name = made->BuildNewName(item);
    // Filled in before the checks, so a file that keeps its name still claims it against the
    // others.
    if (name.IsEmpty()) name = item->Name_Get();
    if (!FolderTakesName(item, name)) {
      refusal = LangItem::Fill(texts ? texts->Operate.CannotRename.Id_Get() : 0, L"Cannot rename \"%s\"!",
                               {GetFolderPathText(item, true, false)});
      return false;
    }
    // insert leaves an existing entry alone and returns it, which gives the message its earlier
    // file. If a.jpg became "Pic.jpg" and b.jpg "pic.JPG" in one folder, both keys would hold
    // "PIC.JPG" and the second would be refused; under different parents both pass.
    auto first = taken.insert({{item->Parent_Get(), UpperName(name)}, item});
    if (!first.second) {
      refusal = LangItem::Fill(texts ? texts->GuiTools.NewNameClash.Id_Get() : 0,
                               L"Cannot rename: \"%s\" and \"%s\" would both be named \"%s\"!",
                               {GetFolderPathText(first.first->second, true, false), GetFolderPathText(item, true, false), name});
      return false;
    }
    // Path and name are added in the same step, so both lists follow the row order. A refusal at a
    // later row leaves params partly filled; the caller must not use it after false.
    AddFolderPath(params.SourcePaths, item);
    params.NewNames.Add(name.Text());
  }
  return true;
}

bool MultiRenameTool::Rename() {
  OperTaskParams params;
  String refusal;
  if (!BuildRename(params, refusal)) {
    ShowMessageBox(nullptr, refusal.Text(), MB_OK, MB_ICONERROR);
    return false;
  }
  OperTaskManager* tasks = OperTaskManager::Instance();
  if (!tasks) return false;
  FolderPtrList items;
  items.Assign(List->Folders_Get());
  // The list learns the items and their names before the task is handed over, so before a rename
  // can begin.
  List->RenameStarted(items, params.NewNames);
  tasks->MultiRename(params);
  return true;
}
