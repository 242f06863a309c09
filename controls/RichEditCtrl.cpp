/*
 * Wraps the system's rich edit window and fills it with RTF held in a memory stream. The
 * constructor loads the library that registers the window class, so it is there before a window is
 * created. SetRtf copies the bytes into the stream, and the window then pulls them out piece by
 * piece through ReadCallback.
 */
#include "controls/RichEditCtrl.h"

#include <commctrl.h>
#include <richedit.h>

#include <mutex>

#include "foundation/Path.h"

namespace {

HMODULE LoadRichEdit() {
  // Loaded once per process, even with several threads, and never freed; null if loading failed.
  // The full system path avoids the normal library search.
  static HMODULE library = nullptr;
  static std::once_flag once;
  std::call_once(once, [] {
    INITCOMMONCONTROLSEX init{sizeof(init), 0xFF};
    InitCommonControlsEx(&init);
    String path = SystemFolderFile(L"Riched20.dll");
    if (path.Length_Get() > 0) library = LoadLibraryW(path.Ptr());
  });
  return library;
}

}  // namespace

HMODULE RichEditCtrl::Library_Get() { return LoadRichEdit(); }

RichEditCtrl::RichEditCtrl() {
  LoadRichEdit();
  SetClassName(L"RichEdit20W");
}

RichEditCtrl::~RichEditCtrl() { DisposeOnce(); }

void RichEditCtrl::SetRtf(const void* bytes, uint32_t count) {
  Result r;
  // Emptied first, or a shorter text would leave the end of the previous one behind it.
  _rtf->Size_Set(0);
  _rtf->Position_Set(0);
  if (count > 0) _rtf->Write(r, bytes, count);
  _rtf->Position_Set(0);
  // Without a window the bytes just stay in _rtf.
  if (!Handle_Get()) return;
  // Set just for the duration of EM_STREAMIN, which calls back before it returns.
  _reading = _rtf.Get();
  EDITSTREAM stream{};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(this);
  stream.dwError = 0;
  stream.pfnCallback = &RichEditCtrl::ReadCallback;
  SendMessage(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  _reading = nullptr;
}

DWORD CALLBACK RichEditCtrl::ReadCallback(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* read) {
  RichEditCtrl* self = reinterpret_cast<RichEditCtrl*>(cookie);
  *read = 0;
  // A nonzero result makes the window stop reading.
  if (!self || !self->_reading) return 1;
  MemoryStream* stream = self->_reading;
  uint64_t left = stream->Size_Get() - stream->Position_Get();
  uint64_t count = wanted > 0 ? static_cast<uint64_t>(wanted) : 0;
  if (count > left) count = left;
  // Zero bytes with a zero result marks the end. With 10000 bytes and requests of 4096, the calls
  // deliver up to 4096, 4096 and 1808, then 0.
  if (count == 0) return 0;
  uint32_t delivered = 0;
  Result r;
  stream->ReadAvailable(r, buffer, static_cast<uint32_t>(count), delivered);
  *read = static_cast<LONG>(delivered);
  return 0;
}
