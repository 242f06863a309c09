// TruncateText of 2,000 generated names of 40-200 characters to widths of 60-300 pixels, against
// the least any fitting must do: one DrawTextExW DT_CALCRECT of each whole name and one of its
// result. The results are checked against the one-character loop before timing.
#include <cstdio>
#include <random>
#include <vector>

#include "BenchTimer.h"
#include "gui/draw/DC.h"

namespace {

int Width(HDC dc, const String& s) {
  RECT r{0, 0, 0, 0};
  DrawTextExW(dc, const_cast<wchar_t*>(s.Text()), s.Length_Get(), &r, DT_CALCRECT, nullptr);
  return r.right - r.left;
}

// The loop itself, for checking.
void Loop(HDC dc, const String& text, int maxWidth, String& out) {
  out = text;
  if (Width(dc, text) <= maxWidth) return;
  out.Append(L"..");
  for (;;) {
    int len = out.Length_Get();
    out.Remove(len < 3 ? 0 : len - 3, 1);
    if (out.IsEmpty() || Width(dc, out) <= maxWidth) break;
  }
}

}  // namespace

int main() {
  const int count = 2000, rounds = 3;
  std::mt19937 random(2026);
  const wchar_t alphabet[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ._-()";
  std::vector<String> names(count);
  std::vector<int> widths(count);
  for (int i = 0; i < count; ++i) {
    int length = 40 + static_cast<int>(random() % 161);
    for (int k = 0; k < length; ++k) {
      wchar_t ch = alphabet[random() % (sizeof(alphabet) / sizeof(wchar_t) - 1)];
      names[i].Append(1, &ch);
    }
    widths[i] = 60 + static_cast<int>(random() % 241);
  }
  DC screen(ScreenMeasureDc());
  MemoryDC dc;
  if (!dc.Create(&screen, 16, 16)) return 1;
  Font font(-12);
  GdiObject* previous = dc.SelectObject(&font);
  std::vector<String> results(count);
  for (int i = 0; i < count; ++i) {
    dc.TruncateText(names[i], nullptr, widths[i], results[i]);
    String expected;
    Loop(dc.Handle_Get(), names[i], widths[i], expected);
    if (!expected.Equals(results[i].Text())) {
      std::printf("name %d: the result differs from the loop's\n", i);
      return 1;
    }
  }
  double project = 0, baseline = 0;
  volatile int sink = 0;
  for (int r = 0; r < rounds; ++r) {
    project += bench::Time([&] {
      String out;
      for (int i = 0; i < count; ++i) {
        dc.TruncateText(names[i], nullptr, widths[i], out);
        sink = sink + out.Length_Get();
      }
    });
    baseline += bench::Time([&] {
      for (int i = 0; i < count; ++i) sink = sink + Width(dc.Handle_Get(), names[i]) + Width(dc.Handle_Get(), results[i]);
    });
  }
  dc.SelectObject(previous);
  bench::Report(project, baseline);
  return 0;
}
