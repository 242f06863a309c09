// In-place label editing: how an edit starts and each way it ends; the scroll bars of a view.
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "controls/views/ScrollableCtrl.h"

using namespace listtest;
using namespace wintest;

namespace {

// Runs label edits on a control and then checks its scroll bars. BeginLabelEdit opens an editor
// window over the control; a key, a loss of focus, a closing dialog or another edit ends it, and
// the control hears of it once through OnLabelEditEnded. This subclass records each ending as text
// and counts frame calculations, which show whether a scroll bar call touched the window. The
// fixture adds a form and a second window that can take the focus, and it is built afresh for each
// case.
class EditedCtrl : public ScrollableCtrl {
public:
  EditedCtrl() { SetStyle(WS_CHILD | WS_VISIBLE); }
  // The text is recorded for a cancelled edit too. The 7 is a marker: EndLabelEdit hands it back
  // when it ended an edit and gives 0 when none was open.
  int OnLabelEditEnded(const String& text, bool cancelled) override {
    ended.push_back(std::string(cancelled ? "cancel:" : "commit:") + Narrow(text));
    return 7;
  }
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // Windows sends this message when it works out a window's frame anew, as it does when a scroll
    // bar comes or goes.
    if (msg == WM_NCCALCSIZE) ++frameChanges;
    return ScrollableCtrl::WndProc(msg, wParam, lParam);
  }
  std::vector<std::string> ended;
  int frameChanges = 0;
};

struct Fixture {
  Fixture() {
    form = ShowForm(300, 200);
    ctrl.Attach(new EditedCtrl());
    ctrl->Parent_Set(form);
    ctrl->SetBounds(0, 0, 300, 150);
    other.Attach(new LogWindow("other", nullptr));
    other->Parent_Set(form);
    other->SetBounds(0, 150, 300, 200);
    EXPECT_TRUE(testsupport::PumpUntilIdle()) << "fixture";
  }
  // The editor's handle is asked for only during an edit; otherwise the answer is null.
  HWND EditorHandle() { return ctrl->IsEditing() ? ctrl->LabelEditor.Peek()->Handle_Get() : nullptr; }
  RefPtr<LogForm> form;
  RefPtr<EditedCtrl> ctrl;
  RefPtr<LogWindow> other;
};

