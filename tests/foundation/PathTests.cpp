// Splitting and joining of path texts, as tables of cases.
#include <gtest/gtest.h>

#include "foundation/Path.h"
#include "support/Texts.h"

namespace {

using testsupport::Narrow;

// Runs the path functions over tables of inputs, with null, empty, drive and network paths side by
// side. A row gives the input, the expected return value and the expected output text. Output
// strings start as "stale", so a function that fails without clearing its output is caught. Where
// an overload returns the text directly, the same row checks it too, and failure shows there only
// as an empty text.
struct SplitCase {
  const wchar_t* path;
  bool ok;
  const wchar_t* out;
};

TEST(Path, GetParentDir) {
  // The path is cut before its last backslash, so "a\" gives "a" and "C:\" gives "C:". The two
  // backslashes that open a network path don't count as separators: "\\server" has no parent.
  const SplitCase cases[] = {
      {L"C:\\dir", true, L"C:"},           {L"C:\\", true, L"C:"},
      {L"C:\\a\\b\\c.txt", true, L"C:\\a\\b"}, {L"\\\\server", false, L""},
      {L"\\\\server\\share", true, L"\\\\server"}, {L"name", false, L""},
      {L"", false, L""},                   {nullptr, false, L""},
      {L"a\\", true, L"a"},
  };
  for (const SplitCase& c : cases) {
    String out(L"stale");
    EXPECT_EQ(GetParentDir(out, c.path), c.ok) << Narrow(c.path);
    EXPECT_STREQ(out.Text(), c.out) << Narrow(c.path);
    EXPECT_STREQ(GetParentDir(c.path).Text(), c.out) << Narrow(c.path);
  }
  // The output may be the input itself.
  String self(L"C:\\a\\b");
  // The input points into the buffer of the output, so the function must not overwrite or free
  // that buffer while it still reads the path.
  EXPECT_TRUE(GetParentDir(self, self.Text()));
  EXPECT_STREQ(self.Text(), L"C:\\a");
}

TEST(Path, ExtractFileName) {
  // The name is what follows the last backslash, and a colon within it means failure, as in
  // "C:x.txt" and "C:\dir:stream". An empty path succeeds with an empty name, whereas GetParentDir
  // fails on it.
  const SplitCase cases[] = {
      {L"C:\\a\\b.txt", true, L"b.txt"}, {L"C:\\a\\", true, L""}, {L"C:", false, L""},
      {L"C:x.txt", false, L""},          {L"plain.txt", true, L"plain.txt"},
      {L"\\\\srv\\share", true, L"share"}, {L"", true, L""},
      {L"C:\\dir:stream", false, L""},
  };
  for (const SplitCase& c : cases) {
    String out(L"stale");
    EXPECT_EQ(ExtractFileName(out, c.path), c.ok) << Narrow(c.path);
    EXPECT_STREQ(out.Text(), c.out) << Narrow(c.path);
    EXPECT_STREQ(GetFileName(c.path).Text(), c.out) << Narrow(c.path);
  }
}

TEST(Path, TitleAndExtension) {
  // Only the last dot of the file name ends the title: "a.b.c" gives "a.b", and the dot in
  // "dir.x\file" is ignored. ".txt" succeeds with an empty title, but an empty path fails.
  const SplitCase titles[] = {
      {L"C:\\x.y\\a.b.c", true, L"a.b"}, {L".txt", true, L""},   {L"C:\\dir\\.profile", true, L""},
      {L"name", true, L"name"},          {L"", false, L""},       {L"dir.x\\file", true, L"file"},
      {L"a.", true, L"a"},
  };
  for (const SplitCase& c : titles) {
    String out(L"stale");
    EXPECT_EQ(ExtractFileTitle(out, c.path), c.ok) << Narrow(c.path);
    EXPECT_STREQ(out.Text(), c.out) << Narrow(c.path);
  }

  struct ExtCase {
    const wchar_t* path;
    int index;
    const wchar_t* ext;
  };
  // The index counts from the start of the whole path to the character after the dot: in
  // "C:\a.b\c.d" the dot is at 8, so the result is 9. "name." gives 5, the position of the
  // terminator, and counts as an empty extension that was found; a null ext stands for none found.
  const ExtCase exts[] = {
      {L"file.txt", 5, L"txt"}, {L"name.", 5, L""},     {L"dir.x\\file", -1, nullptr},
      {L"a", -1, nullptr},      {L".", -1, nullptr},    {L".x", 1, L"x"},
      {L"a.b.c", 4, L"c"},      {L"C:\\a.b\\c.d", 9, L"d"}, {nullptr, -1, nullptr},
  };
  for (const ExtCase& c : exts) {
    EXPECT_EQ(FindExtension(c.path), c.index) << Narrow(c.path);
    String out(L"stale");
    EXPECT_EQ(ExtractExtension(c.path, out), c.ext != nullptr) << Narrow(c.path);
    // EXPECT_STREQ treats null and an empty text as different, hence the replacement.
    EXPECT_STREQ(out.Text(), c.ext ? c.ext : L"") << Narrow(c.path);
  }
}

TEST(Path, Joining) {
  struct Case {
    const wchar_t* base;
    const wchar_t* part;
    const wchar_t* appended;   // AppendPathPart
    const wchar_t* combined;   // CombinePath
    const wchar_t* prepended;  // PrependPath(part, base)
  };
  // The three differ at the edges. AppendPathPart and CombinePath look only at the end of the
  // base, so a leading backslash in the part is doubled, while PrependPath joins with a single
  // one. With an empty part, only CombinePath leaves a trailing backslash.
  const Case cases[] = {
      {L"C:\\dir", L"sub", L"C:\\dir\\sub", L"C:\\dir\\sub", L"C:\\dir\\sub"},
      {L"C:\\", L"sub", L"C:\\sub", L"C:\\sub", L"C:\\sub"},
      {L"C:\\", L"\\sub", L"C:\\\\sub", L"C:\\\\sub", L"C:\\sub"},
      {L"C:\\dir", L"\\sub", L"C:\\dir\\\\sub", L"C:\\dir\\\\sub", L"C:\\dir\\sub"},
      {L"", L"sub", L"sub", L"sub", L"sub"},
      {L"C:\\dir", L"", L"C:\\dir", L"C:\\dir\\", L"C:\\dir"},
  };
  for (const Case& c : cases) {
    String a(c.base);
    AppendPathPart(a, c.part);
    EXPECT_STREQ(a.Text(), c.appended) << Narrow(c.base) << " + " << Narrow(c.part);
    EXPECT_STREQ(CombinePath(c.base, c.part).Text(), c.combined) << Narrow(c.base) << " + " << Narrow(c.part);
    String p(c.part);
    PrependPath(p, c.base);
    EXPECT_STREQ(p.Text(), c.prepended) << Narrow(c.base) << " + " << Narrow(c.part);
  }
  String s(L"C:\\dir");
  AppendBackslash(s);
  // The second call must change nothing, since the text already ends in a backslash.
  AppendBackslash(s);
  EXPECT_STREQ(s.Text(), L"C:\\dir\\");
  String empty;
  // An empty text stays empty; a lone backslash would turn "no path" into a root.
  AppendBackslash(empty);
  EXPECT_TRUE(empty.IsEmpty());
  // The output may alias an input.
  String dir(L"C:\\d");
  CombinePath(dir.Text(), L"x", dir);
  EXPECT_STREQ(dir.Text(), L"C:\\d\\x");

  String name(L"file");
  AppendExtension(name, L"txt");
  EXPECT_STREQ(name.Text(), L"file.txt");
  AppendExtension(name, L"");
  EXPECT_STREQ(name.Text(), L"file.txt");
  String none;
  // Without a name there is nothing to extend, so the result is not ".txt".
  AppendExtension(none, L"txt");
  EXPECT_TRUE(none.IsEmpty());
}

TEST(Path, RootsAndUnc) {
  struct Case {
    const wchar_t* path;
    bool root, unc, server;
  };
  // A drive root is one letter and a colon, with at most one backslash after it; a digit or a
  // forward slash rules it out. A network path needs text after its two backslashes, and it is a
  // bare server only while no further backslash follows.
  const Case cases[] = {
      {L"c:", true, false, false},   {L"C:\\", true, false, false}, {L"C:\\x", false, false, false},
      {L"1:", false, false, false},  {L"C", false, false, false},   {L"C:/", false, false, false},
      {L"\\\\", false, false, false}, {L"\\\\srv", false, true, true},
      {L"\\\\srv\\share", false, true, false}, {L"", false, false, false}, {nullptr, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsRootOfDrive(c.path), c.root) << Narrow(c.path);
    EXPECT_EQ(IsUncPath(c.path), c.unc) << Narrow(c.path);
    EXPECT_EQ(IsUncServer(c.path), c.server) << Narrow(c.path);
  }
}

TEST(Path, CommandLines) {
  struct Case {
    const wchar_t* line;
    const wchar_t* program;
    const wchar_t* args;
  };
  // Only a leading quote separates program from arguments: the unquoted "C:\k.exe -a" stays whole
  // and has none. Arguments lose the blanks at their ends but keep those between them.
  const Case cases[] = {
      {L"\"C:\\Program Files\\k.exe\" -a  b ", L"C:\\Program Files\\k.exe", L"-a  b"},
      {L"\"C:\\k.exe\"", L"C:\\k.exe", L""},
      {L"\"C:\\unterminated", L"C:\\unterminated", L""},
      {L"C:\\k.exe -a", L"C:\\k.exe -a", L""},
      {L"", L"", L""},
  };
  for (const Case& c : cases) {
    String line(c.line);
    // The next call needs the quotes still in place, so RemoveQuotes has to leave line unchanged.
    EXPECT_STREQ(RemoveQuotes(line).Text(), c.program) << Narrow(c.line);
    EXPECT_STREQ(ExtractCommandLineArgs(line).Text(), c.args) << Narrow(c.line);
  }
}

}  // namespace
