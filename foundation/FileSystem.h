#pragma once
// The one service through which the system changes the local disk and starts programs: deletes
// (to the recycle bin or directly), removes, creates and empties folders, moves and replaces
// files, reads and changes attributes and times, and opens files, folders and links the way the
// shell would. Every fallible operation fills the caller's Result; nothing is kept between calls
// but three folder paths read at construction, so any thread may call it.
//
// Recursive work never descends into links (junctions, symbolic links): it removes the link
// itself, never what it points to.
#include <windows.h>

#include <cstdint>

#include "foundation/DateTime.h"
#include "foundation/Result.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"

// The attributes of path, also where only a find sees it (shares, drive roots without a current
// folder; for a wildcard path, those of the first match); INVALID_FILE_ATTRIBUTES when neither
// sees it, with the find's error (ERROR_PATH_NOT_FOUND for an empty path) as the last error.
uint32_t PathAttributes(const wchar_t* path);
// PathAttributes finds the path and it is no folder.
bool PathIsFile(const wchar_t* path);
// Whether the folder of path lists an entry under the last name of path exactly, letter case and
// all. Under Wine, on a host that keeps D and d apart, a lookup of "D" finds d once D is gone:
// only the listing tells that the entry reached is the one named.
bool IsListedAsNamed(const wchar_t* path);
// Whether path reaches an entry that its folder lists under another spelling of the last name
// (d for "D"): the entry named may be gone and the one reached its case twin. False when nothing
// is found, or the folder cannot be listed.
bool ReachesAnotherSpelling(const wchar_t* path);

// The name of a file written beside another before it takes that one's place: "~korv", a hex
// number no earlier call of this process gave, ".tmp". Its length does not grow with the name it
// stands in for, so a name near the system's 255 characters still has room for its temporary one.
String NextTempFileName();
// folderPath joined with the first NextTempFileName that nothing there has: the full path.
String FreeTempPathIn(const wchar_t* folderPath);

class FileSystem : public ObjectSingleton<FileSystem> {
public:
  FileSystem();

  // The path exists as a file or folder (also when only a find sees it; a wildcard path counts
  // when anything matches).
  bool Exists(const wchar_t* path) const;
  // The path exists and is not a folder.
  bool FileExists(const wchar_t* path) const;

  // To the recycle bin (files and folders, without any dialog) or directly (files only). Where
  // the bin cannot take the item, nothing is deleted and out has StatusCancelled: the caller asks
  // before it removes the item for good, in its own way (the system's would walk into links).
  // An item held open against deletion is no such item: out has the sharing violation, as a
  // deletion for good would, and the bin takes it once it is let go.
  void DeleteFile(Result& out, const wchar_t* path, bool toRecycleBin, bool clearReadOnly);
  // Renames or moves a file or folder on its volume, never over an existing item. Across
  // volumes it fails (ERROR_NOT_SAME_DEVICE) instead of copying. A change of letter case alone
  // is made and checked in the folder's listing; on failure the old name stays.
  void MoveFile(Result& out, const wchar_t* existingPath, const wchar_t* newPath);
  // Puts a finished replacement file in place of an existing one.
  void ReplaceFile(Result& out, const wchar_t* pathToReplace, const wchar_t* replacementPath);
  // An empty folder, or a directory link (never its target). Under Wine a folder that the name
  // given reaches under another spelling of letter case (its twin, once it is gone) stays.
  void RemoveDirectory(Result& out, const wchar_t* path);
  // One level; a whole chain is ForceDirectories.
  void CreateDirectory(Result& out, const wchar_t* path);

  // attributes is 0xFFFFFFFF on failure.
  void GetFileDirAttributes(Result& out, const wchar_t* path, uint32_t& attributes);
  void SetFileDirAttributes(Result& out, const wchar_t* path, uint32_t attributes);
  void ModifyFileDirAttributes(Result& out, const wchar_t* path, uint32_t bitsToSet, uint32_t bitsToClear);
  // Files and folders; a null time is left unchanged.
  void SetFileDirTimes(Result& out, const wchar_t* path, const DateTime* creation, const DateTime* lastAccess,
                       const DateTime* lastWrite);

  // A shell link at linkPath to target, written through the shell's link object; COM must be
  // initialised on the calling thread. The folder of linkPath must exist.
  void CreateShortcut(Result& out, const wchar_t* linkPath, const wchar_t* target, const wchar_t* workingFolder,
                      const wchar_t* arguments, uint16_t hotkey, int showCommand, const wchar_t* iconPath,
                      int iconIndex);

  // base, then 1, 2, ... when taken, then "#": the first such name that does not exist among the
  // first MaxUniqueNameTries; empty when none of them is free (or base is empty), which every
  // file call refuses.
  static const uint32_t MaxUniqueNameTries = 1000;
  String MakeUniqueName(const String& base) const;

  // Deletes everything below the folder that can be deleted; reports nothing (callers that must
  // know look at the folder afterwards). Links are removed, never followed, and under Wine a
  // folder reached under another spelling of letter case is left alone.
  void EmptyDirectory(const wchar_t* path);
  // Empties and removes the folder; a path that is itself a link loses only the link.
  void DeleteDirectoryTree(const wchar_t* path);

  String GetCurrentDirectory() const;
  void SetCurrentDirectory(const String& path);

  // What RunFile starts: the program, its parameter text (null when none was given or made), and
  // the folder it starts in (empty: the system chooses).
  struct RunCommand {
    String Program;
    String Parameters;
    bool HasParameters = false;
    String WorkingFolder;
  };
  // Works out the command that RunFile starts for path and parameters (may be null).
  void PrepareRun(const wchar_t* path, const wchar_t* parameters, RunCommand& command) const;
  // Opens anything the user asks to run: a folder in the shell's explorer, a file with the
  // command of its type, a program with parameters. The working folder is handed to the new
  // process: workingFolder when given, else the started program's own folder; this process's
  // current folder never changes.
  void RunFile(Result& out, const String& path, const wchar_t* parameters, const wchar_t* workingFolder = nullptr);
  // The link in the default browser that Windows records, else with the shell's handler.
  void OpenInBrowser(Result& out, const String& link);

  String SystemFolder;
  String WindowsFolder;
  String Shell32Path;
};
