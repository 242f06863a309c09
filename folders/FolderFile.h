#pragma once
// Items whose contents can be run or read: FolderFile (something the user can run) and
// FolderFileFd, a FolderFd that is also a FolderFile and hands out a FolderFileStream - the one
// stream type through which every file operation reads and writes the contents of any kind of file
// (a local file, an archive entry, an FTP file, an archive file itself).
#include "folders/FolderFd.h"
#include "folders/FolderFileStream.h"
#include "foundation/Holder.h"
#include "foundation/IList.h"
#include "foundation/Result.h"
#include "foundation/Strings.h"

class FolderFile : public virtual FolderBase {
public:
  // Starts or opens a file: a local file through the file system, any other kind through the
  // command manager. Installed once by the command manager; null until then.
  typedef void (*RunHandlerFunc)(Result& out, FolderFile* file);
  static RunHandlerFunc RunHandler;

  FolderFile();

  // Through RunHandler; "Not implemented" while none is installed.
  virtual void Run(Result& out);
};

class FolderFileFd : public virtual FolderFd, public virtual FolderFile {
public:
  FolderFileFd();

  // A new stream of the kind's own stream class for this item, not yet opened, in place of
  // whatever the slot held.
  virtual void GetStream(Result& out, RefPtr<FolderFileStream>& stream) = 0;
  // One file and one item, and the size in Info.
  void AddSizes(FileStats& stats) override;

  // The text after the last dot of the name in Info, without the dot; empty when there is none.
  String Extension_Get() const;
};

// The distinct extensions (lower-cased, in order of first appearance) of the file items among
// items; a file without an extension adds one empty text.
void GetFileExtensions(const IList<FolderBase*>& items, Strings& out);
