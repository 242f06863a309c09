#pragma once
// Pack (code 7): a new ZIP archive in the target folder, filled by the copy's own walk. The
// archive is written beside its file and put in place only at the end, so a pack that is
// cancelled, skipped or fails leaves the folder as it was: an archive that was there before stays
// untouched, and a file made for the new one goes again.
#include "foundation/FileIdentity.h"
#include "operations/OperTaskCopyMove.h"

class FolderArchiveZip;

class OperTaskPack : public OperTaskCopyMove {
public:
  OperTaskPack();
  ~OperTaskPack() override;

  // Above this many bytes the user is asked first: some unpackers cannot read such an archive.
  static constexpr uint64_t WarnAboveBytes = 2147483648ULL;

protected:
  void Prepare() override;
  void Run() override;
  // The archive being written and its temporary file, met in the walk of a packed folder that
  // holds them.
  bool LeftOut(FolderBase* source) override;

  FolderDirFd* ArchiveDir = nullptr;
  FolderArchiveZip* Archive = nullptr;

private:
  // The file of the archive in ArchiveDir, made by this run unless it was there; false at an end.
  bool MakeArchiveFile(const FileDirInfo& info, bool& made);
  // Every end but a committed archive: the modification dropped, a file made by this run deleted.
  void Drop(bool made);
  // The new archive finished and put in place of the file; false when it could not be, with the
  // modification still open unless it cannot be tried again.
  bool Commit(Result& ended);

  String _name;      // the archive's file name
  String _tempName;  // its temporary file's, while it is written
  // The file this run made, known by identity: by the end another task may have put its own
  // finished archive under the same name, and that one stays.
  FileIdentity _made;
};
