#include "operations/OperTaskRename.h"

#include <windows.h>

#include <cwctype>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "settings/texts/LangGui.h"
#include "folders/FolderDirFd.h"
#include "folders/FolderFd.h"
#include "folders/FolderFile.h"
#include "folders/FolderPath.h"
#include "foundation/Path.h"

void OperTaskRename::Prepare() {
  if (Request.Sources.Count_Get() == 0) {
    ShowNoFilesSelected();
    Finish();
    return;
  }
  for (int i = 0; i < Request.Sources.Count_Get(); ++i) {
    FolderBase* source = Request.Sources[i].Folder_Get();
    // Entries inside archives cannot be renamed; drives, My Computer and shell items may not be.
    if ((FolderBase::IsArcItem(source) && !FolderBase::IsArchive(source)) || !source->IsModifiable()) {
      ShowNotSupported();
      Finish();
      return;
    }
  }
}

void OperTaskRename::Run() {
  std::vector<Entry> entries;
  int count = Request.Sources.Count_Get();
  // The owner paired every source with its name; an item lost in the hand-over to this thread
  // (gone from the owner's tree meanwhile) would shift the later names onto other files.
  if (Request.Code == OperCodeMultiRename && Request.NewNames.Count_Get() != count) return;
  if (Request.NewNames.Count_Get() < count) count = Request.NewNames.Count_Get();
  for (int i = 0; i < count; ++i) {
    FolderBase* item = Request.Sources[i].Folder_Get();
    const String& newName = Request.NewNames[i];
    // Only an ordinally equal name is the same: a change of letter case is a rename.
    if (newName.Equals(item->Name_Get().Text()) || !dynamic_cast<FolderFd*>(item)) continue;
    Entry entry;
    entry.item = item;
    entry.parent = dynamic_cast<FolderDirFd*>(item->Parent_Get());
    entry.original = item->Name_Get();
    entry.current = entry.original;
    entry.newName = newName;
    entries.push_back(entry);
  }
  if (entries.size() > 1) SharedFolders(entries);
  Progress.OverallSize_Set(entries.size());
  _stranded.clear();
  RenameInTurn(entries);
  // Items still standing aside (an undo that failed) take their own names back.
  for (Entry& entry : entries)
    if (!entry.current.Equals(entry.original.Text()) && !entry.current.Equals(entry.newName.Text()))
      GiveBack(entry.parent, entry.current, entry.original, FolderBase::IsDirectory(entry.item));
  // The items of this thread's folder tree are let go on this thread, while the tree stands.
  _names.clear();
  ReportStranded();
}

void OperTaskRename::GiveBack(FolderDirFd* parent, const String& tempName, const String& name, bool directory) {
  if (RenameChild(parent, tempName, name, directory)) return;
  String path = parent ? CombinePath(GetFolderFdPath(parent).Ptr(), name.Ptr()) : name;
  _stranded.emplace_back(path, tempName);
}

void OperTaskRename::ReportStranded() {
  if (_stranded.empty()) return;
  String lines;
  for (const auto& item : _stranded) {
    if (!lines.IsEmpty()) lines.Append(L"\n");
    lines.Append(L"\"");
    lines.Append(item.first.Ptr());
    lines.Append(L"\" as \"");
    lines.Append(item.second.Ptr());
    lines.Append(L"\"");
  }
  String text = LangGui::Instance()->Operate.StayUnderTemporaryNames.Text_Get();
  text.ReplaceFirstS(lines.Ptr());
  // After a cancel the progress window takes no more questions: the message goes over the
  // program's window instead.
  if (ShouldGoOn()) Ask(text.Ptr(), OperAnswerOK);
  else ShowMessage(text.Ptr(), MB_ICONEXCLAMATION);
  _stranded.clear();
}

void OperTaskRename::SharedFolders(std::vector<Entry>& entries) {
  // A worker's copies of the sources each come with their own copy of the folder: the items of
  // one folder share one, so every lookup of the batch sees the renames before it.
  std::vector<std::pair<String, FolderDirFd*>> folders;
  for (Entry& entry : entries) {
    if (!entry.parent) continue;
    String path = GetFolderFdPath(entry.parent);
    bool found = false;
    for (const auto& folder : folders)
      if ((found = folder.first.EqualsNoCase(path.Text())) != false) {
        entry.parent = folder.second;
        break;
      }
    if (!found) folders.emplace_back(path, entry.parent);
  }
}

