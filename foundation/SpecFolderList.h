#pragma once
// The special folders of the shell (desktop, my documents, recycle bin, fonts, network, ...),
// read once at start with their file-system path, their shell location and their names, so the
// folder model can recognise a shell item as My Computer or the network by its parsing name and a
// local folder that is a special folder by its path. Also the start-menu and desktop folders of
// the current user and of all users. A special folder the system does not have stays in the list
// with an empty path, list and names: it is absent, never an error.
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
  // Reads everything the shell knows of the folder; what it does not know stays empty.
  SpecFolder(int csidl, int iconIndex);

  int Csidl;
  int ListCsidl;  // the id the item ID list was read with
  String Path;    // empty for virtual folders (My Computer, Network, Recycle Bin, ...)
  ::ItemIdList ItemIdList;
  String DisplayName;
  String ParsingName;  // virtual folders have their "::{class id}" form here
  int IconIndex;       // in the system's shell32.dll; 0 is none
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

  // The first folder whose parsing name / path equals the text exactly (case-sensitive).
  SpecFolder* FindByParsingName(const String& name) const;
  SpecFolder* FindByPath(const String& path) const;
  // The first folder of that id, or null.
  SpecFolder* FindByCsidl(int csidl) const;

  AutoPtrList<SpecFolder> Folders;
  String CommonPrograms;
  String Programs;
  String CommonDesktop;
  String Desktop;
};
