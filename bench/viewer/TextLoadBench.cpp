// The text viewer from File_Set to its first paint of a 31.5 MB ANSI file of a million lines,
// against reading the file with ReadFile and converting it with one MultiByteToWideChar.
#include <cstdio>
#include <vector>

#include "BenchTimer.h"
#include "TextData.h"
#include "tools/viewer/TextViewer.h"

namespace {

double ReadAndConvert(const std::wstring& path, int& chars) {
  return bench::Time([&] {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    LARGE_INTEGER size;
    GetFileSizeEx(file, &size);
    std::vector<char> bytes(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    std::vector<wchar_t> wide(bytes.size());
    chars = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(read), wide.data(), static_cast<int>(wide.size()));
  });
}

}  // namespace

int main() {
  bench::PanelServices services;
  std::wstring path = bench::EnsureTextFile();
  int chars = 0;
  ReadAndConvert(path, chars);  // the system's cache warm for both
  FolderPtr item = bench::FileItem(path);
  bench::ShownViewer<TextViewer> shown(800, 600);
  double before = ReadAndConvert(path, chars);
  double project = bench::Time([&] {
    shown.viewer->File_Set(item.Folder_Get());
    testsupport::PumpUntil([&] { return !shown.viewer->Loading_Get() && shown.viewer->Painter()->Document_Get(); });
    shown.Paint();
  });
  double after = ReadAndConvert(path, chars);
  TextImage* text = shown.viewer->Text_Get();
  if (!text || text->LineCount_Get() != 1000001) {
    std::fprintf(stderr, "the viewer shows %d lines\n", text ? text->LineCount_Get() : -1);
    return 1;
  }
  bench::Report(project, (before + after) / 2);
  return 0;
}
