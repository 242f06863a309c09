#include "tools/SearchTool.h"

#include "settings/texts/LangGui.h"
#include "folders/RootFolders.h"
#include "foundation/HookManager.h"

namespace {

bool IsComboBox(HWND handle) {
  wchar_t name[16] = {};
  GetClassNameW(handle, name, 16);
  return lstrcmpiW(name, L"ComboBox") == 0;
}

}  // namespace

SearchTool::SearchTool() : GuiTool(ToolTypeSearch) {
  BackgroundFill = true;
  _rollup->Ctrl_Set(_form.Get());
  _start->Click.Bind(this, &SearchTool::OnStartClick);
  _stop->Click.Bind(this, &SearchTool::OnStopClick);
  _task->ItemFound.Bind(this, &SearchTool::OnItemFound);
  _task->FolderEntered.Bind(this, &SearchTool::OnFolderEntered);
  _task->Finished.Bind(this, &SearchTool::OnSearchFinished);
  _results->Process.Bind(this, &SearchTool::OnResultsProcess);
  LangGui* texts = LangGui::Instance();
  UserInfo->Caption_Set(texts ? texts->FilterSearch.SearchTab.Text_Get().Text() : L"Search");
  if (HookManager* hooks = HookManager::Current()) hooks->KeyHook.Bind(this, &SearchTool::OnHookKey);
}

SearchTool::~SearchTool() { DisposeOnce(); }

void SearchTool::Dispose() {
  if (HookManager* hooks = HookManager::Current()) hooks->KeyHook.Unbind(this);
  _start->Click.Unbind(this);
  _stop->Click.Unbind(this);
  _task->ItemFound.Unbind(this);
  _task->FolderEntered.Unbind(this);
  _task->Finished.Unbind(this);
  _results->Process.Unbind(this);
  // The worker may outlive the stop; whatever its run still reports is dropped.
  _task->Stop();
  _progress.Release();
  GuiTool::Dispose();
}

void SearchTool::OnCreate() {
  GuiTool::OnCreate();
  for (Control* child : {static_cast<Control*>(_rollup.Get()), static_cast<Control*>(_results.Get()),
                         static_cast<Control*>(_start.Get()), static_cast<Control*>(_stop.Get())}) {
    child->Parent_Set(this);
    child->SetVisible(true);
  }
  _form->Parent_Set(_rollup.Get());
  _form->SetVisible(true);
  _start->SetEnabled(!_running);
  _stop->SetEnabled(_running);
}

void SearchTool::ApplyTexts() {
  LangGui* texts = LangGui::Instance();
  const LangFilterSearch* t = texts ? &texts->FilterSearch : nullptr;
  _start->SetText(t ? t->SearchButton.Text_Get().Text() : L"&Search");
  _stop->SetText(t ? t->StopButton.Text_Get().Text() : L"Sto&p");
  UserInfo->Caption_Set(t ? t->SearchTab.Text_Get().Text() : L"Search");
  _rollup->Caption_Set(t ? t->SearchOptions.Text_Get().Text() : L"Search options");
}

void SearchTool::OnStartClick(Object*&, EventArgs&) { StartSearch(); }
void SearchTool::OnStopClick(Object*&, EventArgs&) { StopSearch(); }

void SearchTool::Relayout() {
  if (!IsMinimized()) RequestLayout();
}

void SearchTool::StartSearch() {
  if (_running) return;
  _running = true;
  _results->Clear();
  _options = _form->Options_Get();
  _start->SetEnabled(false);
  _stop->SetEnabled(true);
  SearchProgressCtrl* progress = _progress.Get();
  progress->Parent_Set(this);
  progress->SetVisible(true);
  Relayout();
  _task->Start(_options);
}

void SearchTool::StopSearch() {
  if (!_running) return;
  _running = false;
  _task->Stop();
  _start->SetEnabled(true);
  _stop->SetEnabled(false);
  if (SearchProgressCtrl* progress = _progress.Peek()) progress->Parent_Set(nullptr);
  _progress.Release();
  Relayout();
}

