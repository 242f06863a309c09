// The notification-area icon against the real shell (every record is passed on to it and kept
// for the checks), message 1027 through the shared window procedure, and the tray point.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "gui/window/WindowTestSupport.h"

#include "controls/SystemTrayIcon.h"
#include "controls/TrayAnimation.h"
#include "gui/draw/GdiObject.h"

using namespace wintest;

namespace {

// The fields are copied out, with the tip as a string of its own, because the caller's
// NOTIFYICONDATAW need not outlive the call. tip stays empty when NIF_TIP is not among the flags,
// whatever szTip holds.
struct Sent {
  DWORD message;
  DWORD size;
  HWND window;
  UINT id;
  UINT flags;
  UINT callback;
  std::wstring tip;
  BOOL answer;
};

// Passes every record to the shell and keeps a copy.
class ShellRecorder {
public:
  // The list is static and shared by all recorders, so it is emptied first or a test would see the
  // records of the one before. NotifyIcon_Set hands back the function it replaces, which the
  // destructor needs.
  ShellRecorder() {
    Records().clear();
    _previous = SystemTrayIcon::NotifyIcon_Set(&Record);
  }
  // Tests declare the recorder before the form and the tray, so it is destroyed after them and the
  // NIM_DELETE of their destruction still passes through Record.
  ~ShellRecorder() { SystemTrayIcon::NotifyIcon_Set(_previous); }
  static std::vector<Sent>& Records() {
    static std::vector<Sent> records;
    return records;
  }

private:
  // Static, as it is installed as a plain function pointer; without a this it reaches the list
  // through Records(). The shell is called first so that its answer can be stored, and failed
  // calls are kept too.
  static BOOL WINAPI Record(DWORD message, PNOTIFYICONDATAW data) {
    BOOL answer = Shell_NotifyIconW(message, data);
    Records().push_back(Sent{message, data->cbSize, data->hWnd, data->uID, data->uFlags, data->uCallbackMessage,
                             (data->uFlags & NIF_TIP) ? std::wstring(data->szTip) : std::wstring(), answer});
    return answer;
  }
  SystemTrayIcon::NotifyIconCall _previous;
};

struct Clicks : Object {
  int count = 0;
  void On(Object*&, EventArgs&) { ++count; }
};

// The handle is made here because Add does nothing for a form without one.
RefPtr<LogForm> ShownForm() {
  RefPtr<LogForm> form;
  form.Attach(new LogForm());
  form->EnsureHandle();
  return form;
}

RefPtr<SystemTrayIcon> NewTray() {
  RefPtr<SystemTrayIcon> tray;
  tray.Attach(new SystemTrayIcon());
  return tray;
}

// A refused Add must leave the object as new: identifier 0, no tip and no icon, even though an
// icon and a text were passed.
TEST(TrayIconTest, AddNeedsAWindowWithAHandle) {
  ShellRecorder shell;
  RefPtr<LogForm> form;
  form.Attach(new LogForm());
  Icon icon;
  ASSERT_TRUE(icon.LoadAppIcon(16, 16));
  RefPtr<SystemTrayIcon> tray = NewTray();
  tray->Add(form, &icon, L"no window yet");
  EXPECT_FALSE(tray->Added_Get());
  EXPECT_EQ(tray->Id_Get(), 0u);
  EXPECT_TRUE(tray->Tip_Get().IsEmpty());
  EXPECT_TRUE(tray->Icon_Get().IsEmpty());
  tray->Add(nullptr, &icon, L"no window");
  EXPECT_FALSE(tray->Added_Get());
  // Record keeps calls the shell rejects as well, so an empty list proves that neither Add got as
  // far as the shell.
  EXPECT_TRUE(ShellRecorder::Records().empty());
}

TEST(TrayIconTest, RecordsSentToTheShell) {
  ShellRecorder shell;
  RefPtr<LogForm> form = ShownForm();
  Icon icon;
  ASSERT_TRUE(icon.LoadAppIcon(16, 16));
  RefPtr<SystemTrayIcon> tray = NewTray();
  tray->Add(form, &icon, L"");
  ASSERT_TRUE(tray->Added_Get());
  ASSERT_EQ(ShellRecorder::Records().size(), 1u);
  // A copy, not a reference: the later Add appends to the vector, which may move its elements, and
  // first.id is still needed then.
  Sent first = ShellRecorder::Records()[0];
  EXPECT_EQ(first.message, static_cast<DWORD>(NIM_ADD));
  EXPECT_TRUE(first.answer);
  // The V3 size ends before hBalloonIcon, so it is smaller than sizeof(NOTIFYICONDATAW).
  EXPECT_EQ(first.size, static_cast<DWORD>(NOTIFYICONDATAW_V3_SIZE));
  EXPECT_EQ(first.window, form->Handle_Get());
  EXPECT_EQ(first.flags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON));  // an empty tip: no NIF_TIP
  // Written as a number instead of SystemTrayIcon::CallbackMessage, so that a changed constant
  // fails here. 1027 is WM_USER (1024) + 3.
  EXPECT_EQ(first.callback, 1027u);
  EXPECT_EQ(first.id, tray->Id_Get());
  EXPECT_EQ(tray->Icon_Get().Handle_Get(), icon.Handle_Get());

