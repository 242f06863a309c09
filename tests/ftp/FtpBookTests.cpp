// The site book, its saved passwords and the parts of the FTP model that need no server: paths,
// names, start directories, the worker and the progress handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "FolderServices.h"
#include "folders/FolderPath.h"
#include "folders/ftp/FolderFtpItem.h"
#include "folders/ftp/FtpFile.h"
#include "folders/ftp/FtpFileEnumerator.h"
#include "folders/ftp/FtpListParser.h"
#include "folders/ftp/FtpPassiveData.h"
#include "folders/ftp/FtpManager.h"
#include "folders/ftp/FtpNames.h"
#include "config/dialogs/GuiProgressManager.h"
#include "foundation/BackgroundWorker.h"
#include "foundation/CryptManager.h"
#include "foundation/ProgressHandler.h"
#include "foundation/XmlNode.h"
#include "support/Texts.h"

namespace {

using testsupport::W;

const wchar_t* Attr(XmlNode* node, const wchar_t* name) {
  XmlAttribute* a = XmlNode::FindItem(node->attributes, name);
  return a ? a->value.Text() : nullptr;
}

TEST(FtpCrypt, OldFormRoundTripsAndReadsOddInput) {
  CryptManager* crypt = CryptManager::Instance();
  ASSERT_NE(crypt, nullptr);
  EXPECT_TRUE(crypt->Scramble(String()).IsEmpty());
  EXPECT_TRUE(crypt->Unscramble(String()).IsEmpty());
  std::wstring long70(70, L'x');
  for (const wchar_t* password : {L"a", L"secret", L"p\u00e4ss\u20ac", long70.c_str()}) {
    String scrambled = crypt->Scramble(String(password));
    SCOPED_TRACE(testing::Message() << "password length " << wcslen(password));
    EXPECT_EQ(scrambled.Length_Get(), static_cast<int>(4 * wcslen(password)));
    for (int i = 0; i < scrambled.Length_Get(); ++i) EXPECT_NE(wcschr(L"0123456789ABCDEF", scrambled[i]), nullptr);
    EXPECT_EQ(W(crypt->Unscramble(scrambled)), password);
    // Lower-case digits read like upper-case ones.
    std::wstring lower = W(scrambled);
    for (auto& c : lower) c = towlower(c);
    EXPECT_EQ(W(crypt->Unscramble(String(lower.c_str()))), password);
  }
  // The key repeats after 59 bytes: byte 59 meets key byte 0 again.
  String s = crypt->Scramble(String(long70.c_str()));
  unsigned b0 = wcstoul(W(s).substr(0, 2).c_str(), nullptr, 16);
  unsigned b59 = wcstoul(W(s).substr(118, 2).c_str(), nullptr, 16);
  // Byte 59 is the high byte (0) of character 29.
  EXPECT_EQ((b0 - 'x') & 0xFF, b59 & 0xFF);
}

TEST(FtpCrypt, ProtectedFormRoundTripsAndRefusesForeignValues) {
  CryptManager* crypt = CryptManager::Instance();
  String stored;
  ASSERT_TRUE(crypt->Protect(String(L"s3cret pass"), stored));
  ASSERT_TRUE(CryptManager::IsProtectedForm(stored));
  EXPECT_EQ(W(stored).find(L"s3cret"), std::wstring::npos);
  EXPECT_FALSE(iswxdigit(stored[0]));
  String password;
  ASSERT_TRUE(crypt->Reveal(stored, password));
  EXPECT_EQ(W(password), L"s3cret pass");
  // Damaged or foreign protected values read as no password.
  struct Case {
    const wchar_t* stored;
  } cases[] = {{L"*"}, {L"*0"}, {L"*ZZ"}, {L"*00112233445566778899"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << std::string(c.stored, c.stored + wcslen(c.stored)));
    password.Assign(L"left over");
    EXPECT_FALSE(crypt->Reveal(String(c.stored), password));
    EXPECT_TRUE(password.IsEmpty());
  }
  // The old form is still read.
  ASSERT_TRUE(crypt->Reveal(crypt->Scramble(String(L"old")), password));
  EXPECT_EQ(W(password), L"old");
}

class FtpBookTest : public testing::Test {
protected:
  void SetUp() override { book.Attach(new FtpGroup()); }
  RefPtr<FtpGroup> book;
};

TEST_F(FtpBookTest, SaveWritesProtectedPasswordsAndLoadReadsEveryForm) {
  FtpSite* site = book->AddSite(String(L"Home"));
  site->Host_Set(String(L"127.0.0.1"));
  site->UserName_Set(String(L"korv"));
  site->Password_Set(String(L"secret"));
  site->Port_Set(2121);
  FtpGroup* group = book->AddGroup(String(L"Work"));
  FtpSite* nosave = group->AddSite(String(L"NoSave"));
  nosave->Password_Set(String(L"hidden"));
  nosave->SavePassword_Set(false);

  RefPtr<XmlNode> section;
  section.Attach(new XmlNode());
  FtpManager::SaveGroup(section.Get(), book.Get());
  ASSERT_EQ(section->children.Count_Get(), 2);
  XmlNode* home = section->children[0];
  EXPECT_EQ(W(home->name), L"Site");
  EXPECT_STREQ(Attr(home, L"Port"), L"2121");
  EXPECT_STREQ(Attr(home, L"Anonymous"), L"False");
  EXPECT_STREQ(Attr(home, L"SavePassword"), L"True");
  ASSERT_NE(Attr(home, L"Password"), nullptr);
  EXPECT_EQ(Attr(home, L"Password")[0], CryptManager::ProtectedMarker);
  EXPECT_EQ(std::wstring(Attr(home, L"Password")).find(L"secret"), std::wstring::npos);
  XmlNode* work = section->children[1];
  EXPECT_EQ(W(work->name), L"Group");
  ASSERT_EQ(work->children.Count_Get(), 1);
  EXPECT_EQ(Attr(work->children[0], L"Password"), nullptr);

  RefPtr<FtpGroup> loaded;
  loaded.Attach(new FtpGroup());
  FtpManager::LoadGroup(section.Get(), loaded.Get());
  FtpSite* back = dynamic_cast<FtpSite*>(loaded->FindByPath(L"Home"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(W(back->Password_Get()), L"secret");
  EXPECT_EQ(back->Port_Get(), 2121);
  FtpSite* backNoSave = dynamic_cast<FtpSite*>(loaded->FindByPath(L"Work\\NoSave"));
  ASSERT_NE(backNoSave, nullptr);
  EXPECT_TRUE(backNoSave->Password_Get().IsEmpty());

  // The old scrambled form is read; a protected value from elsewhere leaves no password.
  XmlNode::SetAttribute(home->attributes, L"Password", CryptManager::Instance()->Scramble(String(L"oldpw")).Text());
  XmlNode::SetAttribute(work->children[0]->attributes, L"Password", L"*00FF00FF");
  FtpManager::LoadGroup(section.Get(), loaded.Get());
  EXPECT_EQ(W(back->Password_Get()), L"oldpw");
  EXPECT_TRUE(backNoSave->Password_Get().IsEmpty());
  EXPECT_EQ(W(back->Host_Get()), L"127.0.0.1");
}

// A save protects only passwords that changed since the last load or save: the system's
// protection makes a new form at every call, and costs most of a millisecond each.
TEST_F(FtpBookTest, AnUnchangedPasswordKeepsItsSavedForm) {
  book->AddSite(String(L"A"))->Password_Set(String(L"secret"));
  book->AddSite(String(L"Empty"));
  RefPtr<XmlNode> first, second;
  first.Attach(new XmlNode());
  second.Attach(new XmlNode());
  FtpManager::SaveGroup(first.Get(), book.Get());
  std::wstring savedA = Attr(first->children[0], L"Password");
  EXPECT_EQ(savedA[0], CryptManager::ProtectedMarker);
  EXPECT_STREQ(Attr(first->children[1], L"Password"), L"");

  RefPtr<FtpGroup> loaded;
  loaded.Attach(new FtpGroup());
  FtpManager::LoadGroup(first.Get(), loaded.Get());
  FtpManager::SaveGroup(second.Get(), loaded.Get());
  EXPECT_EQ(W(String(Attr(second->children[0], L"Password"))), savedA);
  EXPECT_STREQ(Attr(second->children[1], L"Password"), L"");
  EXPECT_TRUE(dynamic_cast<FtpSite*>(loaded->Items[1])->Password_Get().IsEmpty());

  // A changed password is protected anew and reads back as the new one.
  dynamic_cast<FtpSite*>(loaded->Items[0])->Password_Set(String(L"other"));
  FtpManager::SaveGroup(second.Get(), loaded.Get());
  std::wstring changed = Attr(second->children[0], L"Password");
  EXPECT_NE(changed, savedA);
  String revealed;
  ASSERT_TRUE(CryptManager::Instance()->Reveal(String(changed.c_str()), revealed));
  EXPECT_EQ(W(revealed), L"other");
}

TEST_F(FtpBookTest, LoadSkipsStrangeElementsReadsPortsAndReorders) {
  FtpSite* a = book->AddSite(String(L"A"));
  FtpSite* b = book->AddSite(String(L"B"));
  book->AddSite(String(L"C"));
  GUID idA = a->Id_Get(), idB = b->Id_Get();
  RefPtr<XmlNode> section;
  section.Attach(new XmlNode());
  struct El {
    const wchar_t* element;
    const wchar_t* name;
    const wchar_t* port;
  } elements[] = {{L"Site", L"B", L"-5"}, {L"site", L"X", L"1"}, {L"Site", nullptr, L"1"},
                  {L"Site", L"", L"1"},   {L"Site", L"A", L"2121x"}, {L"Group", L"A", nullptr}};
  for (const El& e : elements) {
    XmlNode* node = XmlNode::AddNode(section->children, e.element);
    if (e.name) XmlNode::SetAttribute(node->attributes, L"Name", e.name);
    if (e.port) XmlNode::SetAttribute(node->attributes, L"Port", e.port);
  }
  FtpManager::LoadGroup(section.Get(), book.Get());
  ASSERT_EQ(book->Items.Count_Get(), 3);
  EXPECT_EQ(book->Items[0], b);  // the same objects, reordered
  EXPECT_EQ(book->Items[1], a);
  EXPECT_TRUE(IsEqualGUID(b->Id_Get(), idB));
  EXPECT_TRUE(IsEqualGUID(a->Id_Get(), idA));
  EXPECT_EQ(b->Port_Get(), 0);
  EXPECT_EQ(a->Port_Get(), 2121);
  EXPECT_TRUE(book->Items[2]->IsGroup_Get());  // a group and a site may share a name; C is gone
  XmlNode::SetAttribute(section->children[0]->attributes, L"Port", L"abc");
  FtpManager::LoadGroup(section.Get(), book.Get());
  EXPECT_EQ(b->Port_Get(), 0);
}

TEST_F(FtpBookTest, UniqueNamesPathsAndMergeKeepMatchingObjects) {
  book->AddSite(String(L"Site"));
  book->AddSite(String(L"site1"));
  EXPECT_EQ(W(book->UniqueName_Get(L"Site")), L"Site2");
  EXPECT_EQ(W(book->UniqueName_Get(L"Other")), L"Other");
  FtpGroup* g = book->AddGroup(String(L"G"));
  FtpSite* inner = g->AddSite(String(L"In"));
  EXPECT_EQ(book->FindByPath(L"G\\In"), inner);
  EXPECT_EQ(book->FindByPath(L""), book.Get());
  EXPECT_EQ(book->FindByPath(L"Site\\In"), nullptr);
  EXPECT_EQ(book->FindById(inner->Id_Get()), inner);

  // An edited copy: one site renamed (a new id), one removed, order changed.
  RefPtr<FtpGroup> copy;
  copy.Attach(new FtpGroup());
  copy->Assign(*book.Get());
  ASSERT_EQ(copy->Items.Count_Get(), 3);
  copy->Items.Move(2, 0);
  copy->Items[1]->Name_Set(String(L"Renamed"));
  copy->Items.RemoveAt(2);
  FtpItem* keptGroup = book->Items[2];
  FtpItem* renamedOld = book->Items[0];
  book->Assign(*copy.Get());
  ASSERT_EQ(book->Items.Count_Get(), 2);
  EXPECT_EQ(book->Items[0], keptGroup);
  EXPECT_NE(book->Items[1], renamedOld);
  EXPECT_EQ(W(book->Items[1]->Name_Get()), L"Renamed");
  EXPECT_EQ(dynamic_cast<FtpGroup*>(book->Items[0])->Items[0], inner);
}

TEST(FtpNames, OnlyPlainNamesPass) {
  struct Case {
    const wchar_t* name;
    bool safe;
  } cases[] = {{L"file.txt", true}, {L"..x", true},    {L"a b", true},     {L"", false},
               {L".", false},       {L"..", false},    {L"a/b", false},    {L"a\\b", false},
               {L"c:x", false},     {L"ctl\x01", false}, {L"del\x7f", false}, {L"\u00e4\u00f6", true},
               // Names Windows cannot hold as files: a copy would reach a device or another name.
               {L"NUL", false},     {L"CON", false},   {L"COM1.txt", false}, {L"a*b.txt", false},
               {L"a|b.txt", false}, {L"a<b.txt", false}, {L"a?b.txt", false}, {L"a\"b.txt", false},
               {L"dot.", false},    {L"blank ", false}, {L"nul x", true},    {L"COM10", true}};
  for (const Case& c : cases) EXPECT_EQ(IsSafeFtpName(c.name), c.safe) << "name #" << (&c - cases);
}

// The lines of a LIST reply: the Unix and DOS forms with names kept exactly (blanks, a "\r"
// inside), 64-bit sizes; a line of a known form lists its entry with what can be read (no time,
// size 0 marked unknown for a size that cannot be read); a line whose columns or name cannot be read, never
// guessed at, is no entry.
TEST(FtpListing, LinesBecomeEntriesWithExactNamesAndSizes) {
  using namespace std::string_literals;
  struct Case {
    std::string line;
    const wchar_t* name;  // null: no entry
    uint64_t size;
    bool directory;
    bool timed;  // the entry has a time
  } cases[] = {
      {"-rw-r--r--   1 owner    group        1234 Jan 02 03:04 plain.txt", L"plain.txt", 1234, false, true},
      {"-rw-r--r--   1 owner    group           5 Jan 01  2020 a b  c.txt", L"a b  c.txt", 5, false, true},
      {"-rw-r--r--   1 owner    group           5 Jan 01  2020  lead", L" lead", 5, false, true},
      {"-rw-r--r--   1 owner    group           5 Jan 01  2020 cr\rin.txt", L"cr\rin.txt", 5, false, true},
      {"-rw-r--r--   1 owner    group 18446744073709551615 Dec 31  2020 max", L"max", 18446744073709551615ull, false, true},
      {"-rw-r--r--   1 owner           5000000000 Feb 29  2020 nogroup", L"nogroup", 5000000000ull, false, true},
      {"drwxr-xr-x   2 owner    group        4096 Mar 10 12:00 sub dir", L"sub dir", 0, true, true},
      {"lrwxrwxrwx   1 owner    group           7 Mar 10 12:00 link -> target", L"link", 7, false, true},
      {"-rw-r--r--   1 owner    group         1 Jan 01 2020 Jan 01 2020 x", L"Jan 01 2020 x", 1, false, true},
      {"01-31-20  10:15AM       <DIR>          dos dir", L"dos dir", 0, true, true},
      {"12-01-2021  11:59PM           4294967296 dos big.bin", L"dos big.bin", 4294967296ull, false, true},
      // Dates and sizes that cannot be read leave the entry without a time or a size.
      {"-rw-r--r--   1 owner    group 18446744073709551616 Dec 31  2020 over", L"over", 0, false, true},
      {"-rw-r--r--   1 owner    group           5 Feb 30  2020 baddate", L"baddate", 5, false, false},
      {"-rw-r--r--   1 owner    group           6 Foo 99 99:99 foo", L"foo", 6, false, false},
      {"-rw-r--r--   1 owner                    6 Foo 99 99:99 foo nogroup", L"foo nogroup", 6, false, false},
      {"-rw-r--r--   1 owner    group           6 Feb 31  0000 feb31", L"feb31", 6, false, false},
      {"-rw-r--r--   1 owner    group          -5 Jan 01  2020 negsize", L"negsize", 0, false, true},
      {"-rw-r--r--   1 owner    group        many Jan 01 12:00 word size", L"word size", 0, false, true},
      {"-rw-r--r--   1 owner             many Jan 01 12:00 word nogroup", L"word nogroup", 0, false, true},
      {"13-01-20  10:15AM       <DIR>          badmonth", L"badmonth", 0, true, false},
      // The ISO date of ls --time-style=long-iso and the servers that follow it: the name starts
      // after its two tokens.
      {"-rw-r--r--   1 owner    group         123 2020-01-31 12:00 old notes.txt", L"old notes.txt", 123, false, true},
      {"drwxr-xr-x   2 owner             4096 2019-12-24 08:30 holiday photos", L"holiday photos", 0, true, true},
      {"-rw-r--r--   1 owner    group           5 2020-01-31 12:00 2020-01-31 12:00 x", L"2020-01-31 12:00 x", 5, false, true},
      {"-rw-r--r--   1 owner    group        many 2020-01-31 12:00 iso word", L"iso word", 0, false, true},
      {"-rw-r--r--   1 owner    group           5 2020-02-30 24:00 iso baddate", L"iso baddate", 5, false, false},
      {"01-31-20  99:15PM       many           dos word", L"dos word", 0, false, false},
      // No entry: nothing, blanks, junk, no name, a kind of entry the program has no item for, a
      // month that cannot be read when nothing tells the size's column, a NUL in the name.
      {"", nullptr, 0, false, false},
      {"     ", nullptr, 0, false, false},
      {"\x01\xff\x80 junk", nullptr, 0, false, false},
      {"total 12", nullptr, 0, false, false},
      {"-rw-r--r--   1 owner    group           5 Jan 01  2020 ", nullptr, 0, false, false},
      {"brw-r--r--   1 owner    group        8, 0 Jan 01  2020 sda", nullptr, 0, false, false},
      {"-rw-r--r--   1 1000     1000            6 Foo 99 99:99 ambiguous", nullptr, 0, false, false},
      {"-rw-r--r--   1 owner    group           4 Jan 01  2020 a\0../../evil"s, nullptr, 0, false, false},
      {"01-31-20 <DIR> no time", nullptr, 0, false, false},
      // A date of neither form's shape: where the name starts is not known, so no name is cut at
      // a guessed column (full-iso's time and zone, BSD's seconds, a year that is no year, an ISO
      // date without its time, a dotted date).
      {"-rw-r--r--   1 owner    group           5 2020-01-31 12:00:00.000000000 +0100 full iso", nullptr, 0, false, false},
      {"-rw-r--r--   1 owner    group           5 Jan 31 12:00:00 2020 bsd", nullptr, 0, false, false},
      {"-rw-r--r--   1 owner    group           6 Feb 31    -5 feb31", nullptr, 0, false, false},
      {"-rw-r--r--   1 owner    group           6 Jan 01 noon word", nullptr, 0, false, false},
      {"-rw-r--r--   1 owner    group           5 2020-01-31 iso no time", nullptr, 0, false, false},
      {"-rw-r--r--   1 owner    group           5 31.01.2020 12:00 dotted", nullptr, 0, false, false},
      {"-rw-r--r--   1 owner    group           5 Foo 31 noon foo word", nullptr, 0, false, false},
  };
  FtpListParser parser(DateTime::Make(2026, 6, 1, 0, 0, 0));
  for (const Case& c : cases) {
    FileDirInfo entry;
    bool parsed = parser.ParseLine(c.line.data(), c.line.size(), entry);
    EXPECT_EQ(parsed, c.name != nullptr) << "line #" << (&c - cases);
    if (!parsed || !c.name) continue;
    EXPECT_EQ(W(entry.Name), c.name) << "line #" << (&c - cases);
    EXPECT_EQ(entry.Size.Value, c.size) << "line #" << (&c - cases);
    // No file of the table is empty: each size of 0 is one that could not be read.
    EXPECT_EQ(entry.SizeUnknown, !c.directory && c.size == 0) << "line #" << (&c - cases);
    EXPECT_EQ(entry.IsDirectory(), c.directory) << "line #" << (&c - cases);
    EXPECT_EQ(!entry.LastWriteTime.IsEmpty(), c.timed) << "line #" << (&c - cases);
  }
  // A date without a year is the latest one not after the listing.
  FileDirInfo entry;
  const char* recent = "-rw-r--r-- 1 o g 1 May 30 10:00 r";
  const char* lastYear = "-rw-r--r-- 1 o g 1 Jul 30 10:00 r";
  ASSERT_TRUE(parser.ParseLine(recent, strlen(recent), entry));
  EXPECT_EQ(DateTime::DatePart(entry.LastWriteTime, 0), 2026);
  ASSERT_TRUE(parser.ParseLine(lastYear, strlen(lastYear), entry));
  EXPECT_EQ(DateTime::DatePart(entry.LastWriteTime, 0), 2025);
  const char* iso = "-rw-r--r-- 1 o g 1 2020-01-31 12:05 r";
  ASSERT_TRUE(parser.ParseLine(iso, strlen(iso), entry));
  EXPECT_EQ(entry.LastWriteTime, DateTime::Make(2020, 1, 31, 12, 5, 0));

  // A whole reply: line ends "\n" or "\r\n", "." and ".." left out, the first of two names kept;
  // the second, the junk and the name with a NUL (which must not pass for "dup") counted as
  // unreadable; blank lines and "total N" not.
  std::string data =
      "total 3\r\n-rw-r--r-- 1 o g 1 Jan 01 2020 .\r\n-rw-r--r-- 1 o g 1 Jan 01 2020 ..\r\n"
      "-rw-r--r-- 1 o g 1 Jan 01 2020 dup\r\n\r\n  \r\njunk\n-rw-r--r-- 1 o g 2 Jan 01 2020 dup\n"
      "-rw-r--r-- 1 o g 4 Jan 01 2020 dup\0x\ntotal 7\n"
      "-rw-r--r-- 1 o g 3 Jan 01 2020 last"s;
  StructArray<FileDirInfo> entries;
  EXPECT_TRUE(parser.ParseAll(data, entries));
  ASSERT_EQ(entries.Count_Get(), 2);
  EXPECT_EQ(W(entries[0]->Name), L"dup");
  EXPECT_EQ(entries[0]->Size.Value, 1u);
  EXPECT_EQ(W(entries[1]->Name), L"last");
  EXPECT_EQ(parser.Unreadable_Get(), 3);
  // Past the bound of entries the parse stops.
  entries.Clear();
  EXPECT_TRUE(parser.ParseAll(data, entries, 2));
  entries.Clear();
  EXPECT_FALSE(parser.ParseAll(data, entries, 1));
  // The same reply in pieces, as a server sends it (a piece may end between "\r" and "\n", or in
  // the middle of a name): the same entries, the same count of unreadable lines, the same bound.
  for (size_t piece : {size_t(1), size_t(2), size_t(7), size_t(40), data.size()}) {
    for (int most : {INT32_MAX, 2, 1}) {
      StructArray<FileDirInfo> whole, pieces;
      bool wholeOk = parser.ParseAll(data, whole, most);
      int wholeUnreadable = parser.Unreadable_Get();
      parser.Begin(pieces, most);
      for (size_t at = 0; at < data.size(); at += piece) parser.Feed(data.data() + at, std::min(piece, data.size() - at));
      EXPECT_EQ(parser.End(), wholeOk) << piece << " " << most;
      EXPECT_EQ(parser.Unreadable_Get(), wholeUnreadable) << piece << " " << most;
      ASSERT_EQ(pieces.Count_Get(), whole.Count_Get()) << piece << " " << most;
      for (int i = 0; i < whole.Count_Get(); ++i) {
        EXPECT_EQ(W(pieces[i]->Name), W(whole[i]->Name)) << piece << " " << most;
        EXPECT_EQ(pieces[i]->Size.Value, whole[i]->Size.Value) << piece << " " << most;
      }
    }
  }

  // A folder of ISO-dated lines holding "x my file" and "my file": two entries, each with its own
  // name and size, and the listing whole.
  entries.Clear();
  EXPECT_TRUE(parser.ParseAll("-rw-r--r-- 1 o g 7 2020-01-31 12:00 x my file\n"
                              "-rw-r--r-- 1 o g 9 2020-01-31 12:00 my file\n",
                              entries));
  ASSERT_EQ(entries.Count_Get(), 2);
  EXPECT_EQ(W(entries[0]->Name), L"x my file");
  EXPECT_EQ(entries[0]->Size.Value, 7u);
  EXPECT_EQ(W(entries[1]->Name), L"my file");
  EXPECT_EQ(entries[1]->Size.Value, 9u);
  EXPECT_EQ(parser.Unreadable_Get(), 0);
}

// Lines as real servers send them: a one-digit hour (IIS and NT in their Unix style), a year
// written left-aligned in its column, owners and groups with blanks (Cygwin, Windows domains),
// the DOS form with a 24-hour clock (Windows CE); beside them the shapes that must keep their
// blanks, " -> " in the names of files and folders, and other systems' lines, which are no
// entries of these forms and are never read as if they were.
TEST(FtpListing, RealServersLinesKeepTheirNamesSizesAndTimes) {
  struct When {
    int year, month, day, hour, minute;  // year 0: no time
  };
  struct Case {
    const char* line;
    const wchar_t* name;  // null: no entry
    uint64_t size;
    bool directory;
    When when;
  } cases[] = {
      // One-digit hours, right-aligned in their column.
      {"drwxrwxrwx   1 owner    group               0 Dec  5  0:45 adele.handmadebyflloyd.com",
       L"adele.handmadebyflloyd.com", 0, true, {2025, 12, 5, 0, 45}},
      {"-rw-rw-rw-    1 ftp-default ftp-default      38 Feb  1  8:00 chmod2", L"chmod2", 38, false, {2026, 2, 1, 8, 0}},
      {"-rw-rw-r--   1 mqm        mqm          17707 Mar 12  3:33 killmq.sh.log", L"killmq.sh.log", 17707, false,
       {2026, 3, 12, 3, 33}},
      {"-rw-r--r-- 1 o g 9 Mar 12 9:05 single blanks", L"single blanks", 9, false, {2026, 3, 12, 9, 5}},
      // A year left-aligned: the blank that pads its column comes after it, and the name after that.
      {"-rw-r--r--   1 20708    205         3553312 Feb 18 2005  D3I0_515.fmr", L"D3I0_515.fmr", 3553312, false,
       {2005, 2, 18, 0, 0}},
      {"-rw-r--r--   1 20708    205              12 Feb 18 2005   lead", L" lead", 12, false, {2005, 2, 18, 0, 0}},
      {"-rw-r--r-- 1 o g 12 Feb 18 2005 one blank", L"one blank", 12, false, {2005, 2, 18, 0, 0}},
      // A year right-aligned, or a time, before a name that begins with blanks: the blanks stay.
      {"-rw-r--r--   1 owner    group           5 Jan 01  2020  lead", L" lead", 5, false, {2020, 1, 1, 0, 0}},
      {"drwxr-xr-x   2 owner    group        4096 Mar  2 15:13   spaced", L"  spaced", 0, true, {2026, 3, 2, 15, 13}},
      {"-rw-r--r--   1 owner    group           7 Dec  5  0:45  early", L" early", 7, false, {2025, 12, 5, 0, 45}},
      // Owners and groups with blanks: the size, the date and the name are found after them.
      {"drwx------ 4 maxm Domain Users 512 Oct 2 10:59 .metadata", L".metadata", 0, true, {2025, 10, 2, 10, 59}},
      {"drwxr-xr-x   2 john smith     group         4096 Mar  2 15:13 zxbox", L"zxbox", 0, true, {2026, 3, 2, 15, 13}},
      {"-rw-r--r-- 1 john smith Domain Users 70 Mar  2  2019 two  blanks.txt", L"two  blanks.txt", 70, false,
       {2019, 3, 2, 0, 0}},
      {"-rw-r--r-- 1 1000 Domain Users 81 2020-01-31 12:00 iso name", L"iso name", 81, false, {2020, 1, 31, 12, 0}},
      {"lrwxrwxrwx 1 maxm Domain Users 7 Oct 2 10:59 link -> target", L"link", 7, false, {2025, 10, 2, 10, 59}},
      {"drwx------ 4 maxm Domain Users 5 512 Oct 2 10:59 gid", L"gid", 0, true, {2025, 10, 2, 10, 59}},
      {"-rw-r--r-- 1 maxm Domain Users2 64 Oct 2 10:59 digit", L"digit", 64, false, {2025, 10, 2, 10, 59}},
      // " -> " belongs to the name of a file or a folder.
      {"-rw-r--r--   1 owner    group          12 Mar  2 15:13 a -> b", L"a -> b", 12, false, {2026, 3, 2, 15, 13}},
      {"drwxr-xr-x   2 owner    group        4096 Mar  2 15:13 up -> down", L"up -> down", 0, true, {2026, 3, 2, 15, 13}},
      {"drwx------ 4 maxm Domain Users 512 Oct 2 10:59 x -> y", L"x -> y", 0, true, {2025, 10, 2, 10, 59}},
      // The DOS form with a 24-hour clock.
      {"09-13-10  13:08                   23 Control Panel.lnk", L"Control Panel.lnk", 23, false, {2010, 9, 13, 13, 8}},
      {"12-05-96  17:03         <DIR>          absoft2", L"absoft2", 0, true, {1996, 12, 5, 17, 3}},
      {"01-01-2020  00:00             5 midnight", L"midnight", 5, false, {2020, 1, 1, 0, 0}},
      {"01-31-20  24:00             5 no hour", L"no hour", 5, false, {0, 0, 0, 0, 0}},
      {"04-27-00  09:09PM       <DIR>          licensed", L"licensed", 0, true, {2000, 4, 27, 21, 9}},
      // Pieces of those shapes that tell nothing sure: no entry.
      {"-rw-r--r--   1 owner    group           5 Dec  5  0:4 short minute", nullptr, 0, false, {}},
      {"-rw-r--r--   1 owner    group           5 Dec  5 100:45 long hour", nullptr, 0, false, {}},
      {"-rw-r--r--   1 owner    group           5 Feb 18 2005  ", nullptr, 0, false, {}},
      {"drwx------ 4 maxm Domain Users 512 Oct 2 10:59:00 seconds", nullptr, 0, false, {}},
      {"-rw-r--r-- 1 john smith group 5 Okt 31 12:00 a 5 Jan 01 2020 x", nullptr, 0, false, {}},
      {"-rw-r--r-- 1 john smith group many Okt 31 2020 a 5 Jan 01 2020 x", nullptr, 0, false, {}},
      {"-rw-r--r-- 1 john smith group 5 Jan 31 12:00:00 2020 a 5 Jan 01 2020 x", nullptr, 0, false, {}},
      {"09-13-10  13:8                    23 short", nullptr, 0, false, {}},
      {"09-13-10  1308                    23 no colon", nullptr, 0, false, {}},
      {"09-13-10  13:08                   23", nullptr, 0, false, {}},
      // A 12-hour time written apart from its AM or PM is no 24-hour clock: what follows is no size.
      {"04-27-00  09:09 PM       <DIR>          apart", nullptr, 0, false, {}},
      {"09-13-10  01:08 pm                23 apart", nullptr, 0, false, {}},
      // A size that is no number before a date of no known form: the date found further on is in the
      // name ("5 Jan 01 2020 x"), so nothing tells where the name starts.
      {"-rw-r--r-- 1 owner group 1,234 2019-10-02 5 Jan 01 2020 x", nullptr, 0, false, {}},
      {"-rw-r--r-- 1 owner group - 02.10.2019 copy 5 Jan 01 2020 x", nullptr, 0, false, {}},
      {"-rw-r--r-- 1 owner group - 20191002 5 Jan 01 2020 x", nullptr, 0, false, {}},
      {"drwx------ 4 maxm Domain Users 1,024 02.10.2019 5 Jan 01 2020 x", nullptr, 0, false, {}},
      {"-rw-r--r-- 1 owner group 1.2K 20191002 5 Jan 01 2020 x", nullptr, 0, false, {}},
      // Other systems' lines: VMS, NetWare, OS/400, MVS, OS/2, EPLF.
      {"CORE.DIR;1          1  8-SEP-1996 16:09 [SYSTEM] (RWE,RWE,RE,RE)", nullptr, 0, false, {}},
      {"00README.TXT;1      2 30-DEC-1996 17:44 [SYSTEM] (RWED,RWED,RE,RE)", nullptr, 0, false, {}},
      {"d [R----F--] supervisor            512       Jan 16 18:53    login", nullptr, 0, false, {}},
      {"- [R----F--] rhesus             214059       Oct 20 15:27    cx.exe", nullptr, 0, false, {}},
      {"QSYS            77824 02/23/00 15:09:55 *DIR       QSYS/", nullptr, 0, false, {}},
      {"WYOSPT 3420   2003/03/06  1   15  FB      80  3120  PO  WYOSPT.CNTL", nullptr, 0, false, {}},
      {"     0           DIR   12-18-97   10:42  nameofdir", nullptr, 0, false, {}},
      {"345           A    12-18-97   10:42  file.txt", nullptr, 0, false, {}},
      {"+i8388621.29609,m824255902,/,\tdev", nullptr, 0, false, {}},
      {"+i8388621.44468,m839956783,r,s10376,\tRFCEPLF", nullptr, 0, false, {}},
  };
  FtpListParser parser(DateTime::Make(2026, 6, 1, 0, 0, 0));
  for (const Case& c : cases) {
    FileDirInfo entry;
    bool parsed = parser.ParseLine(c.line, strlen(c.line), entry);
    EXPECT_EQ(parsed, c.name != nullptr) << c.line;
    if (!parsed || !c.name) continue;
    EXPECT_EQ(W(entry.Name), c.name) << c.line;
    EXPECT_EQ(entry.Size.Value, c.size) << c.line;
    EXPECT_FALSE(entry.SizeUnknown) << c.line;
    EXPECT_EQ(entry.IsDirectory(), c.directory) << c.line;
    DateTime expected = c.when.year ? DateTime::Make(c.when.year, c.when.month, c.when.day, c.when.hour, c.when.minute, 0)
                                    : DateTime();
    EXPECT_EQ(entry.LastWriteTime, expected) << c.line;
  }
}

TEST(FtpListing, DataPortsComeFromThePassiveRepliesOnly) {
  struct Case {
    const wchar_t* reply;
    int port;  // 0: refused
  } cases[] = {{L"227 Entering Passive Mode (127,0,0,1,19,137).", 5001},
               {L"227 =10,1,2,3,255,255", 65535},
               {L"227 Entering passive mode (127,0,0,1,256,1)", 0},
               {L"227 Entering passive mode (garbage)", 0},
               {L"227 (1,2,3,4,5)", 0},
               {L"200 (127,0,0,1,19,137)", 0},
               {L"229 Entering Extended Passive Mode (|||6446|)", 6446},
               {L"229 (!!!70000!)", 0},
               {L"229 (|||0|)", 0}};
  for (const Case& c : cases) {
    uint16_t port = 0;
    bool found = FtpPassiveData::PortFromPasv(String(c.reply), port) || FtpPassiveData::PortFromEpsv(String(c.reply), port);
    EXPECT_EQ(found ? port : 0, c.port) << "reply #" << (&c - cases);
  }
}

TEST(FtpPaths, StartDirectoriesPatternsAndChildPaths) {
  struct Norm {
    const wchar_t* reply;
    const wchar_t* start;
  } norms[] = {{L"/", L""}, {L"/pub/incoming/", L"/pub/incoming"}, {L"pub", L"/pub"}, {L"/x \t", L"/x"}, {L"", L""}};
  for (const Norm& n : norms)
    EXPECT_EQ(W(FtpConnection::NormalizeStartDirectory(String(n.reply))), n.start) << "reply #" << (&n - norms);

  struct Pat {
    const wchar_t* relative;
    const wchar_t* start;
    const wchar_t* pattern;
  } pats[] = {{L"a\\b", L"/pub", L"/pub/a/b"}, {L"", L"/pub", L"/pub"},   {L"", L"", L"/"},
              {L"a\\b\\", L"/pub", L"/pub/a/b"}, {L"sub dir\\-x", L"", L"/sub dir/-x"}, {L"a", L"/", L"/a"}};
  for (const Pat& p : pats)
    EXPECT_EQ(W(FtpFullPath(p.relative, String(p.start))), p.pattern) << "path #" << (&p - pats);

  RefPtr<FolderFtpSite> site;
  site.Attach(new FolderFtpSite());
  site->Name_Set(L"S");
  FolderFtpDir* a = new FolderFtpDir();
  FileDirInfo info;
  info.Name.Assign(L"a");
  info.Attributes = FILE_ATTRIBUTE_DIRECTORY;
  a->Update(info);
  site->Children.Add(a);
  a->ReleaseRef();
  FolderFtpDir* b = new FolderFtpDir();
  info.Name.Assign(L"b");
  b->Update(info);
  a->Children.Add(b);
  b->ReleaseRef();
  EXPECT_EQ(W(b->RemotePath_Get()), L"a\\b");
  EXPECT_EQ(b->Site_Get(), site.Get());
  EXPECT_EQ(W(b->ChildRemotePath_Get(site->Connection_Ptr(), L"x")), L"/a/b/x");
  EXPECT_EQ(W(site->ChildRemotePath_Get(site->Connection_Ptr(), L"x")), L"/x");
  EXPECT_EQ(site->Kind_Get(), 0x1800Cu);
  EXPECT_EQ(b->Kind_Get(), 0x1000Cu);
}

TEST(FtpPaths, AccessRightsAndCopiesOfSites) {
  struct Access {
    uint32_t rights;
    DWORD flags;
  } cases[] = {{FILE_GENERIC_READ, GENERIC_READ},
               {FILE_GENERIC_READ & ~1u, 0},
               {FILE_GENERIC_WRITE, GENERIC_WRITE},
               {FILE_GENERIC_READ | FILE_GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE},
               {FILE_GENERIC_EXECUTE, GENERIC_EXECUTE},
               {GENERIC_READ | GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE}};
  for (const Access& a : cases) EXPECT_EQ(FtpFile::AccessFlags(a.rights), a.flags) << "rights #" << (&a - cases);

  // A site copied into another thread's tree carries its connection settings, not the connection.
  RefPtr<FolderFtpSite> site;
  site.Attach(new FolderFtpSite());
  site->Name_Set(L"Copied");
  site->Connection_Ptr()->Host_Set(String(L"example.invalid"));
  site->Connection_Ptr()->Port_Set(2121);
  site->Connection_Ptr()->UserName_Set(String(L"u"));
  FolderPtr copy;
  site->Clone(copy);
  FolderFtpSite* copied = copy.As<FolderFtpSite>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied->Connection_Ptr(), site->Connection_Ptr());
  EXPECT_EQ(W(copied->Connection_Ptr()->Host_Get()), L"example.invalid");
  EXPECT_EQ(copied->Connection_Ptr()->Port_Get(), 2121);
  EXPECT_EQ(W(copied->Name_Get()), L"Copied");
}

TEST(FtpTree, GroupRefreshFollowsTheBook) {
  FtpManager* manager = FtpManager::Instance();
  FtpGroup* root = manager->Root_Get();
  FtpSite* site = root->AddSite(String(L"TreeSite"));
  site->Host_Set(String(L"127.0.0.1"));
  site->Port_Set(70000);  // reaches the connection whole: its login refuses it
  FtpGroup* group = root->AddGroup(String(L"TreeSite"));  // same name, other kind
  group->AddSite(String(L"Inner"));

  RefPtr<FolderFtpRoot> tree;
  tree.Attach(new FolderFtpRoot());
  ASSERT_EQ(tree->BookRoot_Get(), root);
  tree->Refresh(true);
  FolderFtpSite* siteFolder = dynamic_cast<FolderFtpSite*>(tree->Children.Find(L"TreeSite", 0x1800C));
  FolderFtpGroup* groupFolder = dynamic_cast<FolderFtpGroup*>(tree->Children.Find(L"TreeSite", 0x8004));
  ASSERT_NE(siteFolder, nullptr);
  ASSERT_NE(groupFolder, nullptr);
  EXPECT_EQ(siteFolder->Connection_Ptr()->Port_Get(), 70000);
  EXPECT_EQ(W(siteFolder->Connection_Ptr()->Host_Get()), L"127.0.0.1");
  groupFolder->Refresh(true);
  EXPECT_NE(groupFolder->Children.Find(L"Inner", 0x1800C), nullptr);
  EXPECT_EQ(W(groupFolder->BookPath_Get()), L"TreeSite");

  // A renamed site: the old folder stops existing, a new one comes with a fresh connection.
  site->Name_Set(String(L"Renamed"));
  EXPECT_TRUE(PumpUntil([&] { return tree->Children.Find(L"Renamed", 0x1800C) != nullptr; }));
  EXPECT_FALSE(siteFolder->Exists_Get());
  // A path to a site the book does not hold finds a placeholder that does not exist.
  FolderPath path;
  FolderPathItem* step = path.AddNew();
  step->Name.Assign(L"Nowhere");
  step->Kind = 0x1800C;
  FolderPtr found;
  tree->FindPath(found, path, 0, FolderDirectory::FindExact);
  ASSERT_FALSE(found.IsEmpty());
  EXPECT_FALSE(found->Exists_Get());

  while (root->Items.Count_Get() > 0) root->Items.RemoveAt(0);
}

// A job that waits for a release flag, so that a test can hold it in the middle.
class GateJob : public WorkerJob {
public:
  void Execute() override {
    ranOn = GetCurrentThreadId();
    for (int i = 0; i < 5000 && !release.load() && !Aborted_Get(); ++i) Sleep(1);
  }
  std::atomic<bool> release{false};
  DWORD ranOn = 0;
};

TEST(FtpWorkers, CancelledWaitReturnsAndLeavesTheJobAlive) {
  RefPtr<BackgroundWorker> worker;
  worker.Attach(new BackgroundWorker());
  RefPtr<GateJob> job;
  job.Attach(new GateJob());
  IProgressCallback cancel;
  cancel.Cancelled_Set(true);
  worker->RunAndWait(job.Get(), &cancel);
  EXPECT_TRUE(job->Aborted_Get());
  EXPECT_FALSE(worker->Running_Get());
  // Uncancelled: the call runs on the worker's thread and the wait ends with it.
  RefPtr<GateJob> second;
  second.Attach(new GateJob());
  second->release = true;
  worker->RunAndWait(second.Get(), nullptr);
  EXPECT_TRUE(second->Done_Get());
  EXPECT_NE(second->ranOn, GetCurrentThreadId());
}

TEST(FtpWorkers, ProgressHandlerRunsOffTheGuiThreadInPlaceAndKeepsAQuit) {
  ProgressHandlerManager* manager = ProgressHandlerManager::Instance();
  // Off the GUI thread: the job runs on the calling thread, no event.
  std::atomic<DWORD> ranOn{0}, caller{0};
  std::thread other([&] {
    RefPtr<GateJob> job;
    job.Attach(new GateJob());
    job->release = true;
    RefPtr<ProgressHandler> handler;
    handler.Attach(new ProgressHandler());
    handler->Job_Set(job.Get());
    handler->Run();
    ranOn.store(job->ranOn);
    caller.store(GetCurrentThreadId());
  });
  other.join();
  EXPECT_EQ(ranOn.load(), caller.load());
  EXPECT_EQ(manager->CurrentHandler_Get(), nullptr);

  // On the GUI thread: a WM_QUIT that arrives during the wait is kept for the thread's own loop.
  RefPtr<GateJob> job;
  job.Attach(new GateJob());
  RefPtr<ProgressHandler> handler;
  handler.Attach(new ProgressHandler());
  handler->Job_Set(job.Get());
  PostQuitMessage(7);
  GateJob* gate = job.Get();
  std::thread releaser([gate] {
    Sleep(100);
    gate->release = true;
  });
  GuiProgressManager* gui = GuiProgressManager::Instance();
  int shownBefore = gui ? gui->ShownCount_Get() : 0;
  int delay = gui ? gui->Delay : 0;
  if (gui) gui->Delay = 10000;  // far beyond the job's time, however slow the machine
  handler->Run();
  if (gui) gui->Delay = delay;
  releaser.join();
  EXPECT_TRUE(job->Done_Get());
  EXPECT_NE(job->ranOn, GetCurrentThreadId());
  if (gui) {
    EXPECT_EQ(gui->ShownCount_Get(), shownBefore);  // ended within the delay: no window
  }
  MSG msg;
  bool quit = false;
  while (!quit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) quit = true;
    else DispatchMessageW(&msg);
  }
  ASSERT_TRUE(quit);
  EXPECT_EQ(msg.wParam, 7u);
}

}  // namespace
