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
// temporary name. Two items given one name: the later one is refused.
#include <string>
#include <utility>
#include <vector>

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
  void RenameInTurn(std::vector<Entry>& entries);
  void RenameItem(Entry& entry);
  // The existing file of parent that entry's new name names, in any letter case, other than the
  // item itself; null when there is none.
  static FolderFileFd* ClashOf(FolderDirFd* parent, const Entry& entry);
  // Renames on disk and keeps the child's name in the folder tree in step, so the next lookup
  // of the batch sees the change without a listing.
  bool RenameChild(FolderDirFd* parent, const String& oldName, const String& newName, bool directory);
  // A name that no child of parent has, for name to stand aside under.
  static String AsideName(FolderDirFd* parent, const String& name, int attempt);
  bool MoveAside(FolderDirFd* parent, const String& name, bool directory, String& aside);
  // Asks the delete questions for the existing file and moves it aside: 1, or the answer that
  // stopped it (8192 after Cancel).
  uint32_t PutExistingAside(FolderDirFd* parent, FolderBase* existing, String& aside);
};
