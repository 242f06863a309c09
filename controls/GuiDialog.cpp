/*
 * Gives dialogs a caption, icons and a right-aligned button row. The buttons are wired in the
 * constructor, get their parent in OnCreate and are placed in OnLayout, which runs again when one
 * of them is shown or hidden. OK and Cancel go through WM_COMMAND, while Apply calls OnApply
 * directly.
 */
#include "controls/GuiDialog.h"

#include "foundation/ProgramInfo.h"
#include "gui/resources/GuiResourceManager.h"

String ProgramName() {
  ProgramInfo* info = ProgramInfo::MainInstance();
  return info ? info->productName : String();
}

GuiDialog::GuiDialog() {
  OkButton->Click.Bind(this, &GuiDialog::OnOkClick);
  CancelButton->Click.Bind(this, &GuiDialog::OnCancelClick);
  ApplyButton->Click.Bind(this, &GuiDialog::OnApplyClick);
  // The row ends the dialog's tab order, as in any dialog, though it is made first.
  TabLast.Add(OkButton.Get());
  TabLast.Add(CancelButton.Get());
  TabLast.Add(ApplyButton.Get());
}

GuiDialog::~GuiDialog() { DisposeOnce(); }

void GuiDialog::OnCreate() {
  // The id is taken first because the base's OnCreate may end with this dialog destroyed; the
  // lookup then fails and no member is touched.
  ObjectId self = ObjectId_Get();
  Dialog::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  SetText(ProgramName().Text());
  if (GuiResourceManager* resources = GuiResourceManager::Instance()) {
    SetBigIcon(resources->AppIconBig);
    SetSmallIcon(resources->AppIconSmall);
  }
  OkButton->Parent_Set(this);
  CancelButton->Parent_Set(this);
  ApplyButton->Parent_Set(this);
}

void GuiDialog::ShowOkAndCancel() {
  OkButton->SetVisible(true);
  CancelButton->SetVisible(true);
  ApplyButton->SetVisible(false);
}

bool GuiDialog::AnyButtonVisible() {
  return OkButton->IsVisible() || CancelButton->IsVisible() || ApplyButton->IsVisible();
}

RECT GuiDialog::GetContentRect() {
  RECT r = GetClientRect();
  InflateRect(&r, -Margin, -Margin);
  // With a margin of 8 and buttons 24 high, a client of 300 by 200 leaves 8, 8, 292, 160.
  if (AnyButtonVisible()) r.bottom -= ButtonHeight + Margin;
  return r;
}

void GuiDialog::SetContentRect(int left, int top, int right, int bottom) {
  RECT wanted{left, top, right, bottom};
  RECT current = GetContentRect();
  if (EqualRect(&wanted, &current)) return;
  // Exactly undoes GetContentRect, so the two must change together: 8, 8, 292, 160 grows back to
  // 0, 0, 300, 200.
  InflateRect(&wanted, Margin, Margin);
  if (AnyButtonVisible()) wanted.bottom += ButtonHeight + Margin;
  SetClientRect(wanted.left, wanted.top, wanted.right, wanted.bottom);
}

void GuiDialog::OnLayout() {
  RECT c = GetClientRect();
  InflateRect(&c, -Margin, -Margin);
  int bottom = c.bottom;
  int top = c.bottom - ButtonHeight;
  int x = c.right;
  // Listed from right to left, since x starts at the right margin and moves left only past visible
  // buttons. With Apply hidden, Cancel takes the rightmost place.
  Button* row[] = {ApplyButton.Get(), CancelButton.Get(), OkButton.Get()};
  for (Button* button : row) {
    if (!button->IsVisible()) continue;
    button->SetBounds(x - ButtonWidth, top, x, bottom);
    x -= ButtonWidth + Margin;
  }
  Dialog::OnLayout();
}

void GuiDialog::OnChildVisibleChanged(Widget* child) {
  bool isButton = child == OkButton.Get() || child == CancelButton.Get() || child == ApplyButton.Get();
  if (isButton && !IsMinimized()) RequestLayout();
}

void GuiDialog::OnOkClick(Object*&, EventArgs&) { SendMessage(WM_COMMAND, IDOK, 0); }
void GuiDialog::OnCancelClick(Object*&, EventArgs&) { SendMessage(WM_COMMAND, IDCANCEL, 0); }
void GuiDialog::OnApplyClick(Object*&, EventArgs&) { OnApply(); }
