/*
 * Keeps one top-level form alive across the tests and sizes, activates and clears it of held keys
 * at each request. Keys are faked by rewriting the thread's key state, and delayed calls by
 * swapping the timers' tick source for a counter. RowList adds fixed row geometry, in which points
 * and rectangles convert both ways.
 */
#include "ListTestSupport.h"

#include "foundation/Timer.h"
#include "support/Screenshot.h"

namespace listtest {

namespace {
// Destroying an active top-level window takes Wine about two seconds: the tests share one form.
RefPtr<wintest::LogForm> sharedForm;
}  // namespace

RefPtr<wintest::LogForm> ShowForm(int width, int height) {
  if (!sharedForm) {
    sharedForm.Attach(new wintest::LogForm());
    sharedForm->SetStyle(WS_POPUP | WS_BORDER);
    sharedForm->EnsureHandle();
  }
  RECT r{0, 0, width, height};
  AdjustWindowRectEx(&r, WS_POPUP | WS_BORDER, FALSE, 0);
  SetWindowPos(sharedForm->Handle_Get(), HWND_TOP, 40, 40, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
  SetForegroundWindow(sharedForm->Handle_Get());
  SetActiveWindow(sharedForm->Handle_Get());
  ::SetFocus(sharedForm->Handle_Get());
  ReleaseKeys();
  EXPECT_TRUE(testsupport::PumpUntilIdle()) << "showing the form";
  return sharedForm;
}

void ReleaseSharedForm() { sharedForm = RefPtr<wintest::LogForm>(); }

void SendKey(Window& window, WPARAM key) { ::SendMessageW(window.Handle_Get(), WM_KEYDOWN, key, 0); }

void SetKeyDown(int key, bool down) {
  BYTE state[256];
  GetKeyboardState(state);
  // The high bit marks a key as down. The rest of the table is written back as it was read.
  state[key] = down ? 0x80 : 0;
  SetKeyboardState(state);
}

void ReleaseKeys() {
  for (int key : {VK_CONTROL, VK_SHIFT, VK_MENU, VK_LBUTTON, VK_RBUTTON}) SetKeyDown(key, false);
}

std::string Narrow(const String& text) {
  std::string s;
  // Keeps the low byte of each character, so the result is faithful for plain ASCII text.
  for (int i = 0; i < text.Length_Get(); ++i) s += static_cast<char>(text.Text()[i]);
  return s;
}

bool CaptureWindow(Window& window, const wchar_t* name) {
  HWND handle = window.Handle_Get();
  RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  testsupport::PumpUntilIdle();
  RECT r;
  GetWindowRect(handle, &r);
  return testsupport::SaveScreenArea(r, name);
}

namespace {
// The tick source is a plain function without an object, so the time is shared by all FakeClock
// instances.
DWORD fakeNow = 0;
DWORD WINAPI FakeTicks() { return fakeNow; }
}  // namespace

FakeClock::FakeClock() {
  fakeNow = 1000;
  TimerManager::TickSource_Set(&FakeTicks);
}
FakeClock::~FakeClock() { TimerManager::TickSource_Set(nullptr); }
void FakeClock::Advance(DWORD ms) { fakeNow += ms; }

RECT RowList::GetItemRect(int index) {
  RECT c = GetClientRect();
  int top = c.top + (index - TopIndex) * RowHeight;
  return RECT{c.left, top, c.right, top + RowHeight};
}

int RowList::ItemFromPoint(int x, int y) {
  RECT c = GetClientRect();
  POINT p{x, y};
  // Tested before the division, which rounds toward zero: a y of -5 would otherwise land on the
  // top row.
  if (!PtInRect(&c, p)) return -1;
  int i = (y - c.top) / RowHeight + TopIndex;
  return i < Count_Get() ? i : -1;
}

void RowList::GetItemText(int index, int, String& text) {
  text.Assign(L"item ");
  text.Append(std::to_wstring(index).c_str());
}

std::vector<int> RowList::Selection() {
  std::vector<int> out;
  for (int i = 0; i < SelectedItems.Count_Get(); ++i) out.push_back(IndexOf(SelectedItems[i]));
  return out;
}

void RowList::Fill(int count) {
  // Qualified because RowList's own Add, which writes the log, hides the base one.
  for (int i = 0; i < count; ++i) UserListBase::Add();
}

}  // namespace listtest
