#include "folders/ftp/FtpListParser.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A run of blanks and the token after it.
struct Token {
  size_t start = 0;
  size_t end = 0;
  size_t Length() const { return end - start; }
};

// The next token at or after pos; false at the end of the line.
bool NextToken(const char* line, size_t length, size_t& pos, Token& token) {
  while (pos < length && line[pos] == ' ') ++pos;
  if (pos >= length) return false;
  token.start = pos;
  while (pos < length && line[pos] != ' ') ++pos;
  token.end = pos;
  return true;
}

bool AllDigits(const char* line, const Token& t) {
  if (t.Length() == 0) return false;
  for (size_t i = t.start; i < t.end; ++i)
    if (!IsDigit(line[i])) return false;
  return true;
}

bool ToUInt64(const char* line, const Token& t, uint64_t& value) {
  if (!AllDigits(line, t)) return false;
  value = 0;
  for (size_t i = t.start; i < t.end; ++i) {
    unsigned digit = static_cast<unsigned>(line[i] - '0');
    if (value > (UINT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
  }
  return true;
}

int SmallNumber(const char* p, size_t count) {
  int value = 0;
  for (size_t i = 0; i < count; ++i) {
    if (!IsDigit(p[i])) return -1;
    value = value * 10 + (p[i] - '0');
  }
  return value;
}

// The shapes of a date's tokens; their values may still make no date.
bool DigitsAt(const char* p, std::initializer_list<int> at) {
  for (int i : at)
    if (!IsDigit(p[i])) return false;
  return true;
}
bool DayShape(const char* line, const Token& t) { return (t.Length() == 1 || t.Length() == 2) && AllDigits(line, t); }
bool YearShape(const char* line, const Token& t) { return t.Length() == 4 && AllDigits(line, t); }
bool TimeShape(const char* line, const Token& t) {
  const char* p = line + t.start;
  return t.Length() == 5 && p[2] == ':' && DigitsAt(p, {0, 1, 3, 4});
}
// The time of the month form, where some servers write an hour before 10 with one digit ("8:00").
bool ClockShape(const char* line, const Token& t) {
  const char* p = line + t.start;
  return TimeShape(line, t) || (t.Length() == 4 && p[1] == ':' && DigitsAt(p, {0, 2, 3}));
}
bool HasColon(const char* line, const Token& t) { return memchr(line + t.start, ':', t.Length()) != nullptr; }
bool HasDigit(const char* line, const Token& t) {
  for (size_t i = t.start; i < t.end; ++i)
    if (IsDigit(line[i])) return true;
  return false;
}
// A letter of any script: bytes past ASCII belong to names in the server's code page.
bool HasLetter(const char* line, const Token& t) {
  for (size_t i = t.start; i < t.end; ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80) return true;
  }
  return false;
}
bool IsoDateShape(const char* line, const Token& t) {
  const char* p = line + t.start;
  return t.Length() == 10 && p[4] == '-' && p[7] == '-' && DigitsAt(p, {0, 1, 2, 3, 5, 6, 8, 9});
}
// A written year; year 0 is none, which the parser takes for "no year given".
int WrittenYear(const char* p) {
  int year = SmallNumber(p, 4);
  return year > 0 ? year : -1;
}

int Month(const char* line, const Token& t) {
  static const char* const names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                      "jul", "aug", "sep", "oct", "nov", "dec"};
  if (t.Length() != 3) return 0;
  char lower[3];
  for (int i = 0; i < 3; ++i) {
    char c = line[t.start + i];
    lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  for (int m = 0; m < 12; ++m)
    if (lower[0] == names[m][0] && lower[1] == names[m][1] && lower[2] == names[m][2]) return m + 1;
  return 0;
}

bool ValidDate(int year, int month, int day) {
  static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1601 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  if (month == 2 && day == 29) return DateTime::IsLeapYear(year);
  return day <= days[month - 1];
}

// The server's 8-bit name as the program's text, into name; false for no name. WinINet sends names
// back in the ANSI code page, so a name is read in that code page too and reaches the server again
// as it came. Most names are ASCII, the same in every ANSI code page: those are widened as they
// stand, without asking the system twice.
bool NameFrom(const char* p, size_t length, String& name) {
  name.Clear();
  // A NUL ends the name for every call that takes it: a name holding one is not readable.
  if (length == 0 || length > 0x7FFFFFF || memchr(p, 0, length)) return false;
  int n = static_cast<int>(length);
  bool ascii = true;
  for (size_t i = 0; i < length && ascii; ++i) ascii = static_cast<unsigned char>(p[i]) < 0x80;
  if (ascii) {
    name.Reserve(n);
    wchar_t* out = name.Buffer();
    for (int i = 0; i < n; ++i) out[i] = static_cast<wchar_t>(p[i]);
    name.Length_Set(n);
    return true;
  }
  int count = MultiByteToWideChar(CP_ACP, 0, p, n, nullptr, 0);
  if (count <= 0) return false;
  name.Reserve(count);
  MultiByteToWideChar(CP_ACP, 0, p, n, name.Buffer(), count);
  name.Length_Set(count);
  return true;
}

void Fill(FileDirInfo& entry, bool directory, uint64_t size, bool sizeRead, DateTime time) {
  entry.Attributes = directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  entry.SizeUnknown = !directory && !sizeRead;
  entry.Size.Value = directory ? 0 : size;
  entry.CreationTime = time;
  entry.LastAccessTime = time;
  entry.LastWriteTime = time;
}

}  // namespace

