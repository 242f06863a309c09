/*
 * Asks a shell item's icon handler where the icon lies and extracts it in the system's sizes,
 * ending early when no handler is held.
 */
#include "foundation/InExtractIcon.h"

void InExtractIcon::GetIconLocation(int* index, Result& out, String& location, UINT flags) {
  location.Clear();
  if (!_interface) {
    out = Result::End();
    return;
  }
  wchar_t buffer[MAX_PATH];
  buffer[0] = 0;
  int icon = 0;
  UINT answerFlags = 0;
  HRESULT hr = Get()->GetIconLocation(flags, buffer, MAX_PATH, &icon, &answerFlags);
  if (FAILED(hr)) {
    ResultFromHResult(out, hr);
    return;
  }
  // Another success code, such as S_FALSE, still reports success but leaves location empty, so
  // callers must check the text as well.
  if (hr == S_OK) {
    buffer[MAX_PATH - 1] = 0;
    location.Assign(buffer);
    if (index) *index = icon;
  }
  out = Result::Success();
}

void InExtractIcon::Extract(Result& out, const wchar_t* file, int index, HICON* big, HICON* small) {
  if (big) *big = nullptr;
  if (small) *small = nullptr;
  if (!_interface) {
    out = Result::End();
    return;
  }
  // The large size goes in the low word, the small size in the high word.
  UINT sizes = MAKELONG(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CXSMICON));
  ResultFromHResult(out, Get()->Extract(file, static_cast<UINT>(index), big, small, sizes));
}
