// 2,000 Page Downs through the million-line text, each painted, against a bare window drawing the
// same lines from a vector with DrawTextW.
#include <cstdio>
#include <vector>

#include "BenchTimer.h"
#include "TextData.h"
#include "tools/viewer/TextViewer.h"

int main() {
  bench::PanelServices services;
  std::wstring path = bench::EnsureTextFile();
  FolderPtr item = bench::FileItem(path);
  const int pages = 2000;
  bench::ShownViewer<TextViewer> shown(800, 600);
  shown.viewer->File_Set(item.Folder_Get());
  TextPainter* painter = shown.viewer->Painter();
  // Paging starts only after loading has ended and the painter has a document and reports it
  // measured, so that this work stays out of the timed part.
  testsupport::PumpUntil([&] { return !shown.viewer->Loading_Get() && painter->Document_Get() && painter->Measured_Get(); },
                         600000);
  testsupport::PumpUntilIdle();
  TextImage* text = shown.viewer->Text_Get();
  if (!text) return 1;
  double project = bench::TimePageDowns(*shown.form, *painter, painter->Handle_Get(), pages);
  // The scroll position is in pixels; dividing by the line height gives the index of the top line
  // reached.
  int64_t reached = painter->VScrollPos_Get() / painter->LineHeight_Get();

  std::vector<std::wstring> lines;
  lines.reserve(static_cast<size_t>(text->LineCount_Get()));
  // The lines are copied before the baseline is timed, so its figure holds drawing and not the
  // copying.
  for (int i = 0; i < text->LineCount_Get(); ++i) lines.emplace_back(text->Line(i), text->LineLength(i));
  int height = painter->LineHeight_Get();
  HFONT font = painter->GetFont().GetFontHandle();
  int top = 0;
  bench::BareWindow bare(800, 600, [&](HDC dc, const RECT& client) {
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    // The 4 is the tab width in characters, which DT_TABSTOP makes DrawTextExW take from here.
    DRAWTEXTPARAMS params{sizeof(params), 4, 0, 0, 0};
    // Stops at the end of the text or at the first line wholly below the client area; a line cut
    // by the bottom edge is still drawn.
    for (int k = 0; top + k < static_cast<int>(lines.size()) && k * height < client.bottom; ++k) {
      RECT r{4, k * height, client.right, (k + 1) * height};
      DrawTextExW(dc, const_cast<wchar_t*>(lines[top + k].c_str()), static_cast<int>(lines[top + k].size()), &r,
                  DT_NOPREFIX | DT_TABSTOP | DT_EXPANDTABS | DT_SINGLELINE, &params);
    }
    SelectObject(dc, old);
  });
  // One line stays in view from page to page. With a line height of 16, 600 / 16 - 1 gives 36
  // lines, so 2,000 pages cover 72,000.
  int perPage = 600 / height - 1;
  double baseline = bench::Time([&] {
    for (int i = 0; i < pages; ++i) {
      top += perPage;
      bare.Repaint();
    }
  });
  if (reached < pages * perPage / 2) {
    std::fprintf(stderr, "the viewer reached line %lld only\n", static_cast<long long>(reached));
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