void SearchTool::OnItemFound(Object*&, FolderPathArgs& args) {
  // A hit that no longer resolves (it vanished since the worker saw it) is dropped rather than
  // listed as the Desktop.
  FolderPtr hit = SearchTask::ResolveHit(RootFolders::ThreadDesktop_Get(), args);
  if (FolderBase* folder = hit.Folder_Get()) _results->Add(folder);
}

void SearchTool::OnFolderEntered(Object*&, FolderPathArgs& args) {
  // A report posted before a stop finds no strip: idle shows none.
  if (SearchProgressCtrl* progress = _progress.Peek()) progress->Path_Set(args.Text.Text());
}

void SearchTool::OnSearchFinished(Object*&, EventArgs&) { StopSearch(); }

void SearchTool::OnResultsProcess(Object*&, FolderProcessableArgs& args) { RaiseProcess(args.Folder); }

void SearchTool::SetFocus(bool focus) { _results->SetFocus(focus); }

void SearchTool::OnLayout() {
  RECT c = GetClientRect();
  int m = Margin, s = Spacing, bw = ButtonWidth, bh = ButtonHeight;
  int rollupRight = c.right - 2 * m - bw;
  // The section settles on its own height: the header alone when folded.
  _rollup->SetBoundsAndLayout(RECT{c.left, c.top, rollupRight, c.bottom});
  int rollupBottom = _rollup->GetBounds().bottom;
  _start->SetBounds(rollupRight + m, c.top + m, c.right - m, c.top + m + bh);
  _stop->SetBounds(rollupRight + m, c.top + m + bh + s, c.right - m, c.top + m + 2 * bh + s);
  int listBottom = c.bottom;
  if (SearchProgressCtrl* progress = _progress.Peek()) {
    listBottom = c.bottom - ProgressHeight;
    progress->SetBounds(c.left, listBottom, c.right, c.bottom);
  }
  // The buttons stand right of the section: a folded section leaves the list below them.
  int listTop = rollupBottom;
  int buttonsBottom = c.top + m + 2 * bh + s + m;
  if (listTop < buttonsBottom) listTop = buttonsBottom;
  _results->SetBounds(c.left, listTop, c.right, listBottom < listTop ? listTop : listBottom);
  GuiTool::OnLayout();
}

void SearchTool::WriteXml(XmlNode* element) {
  if (!element) return;
  XmlNode* node = XmlNode::FindItem(element->children, L"ResultsCtrl");
  if (!node) node = XmlNode::AddNode(element->children, L"ResultsCtrl");
  _results->WriteXml(node);
  GuiTool::WriteXml(element);
}

void SearchTool::ReadXml(XmlNode* element) {
  if (!element) return;
  if (XmlNode* node = XmlNode::FindItem(element->children, L"ResultsCtrl")) _results->ReadXml(node);
  GuiTool::ReadXml(element);
}

// Enter in the form starts the search, as the default button of a dialog would. It is taken in the
// thread's keyboard hook: the edit fields of the form's combo boxes are the system's own windows,
// whose keys no widget sees. Enter that closes a dropped-down list only closes it, and a focused
// push button (the browse button) is left to itself.
void SearchTool::OnHookKey(Object*&, KeyArgs& args) {
  if (args.Handled || args.Key != VK_RETURN || args.HookCode != HC_ACTION || !args.Down) return;
  HWND form = _form->Handle_Get();
  HWND focus = GetFocus();
  if (!form || !focus || !IsWindowVisible(form) || (focus != form && !::IsChild(form, focus))) return;
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0 || GetKeyState(VK_SHIFT) < 0) return;
  if (::SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) return;
  for (HWND h = focus; h && h != form; h = ::GetParent(h))
    if (IsComboBox(h) && ::SendMessageW(h, CB_GETDROPPEDSTATE, 0, 0)) return;
  if (_running || !_start->IsEnabled()) return;
  args.Handled = true;
  StartSearch();
}
