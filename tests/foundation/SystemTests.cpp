// The Windows version record, the error texts, rectangle intersection and the thread hooks.
#include <gtest/gtest.h>

#include <vector>

#include "ThreadServices.h"
#include "foundation/Rect.h"

using threadtest::PumpUntil;

namespace {

// Puts a version record in place for one test and restores the real one after.
class InjectedVersion {
public:
  InjectedVersion(DWORD platform, DWORD major, DWORD minor, DWORD build) : _saved(WinVersion::Info), _filled(WinVersion::Filled) {
    WinVersion::Info = OSVERSIONINFOEXW{};
    WinVersion::Info.dwPlatformId = platform;
    WinVersion::Info.dwMajorVersion = major;
    WinVersion::Info.dwMinorVersion = minor;
    WinVersion::Info.dwBuildNumber = build;
    WinVersion::Filled = true;
  }
  ~InjectedVersion() {
    WinVersion::Info = _saved;
    WinVersion::Filled = _filled;
  }

private:
  OSVERSIONINFOEXW _saved;
  bool _filled;
};

TEST(WinVersion, CodesAndTestsOfInjectedRecords) {
  const DWORD W9x = VER_PLATFORM_WIN32_WINDOWS, NT = VER_PLATFORM_WIN32_NT;
  struct Case {
    DWORD platform, major, minor, build;
    int code;
    bool win2000, xp;
  } cases[] = {
      {W9x, 4, 0, 950, 1, false, false},        {W9x, 4, 0, 1000, 2, false, false},
      {W9x, 4, 0, 1081, 3, false, false},       {W9x, 4, 0, 949, 0, false, false},
      {W9x, 4, 10, 1998, 4, false, false},      {W9x, 4, 10, 2000, 5, false, false},
      {W9x, 4, 10, 2222, 6, false, false},      {W9x, 4, 10, 1997, 0, false, false},
      {W9x, 4, 90, 3000, 7, false, false},      {W9x, 5, 0, 950, 0, false, false},
      {W9x, 4, 10, 0x040A07CE, 4, false, false},  // only the low 16 bits of the build count
      {NT, 3, 51, 1057, 101, false, false},     {NT, 4, 0, 1381, 102, false, false},
      {NT, 5, 0, 2195, 103, true, false},       {NT, 5, 1, 2600, 104, true, true},
      {NT, 5, 2, 3790, 105, true, true},        {NT, 6, 1, 7601, 0, true, true},
      {NT, 10, 0, 19041, 0, true, true},        {3, 4, 0, 0, 201, false, false},
      {7, 1, 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    InjectedVersion v(c.platform, c.major, c.minor, c.build);
    EXPECT_EQ(WinVersion::GetVersionCode(), c.code) << c.platform << " " << c.major << "." << c.minor << " " << c.build;
    EXPECT_EQ(WinVersion::IsWin2000OrLater(), c.win2000) << c.major << "." << c.minor;
    EXPECT_EQ(WinVersion::IsXpOrLater(), c.xp) << c.major << "." << c.minor;
  }
  {
    InjectedVersion vista(NT, 6, 0, 6002);
    WinVersion::ProductType = 0;
    EXPECT_EQ(WinVersion::GetVersionCode(), 106);  // fetches the product type on the way
    EXPECT_EQ(WinVersion::GetProductType(), WinVersion::ProductType);
  }
}

TEST(WinVersion, TheRealRecordIsFilledOnceAndASecondInstanceThrows) {
  ASSERT_TRUE(WinVersion::Filled);
  EXPECT_NE(WinVersion::Instance(), nullptr);
  // Wine reports Windows 7 to a program without a manifest.
  EXPECT_EQ(WinVersion::Info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  EXPECT_TRUE(WinVersion::IsWin2000OrLater());
  EXPECT_TRUE(WinVersion::IsXpOrLater());
  EXPECT_EQ(WinVersion::Info.dwOSVersionInfoSize, sizeof(OSVERSIONINFOEXW));
  bool threw = false;
  try {
    WinVersion second;
  } catch (const Exception& e) {
    threw = std::wstring(e.Message_Get()) == L"ObjectSingleton<Class>::ObjectSingleton<Class>(void): only 1 instance allowed";
  }
  EXPECT_TRUE(threw);
  EXPECT_NE(WinVersion::Instance(), nullptr);
}

TEST(SystemInfo, LastErrorText) {
  StringT<wchar_t> text(L"stale");
  SetLastError(0);
  EXPECT_TRUE(LastErrorText(text));
  EXPECT_TRUE(text.IsEmpty());
  SetLastError(ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(LastErrorText(text));
  ASSERT_GT(text.Length_Get(), 2);
  EXPECT_EQ(text[text.Length_Get() - 1], L'\n');  // exactly as the system words it
  SetLastError(0x2FFFFFFF);  // no message for it
  EXPECT_FALSE(LastErrorText(text));
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_NE(SystemInfo::Instance(), nullptr);
}

TEST(Rect, GetIntersection) {
  struct Case {
    RECT a, b;
    bool overlap;
    RECT out;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, true, {5, 5, 10, 10}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {0, 0, 0, 0}},  // touching along an edge
      {{0, 0, 10, 10}, {30, 30, 40, 40}, false, {0, 0, 0, 0}},
      {{0, 0, 10, 10}, {2, 2, 3, 3}, true, {2, 2, 3, 3}},
  };
  for (const Case& c : cases) {
    RECT out{-1, -1, -1, -1};
    EXPECT_EQ(Rect::GetIntersection(c.a, c.b, out), c.overlap);
    EXPECT_TRUE(EqualRect(&out, &c.out)) << out.left << "," << out.top << "," << out.right << "," << out.bottom;
  }
}

// A window of the main thread that gets the keyboard focus and logs the keys that reach it.
struct KeyWindow {
  static std::vector<WPARAM>* keys;
  static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_KEYDOWN && keys) keys->push_back(w);
    return DefWindowProcW(h, m, w, l);
  }
  KeyWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KorvKeyTestWindow";
    RegisterClassW(&wc);
    handle = CreateWindowExW(0, wc.lpszClassName, L"keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100,
                             nullptr, nullptr, wc.hInstance, nullptr);
    SetForegroundWindow(handle);
    SetFocus(handle);
  }
  ~KeyWindow() { DestroyWindow(handle); }
  HWND handle;
};
std::vector<WPARAM>* KeyWindow::keys = nullptr;

