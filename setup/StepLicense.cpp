/*
 * Builds the licence page and passes the state of its check box on to the shared InstallInfo. The
 * constructor sets styles and binds the click, OnCreate fills the controls after the base class
 * has done its part, and OnLayout places them. Each click on the box writes its state to
 * InstallInfo, if one exists.
 */
#include "setup/StepLicense.h"

#include <richedit.h>

#include "gui/resources/ResourceManager.h"
#include "setup/InstallInfo.h"

namespace setup {

StepLicense::StepLicense() {
  SetTitle(L"License Agreement");
  // Set ahead of EnsureHandle in OnCreate: an edit control takes ES_MULTILINE only when its window
  // is created.
  License->SetExStyle(License->ExStyle_Get() | WS_EX_CLIENTEDGE);
  License->SetStyle(License->Style_Get() | ES_READONLY | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL);
  Agree->CheckedChanged.Bind(this, &StepLicense::OnAgreeClick);
}

StepLicense::~StepLicense() { DisposeOnce(); }

void StepLicense::OnCreate() {
  ObjectId self = ObjectId_Get();
  StepClrl::OnCreate();
  // The base call may end the page's life, so the id taken before it is looked up before any
  // member is touched.
  if (!ObjectIndex::Find(self)) return;
  String text(
      L"Please take a moment to read the license agreement now. If you accept the terms below, click \"I Agree\". "
      L"Otherwise, you cannot use %s.");
  text.ReplaceFirstS(ProductName());
  AddWrappedLabel(*Text, text.Text());
  License->Parent_Set(this);
  License->EnsureHandle();
  License->SetVisible(true);
  Result r;
  ResourceManager::LoadResourceData(r, LicenseData, LicenseResource, L"file_rtf");
  // When the resource cannot be loaded, the page still opens, with no text put in the view.
  if (r.status == Result::StatusSuccess) License->SetRtf(LicenseData.Data_Get(), LicenseData.Size_Get());
  Agree->Parent_Set(this);
  Agree->SetText(L"I Agree");
  Agree->SetChecked(false);
  Agree->SetVisible(true);
}

void StepLicense::OnAgreeClick(Object*&, EventArgs&) {
  if (InstallInfo* info = InstallInfo::Instance()) info->SetLicenseAccepted(Agree->Checked);
}

void StepLicense::OnLayout() {
  RECT b = GetBodyRect();
  int y = PlaceLabel(*Text, b.left, b.top, b.right);
  // Box and margin are taken off the bottom: with a body ending at 300 and a margin of 10, the
  // view ends at 266 and the box covers 276 to 300.
  License->SetBounds(b.left, y + Margin(), b.right, b.bottom - Margin() - 24);
  Agree->SetBounds(b.left, b.bottom - 24, b.right, b.bottom);
  StepClrl::OnLayout();
}

}  // namespace setup