// The names of a listing's entries so far, by their index in the array: an index stays valid
// when the array grows, so no name is copied for the lookup. An open table of indexes kept at
// least twice as large as the names in it, doubled as they come: no allocation per name.
class FtpListParser::NameTable {
public:
  explicit NameTable(const StructArray<FileDirInfo>& entries) : _entries(entries) { _slots.assign(64, -1); }
  // Adds the entry at index; false when an entry before it has its name.
  bool Add(int index) {
    if ((_count + 1) * 2 > _slots.size()) {
      std::vector<int> old(_slots.size() * 2, -1);
      old.swap(_slots);
      for (int kept : old)
        if (kept >= 0) Place(kept);
    }
    if (!Place(index)) return false;
    ++_count;
    return true;
  }

private:
  bool Place(int index) {
    std::wstring_view name = NameOf(index);
    size_t mask = _slots.size() - 1;
    for (size_t i = std::hash<std::wstring_view>()(name) & mask;; i = (i + 1) & mask) {
      if (_slots[i] < 0) {
        _slots[i] = index;
        return true;
      }
      if (NameOf(_slots[i]) == name) return false;
    }
  }
  std::wstring_view NameOf(int index) const {
    const String& name = _entries[index]->Name;
    return std::wstring_view(name.Text(), static_cast<size_t>(name.Length_Get()));
  }

  const StructArray<FileDirInfo>& _entries;
  std::vector<int> _slots;
  size_t _count = 0;
};

FtpListParser::FtpListParser(DateTime now) : _now(now) {}

FtpListParser::~FtpListParser() {}

// The time of a date whose parts were read; zero (no time) when they make no date.
DateTime FtpListParser::UnixTime(int month, int day, int hour, int minute, int year) const {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || year < 0) return DateTime();
  if (year == 0) {
    // No year: the latest date not after the time of the listing (a day of slack for zones).
    year = DateTime::DatePart(_now, 0);
    if (ValidDate(year, month, day) &&
        DateTime::Make(year, month, day, hour, minute, 0).Ticks > _now.Ticks + DateTime::TicksPerDay)
      --year;
  }
  if (!ValidDate(year, month, day)) return DateTime();
  return DateTime::Make(year, month, day, hour, minute, 0);
}

