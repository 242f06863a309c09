#pragma once
// What the viewer tests share: a form hosting one viewer control, file items of sandbox files, and
// a seam that holds a load's first read until the test lets it go.
#include <windows.h>

#include <atomic>
#include <string>

#include "folders/FolderFileLocal.h"
#include "folders/RootFolders.h"
#include "folders/FolderDesktop.h"
#include "gui/window/WindowTestSupport.h"
#include "support/Clipboard.h"
#include "support/Pump.h"
#include "support/PumpUntilIdle.h"
#include "support/Sandbox.h"
#include "tools/viewer/ViewerCtrlBase.h"
#include "tools/viewer/ViewerLoadJob.h"

namespace viewertest {

// The item of a sandbox file in this thread's folder tree.
inline FolderPtr FileItem(const std::wstring& path) {
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  return desktop ? desktop->FolderFromText(path.c_str()) : FolderPtr();
}

// A file of size bytes of short text lines.
inline void WriteTextLines(const std::wstring& path, uint64_t size) {
  std::string line = "The quick brown fox jumps over the lazy dog\r\n";
  std::string bytes;
  bytes.reserve(static_cast<size_t>(size));
  while (bytes.size() + line.size() <= size) bytes += line;
  bytes.append(static_cast<size_t>(size) - bytes.size(), 'x');
  testsupport::WriteFileBytes(path, bytes);
}

// A form of the given client size with one viewer filling it.
template <class Viewer> struct ViewerHost {
  RefPtr<wintest::LogForm> form;
  RefPtr<Viewer> viewer;
  explicit ViewerHost(int width = 400, int height = 300, int left = 60, int top = 60) {
    form.Attach(new wintest::LogForm());
    form->SetStyle(WS_OVERLAPPED | WS_CAPTION);
    form->SetText(L"Viewer");
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, WS_OVERLAPPED | WS_CAPTION, FALSE, 0);
    form->SetBounds(left, top, left + r.right - r.left, top + r.bottom - r.top);
    viewer.Attach(new Viewer());
    viewer->SetStyle(WS_CHILD | WS_VISIBLE);
    viewer->Parent_Set(form);
    viewer->SetBounds(0, 0, width, height);
    form->SetVisible(true);
    testsupport::PumpUntilIdle();
  }
  ~ViewerHost() { Close(); }
  void Close() {
    if (viewer) viewer->Parent_Set(nullptr);
    viewer.Release();
    if (form) form->SetVisible(false);
    form.Release();
  }
  // Sets the file and pumps until its load has reported back.
  bool Show(FolderBase* file) {
    viewer->File_Set(file);
    return testsupport::PumpUntil([&] { return !viewer->Loading_Get(); }) && testsupport::PumpUntilIdle();
  }
};

// Holds the first read of every load whose file name contains a gate's word until the gate opens.
class ReadGate {
public:
  explicit ReadGate(const wchar_t* word) : _word(word), _event(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~ReadGate() {
    Open();
    CloseHandle(_event);
  }
  void Open() { SetEvent(_event); }
  bool Matches(const String& path) const { return path.Find(_word.c_str()) >= 0; }
  void Wait() const { WaitForSingleObject(_event, testsupport::kPatienceMs); }

private:
  std::wstring _word;
  HANDLE _event;
};

// The stream a gated load reads: the file's own stream behind a gate.
class GatedStream : public InStream {
public:
  // The size is taken now, as the load takes it before it reads.
  GatedStream(InStream* inner, const ReadGate* gate) : _inner(inner), _gate(gate), _size(inner->Size_Get()) {}
  void Write(Result& out, const void* data, uint32_t length) override { _inner->Write(out, data, length); }
  void Read(Result& out, void* data, uint32_t length) override {
    uint32_t got = 0;
    ReadAvailable(out, data, length, got);
  }
  void ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) override {
    if (_gate) _gate->Wait();
    _gate = nullptr;
    _inner->ReadAvailable(out, data, length, delivered);
  }
  uint64_t Position_Get() override { return _inner->Position_Get(); }
  void Position_Set(uint64_t position) override { _inner->Position_Set(position); }
  uint64_t Size_Get() override { return _size; }
  void Size_Set(uint64_t size) override { _inner->Size_Set(size); }
  void Close(Result& out) override { _inner->Close(out); }

private:
  RefPtr<InStream> _inner;
  const ReadGate* _gate;
  uint64_t _size;
};

// Puts gates in the way of the loads while it lives (at most two).
class GateSeam {
public:
  GateSeam(const ReadGate* first, const ReadGate* second = nullptr) {
    Gates()[0] = first;
    Gates()[1] = second;
    Opened() = 0;
    ViewerLoadJob::OpenedStream = &Wrap;
  }
  ~GateSeam() {
    ViewerLoadJob::OpenedStream = nullptr;
    Gates()[0] = Gates()[1] = nullptr;
  }
  // Waits until count gated loads have opened their files.
  static bool WaitForOpened(int count) {
    return testsupport::PumpUntil([count] { return Opened().load() >= count; });
  }

private:
  static const ReadGate** Gates() {
    static const ReadGate* gates[2] = {nullptr, nullptr};
    return gates;
  }
  static std::atomic<int>& Opened() {
    static std::atomic<int> opened{0};
    return opened;
  }
  static InStream* Wrap(InStream* opened) {
    FolderFileLocalStream* file = dynamic_cast<FolderFileLocalStream*>(opened);
    if (!file) return nullptr;
    for (int i = 0; i < 2; ++i)
      if (Gates()[i] && Gates()[i]->Matches(file->Path_Get())) {
        InStream* gated = new GatedStream(opened, Gates()[i]);
        ++Opened();
        return gated;
      }
    return nullptr;
  }
};

// Presses (or releases) a key in the thread's key state, as GetKeyState reads it.
inline void SetKeyDown(int key, bool down) {
  BYTE state[256];
  GetKeyboardState(state);
  state[key] = down ? 0x80 : 0;
  SetKeyboardState(state);
}

inline void ReleaseKeys() {
  for (int key : {VK_CONTROL, VK_SHIFT, VK_MENU, VK_LBUTTON, VK_RBUTTON}) SetKeyDown(key, false);
}

// A key with Ctrl held, sent to the window as the keyboard would.
inline void SendCtrlKey(HWND window, WPARAM key) {
  SetKeyDown(VK_CONTROL, true);
  SendMessageW(window, WM_KEYDOWN, key, 0);
  SetKeyDown(VK_CONTROL, false);
}

inline void Activate(Window& form) {
  SetForegroundWindow(form.Handle_Get());
  SetActiveWindow(form.Handle_Get());
}

using testsupport::ClipboardUnicode;

inline void PutOnClipboard(const wchar_t* text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  memcpy(GlobalLock(block), text, bytes);
  GlobalUnlock(block);
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
}

// Waits until every stopped load has ended on its own.
inline bool LoadsEnded() {
  return testsupport::PumpUntil([] { return ViewerLoadJob::Running_Get() == 0; }) && testsupport::PumpUntilIdle();
}

}  // namespace viewertest