TEST(LabelEdit, EachWayAnEditEnds) {
  struct Case {
    const char* name;
    void (*end)(Fixture& f);
    const char* expected;
  };
  // Each ending gets the fixture as a parameter, because a lambda that captures nothing can be
  // stored as a plain function pointer. With an edit open, OK and Cancel end only the edit:
  // CanClose answers false and the dialog stays. Starting a second edit commits the first.
  const Case cases[] = {
      {"enter", [](Fixture& f) { SendKey(*f.ctrl->LabelEditor.Peek(), VK_RETURN); }, "commit:typed"},
      {"escape", [](Fixture& f) { SendKey(*f.ctrl->LabelEditor.Peek(), VK_ESCAPE); }, "cancel:typed"},
      {"focus lost", [](Fixture& f) { f.other->SetFocus(true); }, "commit:typed"},
      {"dialog ok", [](Fixture& f) { EXPECT_FALSE(f.form->CanClose(IDOK)); }, "commit:typed"},
      {"dialog cancel", [](Fixture& f) { EXPECT_FALSE(f.form->CanClose(IDCANCEL)); }, "cancel:typed"},
      {"new edit", [](Fixture& f) { f.ctrl->BeginLabelEdit(L"second", false, RECT{0, 0, 100, 20}); }, "commit:typed"},
  };
  for (const Case& c : cases) {
    Fixture f;
    Log keys;
    struct KeySeen : Object {
      Log* log;
      void On(Object*&, KeyArgs& args) { log->push_back(std::to_string(args.Key)); }
    };
    RefPtr<KeySeen> seen;
    seen.Attach(new KeySeen());
    seen->log = &keys;
    // Enter and Escape mean something to a dialog as well, so the form must not see them while
    // they are meant for the editor.
    f.form->KeyDown.Bind(seen.Get(), &KeySeen::On);
    f.ctrl->BeginLabelEdit(L"name.txt", false, RECT{10, 10, 150, 30});
    ASSERT_TRUE(f.ctrl->IsEditing()) << c.name;
    HWND editor = f.EditorHandle();
    EXPECT_EQ(GetFocus(), editor) << c.name;
    DWORD start = 0, end = 0;
    ::SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u) << c.name;
    // "name.txt" has 8 characters, so a selection from 0 to 8 is the whole name with its
    // extension.
    EXPECT_EQ(end, 8u) << c.name;
    SetWindowTextW(editor, L"typed");
    c.end(f);
    EXPECT_TRUE(testsupport::PumpUntilIdle()) << c.name;
    // Exactly one ending is allowed. Enter also moves the focus away from the editor, and that
    // loss must not be reported as a second commit.
    ASSERT_EQ(f.ctrl->ended.size(), 1u) << c.name;
    EXPECT_EQ(f.ctrl->ended[0], c.expected) << c.name;
    EXPECT_TRUE(keys.empty()) << c.name << ": the form saw a key of the editor";
    if (std::string(c.name) == "new edit") {
      EXPECT_TRUE(f.ctrl->IsEditing());
      // The second edit has a window of its own; the first editor's handle is not used again.
      EXPECT_NE(f.EditorHandle(), editor);
    } else {
      EXPECT_FALSE(f.ctrl->IsEditing()) << c.name;
      EXPECT_FALSE(IsWindow(editor)) << c.name;
      // Enter and Escape give the focus back to the control; a focus loss leaves it where it went.
      if (std::string(c.name) == "focus lost") EXPECT_EQ(GetFocus(), f.other->Handle_Get());
      else EXPECT_EQ(GetFocus(), f.ctrl->Handle_Get()) << c.name;
    }
    // Only the "new edit" case still has an edit open here, so it alone gets the 7.
    EXPECT_EQ(f.ctrl->EndLabelEdit(false), std::string(c.name) == "new edit" ? 7 : 0) << c.name;
  }
}