struct HookListener : Object {
  int activity = 0;
  std::vector<unsigned> keys;
  bool swallow = false;
  void OnActivity(Object*&, EventArgs&) { ++activity; }
  void OnKey(Object*&, KeyArgs& args) {
    keys.push_back(args.Key);
    args.Handled = swallow;
  }
};

// Presses the key when the window is in the foreground and asks for the foreground otherwise; the
// caller tries again. A key from the input queue goes to the foreground window of the moment, which
// a program beside the test may have taken: the window's own focus does not say it holds it.
bool PressInto(HWND window, WORD vk) {
  if (GetForegroundWindow() != window) {
    SetForegroundWindow(window);
    return false;
  }
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
  return true;
}

TEST(HookManager, KeysRaiseBothEventsAndAHandledKeyVanishes) {
  HookManager* hooks = HookManager::Current();
  ASSERT_NE(hooks, nullptr);
  EXPECT_NE(hooks->keyboardHook.Handle_Get(), nullptr);
  EXPECT_NE(hooks->mouseHook.Handle_Get(), nullptr);
  EXPECT_NE(hooks->msgFilterHook.Handle_Get(), nullptr);
  RefPtr<HookListener> listener;
  listener.Attach(new HookListener);
  hooks->HookActivity.Bind(listener.Get(), &HookListener::OnActivity);
  hooks->KeyHook.Bind(listener.Get(), &HookListener::OnKey);
  std::vector<WPARAM> received;
  KeyWindow::keys = &received;
  KeyWindow window;
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == window.handle && PressInto(window.handle, 'A'); }));
  ASSERT_TRUE(PumpUntil([&] { return listener->keys.size() >= 2 && !received.empty(); }));
  EXPECT_EQ(listener->keys[0], static_cast<unsigned>('A'));  // press and release alike
  EXPECT_GE(listener->activity, 2);
  EXPECT_EQ(received[0], static_cast<WPARAM>('A'));
  // Swallowed: the window sees nothing of it.
  listener->swallow = true;
  received.clear();
  size_t seen = listener->keys.size();
  ASSERT_TRUE(PumpUntil([&] { return PressInto(window.handle, 'B'); }));
  ASSERT_TRUE(PumpUntil([&] { return listener->keys.size() >= seen + 2; }));
  PumpUntil([] { return false; }, 100);
  EXPECT_TRUE(received.empty());
  KeyWindow::keys = nullptr;
  hooks->HookActivity.Unbind(listener.Get());
  hooks->KeyHook.Unbind(listener.Get());
}

}  // namespace
