/*
 * Stacks a folder tree with check boxes over a row of three buttons and ends the popup with a
 * result when OK or Cancel is clicked. The ticks live in the tree's nodes: TickLocalDrives
 * overwrites them and TickedFolders_Get reads them back, both by walking the nodes in order from
 * the one after the root. Neither OK nor Cancel changes a tick, so the popup's result is what
 * tells whether the choice was confirmed.
 */
#include "panels/FolderPopupSelector.h"

#include "settings/texts/LangGui.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDrive.h"
#include "folders/FolderMyComp.h"
#include "gui/draw/DC.h"

namespace {
UINT SystemDriveType(FolderDrive* drive) { return drive->Info_Get().Type_Get(); }
}  // namespace

UINT (*FolderPopupSelector::DriveType)(FolderDrive* drive) = &SystemDriveType;

FolderPopupSelector::FolderPopupSelector() {
  _tree->Tree_Get().EnableCheckBoxes();
  // The drives button's caption is longer than a button's width: the button fits its text.
  _drives->AutoSize = true;
  _drives->Click.Bind(this, &FolderPopupSelector::OnDrivesClick);
  _ok->Click.Bind(this, &FolderPopupSelector::OnOkClick);
  _cancel->Click.Bind(this, &FolderPopupSelector::OnCancelClick);
}

FolderPopupSelector::~FolderPopupSelector() { DisposeOnce(); }

void FolderPopupSelector::OnCreate() {
  GuiCtrl::OnCreate();
  for (Control* child : {static_cast<Control*>(_tree.Get()), static_cast<Control*>(_drives.Get()),
                         static_cast<Control*>(_ok.Get()), static_cast<Control*>(_cancel.Get())}) {
    child->Parent_Set(this);
    child->SetVisible(true);
  }
  LangGui* texts = LangGui::Instance();
  _drives->SetText(texts ? texts->FilterSearch.LocalHardDrives.Text_Get().Text() : L"&Local Hard Drives");
}

void FolderPopupSelector::OnLayout() {
  RECT c = GetClientRect();
  int bw = ButtonWidth, bh = ButtonHeight, s = Spacing;
  _cancel->SetBounds(c.right - bw, c.bottom - bh, c.right, c.bottom);
  _ok->SetBounds(c.right - 2 * bw - s, c.bottom - bh, c.right - bw - s, c.bottom);
  _drives->SetBounds(c.left, c.bottom - bh, c.left + bw, c.bottom);
  // The tree takes what is left above the buttons, less one gap.
  _tree->SetBounds(c.left, c.top, c.right, c.bottom - bh - s);
  GuiCtrl::OnLayout();
}

void FolderPopupSelector::Paint(DC& dc, const RECT& update) {
  dc.FillSolidRect(update, GetSysColor(COLOR_BTNFACE));
  GuiCtrl::Paint(dc, update);
}

void FolderPopupSelector::TickLocalDrives() {
  UserTreeView& tree = _tree->Tree_Get();
  for (UserTreeViewNode* node = tree.Root->NextNode(); node; node = node->NextNode()) {
    FolderBase* folder = NodeFolder(node);
    // Opened before NextNode is asked for the next node, so the children this brings in are met in
    // the same walk: Desktop, then My Computer, then its drives.
    if (dynamic_cast<FolderDesktop*>(folder) || dynamic_cast<FolderMyComp*>(folder)) node->Expanded_Set(true);
    auto* drive = dynamic_cast<FolderDrive*>(folder);
    bool tick = drive && DriveType(drive) == DRIVE_FIXED;
    if (node->CheckState == tick) continue;
    node->CheckState = tick;
    node->Invalidate();
  }
}

void FolderPopupSelector::TickedFolders_Get(FolderPtrList& out) {
  out.Count_Set(0);
  UserTreeView& tree = _tree->Tree_Get();
  for (UserTreeViewNode* node = tree.Root->NextNode(); node; node = node->NextNode())
    if (node->CheckState)
      if (auto* dir = dynamic_cast<FolderDirectory*>(NodeFolder(node))) out.Add(dir);
}

void FolderPopupSelector::OnDrivesClick(Object*&, EventArgs&) { TickLocalDrives(); }
void FolderPopupSelector::OnOkClick(Object*&, EventArgs&) { ClosePopup(ResultOk); }
void FolderPopupSelector::OnCancelClick(Object*&, EventArgs&) { ClosePopup(ResultCancel); }
