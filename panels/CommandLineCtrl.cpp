#include "panels/CommandLineCtrl.h"

#include "config/dialogs/ShowMessageBox.h"
#include "settings/texts/LangGui.h"
#include "folders/FolderFd.h"
#include "folders/FolderDirFd.h"
#include "foundation/FileSystem.h"
#include "foundation/HookManager.h"
#include "foundation/MsgrManager.h"
#include "foundation/Path.h"
#include "foundation/ReportWatch.h"
#include "panels/FolderBrowser.h"
#include "panels/FolderBrowserManager.h"
#include "gui/draw/DC.h"

namespace {

// A drive letter with a colon and a backslash, or a network path; "C:name" and "\name" depend on
// the process's current folders and do not count.
bool IsAbsolutePath(const wchar_t* path) {
  if (!path) return false;
  bool letter = (path[0] >= L'a' && path[0] <= L'z') || (path[0] >= L'A' && path[0] <= L'Z');
  if (letter && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) return true;
  return path[0] == L'\\' && path[1] == L'\\';
}

}  // namespace

CommandLineCtrl::CommandLineCtrl() {
  _combo->SetStyle((_combo->Style_Get() & ~static_cast<DWORD>(CBS_DROPDOWNLIST)) | CBS_DROPDOWN);
  if (HookManager* hooks = HookManager::Current()) hooks->KeyHook.Bind(this, &CommandLineCtrl::OnHookKey);
  if (FolderBrowserManager* panels = FolderBrowserManager::Instance()) {
    panels->ActiveChanged.Listeners.Bind(this, &CommandLineCtrl::OnActivePanelChanged);
    panels->ActiveFolderChanged.Bind(this, &CommandLineCtrl::OnActivePanelChanged);
  }
}

CommandLineCtrl::~CommandLineCtrl() {
  if (HookManager* hooks = HookManager::Current()) hooks->KeyHook.Unbind(this);
  if (FolderBrowserManager* panels = FolderBrowserManager::Instance()) {
    panels->ActiveChanged.Listeners.Unbind(this);
    panels->ActiveFolderChanged.Unbind(this);
  }
}

void CommandLineCtrl::OnActivePanelChanged(Object*&, EventArgs&) {
  // The panels lose the focus as the window goes; a box without its window follows nothing.
  if (!Handle_Get()) return;
  FolderBrowserManager* panels = FolderBrowserManager::Instance();
  FolderBrowser* active = panels ? panels->Active_Get() : nullptr;
  UpdateFolderText(active ? active->CurrentFolder_Get() : nullptr);
}

void CommandLineCtrl::OnCreate() {
  GuiCtrl::OnCreate();
  _combo->Parent_Set(this);
  _combo->SetVisible(true);
}

HWND CommandLineCtrl::EditWindow() {
  if (!_combo->Handle_Get()) return nullptr;
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  if (!GetComboBoxInfo(_combo->Handle_Get(), &info)) return nullptr;
  return info.hwndItem;
}

void CommandLineCtrl::UpdateFolderText(FolderBase* folder) {
  String text;
  if (dynamic_cast<FolderDirFd*>(folder)) {
    text = FolderFd::FilePath_Get(folder);
    AppendBackslash(text);
  }
  if (text.Equals(_folderText.Text())) return;
  _folderText = text;
  RequestLayout();
  Invalidate();
}

bool CommandLineCtrl::ExistsAbsolute(const String& path, bool fileOnly) {
  FileSystem* files = FileSystem::Instance();
  if (!files || !IsAbsolutePath(path.Text())) return false;
  return fileOnly ? files->FileExists(path.Text()) : files->Exists(path.Text());
}

