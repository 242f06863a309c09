// The preview of 20,000 new names: the name pattern of a shown tab set to "IMG_[c]_[n]" until every
// row's name is set and the list has painted, against a loop that makes the same names with
// swprintf into std::wstring. Each round first puts the pattern back to "[n]", untimed. Nothing is
// renamed: the files stay for the next run.
#include <string>
#include <vector>

#include "MultiRenameBench.h"

namespace {

const int kFiles = 20000, kRounds = 3;

// The names the loop makes, in the list's order (by old name).
double LoopNames(std::vector<std::wstring>& names) {
  names.assign(kFiles, std::wstring());
  return bench::Time([&] {
    wchar_t text[64];
    for (int i = 0; i < kFiles; ++i) {
      swprintf(text, 64, L"IMG_%03d_f%05d.jpg", i + 1, i);
      names[i] = text;
    }
  });
}

}  // namespace

int main() {
  // Made on the Linux side when the benchmark is built.
  std::wstring dir = bench::SandboxRoot() + L"\\bench-mr-preview\\files";
  bool ok = true;
  double project = 0, baseline = 0;
  {
    bench::ProgramRun program;
    bench::ShownTool shown(640, 480);
    MultiRenameTool& tool = *shown.tool;
    ok = bench::AddFolderFiles(tool, dir, kFiles);
    std::vector<std::wstring> expected;
    for (int round = 0; round < kRounds && ok; ++round) {
      bench::SetNamePattern(tool, L"[n]");
      project += bench::Time([&] { bench::SetNamePattern(tool, L"IMG_[c]_[n]"); });
      baseline += LoopNames(expected);
      FolderListBase::FolderList& rows = tool.List->Folders_Get();
      for (int i = 0; i < kFiles && ok; ++i)
        if (!rows.Item_Get(i)->NewName.Equals(expected[i].c_str())) {
          std::fprintf(stderr, "row %d: %ls, not %ls\n", i, rows.Item_Get(i)->NewName.Text(), expected[i].c_str());
          ok = false;
        }
    }
  }
  if (!ok) {
    std::fprintf(stderr, "the preview failed\n");
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
