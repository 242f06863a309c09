#pragma once
// Failed results reported on any thread become one warning box on the GUI thread: reports that
// arrive before the GUI thread gets round to them are joined, one line per reason.
#include <windows.h>

#include "foundation/AutoPtrList.h"
#include "foundation/CriticalSection.h"
#include "foundation/HeapedBox.h"
#include "foundation/Messenger.h"
#include "foundation/Result.h"
#include "foundation/Singleton.h"
#include "gui/Clipboard.h"

class ResultManager : public ObjectSingleton<ResultManager> {
public:
  ResultManager();
  ~ResultManager() override;

  // The report hook: hands result to the manager when there is one.
  static void OnReport(const Result& result);
  // Any thread: keeps a copy of a failed result and asks the GUI thread to show it.
  void Add(const Result& result);
  // GUI thread: shows everything reported so far in one box.
  void ShowPending(Object*& sender, EventArgs& args);
  // GUI thread: the same at once, for a caller whose window will be gone by the posted turn.
  void ShowNow();

  // The box; tests put a recorder in its place.
  static int(WINAPI* ShowBox)(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

private:
  Messenger _messenger;
  CriticalSection _lock;
  AutoPtrList<HeapedBox<Result>> _pending;
  AutoPtrList<HeapedBox<Result>> _shown;
};
