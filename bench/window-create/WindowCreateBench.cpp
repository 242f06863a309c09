// A form with 200 child controls (labels, group boxes, separators, "Button" and "Static"
// controls) created, shown, pumped until idle and destroyed, against the same 201 windows made
// by hand: CreateWindowExW, subclassed, given the GUI font, registered for drops, shown, then
// revoked and destroyed. Both forms are caption-less popups shown without activation: Wine takes
// some 2 s to destroy an active or a captioned (window-managed) top-level window, which would
// drown the comparison.
#include <ole2.h>

#include <vector>

#include "BenchTimer.h"
#include "controls/GroupBox.h"
#include "controls/Label.h"
#include "controls/Separator.h"
#include "gui/Form.h"
#include "support/PumpUntilIdle.h"
#include "support/WindowServiceStack.h"

namespace {

const int Children = 200;

// A Control whose window is of a system class, named in the constructor so that it is set before
// the handle is made.
class SystemControl : public Control {
public:
  explicit SystemControl(const wchar_t* cls) { SetClassName(cls); }
};

// Cycles through five kinds, so 200 children give 40 of each. The caller takes over the new object
// with Attach. BaselineRound picks its classes and styles by the same i % 5, so a change of order
// here must be made there too.
Control* MakeChild(int i) {
  switch (i % 5) {
    case 0: return new Label();
    case 1: return new GroupBox();
    case 2: return new Separator();
    case 3: return new SystemControl(L"Button");
    default: return new SystemControl(L"Static");
  }
}

void ProjectRound() {
  RefPtr<Form> form;
  form.Attach(new Form());
  form->SetStyle(WS_POPUP);
  form->SetBounds(0, 0, 800, 600);
  std::vector<RefPtr<Control>> children(Children);
  for (int i = 0; i < Children; ++i) {
    children[i].Attach(MakeChild(i));
    Control* c = children[i].Get();
    c->SetText(L"Item");
    // A grid of 20 columns and 10 rows, given as left, top, right and bottom edges. Child 21 is in
    // column 1, row 1: 38, 55 to 74, 105. The baseline passes the same cell as a width of 36 and a
    // height of 50.
    c->SetBounds((i % 20) * 38, (i / 20) * 55, (i % 20) * 38 + 36, (i / 20) * 55 + 50);
    c->Parent_Set(form);
    c->SetVisible(true);
  }
  ShowWindow(form->Handle_Get(), SW_SHOWNOACTIVATE);
  testsupport::PumpUntilIdle();
  // The round's references to the children go before the one to the form, and the pump after them
  // keeps the messages of the teardown inside the timed round.
  children.clear();
  form.Release();
  testsupport::PumpUntilIdle();
}

// The baseline's drop target answers nothing.
class NullTarget : public IDropTarget {
public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The counts are constants because the one target is a static object shared by all the
  // baseline's windows; no Release may delete it. For the same reason QueryInterface hands out the
  // pointer without counting.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // An effect of 0 is DROPEFFECT_NONE; the comma expression stores it and then yields S_OK.
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* e) override { return *e = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* e) override { return *e = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL, DWORD* e) override { return *e = 0, S_OK; }
};

NullTarget nullTarget;

// Passes every message on to the procedure kept in the window's property, which costs a property
// lookup and an extra call per message. Without the property it falls back to DefWindowProcW.
LRESULT CALLBACK SubclassProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WNDPROC old = reinterpret_cast<WNDPROC>(GetPropW(wnd, L"BenchOldProc"));
  return old ? CallWindowProcW(old, wnd, msg, wParam, lParam) : DefWindowProcW(wnd, msg, wParam, lParam);
}

HWND MakeSubclassed(DWORD exStyle, const wchar_t* cls, DWORD style, int x, int y, int w, int h, HWND parent) {
  HWND wnd = CreateWindowExW(exStyle, cls, L"Item", style, x, y, w, h, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  // The old procedure is stored before the new one is installed; in the other order, a message
  // arriving in between would miss the class's own procedure.
  SetPropW(wnd, L"BenchOldProc", reinterpret_cast<HANDLE>(GetWindowLongPtrW(wnd, GWLP_WNDPROC)));
  SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
  SendMessageW(wnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  RegisterDragDrop(wnd, &nullTarget);
  return wnd;
}

void BaselineRound() {
  static bool registered = false;
  // A class name can be registered once per process, and the round runs four times.
  if (!registered) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = DefWindowProcW;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"BenchForm";
    RegisterClassExW(&cls);
    registered = true;
  }
  HWND form = MakeSubclassed(0, L"BenchForm", WS_POPUP, 0, 0, 800, 600, nullptr);
  std::vector<HWND> children(Children);
  for (int i = 0; i < Children; ++i) {
    // Labels and separators are "Static" windows and group boxes are "Button" windows with
    // BS_GROUPBOX. For i = 2 this gives a "Static" with SS_ETCHEDHORZ, for i = 3 a plain push
    // button.
    const wchar_t* cls = i % 5 == 1 || i % 5 == 3 ? L"Button" : L"Static";
    DWORD style = WS_CHILD | (i % 5 == 1 ? BS_GROUPBOX : i % 5 == 2 ? SS_ETCHEDHORZ : 0);
    children[i] = MakeSubclassed(0, cls, style, (i % 20) * 38, (i / 20) * 55, 36, 50, form);
    ShowWindow(children[i], SW_SHOW);
  }
  ShowWindow(form, SW_SHOWNOACTIVATE);
  testsupport::PumpUntilIdle();
  // The children go first, since destroying the form would destroy them too and leave stale
  // handles here. Each drop registration is revoked while its window still exists.
  for (HWND child : children) {
    RevokeDragDrop(child);
    DestroyWindow(child);
  }
  RevokeDragDrop(form);
  DestroyWindow(form);
  testsupport::PumpUntilIdle();
}

}  // namespace

int main() {
  double project = 0, baseline = 0;
  {
    testsupport::ServiceStack stack;
    testsupport::AddWindowServices(stack);
    // One warm-up round of each: classes registered, code paged in.
    ProjectRound();
    BaselineRound();
    // The rounds alternate, so a slow spell of the machine tends to hit both sides; the sums
    // compare three rounds with three.
    for (int i = 0; i < 3; ++i) {
      project += bench::Time(ProjectRound);
      baseline += bench::Time(BaselineRound);
    }
  }
  bench::Report(project, baseline);
  return 0;
}
