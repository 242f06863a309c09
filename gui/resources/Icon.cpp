/*
 * Each Icon mirrors the handle, id and size of an entry IconManager keeps, and gives its use back
 * before taking another. Fresh handles go in through SetHandle, shared ones through Assign, and
 * the manager fills the fields.
 */
#include "gui/resources/Icon.h"

#include "gui/resources/IconManager.h"

void Icon::Release() {
  if (_handle) {
    if (IconManager* manager = IconManager::Instance()) manager->ReleaseIcon(*this);
  }
  _handle = nullptr;
  _resourceId = 0;
  _width = 0;
  _height = 0;
}

void Icon::SetHandle(HICON handle, int width, int height) {
  // Releasing first could drop the last use and destroy the very handle being set.
  if (handle && handle == _handle) return;
  Release();
  if (!handle) return;
  IconManager* manager = IconManager::Instance();
  if (!manager) {
    // Nobody could ever destroy it: an icon without its manager stays empty.
    DestroyIcon(handle);
    return;
  }
  manager->AdoptHandle(handle, *this, width, height);
}

void Icon::Assign(const Icon& other) {
  if (&other == this || other._handle == _handle) return;
  Release();
  if (!other._handle) return;
  if (IconManager* manager = IconManager::Instance()) manager->ShareIcon(other, *this);
}

bool Icon::LoadAppIcon(int width, int height) {
  if (_handle && _resourceId == AppIconId) return true;
  Release();
  IconManager* manager = IconManager::Instance();
  return manager && manager->GetResourceIcon(*this, AppIconId, width, height);
}

bool Icon::LoadStandard(LPCWSTR id) {
  Release();
  HICON handle = LoadIconW(nullptr, id);
  if (!handle) return false;
  SetHandle(handle);
  return _handle != nullptr;
}

void Icon::ReduceToSmall(Result& out) {
  if (!_handle) {
    out = ErrorObjectNotCreated(L"Icon::ReduceToSmall()");
    return;
  }
  if (_width == 16 && _height == 16) {
    out = Result::Success();
    return;
  }
  HICON copy = CopyIcon(_handle);
  if (!copy) {
    out.FromLastErrorOr(ERROR_INVALID_HANDLE);
    return;
  }
  HICON small = static_cast<HICON>(CopyImage(copy, IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  // Read before DestroyIcon, which may overwrite the thread's last error.
  DWORD error = GetLastError();
  DestroyIcon(copy);
  // Only this Icon's use ends; others sharing the large handle keep it. When the scaling failed,
  // the icon is left empty.
  Release();
  if (!small) {
    out.FromWin32Error(error ? error : ERROR_INVALID_HANDLE);
    return;
  }
  // No size is passed, so the manager measures the new handle.
  SetHandle(small);
  out = Result::Success();
}
