// The dialog copies the whole settings tree when its window is made and assigns the copy back on
// OK and Apply, so every page edits the copy freely and Cancel needs no undo. Pages are made with
// the tree but get their windows only when first shown.
#include "config/prefs/PreferencesDlg.h"

#include <commctrl.h>

#include "config/prefs/PrefPageHotkeys.h"
#include "config/prefs/PrefPages.h"
#include "settings/texts/LangGui.h"
#include "controls/commands/CmdList.h"

namespace {

constexpr int TreeWidth = 150;

// A page's caption in the tree and the function that makes it; the caption is looked up as a text
// member, so the table holds no translated string.
struct PageRow {
  PrefPageBase::PrefText text;
  PrefPageBase* (*make)();
};

template <class P> PrefPageBase* Make() { return new P(); }

// The order here is the order of the tree nodes and thus the index that SelectPage and Page_Get
// take: 0 is General and 5 is Hotkeys.
const PageRow PageRows[] = {
    {&LangPref::General, &Make<PrefPageGeneral>},
    {&LangPref::Display, &Make<PrefPageDisplay>},
    {&LangPref::FileView, &Make<PrefPageFileView>},
    {&LangPref::FontsAndColors, &Make<PrefPageFontsColors>},
    {&LangPref::Confirmation, &Make<PrefPageConfirm>},
    {&LangPref::Hotkeys, &Make<PrefPageHotkeys>},
    {&LangPref::ToolTabs, &Make<PrefPageToolTabs>},
    {&LangPref::Archives, &Make<PrefPageArchives>},
};

}  // namespace

PrefPageExplorer::PrefPageExplorer() : SelectionChanged(this) {
  if (!(ExStyle_Get() & WS_EX_CLIENTEDGE)) SetExStyle(ExStyle_Get() | WS_EX_CLIENTEDGE);
  // Root nodes only: lines would join nothing.
  Tree->HasLines_Set(false);
  Tree->LinesAtRoot_Set(false);
  Tree->FullRowSelect_Set(true);
  Tree->ShowSelAlways_Set(true);
  Tree->SelectionChanged.Bind(this, &PrefPageExplorer::OnTreeSelectionChanged);
}

PrefPageExplorer::~PrefPageExplorer() { DisposeOnce(); }

void PrefPageExplorer::OnCreate() {
  ObjectId self = ObjectId_Get();
  Control::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  Tree->Parent_Set(this);
  Tree->SetVisible(true);
  TreeViewNode* root = Tree->Root_Get();
  for (const PageRow& row : PageRows) {
    TreeViewNode* node = root->Insert(root->Count_Get());
    node->Text_Set(PrefPageBase::TextOf(row.text).Text());
    PrefPageBase* page = row.make();
    // The node's data is what keeps the page from here on. The reference from new is given up only
    // after Data_Set, since releasing it earlier would leave the page without a holder.
    node->Data_Set(page);
    page->ReleaseRef();
  }
  if (root->Count_Get() > 0) SelectPage(0);
}

void PrefPageExplorer::OnLayout() {
  RECT r = GetClientRect();
  Tree->SetBounds(r.left, r.top, r.right, r.bottom);
  Control::OnLayout();
}

PrefPageBase* PrefPageExplorer::SelectedPage() {
  TreeViewNode* node = Tree->SelectedNode_Get();
  // Gives null when no node is selected, and PreferencesDlg::OnUpdate then hides every page it
  // has.
  return node ? dynamic_cast<PrefPageBase*>(node->Data_Get()) : nullptr;
}

PrefPageBase* PrefPageExplorer::Page_Get(int index) {
  TreeViewNode* root = Tree->Root_Get();
  if (index < 0 || index >= root->Count_Get()) return nullptr;
  return dynamic_cast<PrefPageBase*>(root->Child_Get(index)->Data_Get());
}

void PrefPageExplorer::SelectPage(int index) {
  TreeViewNode* root = Tree->Root_Get();
  // An index out of range or a node already selected changes nothing, so no second selection
  // notice is asked for.
  if (index >= 0 && index < root->Count_Get() && Tree->SelectedNode_Get() != root->Child_Get(index))
    Tree->SelectedNode_Set(root->Child_Get(index));
}