OperTaskRename::NameKey OperTaskRename::KeyOf(const Entry& entry, const String& name) {
  std::wstring text(name.Text());
  if (!text.empty()) CharUpperBuffW(&text[0], static_cast<DWORD>(text.size()));
  return NameKey(entry.parent, text);
}

void OperTaskRename::RenameInTurn(std::vector<Entry>& entries) {
  // Who holds which name among the items still to go. A name given to an earlier item is not
  // given twice: the later item is refused at its turn.
  std::map<NameKey, size_t> holders, given;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!given.emplace(KeyOf(entries[i], entries[i].newName), i).second) entries[i].refused = true;
    else holders[KeyOf(entries[i], entries[i].current)] = i;
  }
  // In the order of the sources, except that an item whose new name another item still holds
  // waits for that one: a chain renames from its free end. When every waiting item waits (the
  // names go round, as in a swap), the first of them stands aside under a temporary name and the
  // others of its round follow it. A round is finished or undone whole: a cancel waits for its
  // end, and a rename in it that fails brings every item of it back to its old name.
  std::vector<bool> done(entries.size(), false);
  size_t left = entries.size();
  Round round;
  auto finishTurn = [&](size_t i) {
    done[i] = true;
    --left;
    Progress.AddDone(1);
  };
  while (left > 0 && (ShouldGoOn() || !round.members.empty())) {
    size_t turn = entries.size();
    for (size_t i = 0; i < entries.size() && turn == entries.size(); ++i) {
      if (done[i] || (!round.members.empty() && !round.Has(i))) continue;
      auto holder = holders.find(KeyOf(entries[i], entries[i].newName));
      if (entries[i].refused || holder == holders.end() || holder->second == i) turn = i;
    }
    if (turn == entries.size() && !round.members.empty()) {
      // Cannot be while each item of the round frees the name of the next; never wait for it.
      UndoRound(entries, round, holders);
      for (size_t i : round.members)
        if (!done[i]) finishTurn(i);
      round = Round();
      continue;
    }
    if (turn == entries.size()) {
      size_t first = 0;
      while (done[first]) ++first;
      Entry& aside = entries[first];
      Round found;
      found.members.push_back(first);
      for (size_t at = first; found.members.size() <= entries.size();) {
        auto holder = holders.find(KeyOf(entries[at], entries[at].newName));
        if (holder == holders.end() || holder->second == first) break;
        at = holder->second;
        found.members.push_back(at);
      }
      String name;
      if (MoveAside(aside.parent, aside.current, FolderBase::IsDirectory(aside.item), name)) {
        holders.erase(KeyOf(aside, aside.current));
        found.steps.emplace_back(first, aside.current);
        aside.current = name;
        round = found;
        continue;
      }
      turn = first;  // it meets the name's holder as a clash
    }
    Entry& entry = entries[turn];
    Progress.CurrentName_Set(entry.original.Ptr());
    if (entry.refused) {
      AskCannotRename(GetFolderFdPath(entry.item).Ptr());
    } else {
      auto held = holders.find(KeyOf(entry, entry.current));
      if (held != holders.end() && held->second == turn) holders.erase(held);
      String before = entry.current;
      RenameItem(entry);
      if (round.Has(turn)) {
        if (!entry.current.Equals(entry.newName.Text())) {
          UndoRound(entries, round, holders);
          for (size_t i : round.members)
            if (!done[i]) finishTurn(i);
          round = Round();
          continue;
        }
        round.steps.emplace_back(turn, before);
      }
    }
    finishTurn(turn);
    if (!round.members.empty()) {
      bool whole = true;
      for (size_t i : round.members) whole = whole && done[i];
      if (whole) round = Round();
    }
  }
}

