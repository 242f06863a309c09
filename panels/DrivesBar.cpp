#include "panels/DrivesBar.h"

#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderDrive.h"
#include "folders/FolderMyComp.h"
#include "folders/RootFolders.h"
#include "folders/images/GuiImageManager.h"
#include "foundation/Strings.h"
#include "gui/draw/DC.h"
#include "panels/FolderInfoLines.h"

namespace {
wchar_t LetterOf(FolderBase* drive) {
  FolderDrive* d = dynamic_cast<FolderDrive*>(drive);
  return d ? d->Info_Get().Letter : 0;
}
}  // namespace

DrivesBar::DrivesBar() {
  BackgroundFill = true;
  _bar->ButtonClick.Bind(this, &DrivesBar::OnButtonClick);
  _bar->ToolTipNeeded.Bind(this, &DrivesBar::OnToolTip);
  _bar->Side = DockSideTop;
  // A narrow panel shows its drives on as many rows as they take.
  _bar->Wrap = true;
}

DrivesBar::~DrivesBar() {
  if (IDrivesBarOwner* owner = Owner_Get()) owner->FolderChanged_Get().Listeners.Unbind(this);
}

IDrivesBarOwner* DrivesBar::Owner_Get() const { return ObjectIndex::Find<IDrivesBarOwner>(_owner); }

void DrivesBar::Attach(IDrivesBarOwner* owner) {
  IDrivesBarOwner* old = Owner_Get();
  if (old == owner) return;
  if (old) old->FolderChanged_Get().Listeners.Unbind(this);
  _owner = owner ? owner->ObjectId_Get() : ObjectId();
  if (owner) owner->FolderChanged_Get().Listeners.Bind(this, &DrivesBar::OnOwnerFolderChanged);
  PostUpdate(0);
}

void DrivesBar::CollectDrives(FolderPtrList& drives) {
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  FolderMyComp* myComp = desktop ? desktop->MyComp_Get() : nullptr;
  if (!myComp) return;
  for (FolderBase* child = myComp->Children.First_Get(); child; child = child->Next_Get())
    if (dynamic_cast<FolderDrive*>(child) && child->Exists_Get()) drives.Add(child);
}

FolderDrive* DrivesBar::DriveOf(ToolItem* item) {
  GuiFolderPtr* handle = item ? dynamic_cast<GuiFolderPtr*>(item->Tag.Get()) : nullptr;
  return handle ? handle->As<FolderDrive>() : nullptr;
}

// Drives stay in letter order; a button keeps its place while its drive is listed, so a new drive
// slides in without touching the others.
void DrivesBar::OnUpdate(uint32_t flags) {
  GuiCtrl::OnUpdate(flags);
  FolderPtrList drives;
  CollectDrives(drives);
  for (int end = drives.Count_Get() - 1; end > 0; --end)
    for (int i = 0; i < end; ++i)
      if (LetterOf(drives.Item_Get(i + 1)) < LetterOf(drives.Item_Get(i))) drives.Swap(i, i + 1);
  IDrivesBarOwner* owner = Owner_Get();
  FolderDirectory* folder = owner ? owner->CurrentFolder_Get() : nullptr;
  FolderBase* current = folder ? folder->Drive_Get() : nullptr;

  bool changed = false;
  for (int i = _bar->Count_Get() - 1; i >= 0; --i) {
    FolderDrive* drive = DriveOf(_bar->Item_Get(i));
    bool listed = false;
    for (int k = 0; k < drives.Count_Get() && !listed; ++k) listed = drive && drives.Item_Get(k) == drive;
    if (!listed) {
      _bar->RemoveItemAt(i);
      changed = true;
    }
  }
  for (int i = 0; i < drives.Count_Get(); ++i) {
    FolderBase* drive = drives.Item_Get(i);
    ToolButton* button = nullptr;
    for (int k = 0; k < _bar->Count_Get() && !button; ++k)
      if (DriveOf(_bar->Item_Get(k)) == drive) button = dynamic_cast<ToolButton*>(_bar->Item_Get(k));
    if (!button) {
      button = _bar->InsertButton(i < _bar->Count_Get() ? i : _bar->Count_Get());
      RefPtr<GuiFolderPtr> handle;
      handle.Attach(new GuiFolderPtr(drive, this));
      button->Tag = RefPtr<Object>(handle.Get());
      wchar_t letter[2] = {LetterOf(drive), 0};
      button->SetText(letter);
      SetIcon(button);
      changed = true;
    }
    button->Checked_Set(drive == current);
  }
  // The bar's height follows its buttons.
  if (changed && !IsMinimized() && !InLayout_Get()) RequestLayout();
}

