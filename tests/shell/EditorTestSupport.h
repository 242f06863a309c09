#pragma once
// The editors run modally for real over the main window: a script, ticking inside their modal loop,
// finds the editor's window, works it and ends it.
#include <windows.h>

#include <string>
#include <vector>

#include "controls/DialogTestSupport.h"
#include "gui/WindowMap.h"

namespace editortest {

// A step that waits until a shown dialog of class D runs on this thread, and keeps it in found.
template <class D> dlgtest::Script::Step Find(D*& found) {
  return [&found] {
    HWND window = dlgtest::FindThreadWindow(GetCurrentThreadId(), L"#32770");
    found = window ? dynamic_cast<D*>(WindowMap::Find(window)) : nullptr;
    return found != nullptr;
  };
}

// What the steps inside a modal loop found wrong, reported once the loop has ended (gtest's own
// assertions would return from the step, not from the test).
class Checks {
public:
  void operator()(bool ok, const std::string& what) {
    if (!ok) _failures.push_back(what);
  }
  void Report() const {
    for (const std::string& f : _failures) ADD_FAILURE() << f;
  }

private:
  std::vector<std::string> _failures;
};

// Ends a running dialog as its button would.
inline void End(Window* dialog, int id) {
  if (dialog && dialog->Handle_Get()) PostMessageW(dialog->Handle_Get(), WM_COMMAND, id, 0);
}

// A step that ends the dialog with id; the script's give-up answer.
inline void CancelAny() {
  if (HWND window = dlgtest::FindThreadWindow(GetCurrentThreadId(), L"#32770"))
    PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace editortest
