#pragma once
// The record of what the setup made or replaced, kept as "install.log" in the installation folder:
// one line per item, a kind and a full path. The uninstaller removes only what this names (and
// only what it may remove), so a folder that held other data loses nothing else.
#include <string>
#include <vector>

#include "foundation/Result.h"
#include "foundation/String.h"

class InstallManifest {
public:
  enum Kind { KindFile, KindLink, KindFolder };
  struct Entry {
    Kind kind;
    String path;
  };

  static const wchar_t FileName[];

  // Adds the entry once (paths compare without regard to case).
  void Add(Kind kind, const String& path);
  bool Contains(Kind kind, const String& path) const;

  // The file's text: UTF-8 lines "file|link|folder <TAB> path"; lines it cannot read are skipped.
  String Text() const;
  std::string Utf8() const;
  void Parse(const char* text, size_t length);
  // Reads the file; a missing or unreadable file is an error and leaves no entries.
  void Load(Result& out, const String& path);

  std::vector<Entry> Entries;
};