void DrivesBar::SetIcon(ToolButton* button) {
  GuiImageManager* images = GuiImageManager::Instance();
  GuiFolderPtr* handle = dynamic_cast<GuiFolderPtr*>(button->Tag.Get());
  if (!images || !handle) return;
  SharedImage* image = images->FolderIcon_Get(handle, true, false);
  const SharedImage& shown = button->Image_Get();
  if (image && (shown.List_Get() != image->List_Get() || shown.Index_Get() != image->Index_Get())) button->Image_Set(image);
}

void DrivesBar::OnFolderImageReady(GuiFolderPtr* handle) {
  for (int i = 0; i < _bar->Count_Get(); ++i)
    if (_bar->Item_Get(i)->Tag.Get() == handle)
      if (ToolButton* button = dynamic_cast<ToolButton*>(_bar->Item_Get(i))) SetIcon(button);
}

void DrivesBar::OnLayout() {
  // The drives listed before the first layout give the bar its height at once: the panel is not
  // laid out, and its path box not resized, a second time when they come.
  if (!UpdateBeforeLayout()) return;
  RECT c = GetClientRect();
  RECT before = _bar->GetBounds();
  int height = _bar->WrappedHeight(c.right - c.left);
  // Rows that came or went since the panel last asked (drives added or removed): the panel places
  // its parts below the bar again. A panel's own layout asks first, so it lays out once.
  bool rowsChanged = height != _rowsHeight;
  _rowsHeight = height;
  _bar->SetBoundsAndLayout(RECT{c.left, c.top, c.right, c.top + height});
  RECT after = _bar->GetBounds();
  SetClientRect(c.left, c.top, c.right, after.bottom);
  if (!EqualRect(&before, &after)) Invalidate();
  if (rowsChanged)
    if (Widget* parent = GetParent())
      if (!parent->IsMinimized()) parent->RequestLayout();
  GuiCtrl::OnLayout();
}

int DrivesBar::Height_Get(int width) {
  if (!Handle_Get() || !UpdateBeforeLayout()) return 0;
  RECT bounds = GetBounds();
  RECT client = GetClientRect();
  int clientWidth = width - ((bounds.right - bounds.left) - (client.right - client.left));
  _rowsHeight = _bar->WrappedHeight(clientWidth);
  return _rowsHeight + (bounds.bottom - bounds.top) - (client.bottom - client.top);
}

void DrivesBar::Paint(DC& dc, const RECT& updateRect) {
  PaintBeside(dc, updateRect, _bar->GetBounds(), GetClientRect().bottom);
}

void DrivesBar::OnCreate() {
  GuiCtrl::OnCreate();
  _bar->Parent_Set(this);
  if (!_bar->ShowText_Get()) _bar->ShowText_Set(true);
  if (_bar->GripVisible) {
    _bar->GripVisible = false;
    _bar->Invalidate();
    _bar->RequestLayout();
  }
  _bar->SetVisible(true);
}

void DrivesBar::OnButtonClick(Object*&, ToolBarArgs& args) {
  if (FolderDrive* drive = DriveOf(args.Item)) OpenDrive(drive);
}

// A drive clicked on one side follows the other side's panel when that panel is on the same
// drive: the user gets the folder shown there rather than the root.
void DrivesBar::OpenDrive(FolderDrive* drive) {
  IDrivesBarOwner* owner = Owner_Get();
  if (!owner || !drive) return;
  uint32_t side = owner->PanelSide_Get();
  if (side == 0) {
    if (owner->CurrentFolder_Get() != static_cast<FolderBase*>(drive)) owner->RequestOpen(drive);
    return;
  }
  IDrivesBarOwner* here = SidePanel ? SidePanel(side) : owner;
  IDrivesBarOwner* there = SidePanel ? SidePanel(side == 1 ? 2 : 1) : nullptr;
  if (!here) return;
  if (owner->CurrentFolder_Get() != static_cast<FolderBase*>(drive)) {
    FolderBase* target = drive;
    FolderDirectory* other = there ? there->CurrentFolder_Get() : nullptr;
    if (other && other->Drive_Get() == static_cast<FolderBase*>(drive)) target = other;
    here->RequestOpen(target);
  }
  here->PostPanelState();
}

void DrivesBar::OnToolTip(Object*&, ToolBarArgs& args) {
  FolderDrive* drive = DriveOf(args.Item);
  if (!drive) return;
  Strings lines;
  FolderInfoLines(drive, lines);
  String text;
  for (int i = 0; i < lines.Count_Get(); ++i) {
    if (i) text = text.Concat(L"\r\n");
    text = text.Concat(lines[i]);
  }
  args.Text = text;
}

void DrivesBar::OnOwnerFolderChanged(Object*&, EventArgs&) { PostUpdate(0); }
