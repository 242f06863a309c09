#include "gui/draw/ThemeWrapper.h"

#include "foundation/String.h"

namespace {

template <class F> void Bind(HMODULE module, const char* name, F& fn) {
  fn = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

ThemeWrapper::ThemeWrapper(const wchar_t* libraryPath) {
  String path;
  if (libraryPath) {
    path = libraryPath;
  } else {
    wchar_t folder[MAX_PATH] = {};
    UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return;
    path = folder;
    path.Append(L"\\UxTheme.dll");
  }
  _module = LoadLibraryW(path.Text());
  if (!_module) return;
  Bind(_module, "OpenThemeData", OpenThemeData);
  Bind(_module, "CloseThemeData", CloseThemeData);
  Bind(_module, "IsThemeBackgroundPartiallyTransparent", IsThemeBackgroundPartiallyTransparent);
  Bind(_module, "DrawThemeParentBackground", DrawThemeParentBackground);
  Bind(_module, "DrawThemeBackground", DrawThemeBackground);
  Bind(_module, "IsThemeActive", IsThemeActive);
  Bind(_module, "GetThemePartSize", GetThemePartSize);
  Bind(_module, "DrawThemeText", DrawThemeText);
}

ThemeWrapper::~ThemeWrapper() {
  if (_module) FreeLibrary(_module);
}
