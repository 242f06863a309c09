#pragma once
// The two fixed groups of file extensions by which the program decides what a file holds: the
// viewer opens "Images" as pictures and "Texts" as text, and the thumbnail thread only tries
// "Images". Lookups ignore letter case.
#include "foundation/AutoPtrList.h"
#include "foundation/HeapedObject.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"

class FileFormatInfo : public HeapedObject {
public:
  String Extension;  // without the dot
  String Second;     // empty in every entry the program makes
};

class FileFormatGroup {
public:
  // A new entry with the two texts, appended.
  FileFormatInfo* Add(const String& extension, const String& second);
  // The first entry whose extension equals extension ignoring case (an empty text matches only an
  // empty entry); null when none does. A leading dot is part of the text.
  FileFormatInfo* FindByName(const wchar_t* extension) const;

  String Name;
  AutoPtrList<FileFormatInfo> Formats;
};

class FileFormatManager : public ObjectSingleton<FileFormatManager> {
public:
  FileFormatManager();

  FileFormatGroup Images;
  FileFormatGroup Texts;
};
