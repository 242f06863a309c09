#pragma once
// Replace outcomes that Wine never produces, played through ReplacementFile's seam: the replace
// leaves the disk as Windows leaves it for the chosen error code and fails with that code, and
// the moves that follow fail a chosen number of times first, as while a scanner holds the file.
#include <windows.h>

#include <string>

#include "foundation/ReplacementFile.h"

namespace testsupport {

class ReplaceSeam {
public:
  // code 0 replaces for real. ERROR_UNABLE_TO_REMOVE_REPLACED touches nothing;
  // ERROR_UNABLE_TO_MOVE_REPLACEMENT deletes the target; ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 moves
  // it aside to the target's name followed by "~old". failingMoves moves fail with
  // ERROR_SHARING_VIOLATION before they work again (-1: all of them).
  ReplaceSeam(DWORD code, int failingMoves) {
    State& s = Get();
    s = State();
    s.code = code;
    s.failingMoves = failingMoves;
    static const ReplacementFile::SystemCalls calls = {&Replace, &Move, &Pause};
    _previous = ReplacementFile::SystemCalls_Set(&calls);
  }
  ~ReplaceSeam() { ReplacementFile::SystemCalls_Set(_previous); }
  ReplaceSeam(const ReplaceSeam&) = delete;
  ReplaceSeam& operator=(const ReplaceSeam&) = delete;

  static int Replaces() { return Get().replaces; }
  static int Moves() { return Get().moves; }
  static int Pauses() { return Get().pauses; }

private:
  struct State {
    DWORD code = 0;
    int failingMoves = 0;
    int replaces = 0, moves = 0, pauses = 0;
  };
  static State& Get() {
    static State state;
    return state;
  }
  static BOOL Replace(const wchar_t* target, const wchar_t* replacement) {
    State& s = Get();
    ++s.replaces;
    if (s.code == 0) return ReplaceFileW(target, replacement, nullptr, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr);
    if (s.code == ERROR_UNABLE_TO_MOVE_REPLACEMENT) DeleteFileW(target);
    if (s.code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) MoveFileExW(target, (std::wstring(target) + L"~old").c_str(), 0);
    SetLastError(s.code);
    return FALSE;
  }
  static BOOL Move(const wchar_t* from, const wchar_t* to) {
    State& s = Get();
    ++s.moves;
    if (s.failingMoves < 0 || s.failingMoves-- > 0) {
      SetLastError(ERROR_SHARING_VIOLATION);
      return FALSE;
    }
    return MoveFileExW(from, to, MOVEFILE_WRITE_THROUGH);
  }
  static void Pause(int) { ++Get().pauses; }

  const ReplacementFile::SystemCalls* _previous;
};

}  // namespace testsupport
