// OLE drag and drop: the CF_HDROP block, the format enumerator, the source's answers, a target
// without listeners, format 0x201 refused from outside this process's own drag, and one real drag
// between two windows driven by SendInput.
#include <shlobj.h>

#include <cstring>
#include <thread>

#include "DragTestSupport.h"
#include "WindowTestSupport.h"
#include "gui/DataObject.h"
#include "gui/DropSource.h"
#include "gui/DropTarget.h"

using namespace wintest;

namespace {

// The expected block is a 20-byte DROPFILES header followed by the paths as zero-terminated wide
// strings, closed by one more zero. The test reads it twice, as raw bytes and through the shell's
// own DragQueryFileW, so a layout error that one reading tolerates still shows in the other.
TEST(DragData, FileBlockHoldsWidePathsAfterTheHeader) {
  Strings paths;
  paths.Add(L"a");
  paths.Add(L"bc");
  DataObject data;
  data.Files.Assign(paths);
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  ASSERT_EQ(data.GetData(&format, &medium), S_OK);
  EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
  // The two paths with their terminators take 2 + 3 = 5 wide characters, hence the 10 bytes.
  // GlobalSize may round up, so the check is a lower bound.
  ASSERT_GE(GlobalSize(medium.hGlobal), 20u + 10u + 64u);
  const unsigned char* p = static_cast<const unsigned char*>(GlobalLock(medium.hGlobal));
  uint32_t header[5];
  std::memcpy(header, p, sizeof(header));
  // The first field is the offset from the start of the block to the file list, here directly
  // behind the header. The fifth is the wide-character flag; with 0 there the shell would read the
  // paths as ANSI text.
  EXPECT_EQ(header[0], 20u);
  EXPECT_EQ(header[4], 1u);
  // The zero at index 4 ends "bc" and the one at index 5 ends the list. The remaining two show
  // that the space behind the list is zeroed too.
  const wchar_t expected[] = {L'a', 0, L'b', L'c', 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(p + 20, expected, sizeof(expected)), 0);
  // The system reads the same block back.
  HDROP drop = reinterpret_cast<HDROP>(const_cast<unsigned char*>(p));
  // Index 0xFFFFFFFF asks for the number of files instead of a name. This has to run before
  // GlobalUnlock, because the HDROP here is the locked pointer itself.
  EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
  GlobalUnlock(medium.hGlobal);
  ReleaseStgMedium(&medium);
  // Other formats, aspects and media are refused.
  FORMATETC wrong[] = {{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
                       {CF_HDROP, nullptr, DVASPECT_ICON, -1, TYMED_HGLOBAL},
                       {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM},
                       {CF_PRIVATEFIRST + 1, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}};
  // GetData and QueryGetData must agree on each refusal. The last entry is a private format that
  // this object was never given, since it holds files.
  for (FORMATETC& f : wrong) {
    EXPECT_EQ(data.GetData(&f, &medium), DV_E_FORMATETC) << f.cfFormat;
    EXPECT_EQ(data.QueryGetData(&f), DV_E_FORMATETC) << f.cfFormat;
  }
}

// The enumerator hands out one entry, the private format set on the object, and keeps its position
// between calls. Next therefore runs dry after the first fetch and gives the entry again after
// Reset.
TEST(DragData, EnumeratorGivesTheFormatOnceUntilReset) {
  DataObject data;
  data.Format = CF_PRIVATEFIRST + 1;
  IEnumFORMATETC* formats = nullptr;
  ASSERT_EQ(data.EnumFormatEtc(DATADIR_GET, &formats), S_OK);
  FORMATETC got[2]{};
  // Starts at a value that none of the checks expects, so the 1 found below must have been written
  // by Next.
  ULONG fetched = 9;
  EXPECT_EQ(formats->Next(0, got, &fetched), E_INVALIDARG);
  // Two entries are asked for and one exists. The answer is still S_OK, so a caller has to go by
  // the fetched count and not by the size it asked for.
  EXPECT_EQ(formats->Next(2, got, &fetched), S_OK);
  EXPECT_EQ(fetched, 1u);
  EXPECT_EQ(got[0].cfFormat, CF_PRIVATEFIRST + 1);
  EXPECT_EQ(got[0].tymed, static_cast<DWORD>(TYMED_HGLOBAL));
  EXPECT_EQ(formats->Next(1, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(formats->Reset(), S_OK);
  // COM lets the count pointer be null when exactly one entry is requested.
  EXPECT_EQ(formats->Next(1, got, nullptr), S_OK);
  // A count of zero shows that nothing else, the data object included, still holds the enumerator.
  EXPECT_EQ(formats->Release(), 0u);
}

// Escape wins even while the button is held. Otherwise the left button alone decides: held means
// go on, with or without Shift, and released means drop, even if the right button is down.
TEST(DragSource, QueryContinueDragAnswers) {
  struct Case {
    BOOL escape;
    DWORD keys;
    HRESULT expected;
  } cases[] = {{TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
               {FALSE, MK_LBUTTON, S_OK},
               {FALSE, MK_LBUTTON | MK_SHIFT, S_OK},
               {FALSE, 0, DRAGDROP_S_DROP},
               {FALSE, MK_RBUTTON, DRAGDROP_S_DROP}};
  RefPtr<DropSource> source;
  source.Attach(new DropSource());
  for (const Case& c : cases)
    EXPECT_EQ(source->QueryContinueDrag(c.escape, c.keys), c.expected) << c.escape << " " << c.keys;
  // An empty path list starts no drag and leaves the files empty.
  Strings none;
  source->DoDragDrop(none);
  EXPECT_EQ(source->Data_Get().Files.Count_Get(), 0);
}

// Offers one block in one format and counts the requests for data.
class OfferedData : public DataObject {
public:
  // Requests are counted before the format is checked, so a refused request counts as well. That
  // lets a test prove that a target never asked at all.
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    ++requests;
    if (format->cfFormat != offered) return DV_E_FORMATETC;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, blockSize);
    // With no release object, the receiver owns the memory and frees it through ReleaseStgMedium.
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  int offered = CF_PRIVATEFIRST + 1;
  SIZE_T blockSize = 8;
  int requests = 0;
};

struct EventLog : Object {
  std::vector<int> kinds;
  ObjectId lastId;
  int lastFormat = 0;
  // Differs from the DROPEFFECT_COPY that DropWindow answers, so the resulting effect tells which
  // of the two handled an event.
  int answer = DROPEFFECT_MOVE;
  bool handle = true;
  // Copies what the tests need out of args and writes the answer back into it. Handled decides
  // whether the event goes on to the window after a global handler has seen it.
  void OnDragDrop(Object*&, DragDropArgs& args) {
    kinds.push_back(args.Kind);
    lastId = args.Id;
    lastFormat = args.Format;
    args.Effect = answer;
    args.Handled = handle;
  }
};

// With nobody to answer, the target has to overwrite the caller's effect with NONE and still
// return S_OK. Looking at the data first would be wasted work, so the request count must stay at
// zero.
TEST(DragTarget, WithoutListenersAnswersNoneAndNeverAsks) {
  RefPtr<DropTarget> target;
  target.Attach(new DropTarget());
  OfferedData data;
  DWORD effect = DROPEFFECT_COPY;
  EXPECT_EQ(target->DragEnter(&data, MK_LBUTTON, POINTL{1, 2}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(data.requests, 0);
  // DragEnter has just written NONE. Without this reset the check after Drop would pass even if
  // Drop left the effect alone.
  effect = DROPEFFECT_COPY;
  EXPECT_EQ(target->Drop(&data, 0, POINTL{1, 2}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
}

TEST(DragTarget, ObjectFormatFromOutsideTheOwnDragIsRefused) {
  RefPtr<DropTarget> target;
  target.Attach(new DropTarget());
  RefPtr<EventLog> log;
  log.Attach(new EventLog());
  target->DragDrop.Bind(log.Get(), &EventLog::OnDragDrop);
  OfferedData data;
  DWORD effect = DROPEFFECT_COPY;
  // No object drag of this process is running, so the private format is turned down before the
  // listener hears of it: a failing result, no effect and an empty log.
  EXPECT_NE(target->DragEnter(&data, MK_LBUTTON, POINTL{0, 0}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_TRUE(log->kinds.empty());
  // Files from anywhere are welcome.
  data.offered = CF_HDROP;
  // A file block has to hold at least the 20-byte header, which the default of 8 bytes would not.
  data.blockSize = 64;
  EXPECT_EQ(target->DragEnter(&data, MK_LBUTTON, POINTL{5, 6}, &effect), S_OK);
  // Exactly one event is logged, so the refused attempt before it left nothing behind.
  EXPECT_EQ(log->kinds, std::vector<int>{DragDropArgs::DragEnter});
  EXPECT_EQ(log->lastFormat, CF_HDROP);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
}

// Logs the drop events that reach the window itself.
class DropWindow : public LogWindow {
public:
  DropWindow() : LogWindow("drop", nullptr) {}
  void OnDragDrop(DragDropArgs& args) override {
    kinds.push_back(args.Kind);
    files = args.Files.Count_Get();
    args.Effect = DROPEFFECT_COPY;
  }
  std::vector<int> kinds;
  int files = 0;
};

TEST(DragTarget, WindowGetsWhatTheGlobalHandlersLeave) {
  RefPtr<LogForm> form;
  form.Attach(new LogForm());
  RefPtr<DropWindow> window;
  window.Attach(new DropWindow());
  window->Parent_Set(form);
  EXPECT_TRUE(window->DropRegistered_Get());
  // Turning drops off and on again takes effect at once on an existing window, without recreating
  // it.
  window->SetAllowDrop(false);
  EXPECT_FALSE(window->DropRegistered_Get());
  window->SetAllowDrop(true);
  EXPECT_TRUE(window->DropRegistered_Get());

  Strings paths;
  paths.Add(L"C:\\one.txt");
  paths.Add(L"C:\\two.txt");
  DataObject files;
  files.Files.Assign(paths);
  DropTarget& target = window->DropTarget_Get();
  DWORD effect = 0;
  // No global handler is bound yet, so the event reaches the window, whose COPY comes back as the
  // effect.
  EXPECT_EQ(target.DragEnter(&files, MK_LBUTTON, POINTL{3, 4}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(window->files, 2);
  EXPECT_TRUE(target.Args_Get().Files[1].Equals(L"C:\\two.txt"));
  // A global handler that takes the event keeps the window out.
  RefPtr<EventLog> global;
  global.Attach(new EventLog());
  // The global event is shared by all windows of the process. It must be unbound before the test
  // ends, or later tests would have their events answered by this log.
  Window::GlobalDragDrop.Bind(global.Get(), &EventLog::OnDragDrop);
  EXPECT_EQ(target.Drop(&files, 0, POINTL{3, 4}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
  // From here on the log still sees events but no longer claims them, so the DragLeave goes to
  // both the log and the window.
  global->handle = false;
  target.DragLeave();
  Window::GlobalDragDrop.Unbind(global.Get());
  // The window misses the Drop, which the global handler took. The log misses the DragEnter, which
  // came before it was bound.
  EXPECT_EQ(window->kinds, (std::vector<int>{DragDropArgs::DragEnter, DragDropArgs::DragLeave}));
  EXPECT_EQ(global->kinds, (std::vector<int>{DragDropArgs::Drop, DragDropArgs::DragLeave}));
}

// Windows made while registration is deferred become drop targets at the last resume: those still
// there and still accepting drops, the form itself included; nested deferrals resume once.
TEST(DragTarget, DeferredRegistrationIsMadeAtTheLastResume) {
  Window::DeferDropRegistration();
  Window::DeferDropRegistration();
  RefPtr<LogForm> form;
  form.Attach(new LogForm());
  RefPtr<DropWindow> kept, refused, gone;
  kept.Attach(new DropWindow());
  refused.Attach(new DropWindow());
  gone.Attach(new DropWindow());
  for (DropWindow* w : {kept.Get(), refused.Get(), gone.Get()}) w->Parent_Set(form);
  // The window already exists, so the missing registration below comes from the deferral and not
  // from a missing handle.
  ASSERT_NE(kept->Handle_Get(), nullptr);
  EXPECT_FALSE(form->DropRegistered_Get());
  EXPECT_FALSE(kept->DropRegistered_Get());
  refused->SetAllowDrop(false);
  // Taken off the form and then released, this window is gone before the resume, which must cope
  // with a waiting entry whose window no longer exists.
  gone->Parent_Set(nullptr);
  gone = RefPtr<DropWindow>();
  // The deferral depth goes from 2 to 1, so nothing is registered yet. The next resume brings it
  // to 0 and registers the waiting windows.
  Window::ResumeDropRegistration();
  EXPECT_FALSE(kept->DropRegistered_Get());
  Window::ResumeDropRegistration();
  EXPECT_TRUE(form->DropRegistered_Get());
  EXPECT_TRUE(kept->DropRegistered_Get());
  EXPECT_FALSE(refused->DropRegistered_Get());
  // An unmatched resume changes nothing; windows made afterwards register at once.
  Window::ResumeDropRegistration();
  // If the surplus resume had pushed the depth below zero, or left it unbalanced in some other
  // way, this window would not register at once.
  RefPtr<DropWindow> later;
  later.Attach(new DropWindow());
  later->Parent_Set(form);
  EXPECT_TRUE(later->DropRegistered_Get());
}

TEST(DragEndToEnd, ObjectDraggedBetweenTwoWindowsWithTheMouse) {
  RefPtr<LogForm> form;
  form.Attach(new LogForm());
  form->SetBounds(100, 100, 500, 300);
  RefPtr<LogWindow> from, to;
  from.Attach(new LogWindow("from", nullptr));
  to.Attach(new LogWindow("to", nullptr));
  from->SetBounds(0, 0, 150, 150);
  to->SetBounds(200, 0, 350, 150);
  from->Parent_Set(form);
  to->Parent_Set(form);
  form->SetVisible(true);
  testsupport::PumpUntilIdle();
  ASSERT_TRUE(to->DropRegistered_Get());

  RefPtr<EventLog> log;
  log.Attach(new EventLog());
  Window::GlobalDragDrop.Bind(log.Get(), &EventLog::OnDragDrop);
  // Manual-reset, so it stays set once the target is entered. The input thread waits on it twice,
  // and an auto-reset event would be used up by the first wait.
  HANDLE entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  struct Enter : Object {
    HANDLE event;
    // Signals and leaves Effect and Handled alone, so the answer to the drag stays with the log.
    void On(Object*&, DragDropArgs& args) {
      if (args.Kind == DragDropArgs::DragEnter) SetEvent(event);
    }
  };
  RefPtr<Enter> enter;
  enter.Attach(new Enter());
  enter->event = entered;
  to->DropTarget_Get().DragDrop.Bind(enter.Get(), &Enter::On);

  RECT a = from->GetScreenBounds(), b = to->GetScreenBounds();
  RefPtr<SignallingSource> source;
  source.Attach(new SignallingSource());
  SetCursorPos((a.left + a.right) / 2, (a.top + a.bottom) / 2);
  // The button must be down before the drag starts, because QueryContinueDrag takes a released
  // left button as a drop.
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  testsupport::PumpUntilIdle();
  HANDLE started = source->started;
  // DoDragDropObject blocks this thread until the drag ends, so the mouse has to be driven from
  // another one. The thread uses locals by reference, which is sound because it is joined before
  // they go away.
  std::thread input([&] {
    WaitForSingleObject(started, testsupport::kPatienceMs);
    for (int step = 1; step <= 10; ++step) {
      // Both windows are 150 wide, so +75 is the middle. Their left edges are 200 apart, which
      // makes step 1 move 20 pixels and step 5 move 100. Multiplying before dividing matters: step
      // / 10 alone is 0 until the last step.
      int x = a.left + 75 + ((b.left + 75) - (a.left + 75)) * step / 10;
      SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, (b.top + b.bottom) / 2);
      // The wait also paces the movement, giving the drag loop up to 50 ms to handle each step.
      if (WaitForSingleObject(entered, 50) == WAIT_OBJECT_0) break;
    }
    WaitForSingleObject(entered, testsupport::kPatienceMs);
    // One more move inside the target puts the pointer well within it before the button is
    // released.
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, b.left + 80, (b.top + b.bottom) / 2);
    SendMouse(MOUSEEVENTF_LEFTUP);
  });
  ObjectId dragged = form->ObjectId_Get();
  source->DoDragDropObject(dragged);
  // The thread waits on the event handle, so it has to finish before the handle is closed.
  input.join();
  CloseHandle(entered);
  Window::GlobalDragDrop.Unbind(log.Get());
  // Must be an ASSERT, since front and back on an empty vector are undefined.
  ASSERT_FALSE(log->kinds.empty());
  EXPECT_EQ(log->kinds.front(), DragDropArgs::DragEnter);
  EXPECT_EQ(log->kinds.back(), DragDropArgs::Drop);
  EXPECT_EQ(log->lastFormat, DragDropArgs::FormatObject);
  EXPECT_EQ(log->lastId, dragged);
  EXPECT_FALSE(DropSource::ObjectDragRunning());
  form->SetVisible(false);
}

}  // namespace
