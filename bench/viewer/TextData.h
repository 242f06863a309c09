#pragma once
// The text of the text viewer benchmarks: 1,000,000 lines of 8 to 51 characters with tabs, about
// 31.5 MB of ANSI text, written once into the sandbox.
#include <string>

#include "ViewerBench.h"

namespace bench {

inline std::wstring EnsureTextFile() {
  std::wstring path = SandboxRoot() + L"\\bench-viewer-text.txt";
  if (Exists(path)) return path;
  std::string text;
  text.reserve(33000000);
  unsigned seed = 11;
  for (int line = 0; line < 1000000; ++line) {
    seed = seed * 1103515245u + 12345u;
    int length = 8 + static_cast<int>((seed >> 8) % 44);
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      unsigned r = (seed >> 10) % 40;
      text.push_back(r == 0 ? '\t' : r < 6 ? ' ' : static_cast<char>('a' + r % 26));
    }
    text += "\r\n";
  }
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  return path;
}

}  // namespace bench