TEST(LabelEdit, MultiLineStyleAndPlainKeysOfAHiddenEditor) {
  Fixture f;
  f.ctrl->BeginLabelEdit(L"a long name", true, RECT{0, 0, 80, 60});
  LONG style = GetWindowLongW(f.EditorHandle(), GWL_STYLE);
  // The multi-line editor scrolls downwards and not sideways, which makes a Windows edit control
  // wrap its text. The single-line one below has it the other way round.
  EXPECT_TRUE(style & ES_MULTILINE);
  EXPECT_TRUE(style & ES_AUTOVSCROLL);
  EXPECT_FALSE(style & ES_AUTOHSCROLL);
  EXPECT_TRUE(f.ctrl->LabelEditor.Peek()->Style_Get() & WS_BORDER);
  EXPECT_FALSE(GetWindowLongW(f.EditorHandle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  // Begins while the first edit is still open and so commits it with its text unchanged; the
  // record below therefore starts with "commit:a long name".
  f.ctrl->BeginLabelEdit(L"short", false, RECT{0, 0, 80, 20});
  style = GetWindowLongW(f.EditorHandle(), GWL_STYLE);
  EXPECT_FALSE(style & ES_MULTILINE);
  EXPECT_TRUE(style & ES_AUTOHSCROLL);
  f.ctrl->EndLabelEdit(true);
  EXPECT_EQ(f.ctrl->ended, (std::vector<std::string>{"commit:a long name", "cancel:short"}));

  // A hidden editor handles keys like any text box: nothing raised, the key not kept.
  RefPtr<LabelEditCtrl> loose;
  loose.Attach(new LabelEditCtrl());
  // Made directly and not through BeginLabelEdit, so it stays hidden until the test shows it.
  loose->Parent_Set(f.form);
  int accepted = 0;
  struct Counter : Object {
    int* n;
    void On(Object*&, EventArgs&) { ++*n; }
  };
  RefPtr<Counter> counter;
  counter.Attach(new Counter());
  counter->n = &accepted;
  loose->Accepted.Bind(counter.Get(), &Counter::On);
  KeyArgs key;
  key.Key = VK_RETURN;
  // The handler is called directly, as no key would reach a hidden window. The same arguments
  // serve again once it is visible, because Handled is still false.
  loose->OnKeyDown(key);
  EXPECT_EQ(accepted, 0);
  EXPECT_FALSE(key.Handled);
  loose->SetVisible(true);
  loose->OnKeyDown(key);
  EXPECT_EQ(accepted, 1);
  EXPECT_TRUE(key.Handled);
}

TEST(ScrollBars, ShownOnceAndHidden) {
  Fixture f;
  WindowScrollBar& bar = f.ctrl->VScroll;
  // Asks the system for the window's real style. Style_Get is the object's own record, and the two
  // are compared separately because the system can change the first by itself.
  auto has = [&] { return (GetWindowLongW(f.ctrl->Handle_Get(), GWL_STYLE) & WS_VSCROLL) != 0; };
  bar.SetVisible(true);
  EXPECT_TRUE(has());
  // The second call leaves the window alone: its frame is not laid out again.
  int frames = f.ctrl->frameChanges;
  bar.SetVisible(true);
  EXPECT_EQ(f.ctrl->frameChanges, frames);
  // A range that fits its page makes the system hide the bar; the object follows the window, and
  // the next call shows the bar again.
  bar.SetScrollInfo(10, 5, 0);
  // The arguments are page, maximum and position. A range that ends at 5 fits a page of 10, so
  // there is nothing to scroll.
  EXPECT_FALSE(has());
  EXPECT_FALSE(bar.IsVisible());
  EXPECT_FALSE(f.ctrl->Style_Get() & WS_VSCROLL);
  bar.SetVisible(true);
  EXPECT_TRUE(has());
  EXPECT_TRUE(f.ctrl->Style_Get() & WS_VSCROLL);
  bar.SetVisible(false);
  EXPECT_FALSE(has());
  EXPECT_FALSE(f.ctrl->Style_Get() & WS_VSCROLL);
  f.ctrl->HScroll.SetVisible(true);
  EXPECT_TRUE(GetWindowLongW(f.ctrl->Handle_Get(), GWL_STYLE) & WS_HSCROLL);
  f.ctrl->HScroll.SetScrollInfo(10, 99, 5);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(f.ctrl->Handle_Get(), SB_HORZ, &info);
  // Reads the values back from the system, which shows the order of the arguments: page 10,
  // maximum 99, position 5.
  EXPECT_EQ(info.nPage, 10u);
  EXPECT_EQ(info.nMax, 99);
  EXPECT_EQ(info.nPos, 5);
}

// A bar set before the window's frame first painted is not drawn then; the frame's paint draws it
// as it stands, and from then on every change is drawn at once.
TEST(ScrollBars, DrawnOnceTheFramePainted) {
  // Builds its own form instead of using the fixture, whose constructor pumps messages and would
  // let the frame paint too early.
  RefPtr<LogForm> form = ShowForm(300, 200);
  RefPtr<EditedCtrl> ctrl;
  ctrl.Attach(new EditedCtrl());
  ctrl->Parent_Set(form);
  ctrl->SetBounds(0, 0, 300, 150);
  ctrl->VScroll.SetVisible(true);
  ctrl->VScroll.SetScrollInfo(10, 99, 5);
  EXPECT_FALSE(ctrl->VScroll.FramePainted);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(ctrl->Handle_Get(), SB_VERT, &info);
  // The system already holds the position, although the bar has not been drawn.
  EXPECT_EQ(info.nPos, 5);
  ASSERT_TRUE(testsupport::PumpUntilIdle());
  EXPECT_TRUE(ctrl->VScroll.FramePainted);
  // The horizontal bar was never shown, yet it is marked too: the mark is about the window's
  // frame, not about the bar being visible.
  EXPECT_TRUE(ctrl->HScroll.FramePainted);
  ctrl->VScroll.SetScrollInfo(10, 99, 7);
  GetScrollInfo(ctrl->Handle_Get(), SB_VERT, &info);
  EXPECT_EQ(info.nPos, 7);
}

}  // namespace
