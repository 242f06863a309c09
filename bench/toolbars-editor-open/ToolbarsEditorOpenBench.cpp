// "Customize Toolbars" opened with a bar of 94 entries (one per command id from 1 to 96 but 61 and
// 69) chosen, timed until its first paint has ended, against a bare window made with
// CreateWindowExW: two report list views with check boxes (the three bars; the 94 rows with their
// 16x16 pictures, added to an image list as one strip), the same buttons, labels and edit boxes,
// pumped until no paint is pending. Closing either window is not timed.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "BenchTimer.h"
#include "config/editors/ToolbarsEditor.h"
#include "config/sections/GuiConfig.h"
#include "shell/KorvaneApp.h"
#include "support/PumpUntilIdle.h"

namespace {

// Has to equal the number of captions main collects, 96 - 2 = 94, because BaselineRound indexes
// them up to this count.
const int Entries = 94;

// The high word of GetQueueStatus tells what is in the queue now; the low word tells only what has
// arrived since the last call.
bool PaintPending() { return (HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) != 0; }

// Ends the timing once the editor has been created and nothing is left to paint.
class TimedEditor : public ToolbarsEditor {
public:
  TimedEditor() : _check(this) { _check.Bind(this, &TimedEditor::OnCheck); }
  // Disposal runs in this destructor's body, while _check and the rest of this class still exist.
  ~TimedEditor() override { DisposeOnce(); }
  void OnCreate() override {
    // The base creates the window first; the posted check then runs from the message loop, after
    // creation has finished.
    ToolbarsEditor::OnCreate();
    _check.Post();
  }
  double painted = 0;

private:
  // Keeps posting itself until it finds no paint waiting, then records the time and closes the
  // editor.
  void OnCheck(Object*&, EventArgs&) {
    // Posted work is taken before paints: while a paint waits, look again behind it.
    if (PaintPending()) {
      // Windows generates WM_PAINT for as long as a window has an invalid region, so the peek
      // fails only once the dispatched paints have validated everything.
      MSG msg;
      while (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&msg);
      // Painting may itself post work or invalidate again, so the decision is left to another
      // turn.
      _check.Post();
      return;
    }
    // Taken before the cancel is posted, which keeps closing out of the result. Posting, not
    // sending, lets this handler return before the dialog goes away.
    painted = bench::Now();
    PostMessageW(Handle_Get(), WM_COMMAND, IDCANCEL, 0);
  }
  Messenger _check;
};

// ShowModal returns only after OnCheck has cancelled the dialog, so the result comes from the
// painted time and not from the clock after the call.
double ProjectRound(const ToolbarConfig* bar) {
  RefPtr<TimedEditor> editor;
  editor.Attach(new TimedEditor());
  GuiConfig* config = GuiConfig::Instance();
  // Set before the dialog is shown, so it opens with the bar of 94 entries chosen and has to fill
  // the long list.
  editor->Preselected = config->Toolbars->IndexOf(bar);
  double t0 = bench::Now();
  editor->ShowModal(nullptr);
  double took = editor->painted - t0;
  // Released before the pump, so what its destruction leaves in the queue is handled here and not
  // in the next timed round.
  editor.Release();
  testsupport::PumpUntilIdle();
  return took;
}

// Without WM_SETFONT a control draws in the old system font. DEFAULT_GUI_FONT is a stock object,
// so nobody has to delete it.
HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h,
           DWORD exStyle = 0) {
  HWND wnd = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  SendMessageW(wnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return wnd;
}

// A report view shows no rows without a column, so one is inserted although its header is hidden.
HWND CheckList(HWND parent, int x, int y, int w, int h) {
  HWND list = Child(parent, WC_LISTVIEWW, L"", LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                    x, y, w, h, WS_EX_CLIENTEDGE);
  // Has to come before any row is added: this style creates the check box images that AddRow's
  // check state selects.
  ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = w - 24;
  ListView_InsertColumn(list, 0, &column);
  return list;
}

// An image of -1 leaves LVIF_IMAGE out, and iImage is then ignored. The list copies the text, so
// the caller's string need not outlive the call.
void AddRow(HWND list, int index, const wchar_t* text, int image) {
  LVITEMW item{};
  item.mask = LVIF_TEXT | (image >= 0 ? LVIF_IMAGE : 0);
  item.iItem = index;
  item.pszText = const_cast<wchar_t*>(text);
  item.iImage = image;
  ListView_InsertItem(list, &item);
  ListView_SetCheckState(list, index, TRUE);
}

// A strip of count 16x16 pictures.
HBITMAP Strip(int count) {
  // A positive height makes a bottom-up bitmap; at 32 bits a pixel, rows need no padding and can
  // be filled as one array.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = 16 * count;
  info.bmiHeader.biHeight = 16;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP strip = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  uint32_t* pixels = static_cast<uint32_t*>(bits);
  // The product wraps at 32 bits and the shift leaves 24 of them, so the colour never touches the
  // opaque top byte. For 94 pictures this fills 1504 x 16 = 24,064 pixels.
  for (int i = 0; i < 16 * count * 16; ++i) pixels[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
  return strip;
}

LRESULT CALLBACK BareProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(wnd, msg, wParam, lParam);
}

// Builds, fills, shows and paints the bare window inside the timing; class registration and
// destruction stay outside it.
double BaselineRound(const std::vector<std::wstring>& captions) {
  // A window class can be registered under one name only once per process, so later rounds skip
  // this.
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = BareProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    cls.lpszClassName = L"BenchEditorBaseline";
    RegisterClassExW(&cls);
    registered = true;
  }
  double t0 = bench::Now();
  // Created without WS_VISIBLE and shown only once its children are filled, so the rows are not
  // painted one by one as they are added.
  HWND form = CreateWindowExW(WS_EX_DLGMODALFRAME, L"BenchEditorBaseline", L"Customize Toolbars",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 100, 500, 350, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  Child(form, L"Static", L"Toolbars:", 0, 8, 8, 200, 16);
  HWND bars = CheckList(form, 8, 24, 200, 170);
  const wchar_t* names[] = {L"File1", L"File2", L"Bench"};
  for (int i = 0; i < 3; ++i) AddRow(bars, i, names[i], -1);
  Child(form, L"Static", L"Items:", 0, 216, 8, 200, 16);
  HWND items = CheckList(form, 216, 24, 200, 200);
  // ImageList_Add cuts the strip into 16-pixel pieces, so picture i belongs to row i. It copies
  // the pixels, which is why the strip can be deleted at once.
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, Entries, 0);
  HBITMAP strip = Strip(Entries);
  ImageList_Add(images, strip, nullptr);
  DeleteObject(strip);
  ListView_SetImageList(items, images, LVSIL_SMALL);
  for (int i = 0; i < Entries; ++i) AddRow(items, i, captions[i].c_str(), i);
  const wchar_t* buttons[] = {L"Add toolbar", L"Remove", L"Set Defaults", L"Add command", L"Add separator",
                              L"Remove", L"Up", L"Down", L"OK", L"Cancel"};
  // Five buttons to a row: i = 7 gives column 2 of row 1, at x = 8 + 180 = 188 and y = 250 + 30 =
  // 280.
  for (int i = 0; i < 10; ++i) Child(form, L"Button", buttons[i], BS_PUSHBUTTON, 8 + (i % 5) * 90, 250 + (i / 5) * 30, 80, 24);
  Child(form, L"Static", L"Parameters:", 0, 216, 230, 100, 16);
  Child(form, L"Edit", L"", ES_AUTOHSCROLL, 216, 246, 200, 22, WS_EX_CLIENTEDGE);
  Child(form, L"Static", L"Tooltip:", 0, 216, 272, 50, 16);
  Child(form, L"Edit", L"", ES_AUTOHSCROLL, 270, 272, 150, 22, WS_EX_CLIENTEDGE);
  ShowWindow(form, SW_SHOW);
  // The queue hands out WM_PAINT only when no posted message is left, so an empty peek means that
  // the painting is done too.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  double took = bench::Now() - t0;
  DestroyWindow(form);
  ImageList_Destroy(images);
  testsupport::PumpUntilIdle();
  return took;
}

}  // namespace

