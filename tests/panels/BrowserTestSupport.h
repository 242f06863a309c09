#pragma once
// Folder browser panels on real forms over sandbox folders, for the panel's and its registry's
// tests.
#include <windows.h>

#include <initializer_list>
#include <string>

#include "PanelFormSupport.h"
#include "PanelTestSupport.h"
#include "folders/FolderDirectory.h"
#include "panels/FolderBrowser.h"
#include "support/PumpUntilIdle.h"
#include "support/Sandbox.h"

namespace browsertest {

// Counts the deliveries of an event, and writes its name into a shared log when given one.
class Recorder : public Object {
public:
  Recorder(std::string* log = nullptr, const char* name = "") : _log(log), _name(name) {}
  void On(Object*&, EventArgs&) {
    ++count;
    if (_log) *_log += (_log->empty() ? "" : " ") + _name;
  }
  int count = 0;

private:
  std::string* _log;
  std::string _name;
};

inline RefPtr<Recorder> NewRecorder(std::string* log = nullptr, const char* name = "") {
  RefPtr<Recorder> made;
  made.Attach(new Recorder(log, name));
  return made;
}

// A shown panel on parent at those bounds.
inline RefPtr<FolderBrowser> ShowPanel(Widget* parent, int left, int top, int right, int bottom) {
  RefPtr<FolderBrowser> made;
  made.Attach(new FolderBrowser());
  made->SetStyle(made->Style_Get() | WS_VISIBLE);
  made->Parent_Set(parent);
  made->SetBounds(left, top, right, bottom);
  return made;
}

// Takes the panels out of their parents and drops them, then the form.
inline void ClosePanels(RefPtr<Form>& form, std::initializer_list<RefPtr<FolderBrowser>*> panels) {
  for (RefPtr<FolderBrowser>* p : panels)
    if (p->Get()) {
      (*p)->Parent_Set(nullptr);
      p->Release();
    }
  form->DestroyHandle();
  form.Release();
  testsupport::PumpUntilIdle();
}

// A folder of the sandbox with subfolders made on request, as the GUI thread's tree sees them.
struct Box {
  explicit Box(const wchar_t* name) : root(testsupport::FreshDir(name)) {}
  std::wstring Make(const std::wstring& relative) {
    std::wstring path = root;
    size_t start = 0;
    while (start <= relative.size()) {
      size_t end = relative.find(L'\\', start);
      if (end == std::wstring::npos) end = relative.size();
      path += L"\\" + relative.substr(start, end - start);
      CreateDirectoryW(path.c_str(), nullptr);
      start = end + 1;
    }
    return path;
  }
  FolderDirectory* Folder(const std::wstring& path) {
    return dynamic_cast<FolderDirectory*>(paneltest::Resolve(path, keep));
  }
  std::wstring root;
  FolderPtrList keep;
};

}  // namespace browsertest