bool CommandLineCtrl::RunLine() {
  String folder = _folderText;
  String line = _combo->GetText();
  _combo->SetText(L"");
  line.TrimAny(L" \t\r\n");
  if (line.IsEmpty()) return false;
  AddToHistory(line);

  if (ExistsAbsolute(line, false)) {
    Start(line, nullptr, folder);
    return true;
  }
  String joined = CombinePath(folder.Text(), line.Text());
  if (!folder.IsEmpty() && ExistsAbsolute(joined, false)) {
    Start(joined, nullptr, folder);
    return true;
  }

  // A program and its parameters, split after ".exe"; the extension is added to a bare name.
  String command = line;
  if (command.FindNoCase(L".exe") < 0) {
    int blank = command.Find(L" ", 1);
    if (blank >= 1) command.Insert(blank, L".exe", 4);
    else command.Append(L".exe");
  }
  int exe = command.FindNoCase(L".exe");
  if (exe >= 1) {
    String program = String::Left(command.Text(), exe + 4);
    String parameters = command.Length_Get() > exe + 5 ? command.Mid(exe + 5) : String();
    FileSystem* files = FileSystem::Instance();
    bool found = ExistsAbsolute(program, true);
    const String* places[] = {&folder, files ? &files->SystemFolder : nullptr, files ? &files->WindowsFolder : nullptr};
    for (const String* place : places) {
      if (found || !place || place->IsEmpty()) continue;
      String candidate = CombinePath(place->Text(), program.Text());
      if (ExistsAbsolute(candidate, true)) {
        program = candidate;
        found = true;
      }
    }
    if (found) {
      Start(program, parameters.IsEmpty() ? nullptr : parameters.Text(), folder);
      return true;
    }
  }
  ShowNotFound();
  return true;
}

void CommandLineCtrl::RunFile(Result& out, const String& path, const wchar_t* parameters, const String& workingFolder) {
  if (FileSystem* files = FileSystem::Instance()) files->RunFile(out, path, parameters, workingFolder.Text());
}

void CommandLineCtrl::Start(const String& path, const wchar_t* parameters, const String& workingFolder) {
  // A start that fails says why, once: the run reports some of its failures itself.
  Result result;
  int reported = 0;
  {
    ReportWatch watch;
    RunFile(result, path, parameters, workingFolder);
    reported = watch.Count_Get();
  }
  if (result.status != Result::StatusSuccess && reported == 0) result.Report();
}

void CommandLineCtrl::ShowNotFound() {
  // Enter is still being handled in the thread's key hook: a box opened there would take that
  // same key from the queue and close at once. It shows once the key is done with.
  if (MsgrManager* manager = MsgrManager::Current()) MsgrManager::AsyncCall(manager, this, &CommandLineCtrl::ShowNotFoundNow, 0);
  else ShowNotFoundNow(0);
}

void CommandLineCtrl::ShowNotFoundNow(int) {
  LangGui* texts = LangGui::Instance();
  ShowMessageBox(this, texts ? texts->Common.FileNotFound.Text_Get().Text() : L"File not found!", MB_ICONERROR);
}

void CommandLineCtrl::AddText(const wchar_t* text) {
  String line = _combo->GetText();
  line.TrimAny(L" ");
  line.Append(L" ");
  line.Append(text ? text : L"");
  _combo->SetText(line.Text());
}

void CommandLineCtrl::Clear() { _combo->SetText(L""); }

void CommandLineCtrl::AddToHistory(const String& text) {
  while (_history.Count_Get() > HistoryLimit) _history.Items().RemoveAt(_history.Count_Get() - 1);
  if (!text.IsEmpty()) {
    for (int i = _history.Count_Get() - 1; i >= 0; --i)
      if (_history[i].Equals(text.Text()) && _history[i].Length_Get() == text.Length_Get()) _history.Items().RemoveAt(i);
    _history.InsertNew(0)->value = text;
  }
  RefreshHistoryList();
}

void CommandLineCtrl::RefreshHistoryList() {
  _combo->Items.Clear();
  for (int i = 0; i < _history.Count_Get(); ++i) _combo->Items.Insert(_combo->Items.Count_Get(), _history[i].Text());
}

// Enter reaches the box through the thread's keyboard hook, before the combo box or a dialog key
// handler sees it; only the key going down counts, once.
void CommandLineCtrl::OnHookKey(Object*&, KeyArgs& args) {
  if (args.Key != VK_RETURN || args.HookCode != HC_ACTION || !args.Down) return;
  HWND edit = EditWindow();
  if (!edit || !IsVisible() || GetFocus() != edit) return;
  args.Handled = RunLine();
}

int CommandLineCtrl::Height_Get() {
  RECT combo = _combo->GetBounds();
  return combo.bottom - combo.top;
}