  // Again with a tip: the first entry goes, the new one has an identifier of its own.
  tray->Add(form, &icon, L"Korvane");
  // One record from the first Add, then a NIM_DELETE and a NIM_ADD from the second. The assertion
  // guards the indices 1 and 2 read next.
  ASSERT_EQ(ShellRecorder::Records().size(), 3u);
  Sent removed = ShellRecorder::Records()[1], added = ShellRecorder::Records()[2];
  EXPECT_EQ(removed.message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(removed.id, first.id);
  EXPECT_EQ(removed.size, static_cast<DWORD>(NOTIFYICONDATAW_V3_SIZE));
  EXPECT_EQ(added.message, static_cast<DWORD>(NIM_ADD));
  EXPECT_GT(added.id, first.id);
  EXPECT_EQ(added.flags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
  EXPECT_EQ(added.tip, L"Korvane");

  // The icon's destruction takes it out of the notification area and out of the process's list.
  int listed = SystemTrayIcon::ListedCount();
  // The test holds the last reference, so this runs the destructor. The list's length is compared
  // with the value just before, which keeps icons from elsewhere out of the check.
  tray.Release();
  EXPECT_EQ(SystemTrayIcon::ListedCount(), listed - 1);
  ASSERT_EQ(ShellRecorder::Records().size(), 4u);
  EXPECT_EQ(ShellRecorder::Records()[3].message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(ShellRecorder::Records()[3].id, added.id);
}

TEST(TrayIconTest, OwnerDestructionRemovesTheIcon) {
  ShellRecorder shell;
  RefPtr<LogForm> form = ShownForm();
  RefPtr<SystemTrayIcon> tray = NewTray();
  tray->Add(form, nullptr, L"tip");
  ASSERT_TRUE(tray->Added_Get());
  // Identifier and handle are noted while the form lives; both are compared with the delete record
  // after it is gone.
  unsigned id = tray->Id_Get();
  HWND handle = form->Handle_Get();
  form.Release();
  EXPECT_FALSE(tray->Added_Get());
  EXPECT_EQ(tray->Owner_Get(), nullptr);
  ASSERT_EQ(ShellRecorder::Records().size(), 2u);
  EXPECT_EQ(ShellRecorder::Records()[1].message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(ShellRecorder::Records()[1].id, id);
  // The shell finds an entry by window and identifier, so the delete has to name the same handle
  // as the add did.
  EXPECT_EQ(ShellRecorder::Records()[1].window, handle);
}

// Message 1027 posted as the shell posts it: only a left-button press on the icon's own
// identifier and window clicks.
TEST(TrayIconTest, MessagesReachTheirIcon) {
  ShellRecorder shell;
  RefPtr<LogForm> form = ShownForm(), other = ShownForm();
  // Both icons sit on one window, so the identifier alone must tell them apart.
  RefPtr<SystemTrayIcon> a = NewTray(), b = NewTray();
  a->Add(form, nullptr, L"a");
  b->Add(form, nullptr, L"b");
  ASSERT_TRUE(a->Added_Get() && b->Added_Get());
  ASSERT_NE(a->Id_Get(), b->Id_Get());
  Clicks ca, cb;
  a->Click.Bind(&ca, &Clicks::On);
  b->Click.Bind(&cb, &Clicks::On);
  // a and b are the clicks expected on each icon. The window other has no icon, and b's identifier
  // plus 100 belongs to neither icon.
  struct Case {
    HWND window;
    UINT id;
    LPARAM mouse;
    int a, b;
  } cases[] = {
      {form->Handle_Get(), a->Id_Get(), WM_LBUTTONDOWN, 1, 0},
      {form->Handle_Get(), b->Id_Get(), WM_LBUTTONDOWN, 0, 1},
      {form->Handle_Get(), a->Id_Get(), WM_RBUTTONDOWN, 0, 0},
      {form->Handle_Get(), a->Id_Get(), WM_LBUTTONDBLCLK, 0, 0},
      {form->Handle_Get(), a->Id_Get(), WM_LBUTTONUP, 0, 0},
      {form->Handle_Get(), a->Id_Get(), WM_MOUSEMOVE, 0, 0},
      {other->Handle_Get(), a->Id_Get(), WM_LBUTTONDOWN, 0, 0},
      {form->Handle_Get(), b->Id_Get() + 100, WM_LBUTTONDOWN, 0, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    ca.count = cb.count = 0;
    // wParam carries the identifier and lParam the mouse message. The message is posted, so the
    // counts mean nothing until the queue has been pumped.
    PostMessageW(c.window, SystemTrayIcon::CallbackMessage, c.id, c.mouse);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    EXPECT_EQ(ca.count, c.a) << "case " << n;
    EXPECT_EQ(cb.count, c.b) << "case " << n;
    ++n;
  }
  // A removed icon hears nothing any more.
  ca.count = 0;
  // Read before Remove, so that the message carries the identifier the icon had while it was
  // shown.
  UINT oldId = a->Id_Get();
  a->Remove();
  PostMessageW(form->Handle_Get(), SystemTrayIcon::CallbackMessage, oldId, WM_LBUTTONDOWN);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(ca.count, 0);
}

// The shell takes 127 characters; a surrogate pair that would straddle the cut goes whole.
TEST(TrayIconTest, LongTipsAreCutWhole) {
  // Lengths count UTF-16 units. After 126 letters the high surrogate is unit 127 and the low one
  // falls past the cut, so both go and 126 remain.
  std::wstring pairAtEnd = std::wstring(126, L'a') + L"\xD83D\xDE00" + L"tail";
  // With one letter less the pair takes units 126 and 127 and just fits, so only the tail is cut.
  std::wstring pairInside = std::wstring(125, L'a') + L"\xD83D\xDE00" + L"tail";
  struct Case {
    std::wstring tip;
    int length;
  } cases[] = {
      {L"", 0},
      {std::wstring(127, L'x'), 127},
      {std::wstring(300, L'y'), 127},
      {pairAtEnd, 126},
      {pairInside, 127},
      {std::wstring(126, L'a') + L"\xD83D\xDE00", 126},
      {std::wstring(125, L'a') + L"\xD83D\xDE00", 127},  // fits whole
  };
  int n = 0;
  for (const Case& c : cases) EXPECT_EQ(SystemTrayIcon::TipLengthFor(c.tip.c_str()), c.length) << "case " << n++;

  // What reaches the shell; the icon keeps the whole tip.
  ShellRecorder shell;
  RefPtr<LogForm> form = ShownForm();
  RefPtr<SystemTrayIcon> tray = NewTray();
  tray->Add(form, nullptr, pairAtEnd.c_str());
  ASSERT_EQ(ShellRecorder::Records().size(), 1u);
  EXPECT_EQ(ShellRecorder::Records()[0].tip, std::wstring(126, L'a'));
  EXPECT_TRUE(tray->Tip_Get().Equals(pairAtEnd.c_str()));
}

TEST(TrayPointTest, NearTheFarEndOfTheTaskbar) {
  // The point lies half the bar's thickness in from its far end, in the middle of its thickness.
  // The bottom bar is 30 high: x = 1024 - 15 = 1009, y = 738 + 15 = 753. For a 1-pixel bar the
  // half is 0, which gives the corner (1024, 767).
  struct Case {
    RECT bar;
    DockSide edge;
    POINT point;
  } cases[] = {
      {{0, 738, 1024, 768}, DockSideBottom, {1009, 753}},
      {{0, 0, 1024, 30}, DockSideTop, {1009, 15}},
      {{0, 0, 60, 768}, DockSideLeft, {30, 738}},
      {{964, 0, 1024, 768}, DockSideRight, {994, 738}},
      {{0, 767, 1024, 768}, DockSideBottom, {1024, 767}},
  };
  for (const Case& c : cases) {
    POINT p = TrayPointOf(c.bar, c.edge);
    EXPECT_EQ(p.x, c.point.x) << c.bar.left << "," << c.bar.top << "," << c.bar.right << "," << c.bar.bottom;
    EXPECT_EQ(p.y, c.point.y) << c.bar.left << "," << c.bar.top << "," << c.bar.right << "," << c.bar.bottom;
  }
}

// With a record of this architecture's size the shell answers: Wine's 1-pixel bar at the bottom.
TEST(TrayPointTest, TheShellAnswersForTheTaskbar) {
  RECT bar = GetTaskbarRect();
  EXPECT_GT(bar.right, bar.left);
  EXPECT_GT(bar.bottom, bar.top);
  EXPECT_EQ(bar.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(GetTaskbarEdge(), DockSideBottom);
  POINT p = GetTrayPoint();
  // The same rule worked out from the real bar; at 1 pixel of height the integer half is 0 and x
  // is bar.right itself.
  EXPECT_EQ(p.x, bar.right - (bar.bottom - bar.top) / 2);
  // The animation draws nothing under Wine; it must still take a window without a handle.
  int gdi = GdiHandleMap::Count_Get();
  RefPtr<LogForm> form;
  form.Attach(new LogForm());
  AnimateToTray(form, RECT{10, 10, 200, 100});
  AnimateFromTray(form, RECT{10, 10, 200, 100});
  EXPECT_NE(form->Handle_Get(), nullptr);
  AnimateToTray(nullptr, RECT{10, 10, 200, 100});
  // Released before the count, so that GDI objects held by the form are not taken for leaks of the
  // animation.
  form.Release();
  EXPECT_EQ(GdiHandleMap::Count_Get(), gdi);
}

}  // namespace
