/*
 * Shows Windows message boxes under the product name, finding an owner through the MainForm hook
 * when the caller gives none.
 */
#include "config/dialogs/ShowMessageBox.h"

#include "foundation/ProgramInfo.h"
#include "gui/Window.h"

namespace {

const wchar_t* Caption() {
  ProgramInfo* info = ProgramInfo::MainInstance();
  // An empty string and not null, because MessageBoxW puts its own default title, "Error", in
  // place of a null caption.
  return info && info->productName.Ptr() ? info->productName.Ptr() : L"";
}

HWND HandleOf(Window* owner) {
  if (!owner && MessageBoxHooks::MainForm) owner = MessageBoxHooks::MainForm();
  if (!owner) return nullptr;
  owner->EnsureHandle();
  return owner->Handle_Get();
}

}  // namespace

int ShowMessageBox(Window* owner, const wchar_t* text, UINT a, UINT b, UINT c) {
  return MessageBoxW(HandleOf(owner), text ? text : L"", Caption(), a | b | c);
}

int ShowMessageBoxOver(HWND owner, const wchar_t* text, UINT a, UINT b, UINT c) {
  if (!owner) owner = HandleOf(nullptr);
  return MessageBoxW(owner, text ? text : L"", Caption(), a | b | c);
}
