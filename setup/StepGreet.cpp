/*
 * Welcomes the user with a title and a paragraph that both name the product and its version; there
 * is nothing to choose or store.
 */
#include "setup/StepGreet.h"

namespace setup {

StepGreet::StepGreet() {
  String title(L"Welcome to the ");
  title.Append(ProductAndVersion());
  title.Append(L" Setup Wizard");
  SetTitle(title.Text());
}

StepGreet::~StepGreet() { DisposeOnce(); }

void StepGreet::OnCreate() {
  ObjectId self = ObjectId_Get();
  StepClrl::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  String text(L"The installer will guide you through the steps required to install %s on your computer.");
  text.ReplaceFirstS(ProductAndVersion().Text());
  AddWrappedLabel(*Text, text.Text());
}

void StepGreet::OnLayout() {
  RECT b = GetBodyRect();
  // The only label simply gets the whole body, so its text height need not be measured.
  Text->SetBounds(b.left, b.top, b.right, b.bottom);
  StepClrl::OnLayout();
}

}  // namespace setup