void OperTaskRename::UndoRound(std::vector<Entry>& entries, const Round& round, std::map<NameKey, size_t>& holders) {
  // Backwards, each rename frees the name the one before it needs back.
  for (auto step = round.steps.rbegin(); step != round.steps.rend(); ++step) {
    Entry& entry = entries[step->first];
    if (RenameChild(entry.parent, entry.current, step->second, FolderBase::IsDirectory(entry.item)))
      entry.current = step->second;
  }
  for (auto held = holders.begin(); held != holders.end();)
    held = round.Has(held->second) ? holders.erase(held) : std::next(held);
}

void OperTaskRename::RenameItem(Entry& entry) {
  FolderBase* item = entry.item;
  FolderDirFd* parent = entry.parent;
  bool renamed = false;
  if (parent && FolderBase::IsFile(item)) {
    parent->Refresh(false);
    FolderFileFd* existing = ClashOf(parent, entry);
    String existingName, aside;
    if (existing) {
      uint32_t answer = AskOverwrite(GetFolderFdPath(parent).Ptr(), entry.newName.Ptr());
      if (answer == OperAnswerCancel) {
        Cancel();
        return;
      }
      if (answer == OperAnswerSkip) return;
      existingName = existing->Name_Get();
      if (PutExistingAside(parent, existing, aside) != OperAnswerOK) return;
    }
    renamed = RenameChild(parent, entry.current, entry.newName, false);
    if (!aside.IsEmpty()) {
      if (!renamed) {
        GiveBack(parent, aside, existingName, false);
      } else {
        String existingPath = CombinePath(GetFolderFdPath(parent).Ptr(), existingName.Ptr());
        for (;;) {
          Result removed;
          parent->DeleteFile(removed, aside.Ptr(), Request.ToRecycleBin, true);
          if (removed.status == Result::StatusSuccess) break;
          uint32_t answer = AskCannotDeleteFile(existingPath.Ptr());
          if (answer == OperAnswerRetry) continue;
          // The old file stays: both go back to where they were.
          if (RenameChild(parent, entry.newName, entry.current, false)) {
            GiveBack(parent, aside, existingName, false);
          } else {
            entry.current = entry.newName;
            _stranded.emplace_back(existingPath, aside);
          }
          if (answer == OperAnswerCancel) Cancel();
          return;
        }
      }
    }
  } else if (parent && FolderBase::IsDirectory(item) && !FolderBase::IsArchive(item)) {
    parent->Refresh(false);
    renamed = RenameChild(parent, entry.current, entry.newName, true);
  }
  if (renamed) {
    entry.current = entry.newName;
    return;
  }
  AskCannotRename(GetFolderFdPath(item).Ptr());
}

std::wstring OperTaskRename::Folded(const wchar_t* name) {
  // The letter case the children's names are compared in (EqualsNoCase) folds each character
  // alone, as this does: names equal to it share one key.
  std::wstring folded(name ? name : L"");
  for (wchar_t& c : folded) c = towlower(c);
  return folded;
}

OperTaskRename::FolderNames& OperTaskRename::NamesOf(FolderDirFd* parent) {
  FolderNames& names = _names[parent];
  if (names.byName.empty() || names.listing != parent->ListingCount_Get()) {
    names.byName.clear();
    names.listing = parent->ListingCount_Get();
    for (FolderBase* child = parent->Children.First_Get(); child; child = child->Next_Get())
      names.byName[Folded(child->Name_Get().Text())].emplace_back(child);
  }
  return names;
}

template <class Visit> FolderBase* OperTaskRename::FindNamed(FolderDirFd* parent, const String& name, Visit visit) {
  FolderNames& names = NamesOf(parent);
  auto found = names.byName.find(Folded(name.Text()));
  if (found == names.byName.end()) return nullptr;
  for (const RefPtr<FolderBase>& held : found->second)
    if (held->Parent_Get() == parent && visit(held.Get())) return held.Get();
  return nullptr;
}

FolderBase* OperTaskRename::ChildNamed(FolderDirFd* parent, const String& name, bool directory, bool exactly) {
  return FindNamed(parent, name, [&](FolderBase* child) {
    bool kind = directory ? FolderBase::IsDirectory(child) : FolderBase::IsFile(child);
    return kind && (exactly ? child->Name_Get().Equals(name.Text()) : child->Name_Get().EqualsNoCase(name.Text()));
  });
}

