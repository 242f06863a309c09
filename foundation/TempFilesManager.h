#pragma once
// Temporary copies of files (an archive entry or a remote file opened for viewing) go into a
// folder of the running instance below the system's temporary folder:
//   <temp>\<product>\<instance id>
// At start the folders of instances that no longer run are removed; a folder whose id belongs to
// a running copy is never touched.
#include "foundation/CriticalSection.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"
#include "foundation/Strings.h"

class TempFilesManager : public ObjectSingleton<TempFilesManager> {
public:
  // Needs AppInstanceList. Computes the folders, removes the leftovers of ended instances and
  // creates the instance folder.
  explicit TempFilesManager(const wchar_t* productName);

  // A path in the instance folder where nothing exists yet and that no earlier call handed out,
  // named after the last component of wantedName (made safe as a file name; "file.tmp" when
  // nothing usable is left), with 1, 2, ... before the extension when taken. The folder exists
  // when it returns. Empty when there is no temporary folder.
  String MakeTempFilePath(const wchar_t* wantedName);

  // The last component of name, as a valid file name: no folder or drive part, no characters that
  // file names cannot hold, no trailing dots or blanks, no device name; empty when nothing is left.
  static String SanitizeFileName(const wchar_t* name);

  // Without its trailing backslash; all three empty when the system has no temporary folder.
  String TempRoot;
  String ProductFolder;
  String InstanceFolder;

private:
  void CleanUp(const String& tempPrefix);
  bool HandedOut(const String& path) const;

  // Every path handed out: a copy that has not written its file yet still owns its name, so
  // two opens of one entry never write over each other.
  Strings _handedOut;
  CriticalSection _handedOutLock;
};