bool FtpListParser::ParseUnix(const char* line, size_t length, FileDirInfo& entry) const {
  size_t pos = 0;
  Token mode;
  if (!NextToken(line, length, pos, mode) || mode.Length() < 10) return false;
  char type = line[mode.start];
  if (type != '-' && type != 'd' && type != 'l') return false;
  for (size_t i = mode.start + 1; i < mode.start + 10; ++i) {
    char c = line[i];
    if (c != '-' && c != 'r' && c != 'w' && c != 'x' && c != 's' && c != 'S' && c != 't' && c != 'T') return false;
  }
  // Links, owner, the group (some servers leave it out) and the size, then the date and the name:
  // the date is token 3 without a group, 4 with one, and the size is the token right before it.
  // The date has one of two forms, each known by its shape: "Jan 31 12:00" or "Jan 31  2020" (three
  // tokens) and "2020-01-31 12:00" (two). The name starts right after the date, so only a date whose
  // every token has its shape tells where the name starts; a line whose date has neither shape is
  // not read at all, never with a name cut at a guessed column.
  // Tokens are read as far as the search needs them: most lines show their date by the fifth.
  const int most = 16;
  Token tokens[most];
  int count = 0;
  auto readTo = [&](int n) {
    while (count < n && NextToken(line, length, pos, tokens[count])) ++count;
  };
  readTo(7);
  auto monthForm = [&](int at) {
    return at + 2 < count && DayShape(line, tokens[at + 1]) &&
           (ClockShape(line, tokens[at + 2]) || YearShape(line, tokens[at + 2]));
  };
  auto isoForm = [&](int at) { return at + 1 < count && IsoDateShape(line, tokens[at]) && TimeShape(line, tokens[at + 1]); };
  auto known = [&](int at) { return (Month(line, tokens[at]) && monthForm(at)) || isoForm(at); };
  int at = 0;  // the date's first token
  for (int m : {3, 4})
    if (!at && known(m) && AllDigits(line, tokens[m - 1])) at = m;
  for (int m : {4, 3})
    if (!at && known(m)) at = m;
  if (!at && count >= 6) {
    // A month that cannot be read ("Okt", "Foo") in a date of the month form: the size, the only
    // number of tokens 2 and 3, tells which token is the month; when both or neither are numbers,
    // nothing does.
    bool two = AllDigits(line, tokens[2]), three = AllDigits(line, tokens[3]);
    if (two != three && monthForm(three ? 4 : 3)) at = three ? 4 : 3;
  }
  if (!at) {
    // An owner or a group with blanks in it ("Domain Users"): the date is the first of a known form
    // after a number, the size. It is taken only when what stands between the links and the size is
    // names alone: no time of day; after the owner, which stands next to the links, words with
    // letters and no digits, or a number or a word with letters for the group next to the size. A
    // line whose own date has no known form has its size and its date there (a size or a date has
    // no letters, a size that is no number has digits or no letters), so a date inside its name is
    // never taken for the line's.
    readTo(most);
    for (int m = 5; m < count; ++m) {
      if (!AllDigits(line, tokens[m - 1]) || !known(m)) continue;
      for (int i = 1; i <= m - 2; ++i) {
        const Token& t = tokens[i];
        if (HasColon(line, t)) return false;
        if (i == 1) continue;
        bool name = HasLetter(line, t) && (i == m - 2 || !HasDigit(line, t));
        if (!(name || (i == m - 2 && AllDigits(line, t)))) return false;
      }
      at = m;
      break;
    }
    if (!at) return false;
  }
  bool iso = isoForm(at);
  // Whatever of size and date cannot be read is left unknown: an unknown size is 0 and marked so
  // (a copy reads the file to its end), an unknown time no time.
  uint64_t size = 0;
  bool sizeRead = ToUInt64(line, tokens[at - 1], size);
  if (!sizeRead) size = 0;
  const Token& last = tokens[iso ? at + 1 : at + 2];  // the time of day, or the year
  DateTime time;
  if (iso) {
    const char* d = line + tokens[at].start;
    time = UnixTime(SmallNumber(d + 5, 2), SmallNumber(d + 8, 2), SmallNumber(line + last.start, 2),
                    SmallNumber(line + last.start + 3, 2), WrittenYear(d));
  } else if (int month = Month(line, tokens[at])) {
    const Token& day = tokens[at + 1];
    if (ClockShape(line, last))
      time = UnixTime(month, SmallNumber(line + day.start, day.Length()), SmallNumber(line + last.start, last.Length() - 3),
                      SmallNumber(line + last.end - 2, 2), 0);
    else
      time = UnixTime(month, SmallNumber(line + day.start, day.Length()), 0, 0, WrittenYear(line + last.start));
  }
  // The name starts one blank after the date; what follows is the name exactly. A year stands in
  // the five columns of a time: written right-aligned it has two blanks before it ("18  2005 name"),
  // written left-aligned one before and its padding blank after it ("18 2005  name"), and then the
  // name starts after both.
  size_t nameStart = last.end + 1;
  if (!iso && YearShape(line, last) && line[last.start - 2] != ' ' && nameStart < length && line[nameStart] == ' ')
    ++nameStart;
  if (nameStart >= length) return false;
  size_t nameEnd = length;
  if (type == 'l') {
    for (size_t i = nameStart; i + 4 <= length; ++i)
      if (line[i] == ' ' && line[i + 1] == '-' && line[i + 2] == '>' && line[i + 3] == ' ') {
        nameEnd = i;
        break;
      }
  }
  if (!NameFrom(line + nameStart, nameEnd - nameStart, entry.Name)) return false;
  Fill(entry, type == 'd', size, sizeRead, time);
  return true;
}

