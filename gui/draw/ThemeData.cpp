/*
 * Keeps a theme handle for each kind of control and renews it when the system reports a change.
 * ThemeDataList creates the entries, each entry opens its handle through ThemeWrapper, and
 * painters fetch it by kind with GetThemeHandle.
 */
#include "gui/draw/ThemeData.h"

#include "foundation/WinVersion.h"
#include "gui/draw/DC.h"
#include "gui/draw/ThemeWrapper.h"

const wchar_t* const ThemeKindEnumText =
    L"None = 0, Scrollbar = 1, Toolbar = 2, Menu = 3, ListView = 4, Rebar = 5, TreeView = 6, ToolTip = 7, "
    L"Tab = 8, ScrollBar = 9, Button = 10, Status = 11";

const wchar_t* ThemeKindName(int kind) {
  // The kind is the index, so this order must match ThemeKind.
  static const wchar_t* const names[] = {L"None",    L"Scrollbar", L"Toolbar", L"Menu",      L"ListView", L"Rebar",
                                         L"TreeView", L"ToolTip",  L"Tab",     L"ScrollBar", L"Button",   L"Status"};
  return kind >= 1 && kind <= 11 ? names[kind] : nullptr;
}

// Virtual dispatch in a constructor stops at this class, so an override of Open in a subclass does
// not run here.
ThemeData::ThemeData(int kind) : _kind(kind) { Open(); }

ThemeData::~ThemeData() { Close(); }

void ThemeData::Open() {
  // Closing first releases the old handle and leaves null behind for the early return below.
  Close();
  const OSVERSIONINFOEXW& v = WinVersion::Info;
  // Version 5.0 fails this test, while 5.1, 5.2 and 6.0 pass.
  bool xpOrLater = v.dwPlatformId == VER_PLATFORM_WIN32_NT &&
                   (v.dwMajorVersion > 5 || (v.dwMajorVersion == 5 && v.dwMinorVersion != 0));
  ThemeWrapper* wrapper = ThemeWrapper::Instance();
  if (!xpOrLater || !wrapper || !wrapper->OpenThemeData || !wrapper->ThemeActive()) return;
  const wchar_t* name = ThemeKindName(_kind);
  if (name) _handle = wrapper->OpenThemeData(GuiAidWindow(), name);
}

void ThemeData::Close() {
  ThemeWrapper* wrapper = ThemeWrapper::Instance();
  if (_handle && wrapper && wrapper->CloseThemeData) wrapper->CloseThemeData(_handle);
  // Clearing the handle makes a repeated Close harmless.
  _handle = nullptr;
}

ThemeDataList::ThemeDataList() {
  for (int kind = 1; kind <= 11; ++kind) {
    ThemeData* data = new ThemeData(kind);
    items.InsertAt(items.Count_Get(), data);
    // Drops the creating reference, so the list's own one keeps the entry alive.
    data->ReleaseRef();
  }
}

ThemeData* ThemeDataList::Find(int kind) const {
  for (int i = 0; i < items.Count_Get(); ++i)
    if (items[i]->Kind_Get() == kind) return items[i];
  return nullptr;
}

HTHEME ThemeDataList::GetThemeHandle(int kind) const {
  ThemeData* data = Find(kind);
  return data ? data->Handle_Get() : nullptr;
}