FolderFileFd* OperTaskRename::ClashOf(FolderDirFd* parent, const Entry& entry) {
  FolderFileFd* clash = nullptr;
  FolderFileFd* exact = nullptr;
  FindNamed(parent, entry.newName, [&](FolderBase* child) {
    FolderFileFd* file = dynamic_cast<FolderFileFd*>(child);
    const String& name = child->Name_Get();
    if (!file || !child->Exists_Get() || !name.EqualsNoCase(entry.newName.Text())) return false;
    // The item itself is no clash (a change of letter case); it is known by its exact name, as
    // the folder's child may be another object than the item for a worker. Any other match is
    // one: a server that tells letter case apart may hold "Report.txt" beside "report.txt".
    if (name.Equals(entry.current.Text())) return false;
    // The file of exactly the new name is the one a rename would replace.
    if (name.Equals(entry.newName.Text())) {
      exact = file;
      return true;
    }
    if (!clash) clash = file;
    return false;
  });
  return exact ? exact : clash;
}

void OperTaskRename::RenameOnDisk(Result& out, FolderDirFd* parent, const String& oldName, const String& newName,
                                  bool directory) {
  if (directory) parent->RenameDir(out, oldName, newName);
  else parent->RenameFile(out, oldName, newName);
}

bool OperTaskRename::RenameChild(FolderDirFd* parent, const String& oldName, const String& newName, bool directory) {
  if (!parent) return false;
  Result renamed;
  RenameOnDisk(renamed, parent, oldName, newName, directory);
  if (renamed.status != Result::StatusSuccess) return false;
  FolderBase* child = ChildNamed(parent, oldName, directory, !directory);
  if (!child) return true;
  RefPtr<FolderBase> keep(child);
  FolderNames& names = NamesOf(parent);
  auto held = names.byName.find(Folded(child->Name_Get().Text()));
  if (held != names.byName.end()) {
    std::vector<RefPtr<FolderBase>>& list = held->second;
    for (auto at = list.begin(); at != list.end(); ++at)
      if (at->Get() == child) {
        list.erase(at);
        break;
      }
    if (list.empty()) names.byName.erase(held);
  }
  child->Name_Set(newName.Ptr());
  names.byName[Folded(newName.Text())].emplace_back(child);
  // On the GUI thread the child is the one the panels show: its row takes the new name and its
  // place in the display order now, not at the next listing.
  child->NotifyChanged();
  return true;
}

String OperTaskRename::AsideName(FolderDirFd* parent, const String& name, int attempt) {
  // Servers may replace an existing entry on rename: the name is one no listed child has, and
  // unlikely to be there unlisted.
  for (unsigned n = GetTickCount() + attempt * 7919u;; ++n) {
    wchar_t suffix[40];
    wsprintfW(suffix, L".~%lu-%x", GetCurrentProcessId(), n & 0xFFFFF);
    String candidate(name);
    candidate.Append(suffix);
    if (!ChildNamed(parent, candidate, false, false) && !ChildNamed(parent, candidate, true, false)) return candidate;
  }
}

bool OperTaskRename::MoveAside(FolderDirFd* parent, const String& name, bool directory, String& aside) {
  if (!parent) return false;
  for (int attempt = 0; attempt < 3; ++attempt) {
    aside = AsideName(parent, name, attempt);
    if (RenameChild(parent, name, aside, directory)) return true;
  }
  aside.Clear();
  return false;
}

uint32_t OperTaskRename::PutExistingAside(FolderDirFd* parent, FolderBase* existing, String& aside) {
  String path = GetFolderFdPath(existing);
  FolderFd* fd = dynamic_cast<FolderFd*>(existing);
  uint32_t attributes = fd ? AttributesOf(fd) : 0;
  uint32_t answer = ConfirmDeleteFile(path.Ptr(), attributes);
  if (answer != OperAnswerOK) return answer;
  String name = existing->Name_Get();
  for (;;) {
    if (MoveAside(parent, name, false, aside)) return OperAnswerOK;
    answer = AskCannotDeleteFile(path.Ptr());
    if (answer == OperAnswerRetry) continue;
    if (answer == OperAnswerCancel) Cancel();
    return answer;
  }
}
