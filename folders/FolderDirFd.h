#pragma once
// FolderDirFd: a directory that holds file-system style items and can create, force and rename
// them - local directories, directories inside archives, FTP directories.
#include "folders/FolderDirectory.h"
#include "folders/FolderFd.h"
#include "foundation/Holder.h"

class FolderFileStream;

class FolderDirFd : public virtual FolderFd, public virtual FolderDirectory {
public:
  // Creates the described file (empty) as a child, with the name, attributes and times of info.
  virtual void CreateFile(Result& out, const FileDirInfo& info) = 0;
  // Makes sure the described directory exists as a child.
  virtual void ForceDir(Result& out, const FileDirInfo& info) = 0;
  // Creates the described file as a new child (an existing file of that name is an error and
  // stays untouched) and hands back its stream open for writing, others allowed to read. The
  // times and attributes of info are not applied: the writer sets them on the stream when the
  // data is in (SetFileTimes, SetAttributes), so a read-only file can still be written. Local
  // directories create and open in one step; other kinds create, then open.
  virtual void CreateAndOpenFile(Result& out, const FileDirInfo& info, RefPtr<FolderFileStream>& stream);
  // What the medium itself tells of a file of that name, past what its listing showed: a server's
  // listing may leave out names that are there all the same (names that begin with a dot, lines
  // it could not read). Listed: the medium's listing is all it holds, so the children tell.
  // Present fills size when the medium tells it (sizeKnown); Unknown: the medium cannot tell,
  // and why says so.
  enum class FileAnswer { Listed, Absent, Present, Unknown };
  virtual FileAnswer AskForFile(Result& why, const String& name, uint64_t& size, bool& sizeKnown);
  virtual void RenameFile(Result& out, const String& oldName, const String& newName) = 0;
  virtual void RenameDir(Result& out, const String& oldName, const String& newName) = 0;
};
