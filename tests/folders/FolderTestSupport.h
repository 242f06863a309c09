#pragma once
// Small fixtures of the folder tests: an event counter, a directory whose medium is a list of
// names kept in memory, and helpers that make items.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "folders/FolderDirLocal.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderFileLocal.h"
#include "folders/FolderPath.h"
#include "folders/LocalFolderFactory.h"
#include "foundation/Holder.h"
#include "support/Texts.h"

// Counts the deliveries of the events it is bound to.
class EventCounter : public Object {
public:
  int count = 0;
  void On(Object*&, EventArgs&) { ++count; }
  void Listen(MultiMessenger& event) { event.Listeners.Bind(this, &EventCounter::On); }
};

inline RefPtr<EventCounter> NewCounter() {
  RefPtr<EventCounter> counter;
  counter.Attach(new EventCounter());
  return counter;
}

// The listed information of an entry: a directory for a name ending in "\\".
inline FileDirInfo EntryInfo(const std::wstring& entry, uint64_t size = 0) {
  FileDirInfo info;
  bool isDir = !entry.empty() && entry.back() == L'\\';
  info.Name.Assign(static_cast<int>(entry.size() - (isDir ? 1 : 0)), entry.c_str());
  if (isDir) info.Attributes = FILE_ATTRIBUTE_DIRECTORY;
  info.Size.Value = size;
  return info;
}

// A directory whose medium is the list of names in `medium` (names ending in "\\" are
// directories); it counts its refreshes, opens, closes and invalidations.
class MemoryDir : public FolderDirectory {
public:
  std::vector<std::wstring> medium;
  int refreshes = 0;
  int opens = 0;
  int closes = 0;
  int invalidations = 0;
  bool reenter = false;
  // Runs before the medium is read, as a listing that dispatches messages while it waits does.
  std::function<void()> whileListing;

  FolderBase* CreateInstance() override { return new MemoryDir(); }
  void OnOpen() override { ++opens; }
  void OnClose() override { ++closes; }
  void Invalidate() override {
    ++invalidations;
    FolderDirectory::Invalidate();
  }
  void DoRefresh(bool) override {
    ++refreshes;
    if (reenter) Refresh(true);
    if (whileListing) whileListing();
    for (FolderBase* child = Children.First_Get(); child; child = child->Next_Get()) child->Seen_Set(false);
    for (const std::wstring& entry : medium)
      FindOrCreateLocalChild(EntryInfo(entry), this, LocalExistence::Listed)->Seen_Set(true);
    RemoveUnseen();
  }
};

template <class T> RefPtr<T> Make() {
  RefPtr<T> item;
  item.Attach(new T());
  return item;
}

// A child of parent made from a name and a size; directories for names ending in "\\".
inline FolderBase* AddChild(FolderDirectory* parent, const std::wstring& entry, uint64_t size = 0) {
  return FindOrCreateLocalChild(EntryInfo(entry, size), parent, LocalExistence::Keep);
}

// A path of (name, kind) steps.
inline FolderPath Steps(std::initializer_list<std::pair<const wchar_t*, uint32_t>> steps) {
  FolderPath path;
  for (const auto& s : steps) {
    FolderPathItem* step = path.AddNew();
    step->Name.Assign(s.first);
    step->Kind = s.second;
  }
  return path;
}

using testsupport::Reason;
using testsupport::W;
