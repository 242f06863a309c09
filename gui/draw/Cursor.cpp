/*
 * Holds cursor handles and destroys a replaced or released one unless it is shared; the system's
 * standard cursors are loaded as shared during static initialisation and handed out by reference.
 */
#include "gui/draw/Cursor.h"

void Cursor::SetHandle(HCURSOR handle, bool shared) {
  // Setting the handle already held must not reach Release, which could destroy the very cursor
  // being kept.
  if (handle == _handle) {
    _shared = shared;
    return;
  }
  Release();
  _handle = handle;
  _shared = handle && shared;
}

void Cursor::Release() {
  if (_handle && !_shared) DestroyCursor(_handle);
  _handle = nullptr;
  _shared = false;
}

void Cursor::LoadLinkCursor(Result& result) {
  // The old cursor goes first, so a failed load leaves this object empty.
  Release();
  HMODULE module = GetModuleHandleW(L"resctrl");
  HCURSOR cursor = module ? LoadCursorW(module, MAKEINTRESOURCEW(101)) : nullptr;
  if (!cursor) {
    result.FromLastErrorOr(module ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_MOD_NOT_FOUND);
    return;
  }
  SetHandle(cursor, false);
  result = Result::Success();
}

namespace {

struct StandardCursors {
  Cursor cursors[StandardCursorCount];
  StandardCursors() {
    // GetStandardCursor indexes by the enum, so this order must match StandardCursor.
    static const LPCWSTR ids[StandardCursorCount] = {IDC_ARROW,   IDC_IBEAM,   IDC_WAIT,   IDC_CROSS,
                                                     IDC_UPARROW, IDC_SIZE,    IDC_SIZEALL, IDC_ICON,
                                                     IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS};
    for (int i = 0; i < StandardCursorCount; ++i) cursors[i].SetHandle(LoadCursorW(nullptr, ids[i]), true);
  }
};

// Loaded during static initialisation, as the other defaults of the drawing layer.
StandardCursors standardCursors;

}  // namespace

Cursor& GetStandardCursor(StandardCursor which) { return standardCursors.cursors[which]; }
