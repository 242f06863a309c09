#pragma once
// FtpListParser: the lines of an FTP LIST reply turned into FileDirInfo records, in the program,
// so that no reply can crash it or change a name. It reads the two forms servers send: the Unix
// one ("-rw-r--r--  1 owner group  1234 Jan 01 12:00 name", group optional) and the DOS one
// ("01-31-20  10:15AM  <DIR>  name" or a size in place of <DIR>). A name is everything after
// its column, kept exactly (blanks and all); a symbolic link loses its " -> target". Sizes are
// 64-bit. A line of neither form is left out and counted; so is an entry whose name came before
// (the first one stays), since one folder cannot hold two items of one name.
#include <cstdint>
#include <string>

#include "foundation/DateTime.h"
#include "foundation/FileDirInfo.h"
#include "foundation/StructArray.h"

class FtpListParser {
public:
  // now: the time the listing was read (UTC); a Unix date without a year is the latest one not
  // after it.
  explicit FtpListParser(DateTime now) : _now(now) {}

  // One line, without its line end; false when it is no entry.
  bool ParseLine(const char* line, size_t length, FileDirInfo& entry) const;
  // Every line of data (ended by "\n" or "\r\n") into entries, in order; "." and ".." are no
  // entries, nor a leading "total N".
  void ParseAll(const std::string& data, StructArray<FileDirInfo>& entries);

  // Lines left out by the last ParseAll: neither form, or a name that came before.
  int Skipped_Get() const { return _skipped; }

private:
  bool ParseUnix(const char* line, size_t length, FileDirInfo& entry) const;
  bool ParseDos(const char* line, size_t length, FileDirInfo& entry) const;

  DateTime _now;
  int _skipped = 0;
};
