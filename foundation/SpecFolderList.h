#pragma once
// The special folders of the shell (desktop, my documents, recycle bin, fonts, network, ...),
// read once with their file-system path, their shell location and their names, so the folder
// model can recognise a shell item as My Computer or the network by its parsing name and a local
// folder that is a special folder by its path. Also the start-menu and desktop folders of the
// current user and of all users. A special folder the system does not have stays in the list with
// an empty path, list and names: it is absent, never an error.
// The paths are read at start; the shell locations and names, which cost the shell several times
// as much and only matter once a shell folder is listed, on the first question for them.
#include <mutex>

#include "foundation/AutoPtrList.h"
#include "foundation/HeapedObject.h"
#include "foundation/ItemIdList.h"
#include "foundation/Result.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"

// The path of any special folder (without creating it); an error and an empty path when the
// system has none.
void GetSpecialFolderPath(Result& out, String& path, int csidl);

class SpecFolder : public HeapedObject {
public:
  // Reads the folder's path; what the system does not know stays empty.
  SpecFolder(int csidl, int iconIndex);
  // With its path already read.
  SpecFolder(int csidl, int iconIndex, const String& path);
  // Another entry of the same id: its path, with shell parts read on their own.
  SpecFolder(const SpecFolder& same, int iconIndex);

  // The shell's item ID list and names of the folder, read on the first call (from any thread);
  // empty when the shell has none.
  const ::ItemIdList& ItemIdList_Get() const;
  const String& DisplayName_Get() const;
  // Virtual folders have their "::{class id}" form here.
  const String& ParsingName_Get() const;

  int Csidl;
  int ListCsidl;  // the id the item ID list is read with
  String Path;    // empty for virtual folders (My Computer, Network, Recycle Bin, ...)
  int IconIndex;  // in the system's shell32.dll; 0 is none

private:
  void ReadShellParts() const;

  mutable std::once_flag _shellRead;
  mutable ::ItemIdList _itemIdList;
  mutable String _displayName;
  mutable String _parsingName;
};

class SpecFolderList : public ObjectSingleton<SpecFolderList> {
public:
  struct Entry {
    int csidl;
    int iconIndex;
  };
  // The folders read at start, in list order.
  static const Entry Table[];
  static const int TableCount;

  SpecFolderList();
  ~SpecFolderList() override;

  // Starts reading the table's paths on a pool thread (once per process); the next list made
  // takes them, waiting for the reading when it has not ended yet. Each reading costs the shell
  // some ten registry round trips.
  static void ReadPathsAhead();

  // The first folder whose parsing name / path equals the text exactly (case-sensitive).
  SpecFolder* FindByParsingName(const String& name) const;
  SpecFolder* FindByPath(const String& path) const;
  // The first folder of that id, or null.
  SpecFolder* FindByCsidl(int csidl) const;

  // The current user's Quick Launch folder below the application data; not created.
  static String GetQuickLaunchFolder();

  AutoPtrList<SpecFolder> Folders;
  String CommonPrograms;
  String Programs;
  String CommonDesktop;
  String Desktop;
};