void CommandLineCtrl::OnLayout() {
  // The box is as high as its combo box, keeping its bottom edge. The combo box is not first
  // moved to the right edge to be measured: it keeps its height wherever it stands, and each of
  // its moves costs the window server a round of its own child windows.
  RECT bounds = GetBounds();
  int height = Height_Get();
  if (bounds.bottom - bounds.top != height) SetBounds(bounds.left, bounds.bottom - height, bounds.right, bounds.bottom);
  RECT c = GetClientRect();
  // Measured on the process's measuring DC: a DC of the box's window costs a round trip to the
  // window server for each layout.
  DC dc(ScreenMeasureDc());
  int width = 0;
  if (!_folderText.IsEmpty() && Handle_Get()) width = dc.GetTextExtent(_folderText.Text(), -1, &GetFont()).cx;
  int share = static_cast<int>((c.right - c.left) * 0.45);
  _folderArea.left = c.left + Margin;
  _folderArea.right = _folderArea.left + (share < width ? share : width);
  _folderArea.top = c.top;
  _folderArea.bottom = c.bottom;
  _shownFolderText = _folderText;
  _shownTextSize = SIZE{width, 0};
  if (_folderArea.right - _folderArea.left < width && Handle_Get()) {
    dc.CompactPath(_shownFolderText, _folderArea.right - _folderArea.left, &GetFont());
    _shownTextSize = dc.GetTextExtent(_shownFolderText.Text(), -1, &GetFont());
  } else if (Handle_Get() && !_shownFolderText.IsEmpty()) {
    _shownTextSize = dc.GetTextExtent(_shownFolderText.Text(), -1, &GetFont());
  }
  int comboLeft = _combo->GetBounds().left;
  _combo->SetBounds(_folderArea.right + Margin, c.top, c.right, c.top + height);
  // The combo box moves without a redraw, and an invalidation of the box made while the combo box
  // covered the strip it now leaves did not reach that strip (the system keeps a clipping
  // window's update region off its children): the box paints it again, or the combo box's old
  // pixels stay over the folder text (after a closed tab: an empty folder text first, then the
  // next panel's, in one turn).
  if (_combo->GetBounds().left > comboLeft) {
    ForgetWholeInvalid();
    Invalidate();
  }
  GuiCtrl::OnLayout();
}

void CommandLineCtrl::Paint(DC& dc, const RECT& updateRect) {
  RECT band{_folderArea.left - Margin, _folderArea.top, _folderArea.right + Margin, _folderArea.bottom};
  dc.FillSolidRect(band, GetSysColor(COLOR_BTNFACE));
  if (!_shownFolderText.IsEmpty()) {
    int free = (_folderArea.bottom - _folderArea.top) - _shownTextSize.cy;
    int top = _folderArea.top + free / 2;
    RECT text{_folderArea.right - _shownTextSize.cx, top, _folderArea.right, top + _shownTextSize.cy};
    dc.DrawText(_shownFolderText.Text(), -1, text, GetSysColor(COLOR_WINDOWTEXT), DT_SINGLELINE | DT_NOPREFIX, 0, &GetFont());
  }
  GuiCtrl::Paint(dc, updateRect);
}

void CommandLineCtrl::WriteXml(XmlNode* element) {
  if (!element) return;
  XmlNode* history = XmlNode::FindItem(element->children, L"History");
  if (!history) history = XmlNode::AddNode(element->children, L"History");
  XmlNode::ClearChildren(history->children);
  for (int i = 0; i < _history.Count_Get(); ++i)
    XmlNode::SetAttribute(XmlNode::AddNode(history->children, L"Item")->attributes, L"Path", _history[i].Text());
}

void CommandLineCtrl::ReadXml(XmlNode* element) {
  _history.Items().Clear();
  XmlNode* history = element ? XmlNode::FindItem(element->children, L"History") : nullptr;
  if (history)
    for (int i = 0; i < history->children.Count_Get(); ++i) {
      XmlNode* item = history->children[i];
      XmlAttribute* path = item->name.Equals(L"Item") ? XmlNode::FindItem(item->attributes, L"Path") : nullptr;
      if (path && !path->value.IsEmpty()) _history.InsertNew(_history.Count_Get())->value = path->value;
    }
  RefreshHistoryList();
}