int main() {
  // Registers the list view class, without which CheckList's CreateWindowExW would fail.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  double project = 0, baseline = 0;
  KorvaneApp* app = new KorvaneApp();
  app->Init();
  {
    ToolbarsConfig* toolbars = GuiConfig::Instance()->Toolbars.Get();
    ToolbarConfig* bar = toolbars->AddToolbar(L"Bench");
    // Leaves the bar with exactly the entries inserted below, in the same order as captions.
    bar->ClearChildren();
    std::vector<std::wstring> captions;
    for (int id = 1; id <= 96; ++id) {
      if (id == 61 || id == 69) continue;
      bar->InsertCommand(bar->Count_Get(), static_cast<CmdType>(id));
      // An id without a command still gets a caption, an empty one, so the baseline has as many
      // rows as the bar has entries.
      Command* command = CmdList::Instance()->FindById(static_cast<CmdType>(id));
      String caption = command ? command->Caption_Get() : String();
      // A std::wstring cannot be built from a null pointer, so a null text becomes L"".
      captions.push_back(caption.Text() ? caption.Text() : L"");
    }
    testsupport::PumpUntilIdle();
    // One untimed round of each: classes registered, code paged in.
    ProjectRound(bar);
    BaselineRound(captions);
    // The sides take turns, so a slow drift of the machine falls on both.
    for (int i = 0; i < 3; ++i) {
      project += ProjectRound(bar);
      baseline += BaselineRound(captions);
    }
  }
  app->Exit();
  app->ReleaseRef();
  bench::Report(project, baseline);
  return 0;
}
