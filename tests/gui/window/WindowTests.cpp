// Widgets over real windows: update coalescing, lazy handles made parents first, subclassed
// system classes, destruction from inside a handler and through a parent, and the routing of
// keys, the wheel and the mouse.
#include "WindowTestSupport.h"

#include "foundation/Holder.h"
#include "gui/Control.h"
#include "gui/PaintCursor.h"
#include "gui/WindowHandlers.h"
#include "gui/WidgetManager.h"
#include "gui/draw/DC.h"
#include "gui/draw/Font.h"
#include "gui/draw/GdiObject.h"
#include "gui/draw/SkinManager.h"
#include "gui/WindowMap.h"
#include "gui/resources/ToolTipManager.h"

using namespace wintest;

namespace {

// A form with two logging children, shown.
struct FormFixture {
  Log log;
  RefPtr<LogForm> form;
  RefPtr<LogWindow> a, b;
  FormFixture() {
    form.Attach(new LogForm(&log));
    a.Attach(new LogWindow("a", &log));
    b.Attach(new LogWindow("b", &log));
    a->SetBounds(0, 0, 100, 50);
    b->SetBounds(0, 60, 100, 110);
    a->Parent_Set(form);
    b->Parent_Set(form);
    // Shown without activation: Wine takes some 2 s to hide or destroy the active window.
    form->EnsureHandle();
    ShowWindow(form->Handle_Get(), SW_SHOWNOACTIVATE);
    testsupport::PumpUntilIdle();
    log.clear();
  }
  ~FormFixture() {
    a.Release();
    b.Release();
    form.Release();
    testsupport::PumpUntilIdle();
  }
};

TEST(Updates, TenPostsGiveOneUpdateWithTheirBits) {
  FormFixture f;
  for (int i = 0; i < 10; ++i) f.a->PostUpdate(1u << i);
  EXPECT_EQ(f.a->updates, 0);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(f.a->updates, 1);
  EXPECT_EQ(f.a->updateFlags, 0x3FFu);
}

TEST(Updates, HiddenWidgetHoldsThemUntilShown) {
  FormFixture f;
  f.a->SetVisible(false);
  testsupport::PumpUntilIdle();
  f.a->PostUpdate(4);
  f.a->PostUpdate(8);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(f.a->updates, 0);
  EXPECT_TRUE(f.a->UpdatePending_Get());
  f.a->SetVisible(true);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(f.a->updates, 1);
  EXPECT_EQ(f.a->updateFlags, 12u);
}

TEST(Updates, UpdateNowDeliversAtOnceAndThePostFindsNothing) {
  FormFixture f;
  f.a->PostUpdate(1);
  f.a->UpdateNow(2);
  EXPECT_EQ(f.a->updates, 1);
  EXPECT_EQ(f.a->updateFlags, 3u);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(f.a->updates, 1);
}

TEST(Handles, ParentIsCreatedBeforeItsChild) {
  Log log;
  RefPtr<LogForm> form;
  form.Attach(new LogForm(&log));
  RefPtr<LogWindow> child;
  child.Attach(new LogWindow("child", &log));
  EXPECT_EQ(form->Handle_Get(), nullptr);
  child->Parent_Set(form);
  ASSERT_NE(child->Handle_Get(), nullptr);
  EXPECT_EQ(GetParent(child->Handle_Get()), form->Handle_Get());
  EXPECT_EQ(Join(log), "form.create child.create");
  EXPECT_EQ(child->creates, 1);
  EXPECT_EQ(child->skins, 1);
  EXPECT_EQ(WindowMap::Find(child->Handle_Get()), child.Get());
}

TEST(Handles, SubclassedButtonGetsCreateAndSkinOnce) {
  RefPtr<LogForm> form;
  form.Attach(new LogForm());
  RefPtr<LogWindow> button;
  button.Attach(new LogWindow("button", nullptr));
  button->SetClassName(L"Button");
  button->SetText(L"Press");
  button->Parent_Set(form);
  ASSERT_NE(button->Handle_Get(), nullptr);
  EXPECT_TRUE(button->IsSubclassed());
  EXPECT_EQ(button->creates, 1);
  EXPECT_EQ(button->skins, 1);
  wchar_t cls[32] = {};
  GetClassNameW(button->Handle_Get(), cls, 32);
  EXPECT_STREQ(cls, L"Button");
  // The class's own procedure still answers: the button keeps its text.
  wchar_t text[32] = {};
  GetWindowTextW(button->Handle_Get(), text, 32);
  EXPECT_STREQ(text, L"Press");
}

// A control of a given window class that counts the fonts its window is handed.
class FontCountingControl : public Control {
public:
  explicit FontCountingControl(const wchar_t* cls) {
    SetClassName(cls);
    Message.Bind(this, &FontCountingControl::OnAnyMessage);
  }
  int fonts = 0;

private:
  void OnAnyMessage(Object*&, WndMsgArgs& args) {
    if (args.Msg == WM_SETFONT) ++fonts;
  }
};

// A new control's window is handed the GUI font once: a combo box measures and sizes itself
// again at every WM_SETFONT.
TEST(Handles, ANewControlIsHandedItsFontOnce) {
  RefPtr<LogForm> form;
  form.Attach(new LogForm());
  for (const wchar_t* cls : {L"KorvTestControl", L"ComboBox", L"Button"}) {
    RefPtr<FontCountingControl> control;
    control.Attach(new FontCountingControl(cls));
    control->Parent_Set(form);
    ASSERT_NE(control->Handle_Get(), nullptr) << cls;
    EXPECT_EQ(control->fonts, 1) << cls;
    // The system's classes keep the font they were handed; the toolkit's own draws with its own.
    if (control->IsSubclassed()) {
      EXPECT_NE(control->SendMessage(WM_GETFONT, 0, 0), 0) << cls;
    }
    control->Parent_Set(nullptr);
  }
}

// Destroys its own window from inside a Message handler.
struct SelfDestroyer : Object {
  RefPtr<LogForm> form;
  void OnMessage(Object*&, WndMsgArgs& args) {
    if (args.Msg == WM_USER + 50) form.Release();
  }
};

TEST(Handles, MessageHandlerThatDestroysItsWindow) {
  RefPtr<SelfDestroyer> destroyer;
  destroyer.Attach(new SelfDestroyer());
  destroyer->form.Attach(new LogForm());
  destroyer->form->EnsureHandle();
  HWND handle = destroyer->form->Handle_Get();
  destroyer->form->Message.Bind(destroyer.Get(), &SelfDestroyer::OnMessage);
  int before = WindowMap::Count_Get();
  EXPECT_EQ(SendMessageW(handle, WM_USER + 50, 0, 0), 0);
  EXPECT_TRUE(destroyer->form.IsNull());
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(WindowMap::Count_Get(), before - 1);
}

TEST(Handles, ChildrenOfADestroyedParentAreUnmapped) {
  RefPtr<LogForm> form;
  form.Attach(new LogForm());
  RefPtr<LogWindow> child, button;
  child.Attach(new LogWindow("child", nullptr));
  button.Attach(new LogWindow("button", nullptr));
  button->SetClassName(L"Button");
  child->Parent_Set(form);
  button->Parent_Set(child);
  HWND childHandle = child->Handle_Get(), buttonHandle = button->Handle_Get();
  ASSERT_TRUE(childHandle && buttonHandle);
  form->DestroyHandle();
  EXPECT_EQ(child->Handle_Get(), nullptr);
  EXPECT_EQ(button->Handle_Get(), nullptr);
  EXPECT_EQ(WindowMap::Find(childHandle), nullptr);
  EXPECT_EQ(WindowMap::Find(buttonHandle), nullptr);
  // A later destroy of the objects touches no handle.
  child->DestroyHandle();
  button.Release();
  child.Release();
  form.Release();
}

TEST(Keys, RoutingOrderStopsWhereTheKeyIsTaken) {
  struct Case {
    const char* who;  // "form", "a" or "b"
    const char* step;
    const char* expected;
  } cases[] = {
      {"", "", "form.preview a.preview b.preview b.key form.key a.key b.key"},
      {"form", "preview", "form.preview"},
      {"a", "preview", "form.preview a.preview"},
      {"b", "key", "form.preview a.preview b.preview b.key"},
      {"form", "key", "form.preview a.preview b.preview b.key form.key"},
      {"a", "key", "form.preview a.preview b.preview b.key form.key a.key"},
  };
  FormFixture f;
  for (const Case& c : cases) {
    f.form->handleAt = std::string(c.who) == "form" ? c.step : "";
    f.a->handleAt = std::string(c.who) == "a" ? c.step : "";
    f.b->handleAt = std::string(c.who) == "b" ? c.step : "";
    f.log.clear();
    LRESULT r = SendMessageW(f.b->Handle_Get(), WM_KEYDOWN, VK_F5, 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(Join(f.log), c.expected) << c.who << " " << c.step;
  }
}

TEST(Keys, LoneWindowIgnoresKeysAndTheWheel) {
  Log log;
  RefPtr<LogWindow> lone;
  lone.Attach(new LogWindow("lone", &log));
  lone->SetStyle(WS_POPUP);
  lone->EnsureHandle();
  SendMessageW(lone->Handle_Get(), WM_KEYDOWN, VK_F5, 0);
  SendMessageW(lone->Handle_Get(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(Join(log), "lone.create");
  EXPECT_TRUE(lone->wheel.empty());
}

TEST(Wheel, NotchesFromTheSignedHighWord) {
  struct Case {
    short delta;
    int notches;
  } cases[] = {{60, 1}, {-60, -1}, {120, 1}, {-120, -1}, {240, 2}, {-240, -2}, {-360, -3}};
  FormFixture f;
  f.form->handleWheel = true;
  for (const Case& c : cases) {
    f.form->wheel.clear();
    LRESULT r = SendMessageW(f.b->Handle_Get(), WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(c.delta)), 0);
    ASSERT_EQ(f.form->wheel.size(), 1u) << c.delta;
    EXPECT_EQ(f.form->wheel[0], c.notches) << c.delta;
    EXPECT_EQ(r, 1) << c.delta;
  }
  // Not taken by the form: the children in order until one takes it.
  f.form->handleWheel = false;
  f.a->handleWheel = true;
  SendMessageW(f.b->Handle_Get(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(f.a->wheel, std::vector<int>{-1});
  EXPECT_TRUE(f.b->wheel.empty());
}

TEST(Mouse, GlyphHitAndCapture) {
  struct Case {
    int x, y;
    const char* expected;
  } cases[] = {
      {10, 10, "g1.down@10,10"}, {30, 30, "g2.down@5,5"},   // the later of two overlapping glyphs
      {110, 10, "w.down@110,10"},                          // a hidden glyph is not hit
      {200, 40, "w.down@200,40"},
  };
  Log log;
  FormFixture f;
  RefPtr<LogWindow> w;
  w.Attach(new LogWindow("w", &log));
  w->SetBounds(0, 0, 300, 100);
  w->Parent_Set(f.form);
  RefPtr<LogGlyph> g1, g2, g3;
  g1.Attach(new LogGlyph("g1", &log));
  g2.Attach(new LogGlyph("g2", &log));
  g3.Attach(new LogGlyph("g3", &log));
  g1->SetBounds(0, 0, 50, 50);
  g2->SetBounds(25, 25, 75, 75);
  g3->SetBounds(100, 0, 150, 50);
  g3->SetVisible(false);
  g1->Parent_Set(w);
  g2->Parent_Set(w);
  g3->Parent_Set(w);
  for (const Case& c : cases) {
    log.clear();
    SendMessageW(w->Handle_Get(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    EXPECT_EQ(Join(log), c.expected) << c.x << "," << c.y;
  }
  // A glyph holding the capture gets the button messages outside its bounds...
  g1->SetCapture(true);
  EXPECT_TRUE(g1->IsCaptured());
  log.clear();
  SendMessageW(w->Handle_Get(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 60));
  EXPECT_EQ(Join(log), "g1.down@200,60");
  // ...until it dies: then the hit test decides again.
  g1.Release();
  log.clear();
  SendMessageW(w->Handle_Get(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
  EXPECT_EQ(Join(log), "g2.down@5,5");
  Window::ReleaseMouseCapture();
}

TEST(Mouse, HoverMovesBetweenGlyphsWithTheCursor) {
  Log log;
  FormFixture f;
  RefPtr<LogGlyph> g1, g2;
  g1.Attach(new LogGlyph("g1", &log));
  g2.Attach(new LogGlyph("g2", &log));
  g1->SetBounds(0, 0, 40, 40);
  g2->SetBounds(50, 0, 90, 40);
  g1->Parent_Set(f.a);
  g2->Parent_Set(f.a);
  struct Step {
    int x, y;
    const char* expected;
  } steps[] = {{10, 10, "g1.enter g1.move@10,10"},
               {20, 10, "g1.move@20,10"},
               {60, 10, "g1.leave g2.enter g2.move@10,10"},
               {45, 10, "g2.leave"}};
  for (const Step& s : steps) {
    log.clear();
    POINT screen = f.a->ClientToScreen(s.x, s.y);
    SetCursorPos(screen.x, screen.y);
    SendMessageW(f.a->Handle_Get(), WM_MOUSEMOVE, 0, MAKELPARAM(s.x, s.y));
    EXPECT_EQ(Join(log), s.expected) << s.x;
  }
  // The mouse leaves the window: the hovered glyph is left.
  log.clear();
  POINT screen = f.a->ClientToScreen(60, 10);
  SetCursorPos(screen.x, screen.y);
  SendMessageW(f.a->Handle_Get(), WM_MOUSEMOVE, 0, MAKELPARAM(60, 10));
  SetCursorPos(0, 0);
  log.clear();
  SendMessageW(f.a->Handle_Get(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(Join(log), "g2.leave");
}

// Paints that follow one another read the cursor once; any other message of ours, and any read
// outside a paint, ask the system.
TEST(Mouse, PaintsOneAfterTheOtherReadTheCursorOnce) {
  FormFixture f;
  POINT first = f.a->ClientToScreen(5, 5), second = f.a->ClientToScreen(25, 5);
  SetCursorPos(first.x, first.y);
  DWORD start = GetTickCount();
  int seen = 0;
  {
    PaintCursor::Scope paint(WM_PAINT);
    EXPECT_EQ(f.a->GetClientCursorPos().x, 5);
  }
  SetCursorPos(second.x, second.y);
  EXPECT_EQ(f.a->GetClientCursorPos().x, 25) << "outside a paint";
  {
    PaintCursor::Scope paint(WM_NCPAINT);
    seen = f.a->GetClientCursorPos().x;
  }
  // A read serves only a few ticks: on a machine that stalled longer, the fresh read is right.
  if (GetTickCount() - start < 25) {
    EXPECT_EQ(seen, 5) << "the earlier paint's read serves";
  }
  { PaintCursor::Scope move(WM_MOUSEMOVE); }
  {
    PaintCursor::Scope paint(WM_PAINT);
    EXPECT_EQ(f.a->GetClientCursorPos().x, 25) << "a mouse message ends the run";
  }
  SetCursorPos(0, 0);
}

TEST(Enabled, ParentStateReachesDescendantsWithoutChangingTheirOwn) {
  Log log;
  FormFixture f;
  RefPtr<LogWindow> c1, c2;
  c1.Attach(new LogWindow("c1", &log));
  c2.Attach(new LogWindow("c2", &log));
  c1->Parent_Set(f.a);
  c2->Parent_Set(f.a);
  c2->SetEnabled(false);
  log.clear();
  f.a->SetEnabled(false);
  EXPECT_FALSE(c1->EnabledEffective_Get());
  EXPECT_FALSE(c2->EnabledEffective_Get());
  EXPECT_TRUE(c1->EnabledSelf_Get());
  EXPECT_FALSE(c2->EnabledSelf_Get());
  EXPECT_FALSE(IsWindowEnabled(c1->Handle_Get()));
  f.a->SetEnabled(true);
  EXPECT_TRUE(c1->EnabledEffective_Get());
  EXPECT_FALSE(c2->EnabledEffective_Get());
  EXPECT_EQ(Join(log), "c1.disabled c1.enabled");
}

TEST(Forms, CancelledCloseReturnsOneAndKeepsTheWindow) {
  RefPtr<LogForm> form;
  form.Attach(new LogForm());
  form->EnsureHandle();
  HWND handle = form->Handle_Get();
  form->cancelClose = true;
  EXPECT_EQ(SendMessageW(handle, WM_CLOSE, 0, 0), 1);
  EXPECT_TRUE(IsWindow(handle));
  form->cancelClose = false;
  EXPECT_EQ(SendMessageW(handle, WM_CLOSE, 0, 0), 0);
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(form->Handle_Get(), nullptr);
  EXPECT_EQ(form->closings, 2);
}

TEST(Forms, TenFocusChangesGiveOnePassEach) {
  FormFixture f;
  RefPtr<LogWindow> c;
  c.Attach(new LogWindow("c", nullptr));
  c->SetBounds(0, 120, 100, 170);
  c->Parent_Set(f.form);
  testsupport::PumpUntilIdle();
  for (int i = 0; i < 9; ++i) (i % 2 ? f.a : f.b)->SetFocus(true);
  c->SetFocus(true);
  ASSERT_TRUE(c->IsFocused());
  testsupport::PumpUntilIdle();
  // One active pass and one focus pass: only the last focus counts, once.
  EXPECT_TRUE(c->Active);
  EXPECT_TRUE(c->FocusWithin);
  EXPECT_EQ(c->activeChanges, 1);
  EXPECT_EQ(c->focusWithinChanges, 1);
  EXPECT_EQ(f.a->activeChanges, 0);
  EXPECT_EQ(f.b->focusWithinChanges, 0);
  // The focus leaves the form for a window of no form: the last active widget stays active.
  RefPtr<LogWindow> lone;
  lone.Attach(new LogWindow("lone", nullptr));
  lone->SetStyle(WS_POPUP | WS_VISIBLE);
  lone->SetFocus(true);
  testsupport::PumpUntilIdle();
  EXPECT_TRUE(c->Active);
  EXPECT_FALSE(c->FocusWithin);
}

TEST(InputLanguage, RequestsActivateOrLoadAndAlwaysAnswerZero) {
  static std::vector<std::string> calls;
  static HKL current, installed[2];
  current = reinterpret_cast<HKL>(static_cast<uintptr_t>(0x04090409));
  installed[0] = current;
  installed[1] = reinterpret_cast<HKL>(static_cast<uintptr_t>(0x04070407));
  KeyboardLayouts saved = KeyboardLayouts::Get();
  KeyboardLayouts& seam = KeyboardLayouts::Get();
  seam.Current = [] { return current; };
  seam.List = [](int count, HKL* out) {
    for (int i = 0; i < count && i < 2; ++i) out[i] = installed[i];
    return 2;
  };
  seam.Activate = [](HKL layout, UINT flags) {
    calls.push_back("activate " + std::to_string(reinterpret_cast<uintptr_t>(layout)) + " " + std::to_string(flags));
    return layout;
  };
  seam.Load = [](const wchar_t* id, UINT flags) {
    std::string text;
    for (const wchar_t* p = id; *p; ++p) text += static_cast<char>(*p);
    calls.push_back("load " + text + " " + std::to_string(flags));
    return current;
  };
  struct Case {
    uintptr_t layout;
    const char* expected;
  } cases[] = {{0x04090409, ""},
               {0x04070407, "activate 67568647 8"},
               {0xF0190419, "load f0190419 1"}};
  FormFixture f;
  for (const Case& c : cases) {
    calls.clear();
    LRESULT r = SendMessageW(f.a->Handle_Get(), WM_INPUTLANGCHANGEREQUEST, 0, static_cast<LPARAM>(c.layout));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(calls.empty() ? std::string() : calls[0], c.expected) << c.layout;
  }
  seam = saved;
}

// A library exception never crosses the window procedure: the program ends there with its text.
struct Thrower : Object {
  void OnMessage(Object*&, WndMsgArgs& args) {
    if (args.Msg == WM_USER + 51) throw ExceptionInvalidArg(L"Thrower::OnMessage");
  }
};

TEST(WindowDeathTest, ExceptionEndsTheProgramAtTheProcedure) {
  EXPECT_EXIT(
      {
        RefPtr<Thrower> thrower;
        thrower.Attach(new Thrower());
        RefPtr<LogForm> form;
        form.Attach(new LogForm());
        form->Message.Bind(thrower.Get(), &Thrower::OnMessage);
        SendMessageW(form->Handle_Get() ? form->Handle_Get() : (form->EnsureHandle(), form->Handle_Get()),
                     WM_USER + 51, 0, 0);
      },
      ::testing::ExitedWithCode(3), "Invalid argument: Thrower::OnMessage");
}

TEST(Registries, BackToTheirStartAfterAFormLives) {
  testsupport::PumpUntilIdle();
  int windows = WindowMap::Count_Get();
  int widgets = WidgetManager::Instance()->Count_Get();
  int gdiObjects = GdiHandleMap::Count_Get();
  int fonts = FontManager::Instance()->Count_Get();
  {
    FormFixture f;
    RefPtr<LogWindow> button;
    button.Attach(new LogWindow("button", nullptr));
    button->SetClassName(L"Button");
    button->Parent_Set(f.form);
    RefPtr<LogGlyph> glyph;
    Log log;
    glyph.Attach(new LogGlyph("g", &log));
    glyph->Parent_Set(f.a);
    Font bold(-14);
    bold.SetBold();
    f.a->SetFont(bold);
    f.form->InvalidateAll();
    UpdateWindow(f.form->Handle_Get());
    SkinManager* skins = SkinManager::Instance();
    skins->SetCurrentSkin(skins->FindSkin(L"Aqua Blue"));
    testsupport::PumpUntilIdle();
    UpdateWindow(f.form->Handle_Get());
    skins->SetCurrentSkin(skins->FindSkin(L"Windows Default"));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(WindowMap::Count_Get(), windows + 4);
  }
  testsupport::PumpUntilIdle();
  EXPECT_EQ(WindowMap::Count_Get(), windows);
  EXPECT_EQ(GdiHandleMap::Count_Get(), gdiObjects);
  EXPECT_EQ(FontManager::Instance()->Count_Get(), fonts);
  WidgetManager::Instance()->UpdateSkinAll();
  EXPECT_EQ(WidgetManager::Instance()->Count_Get(), widgets);
}

}  // namespace

namespace {

// Records the commands, notifications and scrolling that reach it.
class CommandWindow : public LogWindow {
public:
  CommandWindow(const char* name, Log* log) : LogWindow(name, log) {}
  void OnCommand(Window* control, UINT code) override {
    Add("command " + std::to_string(code) + (control == expected ? " from child" : " from other"));
  }
  void OnCommandReflect(UINT code) override { Add("reflect " + std::to_string(code)); }
  LRESULT OnNotifyReflect(NMHDR*, UINT code) override {
    Add("notified " + std::to_string(static_cast<int>(code)));
    return 7;
  }
  void OnVScroll(uint32_t flags) override { Add("v " + std::to_string(flags)); }
  void OnHScroll(uint32_t flags) override { Add("h " + std::to_string(flags)); }
  void OnScroll(uint32_t flags) override { Add("scroll " + std::to_string(flags)); }
  Window* expected = nullptr;
};

TEST(Dispatch, CommandsAndNotificationsReachParentAndControl) {
  Log log;
  FormFixture f;
  RefPtr<CommandWindow> parent, button;
  parent.Attach(new CommandWindow("parent", &log));
  button.Attach(new CommandWindow("button", &log));
  button->SetClassName(L"Button");
  parent->Parent_Set(f.form);
  button->Parent_Set(parent);
  parent->expected = button;
  log.clear();
  SendMessageW(parent->Handle_Get(), WM_COMMAND, MAKEWPARAM(5, BN_CLICKED),
               reinterpret_cast<LPARAM>(button->Handle_Get()));
  EXPECT_EQ(Join(log), "parent.command 0 from child button.reflect 0");
  // Menus (lParam 0, code 0) and accelerators (code 1) are not dispatched to the windows.
  log.clear();
  SendMessageW(parent->Handle_Get(), WM_COMMAND, MAKEWPARAM(5, 1), 0);
  SendMessageW(parent->Handle_Get(), WM_COMMAND, MAKEWPARAM(5, 0), 0);
  EXPECT_EQ(Join(log), "");
  NMHDR header{button->Handle_Get(), 5, static_cast<UINT>(-451)};
  EXPECT_EQ(SendMessageW(parent->Handle_Get(), WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&header)), 7);
  EXPECT_EQ(Join(log), "button.notified -451");
}

TEST(Dispatch, ScrollFlagsFromTheWindowsOwnBars) {
  struct Case {
    UINT msg;
    WORD code;
    const char* expected;
  } cases[] = {{WM_VSCROLL, SB_LINEUP, "w.v 5 w.scroll 5"},          {WM_VSCROLL, SB_PAGEDOWN, "w.v 129 w.scroll 129"},
               {WM_HSCROLL, SB_THUMBTRACK, "w.h 258 w.scroll 258"},   {WM_HSCROLL, SB_ENDSCROLL, "w.h 1026 w.scroll 1026"},
               {WM_VSCROLL, SB_BOTTOM, "w.v 33 w.scroll 33"}};
  Log log;
  FormFixture f;
  RefPtr<CommandWindow> w;
  w.Attach(new CommandWindow("w", &log));
  w->Parent_Set(f.form);
  for (const Case& c : cases) {
    log.clear();
    SendMessageW(w->Handle_Get(), c.msg, MAKEWPARAM(c.code, 0), 0);
    EXPECT_EQ(Join(log), c.expected) << c.code;
  }
  // From a scroll-bar control: not dispatched.
  log.clear();
  SendMessageW(w->Handle_Get(), WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(f.a->Handle_Get()));
  EXPECT_EQ(Join(log), "");
}

// A bare child's client area is its whole window; frames, edges and scroll bars keep their room.
TEST(Dispatch, NonClientRoomOnlyForFramesEdgesAndBars) {
  struct Case {
    const char* name;
    DWORD style, exStyle;
  } cases[] = {{"bare", 0, 0},
               {"border", WS_BORDER, 0},
               {"thick frame", WS_THICKFRAME, 0},
               {"vertical bar", WS_VSCROLL, 0},
               {"horizontal bar", WS_HSCROLL, 0},
               {"client edge", 0, WS_EX_CLIENTEDGE},
               {"static edge", 0, WS_EX_STATICEDGE}};
  FormFixture f;
  for (const Case& c : cases) {
    Log log;
    RefPtr<LogWindow> w;
    w.Attach(new LogWindow("w", &log));
    w->SetStyle(w->Style_Get() | c.style);
    w->SetExStyle(c.exStyle);
    w->SetBounds(10, 10, 130, 90);
    w->Parent_Set(f.form);
    w->SetBounds(20, 10, 160, 100);
    HWND h = w->Handle_Get();
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, GetWindowLongW(h, GWL_STYLE), FALSE, GetWindowLongW(h, GWL_EXSTYLE));
    int width = 140 - (frame.right - frame.left) - (c.style & WS_VSCROLL ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    int height = 90 - (frame.bottom - frame.top) - (c.style & WS_HSCROLL ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    RECT client = w->GetClientRect();
    EXPECT_EQ(width, client.right) << c.name;
    EXPECT_EQ(height, client.bottom) << c.name;
  }
}

TEST(ToolTips, ShownOnlyForWidgetsWithAText) {
  ToolTipManager* tips = ToolTipManager::Instance();
  FormFixture f;
  tips->Hide();
  f.a->OnMouseEnter();
  EXPECT_FALSE(tips->Visible_Get());
  f.a->ToolTip_Set(L"Refresh the list");
  f.a->OnMouseEnter();
  EXPECT_TRUE(tips->Visible_Get());
  EXPECT_TRUE(tips->Text_Get().Equals(L"Refresh the list"));
  MouseArgs args;
  args.KeyState = MK_RBUTTON;
  f.a->OnRightMouseDown(args);  // any button hides it
  EXPECT_FALSE(tips->Visible_Get());
}

class LayoutCounter : public LogWindow {
public:
  LayoutCounter() : LogWindow("layout", nullptr) {}
  void OnLayout() override {
    ++layouts;
    Layout();  // a layout asked for from inside does not recurse
    if (layouts == 1) RequestLayout();
  }
  void OnLayouting(Object*&, EventArgs&) { ++layoutings; }
  int layouts = 0;
  int layoutings = 0;
};

TEST(Layouts, GuardedAndSkippedOnAMinimisedForm) {
  FormFixture f;
  RefPtr<LayoutCounter> w;
  w.Attach(new LayoutCounter());
  w->Parent_Set(f.form);
  w->Layout();
  EXPECT_EQ(w->layouts, 1);
  testsupport::PumpUntilIdle();  // the request from inside runs once, later
  EXPECT_EQ(w->layouts, 2);
  w->RequestLayout();
  w->RequestLayout();
  testsupport::PumpUntilIdle();
  EXPECT_EQ(w->layouts, 3);
  w->Layouting.Bind(w.Get(), &LayoutCounter::OnLayouting);
  ShowWindow(f.form->Handle_Get(), SW_MINIMIZE);
  ASSERT_TRUE(w->IsMinimized());
  w->Layout();
  EXPECT_EQ(w->layouts, 3);
  EXPECT_EQ(w->layoutings, 1);
  ShowWindow(f.form->Handle_Get(), SW_SHOWNOACTIVATE);
}

// A placement lays the window out once: through the move when its size changes, else itself; a
// hidden window's layouts count the same.
TEST(Layouts, APlacementLaysOutOnceWhetherOrNotTheSizeChanges) {
  struct Case {
    const char* name;
    RECT bounds;
  } cases[] = {{"new size", {0, 0, 60, 40}}, {"same size", {0, 0, 60, 40}}, {"moved only", {10, 5, 70, 45}},
               {"new size again", {10, 5, 90, 45}}};
  for (bool hidden : {false, true}) {
    FormFixture f;
    RefPtr<LayoutCounter> w;
    w.Attach(new LayoutCounter());
    w->Parent_Set(f.form);
    w->SetVisible(!hidden);
    testsupport::PumpUntilIdle();
    for (const Case& c : cases) {
      int before = w->layouts;
      w->SetBoundsAndLayout(c.bounds);
      EXPECT_EQ(w->layouts, before + 1) << c.name << (hidden ? " hidden" : " shown");
      RECT b = w->GetBounds();
      EXPECT_TRUE(EqualRect(&b, &c.bounds)) << c.name;
    }
  }
}

// A window that counts its paints and fills what it is asked to paint.
class PaintCounter : public LogWindow {
public:
  PaintCounter() : LogWindow("paint", nullptr) {}
  void Paint(DC& dc, const RECT& update) override {
    ++paints;
    dc.FillSolidRect(update, RGB(0, 128, 0));
  }
  int paints = 0;
};

// A paint counter that also gathers the area it was asked to paint.
class AreaCounter : public PaintCounter {
public:
  void Paint(DC& dc, const RECT& update) override {
    PaintCounter::Paint(dc, update);
    UnionRect(&area, &area, &update);
  }
  RECT area{};
};

TEST(Paints, AWindowItsChildrenHideIsValidatedNotPainted) {
  struct Case {
    const char* name;
    RECT right;          // the second child; the first stands at 0,0-50,40
    DWORD rightExStyle;  // a transparent child lets its parent show through
    bool rightOpaque;    // whether the child says its painting fills it
    bool parentPaints;
  } cases[] = {
      {"covered", {50, 0, 100, 40}, 0, true, false},
      {"a gap between the children", {60, 0, 100, 40}, 0, true, true},
      {"a transparent child", {50, 0, 100, 40}, WS_EX_TRANSPARENT, true, true},
      {"a child that may leave parts to its parent", {50, 0, 100, 40}, 0, false, true},
  };
  for (const Case& c : cases) {
    FormFixture f;
    RefPtr<PaintCounter> parent, left, right;
    parent.Attach(new PaintCounter());
    left.Attach(new PaintCounter());
    right.Attach(new PaintCounter());
    parent->SetBounds(0, 0, 100, 40);
    left->SetBounds(0, 0, 50, 40);
    right->SetBounds(c.right.left, c.right.top, c.right.right, c.right.bottom);
    right->SetExStyle(c.rightExStyle);
    left->OpaquePaint = true;
    right->OpaquePaint = c.rightOpaque;
    parent->Parent_Set(f.form);
    left->Parent_Set(parent);
    right->Parent_Set(parent);
    // Shown again, the form invalidates all of it at once.
    ShowWindow(f.form->Handle_Get(), SW_HIDE);
    ShowWindow(f.form->Handle_Get(), SW_SHOWNOACTIVATE);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    EXPECT_EQ(parent->paints > 0, c.parentPaints) << c.name;
    EXPECT_GT(left->paints, 0) << c.name;
    EXPECT_GT(right->paints, 0) << c.name;
    // Asked to repaint on its own, it is still answered without a paint, and nothing waits.
    int before = parent->paints;
    parent->Invalidate();
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    EXPECT_EQ(parent->paints > before, c.parentPaints) << c.name;
    EXPECT_FALSE(GetUpdateRect(parent->Handle_Get(), nullptr, FALSE)) << c.name;
  }
}

// Repeated invalidations of a window that waits for a whole paint are not sent again; the first
// one after a paint, a resize or a validation still reaches the system.
TEST(Paints, AnInvalidationAfterAPaintOrAResizeIsNotLost) {
  FormFixture f;
  RefPtr<PaintCounter> w;
  w.Attach(new PaintCounter());
  w->SetBounds(0, 0, 100, 40);
  w->Parent_Set(f.form);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  HWND h = w->Handle_Get();
  int before = w->paints;
  w->Invalidate();
  w->Invalidate();
  w->InvalidateRect(RECT{0, 0, 10, 10});
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_EQ(w->paints, before + 1);
  RECT r{};
  // After the paint a part asked again waits for its own paint.
  w->InvalidateRect(RECT{0, 0, 10, 10});
  ASSERT_TRUE(GetUpdateRect(h, &r, FALSE));
  EXPECT_EQ(r.right, 10);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  // Grown without a redraw, the window's new part is outside the update region it had.
  w->Invalidate();
  SetWindowPos(h, nullptr, 0, 0, 150, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  w->InvalidateRect(RECT{120, 0, 150, 40});
  ASSERT_TRUE(GetUpdateRect(h, &r, FALSE));
  EXPECT_EQ(r.right, 150);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_FALSE(GetUpdateRect(h, nullptr, FALSE));
}

// A window off screen takes no invalidation: whatever puts it on screen, its own show or its
// form's, paints it whole. On screen, an invalidation waits for the paint that answers it.
TEST(Paints, AWindowInvalidatedOffScreenIsPaintedWholeWhenShown) {
  for (bool hideForm : {true, false}) {
    const char* name = hideForm ? "the form hidden" : "the window hidden";
    FormFixture f;
    RefPtr<AreaCounter> w;
    w.Attach(new AreaCounter());
    w->SetBounds(0, 0, 100, 40);
    w->Parent_Set(f.form);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    w->Invalidate();
    EXPECT_TRUE(GetUpdateRect(w->Handle_Get(), nullptr, FALSE)) << name;
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    HWND hidden = hideForm ? f.form->Handle_Get() : w->Handle_Get();
    ShowWindow(hidden, SW_HIDE);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    int before = w->paints;
    w->Invalidate();
    w->InvalidateRect(RECT{0, 0, 10, 10});
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    EXPECT_EQ(w->paints, before) << name;
    // Which loses nothing: the system itself keeps no update region for a window off screen.
    ::InvalidateRect(w->Handle_Get(), nullptr, TRUE);
    EXPECT_FALSE(GetUpdateRect(w->Handle_Get(), nullptr, FALSE)) << name;
    w->area = RECT{};
    ShowWindow(hidden, SW_SHOWNOACTIVATE);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    EXPECT_GT(w->paints, before) << name;
    RECT whole{0, 0, 100, 40};
    EXPECT_TRUE(EqualRect(&w->area, &whole)) << name;
  }
}

// A window clipped away keeps no update region, so an invalidation before a move into view
// answers nothing; moved without a redraw, by its own move or its parent's, it is invalidated
// by the toolkit again and paints its whole area.
TEST(Paints, AnInvalidationAfterAMoveIsNotLost) {
  for (bool moveParent : {false, true}) {
    const char* name = moveParent ? "the parent moved" : "the window moved";
    FormFixture f;
    RefPtr<AreaCounter> middle, inner;
    middle.Attach(new AreaCounter());
    inner.Attach(new AreaCounter());
    // Outside its parent, or in a parent of no height.
    middle->SetBounds(0, 0, 200, moveParent ? 0 : 100);
    inner->SetBounds(moveParent ? 10 : 300, 10, moveParent ? 60 : 350, 30);
    middle->Parent_Set(f.form);
    inner->Parent_Set(middle);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    ShowWindow(f.form->Handle_Get(), SW_HIDE);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    ShowWindow(f.form->Handle_Get(), SW_SHOWNOACTIVATE);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    inner->paints = 0;
    inner->area = RECT{};
    inner->Invalidate();
    if (moveParent) middle->SetBounds(0, 0, 200, 100);
    else inner->SetBounds(20, 10, 70, 30);
    inner->Invalidate();
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    EXPECT_GT(inner->paints, 0) << name;
    RECT innerWhole{0, 0, 50, 20};
    EXPECT_TRUE(EqualRect(&inner->area, &innerWhole)) << name;
  }
}

// A paint that invalidates its window through the toolkit is painted again before the paint
// message returns; what the system invalidates meanwhile waits for a paint message of its own.
TEST(Paints, APaintInvalidatedAgainIsAnsweredOnceMore) {
  class Again : public PaintCounter {
  public:
    void Paint(DC& dc, const RECT& update) override {
      PaintCounter::Paint(dc, update);
      if (paints != 1) return;
      if (throughToolkit) InvalidateRect(RECT{0, 0, 10, 10});
      else ::InvalidateRect(Handle_Get(), nullptr, FALSE);
    }
    bool throughToolkit = true;
  };
  for (bool toolkit : {true, false}) {
    const char* name = toolkit ? "through the toolkit" : "by the system";
    FormFixture f;
    RefPtr<Again> w;
    w.Attach(new Again());
    w->throughToolkit = toolkit;
    w->SetBounds(0, 0, 100, 40);
    w->Parent_Set(f.form);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    w->paints = 0;
    ::InvalidateRect(w->Handle_Get(), nullptr, FALSE);
    UpdateWindow(w->Handle_Get());
    EXPECT_EQ(w->paints, toolkit ? 2 : 1) << name;
    EXPECT_EQ(GetUpdateRect(w->Handle_Get(), nullptr, FALSE) != FALSE, !toolkit) << name;
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    EXPECT_EQ(w->paints, 2) << name;
    EXPECT_FALSE(GetUpdateRect(w->Handle_Get(), nullptr, FALSE)) << name;
  }
}

TEST(Paints, AGroupBoxLeavesItsInsideToItsParent) {
  struct Case {
    const char* name;
    DWORD buttonStyle;
    bool parentPaints;
  } cases[] = {
      {"a push button fills itself", BS_PUSHBUTTON, false},
      {"a group box draws a frame only", BS_GROUPBOX, true},
  };
  for (const Case& c : cases) {
    FormFixture f;
    RefPtr<PaintCounter> parent;
    RefPtr<Window> button;
    parent.Attach(new PaintCounter());
    button.Attach(new Window());
    button->SetClassName(L"Button");
    button->SetStyle(WS_CHILD | WS_VISIBLE | c.buttonStyle);
    parent->SetBounds(0, 0, 100, 40);
    button->SetBounds(0, 0, 100, 40);
    parent->Parent_Set(f.form);
    button->Parent_Set(parent);
    ShowWindow(f.form->Handle_Get(), SW_HIDE);
    ShowWindow(f.form->Handle_Get(), SW_SHOWNOACTIVATE);
    ASSERT_TRUE(testsupport::PumpUntilIdle());
    ASSERT_TRUE(button->IsSubclassed()) << c.name;
    EXPECT_EQ(parent->paints > 0, c.parentPaints) << c.name;
    button.Release();
  }
}

}  // namespace
