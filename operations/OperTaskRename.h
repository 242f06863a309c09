#pragma once
// Gives items new names: one item with the name the user typed (Rename, on the GUI thread with
// a hidden progress window for the questions) or many with the names of the multi-rename tool
// (MultiRename, on a worker with the progress window shown). NewNames holds one name per source.
//
// A file renamed onto an existing one never loses the old file before the new name is taken: the
// old file goes aside under a free temporary name, the item is renamed, and only then is the
// aside file deleted; a failed rename brings it back.
//
// Within one batch a name that another item of the batch gives up is no clash: an item waits for
// the holder of its new name to go first, and where names go round one item stands aside under a
// temporary name; such a round of renames is finished or undone as a whole. Two items given one
// name: the later one is refused. An item that cannot get its name back is named to the user.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/Holder.h"
#include "foundation/Result.h"
#include "foundation/String.h"
#include "operations/OperTask.h"

class FolderDirFd;
class FolderFileFd;

class OperTaskRename : public OperTask {
protected:
  void Prepare() override;
  void Run() override;
  // The rename of one child of parent on its file system or server; a test puts a failing one.
  virtual void RenameOnDisk(Result& out, FolderDirFd* parent, const String& oldName, const String& newName,
                            bool directory);

private:
  struct Entry {
    FolderBase* item = nullptr;
    FolderDirFd* parent = nullptr;
    String original;
    // The name it has now: the original, or its temporary name while it stands aside.
    String current;
    String newName;
    bool refused = false;
  };

  // A folder and a name in capitals: the names a batch gives and holds.
  using NameKey = std::pair<const FolderDirFd*, std::wstring>;
  static NameKey KeyOf(const Entry& entry, const String& name);
  void SharedFolders(std::vector<Entry>& entries);
  // Items whose names go round (a swap, a rotation) while one of them stands aside: the
  // renames made so far, each item with the name it had before, to be undone last first.
  struct Round {
    std::vector<size_t> members;
    std::vector<std::pair<size_t, String>> steps;
    bool Has(size_t i) const {
      for (size_t member : members)
        if (member == i) return true;
      return false;
    }
  };
  void RenameInTurn(std::vector<Entry>& entries);
  // Gives every item of round the name it had before the round; holders forgets them.
  void UndoRound(std::vector<Entry>& entries, const Round& round, std::map<NameKey, size_t>& holders);
  // Renames tempName in parent back to name; when that fails the item stays under tempName and
  // the user is told at the end.
  void GiveBack(FolderDirFd* parent, const String& tempName, const String& name, bool directory);
  // One message naming every item left under a temporary name.
  void ReportStranded();
  void RenameItem(Entry& entry);
  // The existing file of parent that entry's new name names, in any letter case, other than the
  // item itself; null when there is none.
  FolderFileFd* ClashOf(FolderDirFd* parent, const Entry& entry);
  // The children of one folder by their names in one letter case, so that a batch in a folder of
  // many files looks each name up instead of walking the folder for it (twice per item, which
  // made a batch quadratic). Made from the folder's listing, kept in step with the batch's own
  // renames, made again after another listing. Each holds its child: one that left the folder is
  // passed over.
  struct FolderNames {
    uint64_t listing = 0;
    std::unordered_map<std::wstring, std::vector<RefPtr<FolderBase>>> byName;
  };
  static std::wstring Folded(const wchar_t* name);
  FolderNames& NamesOf(FolderDirFd* parent);
  // The children of parent whose names fold to name's, those still in it; each is offered to
  // visit until it answers true, and that child is the answer.
  template <class Visit> FolderBase* FindNamed(FolderDirFd* parent, const String& name, Visit visit);
  // The child of parent with that name: exactly, or in any letter case; a directory or a file.
  FolderBase* ChildNamed(FolderDirFd* parent, const String& name, bool directory, bool exactly);
  // Renames on disk and keeps the child's name in the folder tree in step, so the next lookup
  // of the batch sees the change without a listing.
  bool RenameChild(FolderDirFd* parent, const String& oldName, const String& newName, bool directory);
  // A name that no child of parent has, for name to stand aside under.
  String AsideName(FolderDirFd* parent, const String& name, int attempt);
  bool MoveAside(FolderDirFd* parent, const String& name, bool directory, String& aside);
  // Asks the delete questions for the existing file and moves it aside: 1, or the answer that
  // stopped it (8192 after Cancel).
  uint32_t PutExistingAside(FolderDirFd* parent, FolderBase* existing, String& aside);

  // Items left under a temporary name: the path of the name each should have had, and the
  // temporary name.
  std::vector<std::pair<String, String>> _stranded;
  std::map<const FolderDirFd*, FolderNames> _names;
};
