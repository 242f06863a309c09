// 2,000 Page Downs through a 100 MB file in the hex viewer, each painted, against a bare window
// that reads each page with one ReadFile and draws each line with one ExtTextOutW.
#include <cstdio>
#include <vector>

#include "BenchTimer.h"
#include "ViewerBench.h"
#include "tools/viewer/HexViewer.h"

int main() {
  bench::PanelServices services;
  std::wstring path = bench::SandboxRoot() + L"\\bench-viewer-100mb.bin";
  const uint64_t size = 100000000;
  // The file is kept between runs, so only the first one pays for writing it.
  if (!bench::Exists(path)) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    std::vector<unsigned char> block(1 << 20);
    // The second term shifts the pattern every 256 bytes: i = 0 gives 0, while i = 256 gives 1793,
    // stored as 1. Without it every 256-byte stretch would be the same.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<unsigned char>(i * 7 + (i >> 8));
    // The size is no multiple of the 1 MB block: after 95 whole blocks the last write is cut to
    // 385,280 bytes.
    for (uint64_t done = 0; done < size; done += block.size()) {
      DWORD written = 0;
      WriteFile(file, block.data(), static_cast<DWORD>(std::min<uint64_t>(block.size(), size - done)), &written, nullptr);
    }
    CloseHandle(file);
  }
  FolderPtr item = bench::FileItem(path);
  const int pages = 2000;
  bench::ShownViewer<HexViewer> shown(800, 600);
  shown.viewer->File_Set(item.Folder_Get());
  // Lets the viewer load and paint its first page before the timing.
  testsupport::PumpUntilIdle();
  HexPainter* painter = shown.viewer->Painter();
  double project = bench::TimePageDowns(*shown.form, *painter, painter->Handle_Get(), pages);
  int height = painter->LineHeight_Get();
  // Dividing the scroll position by the line height gives the line reached, which the check at the
  // end needs.
  int64_t reached = painter->VScrollPos_Get() / height;

  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // Borrowed from the painter, so both sides draw in the same font; it must not be deleted here.
  HFONT font = painter->GetFont().GetFontHandle();
  // One line less than fits, so pages overlap. At a height of 16 that is 37 - 1 = 36 lines, and
  // the buffer's 38 cover the half line at the bottom.
  int perPage = 600 / height - 1;
  int64_t top = 0;
  std::vector<unsigned char> page(static_cast<size_t>((perPage + 2) * 16));
  // The callback holds these locals by reference, so moving top is all it takes to make the next
  // repaint show another page.
  bench::BareWindow bare(800, 600, [&](HDC dc, const RECT& client) {
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    LARGE_INTEGER at;
    at.QuadPart = top * 16;
    SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
    DWORD got = 0;
    ReadFile(file, page.data(), static_cast<DWORD>(page.size()), &got, nullptr);
    static const wchar_t digits[] = L"0123456789ABCDEF";
    wchar_t line[80];
    // Stops at the window's bottom or where the bytes read run out, so stale buffer contents are
    // not drawn as lines.
    for (int k = 0; k * height < client.bottom && static_cast<DWORD>(k * 16) < got; ++k) {
      // The offset takes 11 characters and sixteen bytes take 48, so a line uses 59 of the 80.
      int n = swprintf(line, 80, L"%08llX:  ", static_cast<unsigned long long>((top + k) * 16));
      for (int i = 0; i < 16; ++i) {
        unsigned char b = page[static_cast<size_t>(k * 16 + i)];
        line[n++] = digits[b >> 4];
        line[n++] = digits[b & 15];
        line[n++] = L' ';
      }
      ExtTextOutW(dc, 2, k * height, 0, nullptr, line, static_cast<UINT>(n), nullptr);
    }
    SelectObject(dc, old);
  });
  double baseline = bench::Time([&] {
    for (int i = 0; i < pages; ++i) {
      top += perPage;
      bare.Repaint();
    }
  });
  CloseHandle(file);
  // A viewer that ignored the keys would look fast, so it must have covered at least half the
  // distance: 36,000 lines at 36 a page.
  if (reached < pages * perPage / 2) {
    std::fprintf(stderr, "the viewer reached line %lld only\n", static_cast<long long>(reached));
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