bool FtpListParser::ParseDos(const char* line, size_t length, FileDirInfo& entry) const {
  size_t pos = 0;
  Token date, time, kind;
  if (!NextToken(line, length, pos, date) || !NextToken(line, length, pos, time) ||
      !NextToken(line, length, pos, kind))
    return false;
  // The form is known by its shape, MM-DD-YY[YY] and HH:MM with AM or PM, or HH:MM alone for a
  // 24-hour clock; values that make no date leave the entry without a time.
  const char* d = line + date.start;
  if ((date.Length() != 8 && date.Length() != 10) || d[2] != '-' || d[5] != '-') return false;
  int month = SmallNumber(d, 2), day = SmallNumber(d + 3, 2);
  int year = SmallNumber(d + 6, date.Length() - 6);
  if (month < 0 || day < 0 || year < 0) return false;
  if (date.Length() == 8) year += year < 70 ? 2000 : 1900;
  const char* t = line + time.start;
  bool clock24 = time.Length() == 5;
  if ((time.Length() != 7 && !clock24) || t[2] != ':') return false;
  int hour = SmallNumber(t, 2), minute = SmallNumber(t + 3, 2);
  if (hour < 0 || minute < 0) return false;
  // A 12-hour time with its AM or PM written apart is no 24-hour clock: the size is not next.
  if (clock24 && kind.Length() == 2 && (line[kind.start + 1] == 'M' || line[kind.start + 1] == 'm')) {
    char c = line[kind.start];
    if (c == 'A' || c == 'a' || c == 'P' || c == 'p') return false;
  }
  if (!clock24) {
    bool pm = (t[5] == 'P' || t[5] == 'p'), am = (t[5] == 'A' || t[5] == 'a');
    if (!(am || pm) || (t[6] != 'M' && t[6] != 'm')) return false;
    hour = hour >= 1 && hour <= 12 ? hour % 12 + (pm ? 12 : 0) : -1;
  }
  DateTime when;
  if (hour >= 0 && hour <= 23 && minute <= 59 && ValidDate(year, month, day))
    when = DateTime::Make(year, month, day, hour, minute, 0);
  bool directory = kind.Length() == 5 && memcmp(line + kind.start, "<DIR>", 5) == 0;
  uint64_t size = 0;
  bool sizeRead = directory || ToUInt64(line, kind, size);
  if (!sizeRead) size = 0;
  // The name column starts after the blanks that align it.
  size_t nameStart = kind.end;
  while (nameStart < length && line[nameStart] == ' ') ++nameStart;
  if (nameStart >= length) return false;
  if (!NameFrom(line + nameStart, length - nameStart, entry.Name)) return false;
  Fill(entry, directory, size, sizeRead, when);
  return true;
}

