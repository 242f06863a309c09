#pragma once
// A scope that counts the failures the calling thread reports while it lives, passing each one on:
// a failure that a run of a file already reported itself is not reported a second time.
#include <windows.h>

#include "foundation/Result.h"

class ReportWatch {
public:
  ReportWatch() : _previous(Result::ReportHook_Get()) {
    _active = this;
    _thread = GetCurrentThreadId();
    Result::ReportHook_Set(&ReportWatch::OnReport);
  }
  ~ReportWatch() {
    Result::ReportHook_Set(_previous);
    _active = nullptr;
  }
  int Count_Get() const { return _count; }

private:
  static void OnReport(const Result& result) {
    ReportWatch* watch = _active;
    if (!watch) return;
    if (GetCurrentThreadId() == _thread) ++watch->_count;
    if (watch->_previous) watch->_previous(result);
  }
  static inline ReportWatch* _active = nullptr;
  static inline DWORD _thread = 0;
  Result::ReportHook _previous;
  int _count = 0;
};