void PrefPageExplorer::OnTreeSelectionChanged(Object*&, EventArgs&) { SelectionChanged.Invoke(); }

PreferencesDlg::PreferencesDlg() {
  _explorer->SelectionChanged.Bind(this, &PreferencesDlg::OnPageSelected);
  _copy->ChangeMessenger.Listeners.Bind(this, &PreferencesDlg::OnCopyChanged);
}

PreferencesDlg::~PreferencesDlg() {
  // The dialog stops listening and withdraws a waiting notice before it is disposed, so that
  // OnCopyChanged does not run on a dialog being torn down.
  _copy->ChangeMessenger.Listeners.Unbind(this);
  _copy->ChangeMessenger.CancelPost();
  DisposeOnce();
}

void PreferencesDlg::OnCreate() {
  ObjectId self = ObjectId_Get();
  GuiDialog::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  SetText(PrefPageBase::TextOf(&LangPref::Preferences).Text());
  if (GuiConfig* live = GuiConfig::Instance()) _copy->Assign(*live);
  // Filling the copy counts as a change to it. The notice is withdrawn here, as it would otherwise
  // enable Apply before the user has edited anything.
  _copy->ChangeMessenger.CancelPost();
  OkButton->SetVisible(true);
  CancelButton->SetVisible(true);
  ApplyButton->SetVisible(true);
  ApplyButton->SetEnabledSelf(false);
  _explorer->Parent_Set(this);
  _explorer->SetVisible(true);
  SetSize(550, 350);
  CenterOnMonitor();
  // The first page joins before the window shows, so the first paint already holds it.
  UpdateNow(1);
}

void PreferencesDlg::OnLayout() {
  RECT r = GetContentRect();
  _explorer->SetBounds(r.left, r.top, r.left + TreeWidth, r.bottom);
  WidgetList& children = Children_Get();
  // Only pages shown at least once are children, and the hidden ones are sized too, so a page that
  // returns already fits. With r.left 0 and a Margin of 8, pages start at 158.
  for (int i = 0; i < children.Count_Get(); ++i)
    if (auto* page = dynamic_cast<PrefPageBase*>(children[i])) page->SetBounds(r.left + TreeWidth + Margin, r.top, r.right, r.bottom);
  GuiDialog::OnLayout();
}

void PreferencesDlg::OnUpdate(uint32_t flags) {
  GuiDialog::OnUpdate(flags);
  PrefPageBase* selected = _explorer->SelectedPage();
  // The first selection of a page makes it a child of the dialog. It stays one when another is
  // chosen and is merely hidden, so its controls keep their state.
  if (selected) selected->Parent_Set(this);
  WidgetList& children = Children_Get();
  for (int i = 0; i < children.Count_Get(); ++i)
    if (auto* page = dynamic_cast<PrefPageBase*>(children[i])) page->SetVisible(page == selected);
}

void PreferencesDlg::OnPageSelected(Object*&, EventArgs&) {
  PostUpdate(1);
  // A page that has just joined has no bounds yet, so a layout must follow; a minimized window has
  // no useful area to lay out.
  if (!IsMinimized()) RequestLayout();
}

void PreferencesDlg::OnCopyChanged(Object*&, EventArgs&) {
  ApplyButton->SetEnabledSelf(true);
  WidgetList& children = Children_Get();
  // Hidden pages are updated as well, so that they show the current copy when they are chosen
  // again.
  for (int i = 0; i < children.Count_Get(); ++i)
    if (auto* page = dynamic_cast<PrefPageBase*>(children[i])) page->PostUpdate(1);
}

void PreferencesDlg::PutInForce() {
  if (GuiConfig* live = GuiConfig::Instance()) live->Assign(*_copy);
}

bool PreferencesDlg::OnOk() {
  PutInForce();
  GuiConfig* live = GuiConfig::Instance();
  // This reads the live settings after the copy is in force, so the choice just made decides. If
  // saving on exit has just been turned off, the settings are saved now.
  if (live && !live->General->SaveSettingsOnExit->Value_Get()) CmdList::ExecuteById(CmdType::SaveConfig);
  return true;
}

// Puts the copy in force without running SaveConfig, which OnOk may do.
void PreferencesDlg::OnApply() { PutInForce(); }
