#pragma once
// What the rename and create folder tests share: a folder's listing with its bytes, made and read
// back, and a question policy answered by parts of the questions' texts.
#include <windows.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "operations/OperTask.h"
#include "support/Sandbox.h"

namespace renametest {

using Listing = std::map<std::wstring, std::string>;  // name as listed -> bytes ("<dir>" for folders)

// The directory as the file system lists it, with the letter case of each name as stored; the
// names in skip are left out.
inline Listing List(const std::wstring& dir, const std::set<std::wstring>& skip = {}) {
  Listing listing;
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return listing;
  do {
    std::wstring name = found.cFileName;
    if (name == L"." || name == L".." || skip.count(name)) continue;
    listing[name] = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? std::string("<dir>")
                                                                         : testsupport::ReadFileBytes(dir + L"\\" + name);
  } while (FindNextFileW(h, &found));
  FindClose(h);
  return listing;
}

inline void Make(const std::wstring& dir, const Listing& listing) {
  for (const auto& entry : listing) {
    if (entry.second == "<dir>") CreateDirectoryW((dir + L"\\" + entry.first).c_str(), nullptr);
    else testsupport::WriteFileBytes(dir + L"\\" + entry.first, entry.second);
  }
}

// Answers by a part of the question's text; thread-safe, since a multi-rename asks from its
// worker. An unexpected question answers Cancel and is recorded as such.
class Script : public IOperQuestionPolicy {
public:
  std::vector<std::pair<std::wstring, uint32_t>> answers;
  std::vector<std::wstring> asked;
  std::vector<uint32_t> masks;
  std::vector<std::wstring> messages;
  std::mutex lock;

  uint32_t Ask(OperTask&, const wchar_t* text, uint32_t mask) override {
    std::lock_guard<std::mutex> hold(lock);
    asked.push_back(text);
    masks.push_back(mask);
    for (const auto& a : answers)
      if (std::wstring(text).find(a.first) != std::wstring::npos) return a.second;
    asked.back().insert(0, L"UNEXPECTED: ");
    return OperAnswerCancel;
  }
  bool AskPassword(OperTask&, const wchar_t*, String&) override { return false; }
  void ShowMessage(OperTask&, const wchar_t* text, UINT) override {
    std::lock_guard<std::mutex> hold(lock);
    messages.push_back(text);
  }
  // The questions, one a line, for a failure's message.
  std::wstring Asked() const {
    std::wstring text;
    for (const std::wstring& question : asked) text += question + L"\n";
    return text;
  }
};

}  // namespace renametest
