// A search for a text, case-insensitive in 8-bit mode, over 2,000 text files of 16 to 64 KB and
// four of 64 MB, through the search task, against a bare walk that reads every file with ReadFile
// in 64 KB pieces and looks for the text with std::search under the same folding (A to Z only).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchTimer.h"
#include "SearchBench.h"

namespace {

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

bool FileHolds(const std::wstring& path, const std::string& text, std::vector<char>& buffer) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const size_t piece = 0x10000;
  size_t carry = 0;
  bool found = false;
  buffer.resize(piece + text.size());
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer.data() + carry, piece, &got, nullptr) || got == 0) break;
    size_t filled = carry + got;
    auto end = buffer.begin() + static_cast<std::ptrdiff_t>(filled);
    if (std::search(buffer.begin(), end, text.begin(), text.end(), [](char a, char b) { return Fold(a) == Fold(b); }) != end) {
      found = true;
      break;
    }
    carry = std::min(filled, text.size() - 1);
    std::memmove(buffer.data(), buffer.data() + filled - carry, carry);
  }
  CloseHandle(file);
  return found;
}

}  // namespace

int main() {
  searchbench::StartServices();
  std::wstring tree = searchbench::EnsureTree(L"content");
  const std::string text = "quellnadel";
  std::vector<char> buffer;
  auto bare = [&] {
    int hits = 0;
    searchbench::WalkFiles(tree, [&](const std::wstring& path, const WIN32_FIND_DATAW&) {
      if (FileHolds(path, text, buffer)) ++hits;
    });
    return hits;
  };
  bare();  // warm the system's caches for both

  SearchOptions options;
  options.ContainingText = 1;
  options.Text_Set(L"quellnadel");
  int bareHits = 0;
  int projectHits = 0;
  double before = bench::Time([&] { bareHits = bare(); });
  double project = bench::Time([&] { projectHits = searchbench::SearchTree(tree, options); });
  double after = bench::Time([&] { bare(); });
  if (projectHits != bareHits || bareHits == 0) {
    std::fprintf(stderr, "the search found %d files, the walk %d\n", projectHits, bareHits);
    return 1;
  }
  bench::Report(project, (before + after) / 2);
  return 0;
}
