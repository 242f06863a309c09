#pragma once
// UxTheme bound at run time: the program also starts where it is missing. Every caller checks the
// entry point it needs and takes the classic path when it is null.
#include <windows.h>
#include <uxtheme.h>

#include "foundation/Singleton.h"

class ThemeWrapper : public ObjectSingleton<ThemeWrapper> {
public:
  typedef HTHEME(WINAPI* OpenThemeDataFn)(HWND, LPCWSTR);
  typedef HRESULT(WINAPI* CloseThemeDataFn)(HTHEME);
  typedef BOOL(WINAPI* IsThemeBackgroundPartiallyTransparentFn)(HTHEME, int, int);
  typedef HRESULT(WINAPI* DrawThemeParentBackgroundFn)(HWND, HDC, const RECT*);
  typedef HRESULT(WINAPI* DrawThemeBackgroundFn)(HTHEME, HDC, int, int, const RECT*, const RECT*);
  typedef BOOL(WINAPI* IsThemeActiveFn)();
  typedef HRESULT(WINAPI* GetThemePartSizeFn)(HTHEME, HDC, int, int, const RECT*, THEMESIZE, SIZE*);
  typedef HRESULT(WINAPI* DrawThemeTextFn)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*);

  // Loads UxTheme from the system folder, by full path; a library path of the caller's (a missing
  // one gives the classic look everywhere) takes its place.
  explicit ThemeWrapper(const wchar_t* libraryPath = nullptr);
  ~ThemeWrapper() override;

  bool Loaded_Get() const { return _module != nullptr; }
  // Loaded, with IsThemeActive, and the system says themes are on.
  bool ThemeActive() const { return _module && IsThemeActive && IsThemeActive(); }

  OpenThemeDataFn OpenThemeData = nullptr;
  CloseThemeDataFn CloseThemeData = nullptr;
  IsThemeBackgroundPartiallyTransparentFn IsThemeBackgroundPartiallyTransparent = nullptr;
  DrawThemeParentBackgroundFn DrawThemeParentBackground = nullptr;
  DrawThemeBackgroundFn DrawThemeBackground = nullptr;
  IsThemeActiveFn IsThemeActive = nullptr;
  GetThemePartSizeFn GetThemePartSize = nullptr;
  DrawThemeTextFn DrawThemeText = nullptr;

private:
  HMODULE _module = nullptr;
};