bool FtpListParser::ParseLine(const char* line, size_t length, FileDirInfo& entry) const {
  if (length == 0) return false;
  if (IsDigit(line[0])) return ParseDos(line, length, entry);
  return ParseUnix(line, length, entry);
}

namespace {

// A line that names no entry: blank, or the "total N" some servers put first.
bool NamesNothing(const char* line, size_t length) {
  size_t i = 0;
  while (i < length && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i == length) return true;
  if (length - i <= 6 || memcmp(line + i, "total ", 6) != 0) return false;
  for (i += 6; i < length && line[i] == ' '; ++i) {}
  for (; i < length; ++i)
    if (!IsDigit(line[i])) return false;
  return true;
}

}  // namespace

bool FtpListParser::ParseAll(const std::string& data, StructArray<FileDirInfo>& entries, int maxEntries) {
  Begin(entries, maxEntries);
  Feed(data.data(), data.size());
  return End();
}

void FtpListParser::Begin(StructArray<FileDirInfo>& entries, int maxEntries) {
  _unreadable = 0;
  _entries = &entries;
  _first = entries.Count_Get();
  _most = maxEntries;
  _over = false;
  _partial.clear();
  _names.reset(new NameTable(entries));
}

bool FtpListParser::Feed(const char* data, size_t length) {
  if (_over || !_entries) return false;
  const char* end = data + length;
  const char* p = data;
  if (!_partial.empty()) {
    const char* lineEnd = static_cast<const char*>(memchr(p, '\n', length));
    if (!lineEnd) {
      _partial.append(p, length);
      return true;
    }
    _partial.append(p, static_cast<size_t>(lineEnd - p));
    p = lineEnd + 1;
    bool taken = TakeLine(_partial.data(), _partial.size(), true);
    _partial.clear();
    if (!taken) return false;
  }
  // Room for the entries this piece can hold at most (no entry line is shorter than 24 bytes), so
  // the array does not copy every record again for each few that come; never past the bound.
  size_t lines = static_cast<size_t>(std::count(p, end, '\n')) + 1;
  size_t room = static_cast<size_t>(_most) - std::min(static_cast<size_t>(_most), static_cast<size_t>(_entries->Count_Get() - _first));
  size_t most = std::min({lines, static_cast<size_t>(end - p) / 24 + 1, room + 1});
  if (most < static_cast<size_t>(INT32_MAX - _entries->Count_Get()))
    _entries->Reserve(_entries->Count_Get() + static_cast<int>(most));
  while (p < end) {
    const char* lineEnd = static_cast<const char*>(memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!lineEnd) {
      _partial.assign(p, static_cast<size_t>(end - p));
      break;
    }
    if (!TakeLine(p, static_cast<size_t>(lineEnd - p), true)) return false;
    p = lineEnd + 1;
  }
  return true;
}

bool FtpListParser::End() {
  // The last line may end with the data instead of a line end.
  if (!_over && _entries && !_partial.empty()) TakeLine(_partial.data(), _partial.size(), false);
  _partial.clear();
  _names.reset();
  _entries = nullptr;
  return !_over;
}

bool FtpListParser::TakeLine(const char* line, size_t length, bool ended) {
  // One "\r" before the "\n" ends the line; any other "\r" belongs to the name.
  if (ended && length > 0 && line[length - 1] == '\r') --length;
  if (NamesNothing(line, length)) return true;
  // Each line is read straight into a new last record, which goes again when it is no entry.
  StructArray<FileDirInfo>& entries = *_entries;
  int index = entries.Count_Get();
  FileDirInfo* entry = entries.Add();
  if (!ParseLine(line, length, *entry)) {
    entries.RemoveAt(index);
    ++_unreadable;
    return true;
  }
  const wchar_t* name = entry->Name.Text();
  if (wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0) {
    entries.RemoveAt(index);
    return true;
  }
  if (index - _first >= _most) {
    entries.RemoveAt(index);
    _over = true;
    return false;
  }
  if (!_names->Add(index)) {
    entries.RemoveAt(index);
    ++_unreadable;
  }
  return true;
}
