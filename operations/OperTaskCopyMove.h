#pragma once
// Copy (code 2) and move (code 4) of the sources into the target folder, through the folder
// model, so one road serves local disks, archives and FTP sites.
//
// No step of it may lose data:
// - an existing target is replaced only by a complete, closed copy: the new content is written
//   beside it under a temporary name and put in its place at the end;
// - nothing is copied onto itself: an existing target is compared with its source by identity
//   (another drive letter, letter case or a link lead to the same file), and a directory that is
//   the target or one of its ancestors is never entered;
// - nothing is written over a file the task has still to read: a source file not yet done, or
//   an archive being unpacked (an entry of its own name beside it);
// - a link is an entry of its own, never entered: it is made again in the target where that can
//   hold it, else reported and left in the source, so a move never deletes what it points to;
// - a move deletes its source only after the copy was closed and its size checked, and removes
//   or renames anything of its sources only while the folders it reaches them through are still
//   those the user saw (RemovalWay): before its first removal on each way and after any question;
// - a move on one volume is a rename; across volumes it is this task's own copy, so it can be
//   cancelled and checked like any other.
#include <cstdint>
#include <utility>
#include <vector>

#include "folders/FolderIdentity.h"
#include "folders/StringArgs.h"
#include "foundation/Strings.h"
#include "operations/OperTask.h"
#include "operations/RemovalWay.h"

class FolderDirFd;
class FolderDirectory;
class FolderFileFd;
class OperTaskManager;

class OperTaskCopyMove : public OperTask {
public:
  OperTaskCopyMove();
  ~OperTaskCopyMove() override;

  // Makes this the task of codes 2 and 4.
  static void Register(OperTaskManager& manager);

  // Worker thread. Each answers whether everything it was given arrived in target (a move then
  // has removed the source).
  bool CopyDirectory(FolderBase* source, FolderDirFd* target);
  bool CopyFile(FolderBase* source, FolderDirFd* target);

  // Bound to the password request of each source stream.
  void OnStreamPassword(Object*& sender, StringArgs& args);


protected:
  void Prepare() override;
  void Run() override;
  // A move's way to its sources; a copy removes nothing.
  bool WayDownStands() const override;

  // The walk into target: TargetDir and the target's way up, which no directory entered may be
  // on. wholeWay false takes target alone, for a target inside an archive that is being written:
  // the folders above the archive file may be packed into it.
  void BeginTargetWalk(FolderDirFd* target, bool wholeWay);
  void EndTargetWalk();
  // The target of an unpack or a pack, before and after its dialog: an archive or a folder in one
  // is "Operation is not supported", anything that cannot hold files "No destination directory
  // specified!"; false after the message.
  bool AcceptsDirectoryTarget();
  // Whether the walk passes source by without copying it; nothing by default.
  virtual bool LeftOut(FolderBase* source);

  // Whether item is one of the file sources from index ReadingFrom on, by identity: the files the
  // task has still to read, which nothing may be written over.
  bool IsStillRead(FolderBase* item);

  FolderDirFd* TargetDir = nullptr;
  // The index in Sources of the source being copied (an archive being unpacked).
  int32_t ReadingFrom = 0;
  Strings Passwords;
  int32_t PasswordIndex = 0;
  uint8_t PasswordRequested = 0;
  uint8_t PasswordAsked = 0;
  uint8_t WrongPassword = 0;

private:
  enum class Outcome { Done, Failed, Retry };

  // CopyDirectory once the directory is known to be entered.
  bool CopyDirectoryEntered(FolderDirectory* source, FolderDirFd* target, const String& name, const String& sourcePath,
                            const String& targetPath);
  // CopyDirectory of a link: the link is made again in target (or renamed there on one volume),
  // never entered; where that cannot be, "Error copying file" and the source keeps it.
  bool CopyLinkEntry(FolderDirectory* source, FolderDirFd* target, const String& name, const String& sourcePath,
                     const String& targetPath);
  // One attempt at copying source into target as info describes; the target file is left only
  // when the attempt succeeded and was checked.
  // final: info names the file's own place, so its attributes go on at once.
  Outcome CopyContents(FolderFileFd* source, FolderDirFd* target, const FileDirInfo& info, bool final);
  // Whether source is target or one of its ancestors. Against the identities read once for the
  // way down from the task's target: reading them anew for each directory costs a handle per
  // ancestor, many times the copy of a small folder.
  bool IsOnTargetWay(FolderDirFd* target, const FolderIdentity& source) const;
  // Shows from and to as the folders being copied from and into. Their texts are built again only
  // when either folder is another one than last time: building them walks up both folders' paths,
  // and every file of a folder has the same two.
  void ShowFolders(FolderBase* from, FolderDirFd* to);

  // Every directory CopyDirectory is inside, outermost first: a way back to one of them that is
  // no link (the same folder mounted again below itself) would make the walk endless.
  std::vector<FolderIdentity> _chain;
  // A move's way to the source being moved: the folder holding it as the user saw it, then the
  // chosen folder as it stood at the start, then each folder the walk entered, as it listed it.
  RemovalWay _way;
  // The directory being written into and every directory above it, outermost first, and that
  // directory; null outside the walk from the task's target.
  std::vector<FolderIdentity> _targetChain;
  const FolderBase* _targetChainOf = nullptr;
  // The local target directory whose children the walk is copying into: listed when the walk
  // entered it, kept in step with what the walk makes there.
  FolderDirFd* _enteredLocal = nullptr;
  // The identities of the file sources with their indexes, read at the first existing target.
  std::vector<std::pair<int32_t, FolderIdentity>> _sourceFiles;
  bool _sourceFilesRead = false;
  // The folders the progress shows now, by weak reference, so that one made at the address of a
  // dead one is still another folder.
  ObjectId _shownFrom;
  ObjectId _shownTo;
};
