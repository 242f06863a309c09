#pragma once
// FtpListParser: the lines of an FTP LIST reply turned into FileDirInfo records, in the program,
// so that no reply can crash it or change a name. It reads the two forms servers send: the Unix
// one ("-rw-r--r--  1 owner group  1234 Jan 01 12:00 name", group optional, owner and group with
// blanks in them too, an hour of one digit, a year in place of the time right- or left-aligned in
// its column, or with the date as "2020-01-31 12:00", as ls --time-style=long-iso writes it) and
// the DOS one ("01-31-20  10:15AM  <DIR>  name", a 24-hour "22:15" in place of the time, a size in
// place of <DIR>). A name is everything after its column, kept exactly (blanks and all, " -> "
// too); a symbolic link loses its " -> target". Sizes are 64-bit. A line of a known
// form lists its entry with what can be read: no time when the values of its date make no date,
// size 0 marked SizeUnknown (a copy reads to the end) when its size cannot be read. A line that names
// nothing the program can take for an entry (no known form, a date of no known shape, so that
// nothing tells where its name starts, a name with a NUL byte in it, a name that came before: one
// folder cannot hold two items of one name) is unreadable and counted, and the listing that holds
// one is not the folder's whole content. Blank lines and "total N" name nothing and count for
// nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/DateTime.h"
#include "foundation/FileDirInfo.h"
#include "foundation/StructArray.h"

class FtpListParser {
public:
  // now: the time the listing was read (UTC); a Unix date without a year is the latest one not
  // after it.
  explicit FtpListParser(DateTime now);
  ~FtpListParser();

  // One line, without its line end; false when it is no entry.
  bool ParseLine(const char* line, size_t length, FileDirInfo& entry) const;
  // Every line of data (ended by "\n" or "\r\n") into entries, in order; "." and ".." are no
  // entries. False, with the entries so far, once more than maxEntries would be listed.
  bool ParseAll(const std::string& data, StructArray<FileDirInfo>& entries, int maxEntries = INT32_MAX);

  // The same for data that comes in pieces: Begin, then Feed with each piece as it comes, then End.
  // A line is read as soon as its end has come, so a listing is read while the server still sends
  // it. Feed and End answer false once more than maxEntries would be listed; the entries so far
  // stay, and nothing after is read. entries must outlive the parse.
  void Begin(StructArray<FileDirInfo>& entries, int maxEntries = INT32_MAX);
  bool Feed(const char* data, size_t length);
  bool End();

  // Lines of the last parse that named an entry but could not be read.
  int Unreadable_Get() const { return _unreadable; }

private:
  class NameTable;

  bool ParseUnix(const char* line, size_t length, FileDirInfo& entry) const;
  bool ParseDos(const char* line, size_t length, FileDirInfo& entry) const;
  DateTime UnixTime(int month, int day, int hour, int minute, int year) const;
  // One line of the data, ended by a line end or by the end of the data; false past the bound.
  bool TakeLine(const char* line, size_t length, bool ended);

  DateTime _now;
  int _unreadable = 0;
  StructArray<FileDirInfo>* _entries = nullptr;
  int _first = 0;        // the first entry of this parse
  int _most = INT32_MAX;
  bool _over = false;    // past the bound: nothing more is read
  std::string _partial;  // the start of a line whose end has not come yet
  std::unique_ptr<NameTable> _names;
};
