#include "shell/ResultManager.h"

#include <cstring>
#include <string>

#include "foundation/ProgramInfo.h"
#include "foundation/String.h"
#include "shell/KorvaneForm.h"

int(WINAPI* ResultManager::ShowBox)(HWND, const wchar_t*, const wchar_t*, UINT) = MessageBoxW;

ResultManager::ResultManager() : _messenger(this) {
  _messenger.Bind(this, &ResultManager::ShowPending);
  Result::ReportHook_Set(&ResultManager::OnReport);
}

ResultManager::~ResultManager() {
  Result::ReportHook_Set(nullptr);
  _messenger.CancelPost();
}

void ResultManager::OnReport(const Result& result) {
  if (ResultManager* manager = Instance()) manager->Add(result);
}

void ResultManager::Add(const Result& result) {
  if (result.status == Result::StatusSuccess) return;
  {
    CriticalSectionLock hold(_lock);
    HeapedBox<Result>* copy = new HeapedBox<Result>(result);
    _pending.Add(copy);
    copy->ReleaseRef();
  }
  _messenger.Post();
}

void ResultManager::ShowPending(Object*&, EventArgs&) {
  _shown.Clear();
  {
    CriticalSectionLock hold(_lock);
    for (int i = 0; i < _pending.Count_Get(); ++i) _shown.Add(_pending[i]);
    _pending.Clear();
  }
  if (_shown.Count_Get() == 0) return;
  String text;
  for (int i = 0; i < _shown.Count_Get(); ++i) {
    const Result& r = _shown[i]->value;
    for (int j = 0; j < r.reasons.Count_Get(); ++j) {
      if (!text.IsEmpty()) text.Append(L"\r\n");
      text.Append(r.reasons[j]->text.Text());
    }
  }
  KorvaneForm* form = KorvaneForm::MainInstance();
  ProgramInfo* info = ProgramInfo::MainInstance();
  ShowBox(form ? form->Handle_Get() : nullptr, text.Text(), info ? info->productName.Text() : L"",
          MB_OK | MB_ICONWARNING);
}

namespace {
// A movable block holding size bytes of data, or null.
HGLOBAL BlockOf(const void* data, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size + 16);
  if (!block) return nullptr;
  void* p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(p, data, size);
  GlobalUnlock(block);
  return block;
}
}  // namespace

bool CopyTextToClipboard(const wchar_t* text) {
  if (!text) text = L"";
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  int ansiSize = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<size_t>(ansiSize > 0 ? ansiSize : 1), '\0');
  if (ansiSize > 0) WideCharToMultiByte(CP_ACP, 0, text, -1, &ansi[0], ansiSize, nullptr, nullptr);
  HGLOBAL narrow = BlockOf(ansi.data(), ansi.size());
  // Names outside the ANSI code page arrive as "?" in the 8-bit form: the Unicode form keeps them.
  HGLOBAL wide = BlockOf(text, (wcslen(text) + 1) * sizeof(wchar_t));
  bool ok = narrow && wide;
  if (ok) {
    if (!SetClipboardData(CF_TEXT, narrow)) GlobalFree(narrow);
    if (!SetClipboardData(CF_UNICODETEXT, wide)) GlobalFree(wide);
  } else {
    if (narrow) GlobalFree(narrow);
    if (wide) GlobalFree(wide);
  }
  CloseClipboard();
  return ok;
}
