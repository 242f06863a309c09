/*
 * Loads the theme library once and looks up its functions by name; when loading fails, the
 * constructor returns early and the pointers stay null.
 */
#include "gui/draw/ThemeWrapper.h"

#include "foundation/EntryPoint.h"
#include "foundation/String.h"

ThemeWrapper::ThemeWrapper(const wchar_t* libraryPath) {
  String path;
  if (libraryPath) {
    path = libraryPath;
  } else {
    wchar_t folder[MAX_PATH] = {};
    UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    // GetSystemDirectoryW returns 0 on failure and the needed size when the buffer is too small,
    // so neither case leaves a usable folder.
    if (n == 0 || n >= MAX_PATH) return;
    path = folder;
    path.Append(L"\\UxTheme.dll");
  }
  _module = LoadLibraryW(path.Text());
  if (!_module) return;
  BindEntryPoint(_module, "OpenThemeData", OpenThemeData);
  BindEntryPoint(_module, "CloseThemeData", CloseThemeData);
  BindEntryPoint(_module, "IsThemeBackgroundPartiallyTransparent", IsThemeBackgroundPartiallyTransparent);
  BindEntryPoint(_module, "DrawThemeParentBackground", DrawThemeParentBackground);
  BindEntryPoint(_module, "DrawThemeBackground", DrawThemeBackground);
  BindEntryPoint(_module, "IsThemeActive", IsThemeActive);
  BindEntryPoint(_module, "GetThemePartSize", GetThemePartSize);
  BindEntryPoint(_module, "DrawThemeText", DrawThemeText);
}

ThemeWrapper::~ThemeWrapper() {
  // The bound pointers lead into this module and must not be called afterwards.
  if (_module) FreeLibrary(_module);
}
