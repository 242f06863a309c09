// The XML model, writer and reader: exact bytes of the written form, round trips of hostile
// values, the reader's rules for odd input, and trees too deep for recursion.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "foundation/MemoryStream.h"
#include "foundation/TextStream.h"
#include "foundation/XmlDocument.h"
#include "foundation/XmlTextReader.h"
#include "foundation/XmlTextWriter.h"

namespace {

// The golden texts start with this line, and reader cases put it in front of their bytes to have
// them read as UTF-8.
const std::string Decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Writes the whole document into memory and returns the raw bytes, so tests can compare them
// exactly, line ends and tabs included.
std::string WriteDoc(XmlDocument& doc) {
  RefPtr<MemoryStream> mem;
  mem.Attach(new MemoryStream());
  RefPtr<TextStreamA> text;
  text.Attach(new TextStreamA(mem.Get()));
  {
    // The writer lives in a scope of its own, so the bytes are copied only after it has been
    // destroyed.
    XmlTextWriter writer(text.Get());
    Result r;
    doc.Write(r, writer);
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a string.
    EXPECT_EQ(r.status, Result::StatusSuccess);
  }
  return std::string(reinterpret_cast<const char*>(mem->Data_Get()), static_cast<size_t>(mem->Size_Get()));
}

// Reads bytes into doc; the result's status.
int ReadDoc(XmlDocument& doc, const std::string& bytes, bool* utf8 = nullptr) {
  RefPtr<MemoryStream> mem;
  mem.Attach(new MemoryStream());
  Result w;
  if (!bytes.empty()) mem->Write(w, bytes.data(), static_cast<uint32_t>(bytes.size()));
  // Writing left the position behind the last byte; without the rewind the reader would find no
  // input.
  mem->Position_Set(0);
  RefPtr<TextStreamA> text;
  text.Attach(new TextStreamA(mem.Get()));
  XmlTextReader reader(text.Get());
  Result r;
  doc.Read(r, reader);
  // Asked only after the read, since the encoding is learned from the input itself. It is filled
  // in for a failed read as well.
  if (utf8) *utf8 = reader.IsUtf8_Get();
  return r.status;
}

// The root is a container above the document's own elements, so the top element is its first
// child. Null means that nothing was read or built.
XmlNode* Top(XmlDocument& doc) {
  XmlNodeList& top = doc.Root_Get()->children;
  return top.Count_Get() ? top[0] : nullptr;
}

std::wstring Attr(XmlNode* node, const wchar_t* name) {
  XmlAttribute* a = node ? XmlNode::FindItem(node->attributes, name) : nullptr;
  // The marker keeps an absent attribute apart from an empty one, which gives an empty string. A
  // null node counts as absent too.
  return a ? std::wstring(a->value.Text()) : std::wstring(L"<missing>");
}

std::string Utf8(const std::wstring& w) {
  // The first call only measures, the second converts. Passing the length instead of -1 leaves the
  // terminator out of the count, so n is exactly the size of the result.
  int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), &s[0], n, nullptr, nullptr);
  return s;
}

}  // namespace

TEST(XmlModel, NamesAreExactAndTypedValuesFollowTheirRules) {
  XmlDocument doc;
  XmlNode* a = XmlNode::AddNode(doc.Root_Get()->children, L"A");
  EXPECT_EQ(a->parent, doc.Root_Get());
  XmlNode::AddAttribute(a->attributes, L"version")->value = L"1";
  EXPECT_EQ(XmlNode::FindItem(a->attributes, L"Version"), nullptr);

  // Adding does not look for an existing name, so the list now holds version, first and second at
  // indexes 0, 1 and 2. Setting and removing a single item act on the first match only, which
  // leaves the second x untouched by both.
  XmlNode::AddAttribute(a->attributes, L"x")->value = L"first";
  XmlNode::AddAttribute(a->attributes, L"x")->value = L"second";
  XmlNode::SetAttribute(a->attributes, L"x", L"changed");
  EXPECT_EQ(a->attributes[1]->value.Text(), std::wstring(L"changed"));
  EXPECT_EQ(a->attributes[2]->value.Text(), std::wstring(L"second"));
  XmlNode::RemoveItem(a->attributes, L"x");
  EXPECT_EQ(a->attributes.Count_Get(), 2);
  EXPECT_EQ(a->attributes[1]->value.Text(), std::wstring(L"second"));
  // One x is left at this point; the added one gives RemoveItems two to remove, with only version
  // remaining.
  XmlNode::AddAttribute(a->attributes, L"x");
  XmlNode::RemoveItems(a->attributes, L"x");
  EXPECT_EQ(a->attributes.Count_Get(), 1);

  // Reading takes leading blanks and a sign and stops at the first character that is no digit, so
  // "26abc" is 26. A text without a leading number is 0, not an error.
  struct IntCase { const wchar_t* text; int value; } ints[] = {
      {L"26abc", 26}, {L"abc", 0}, {L" -7", -7}, {L"", 0}, {L"+12", 12}};
  XmlAttribute at;
  for (const IntCase& c : ints) {
    at.value = c.text;
    EXPECT_EQ(at.IntValue_Get(), c.value) << "text " << testing::PrintToString(std::wstring(c.text));
  }
  // The lowest int is spelled as a difference because 2147483648 does not fit an int, so the
  // negated literal would have a wider type.
  at.IntValue_Set(-2147483647 - 1);
  EXPECT_EQ(at.value.Text(), std::wstring(L"-2147483648"));

  // Only the word true counts, in any case and as the whole text: a trailing blank or a "1" makes
  // it false.
  struct BoolCase { const wchar_t* text; bool value; } bools[] = {
      {L"True", true}, {L"tRUE", true}, {L"1", false}, {L"", false}, {L"Wahr", false}, {L"True ", false}};
  for (const BoolCase& c : bools) {
    at.value = c.text;
    EXPECT_EQ(at.BoolValue_Get(), c.value) << "text " << testing::PrintToString(std::wstring(c.text));
  }
  at.BoolValue_Set(false);
  EXPECT_EQ(at.value.Text(), std::wstring(L"False"));

  // Only a text of exactly one character has a character value; longer and empty ones give 0.
  // Setting 0 empties the text, so 0 also survives being set and read back.
  at.value = L"ab";
  EXPECT_EQ(at.CharValue_Get(), 0);
  at.value.Clear();
  EXPECT_EQ(at.CharValue_Get(), 0);
  at.CharValue_Set('Q');
  EXPECT_EQ(at.value.Text(), std::wstring(L"Q"));
  EXPECT_EQ(at.CharValue_Get(), 'Q');
  at.CharValue_Set(0);
  EXPECT_TRUE(at.value.IsEmpty());
}

TEST(XmlWriter, GoldenBytes) {
  XmlDocument doc;
  XmlNode* a = XmlNode::AddNode(doc.Root_Get()->children, L"A");
  XmlNode::SetAttribute(a->attributes, L"x", L"one<two");
  XmlNode::AddNode(a->children, L"B");
  // The end tag gets a line of its own even when the element has no children, and each level is
  // indented by one more tab.
  EXPECT_EQ(WriteDoc(doc), Decl + "<A x=\"one&lt;two\">\r\n\t<B>\r\n\t</B>\r\n</A>\r\n");

  XmlDocument doc2;
  XmlNode* s = XmlNode::AddNode(doc2.Root_Get()->children, L"My Settings");
  // Covers the three kinds of characters: markup becomes named entities, those below 0x20 become
  // hex references, and 0x7F and the equals sign go out as they are. The blank in the element name
  // above is dropped from both tags.
  XmlNode::SetAttribute(s->attributes, L"v", L"q\"&>\t\n\x1f\x7f=");
  XmlNode* c = XmlNode::AddNode(s->children, L"C");
  XmlNode::SetAttribute(c->attributes, L"Value", L"True");
  XmlNode::SetAttribute(c->attributes, L"Empty", L"");
  XmlNode::AddNode(c->children, L"D");
  EXPECT_EQ(WriteDoc(doc2), Decl +
                                "<MySettings v=\"q&quot;&amp;&gt;&#x9;&#xA;&#x1F;\x7f=\">\r\n"
                                "\t<C Value=\"True\" Empty=\"\">\r\n"
                                "\t\t<D>\r\n"
                                "\t\t</D>\r\n"
                                "\t</C>\r\n"
                                "</MySettings>\r\n");

  // Only the first top-level element's form matters to the reader, but all are written.
  XmlDocument doc3;
  XmlNode::AddNode(doc3.Root_Get()->children, L"P");
  XmlNode::AddNode(doc3.Root_Get()->children, L"Q");
  // The writer accepts any number of top elements, while the reader fails on such a text, as the
  // row "two top elements" below shows.
  EXPECT_EQ(WriteDoc(doc3), Decl + "<P>\r\n</P>\r\n<Q>\r\n</Q>\r\n");
}

TEST(XmlWriter, HostileValuesRoundTrip) {
  std::wstring control;
  // Starts at 1, because a zero character would end the value when it is passed on as a C string.
  // The reader skips raw line breaks inside a value, so these characters survive only if the
  // writer turns them into references such as &#xA;.
  for (wchar_t c = 1; c < 32; ++c) control += c;
  const std::wstring values[] = {
      L"a \"quoted\" value",
      L"&amp; stays &lt; literal",
      L"<tag attr=\"1\"/>",
      control,
      L"line one\r\nline two\rthree\n",
      L"C:\\Users\\\x0416\x0435\x043d\x044f\\\x6587\x6863\\\x0627\x0644\x0645\x0644\x0641.txt",
      L"emoji \xD83D\xDE00 and \x20AC",
      L"   leading and trailing   ",
      L"=\"=",
      L"",
  };
  for (const std::wstring& v : values) {
    XmlDocument doc;
    XmlNode* s = XmlNode::AddNode(doc.Root_Get()->children, L"Settings");
    XmlNode* child = XmlNode::AddNode(s->children, L"Item");
    XmlNode::SetAttribute(child->attributes, L"Value", v.c_str());
    // A second attribute behind the tested one shows whether a badly escaped quote ended the value
    // early or let it swallow what follows.
    XmlNode::SetAttribute(child->attributes, L"After", L"ok");
    std::string bytes = WriteDoc(doc);
    XmlDocument back;
    bool utf8 = false;
    ASSERT_EQ(ReadDoc(back, bytes, &utf8), Result::StatusSuccess) << bytes;
    EXPECT_TRUE(utf8);
    XmlNode* item = XmlNode::FindItem(Top(back)->children, L"Item");
    ASSERT_NE(item, nullptr) << bytes;
    EXPECT_EQ(Attr(item, L"Value"), v) << bytes;
    EXPECT_EQ(Attr(item, L"After"), L"ok") << bytes;
  }
}

TEST(XmlReader, DecodesEncodingsAndSkipsTheDeclaration) {
  // Cyrillic and Chinese letters with a blank between them, so bytes taken for text of a usual
  // ANSI code page would not give this name back.
  const std::wstring name = L"\x0416\x0435\x043d\x044f \x6587";
  struct Case {
    const char* label;
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<S v=\"" + Utf8(name) + "\">\r\n</S>\r\n", true},
      {"lower-case single quotes", "<?xml version='1.0' encoding='utf-8'?><S v=\"" + Utf8(name) + "\"></S>", true},
      {"no encoding", "  \r\n<?xml version=\"1.0\"?>\r\n<S v=\"" + Utf8(name) + "\">\r\n</S>\r\n", true},
      {"byte-order mark", "\xEF\xBB\xBF<S v=\"" + Utf8(name) + "\">\r\n</S>\r\n", true},
  };
  // A declaration is enough to select UTF-8, even if it names no encoding or has blanks before it,
  // and so is a byte-order mark alone.
  for (const Case& c : cases) {
    XmlDocument doc;
    bool utf8 = false;
    ASSERT_EQ(ReadDoc(doc, c.bytes, &utf8), Result::StatusSuccess) << c.label;
    EXPECT_EQ(utf8, c.utf8) << c.label;
    ASSERT_NE(Top(doc), nullptr) << c.label;
    EXPECT_EQ(std::wstring(Top(doc)->name.Text()), L"S") << c.label;
    EXPECT_EQ(Attr(Top(doc), L"v"), name) << c.label;
  }

  // Bytes that start no valid UTF-8 sequence each read as U+FFFD; the text around them stays.
  struct Bad {
    const char* bytes;
    const wchar_t* value;
  } bad[] = {
      {"a\xC3", L"a\xFFFD"},                 // cut sequence at the end
      {"\xC0\xAF" "b", L"\xFFFD\xFFFD" L"b"},  // overlong form
      {"\xED\xA0\x80", L"\xFFFD\xFFFD\xFFFD"},  // a surrogate encoded on its own
      {"\xF4\x90\x80\x80", L"\xFFFD\xFFFD\xFFFD\xFFFD"},  // beyond U+10FFFF
      {"\xF0\x9F\x98\x80!", L"\xD83D\xDE00!"},
  };
  // Each rejected byte gives its own replacement character: the two bytes of the overlong form
  // give two, the four beyond U+10FFFF give four. The last row is the valid counterpart: U+1F600
  // less 0x10000 is 0xF600, which splits into the surrogates D83D and DE00.
  for (const Bad& c : bad) {
    XmlDocument doc;
    ASSERT_EQ(ReadDoc(doc, Decl + "<S v=\"" + c.bytes + "\"></S>"), Result::StatusSuccess) << c.bytes;
    EXPECT_EQ(Attr(Top(doc), L"v"), c.value) << c.bytes;
  }

  // Without a declaration the bytes are text of the ANSI code page.
  std::string ansiByte(1, '\xE9');
  // The expected character is worked out at run time because the ANSI code page depends on the
  // machine.
  wchar_t expected = 0;
  MultiByteToWideChar(CP_ACP, 0, ansiByte.data(), 1, &expected, 1);
  XmlDocument doc;
  // Starts as true, the opposite of the expected answer, so the check fails if the reader leaves
  // the flag unset.
  bool utf8 = true;
  ASSERT_EQ(ReadDoc(doc, "<S v=\"caf" + ansiByte + "\">\r\n</S>\r\n", &utf8), Result::StatusSuccess);
  EXPECT_FALSE(utf8);
  EXPECT_EQ(Attr(Top(doc), L"v"), std::wstring(L"caf") + expected);
}

// Entities are decoded in one pass, so "&amp;lt;" becomes "&lt;" and not "<". In "x&bogus;y&" both
// ampersands are dropped and the text around them stays, giving "xbogus;y".
TEST(XmlReader, OddInputFollowsTheReadersRules) {
  struct Case {
    const char* label;
    std::string bytes;
    // 0 for a read that hands back a tree, 2 for one that fails. Rows with 2 have a null top,
    // because a failed read must leave the document empty.
    int status;
    const wchar_t* top;         // name of the top element after the read, null for none
    const wchar_t* attrName;    // an attribute of the top element to check
    const wchar_t* attrValue;
    int children;               // number of children of the top element
  } cases[] = {
      {"amp then lt;", "<A v=\"&amp;lt;\"></A>", 0, L"A", L"v", L"&lt;", 0},
      {"unknown entity drops the ampersand", "<A v=\"x&bogus;y&\"></A>", 0, L"A", L"v", L"xbogus;y", 0},
      {"equals inside a value", "<A v=\"a=b\"></A>", 0, L"A", L"v", L"a=b", 0},
      {"raw line feed inside a value is skipped", "<A v=\"a\r\nb\nc\"></A>", 0, L"A", L"v", L"abc", 0},
      // The whole file or nothing: a part read as if it were all would be written back as all.
      {"missing end of top element", "<A v=\"1\">\r\n\t<B>\r\n\t</B>\r\n", 2, nullptr, nullptr, nullptr, 0},
      {"stray end tag in a child", "<A>\r\n\t<B>\r\n\t</C>\r\n\t</B>\r\n</A>\r\n", 2, nullptr, nullptr, nullptr, 0},
      {"stray end tag closing the top element early", "<A>\r\n\t</C>\r\n\t<B>\r\n\t</B>\r\n</A>\r\n", 2, nullptr,
       nullptr, nullptr, 0},
      {"an element after the top element", "<A>\r\n</A>\r\n<B>\r\n</B>\r\n", 2, nullptr, nullptr, nullptr, 0},
      {"text after the top element", "<A>\r\n</A>\r\nhello", 2, nullptr, nullptr, nullptr, 0},
      {"text after an attribute", "<A v=\"1\" hello>\r\n\t<B x=\"2\">\r\n\t</B>\r\n</A>\r\n", 2, nullptr, nullptr,
       nullptr, 0},
      {"a comment that never ends", "<A>\r\n\t<!-- <B>\r\n\t</B>\r\n</A>\r\n", 2, nullptr, nullptr, nullptr, 0},
      {"comments and instructions wherever they may stand",
       "<!-- top -->\r\n<?app one?>\r\n<A v=\"1\">\r\n\t<!-- a <B> that is no element -->\r\n\t<B>\r\n\t<?app two?>"
       "</B >\r\n</A>\r\n<!-- end -->\r\n",
       0, L"A", L"v", L"1", 1},
      {"a tab after the name", "<A\tv=\"1\">\r\n</A>\r\n", 0, L"A", L"v", L"1", 0},
      {"blanks around = in top element", "<A v = \"1\">\r\n\t<B>\r\n\t</B>\r\n</A>\r\n", 2, nullptr, nullptr, nullptr, 0},
      {"blanks around = in child", "<A>\r\n\t<B v = \"1\">\r\n\t</B>\r\n</A>\r\n", 2, nullptr, nullptr, nullptr, 0},
      {"text in a child", "<A>\r\n\t<B>hello</B>\r\n</A>\r\n", 2, nullptr, nullptr, nullptr, 0},
      // Forms the reader cannot read fail the read also right inside the top element, where
      // stopping there would hand back the file's first part as if it were all of it.
      {"text directly in the top element", "<A>\r\n\t<B>\r\n\t</B>\r\nhello</A>", 2, nullptr, nullptr, nullptr, 0},
      {"single quotes in the top element", "<A v='1'>\r\n\t<B>\r\n\t</B>\r\n</A>", 2, nullptr, nullptr, nullptr, 0},
      {"input ends inside a child's start tag", "<A>\r\n\t<B>\r\n\t</B>\r\n\t<C", 2, nullptr, nullptr, nullptr, 0},
      {"repeated attribute", "<A v=\"1\" v=\"2\"></A>", 2, nullptr, nullptr, nullptr, 0},
      {"two top elements", "<A></A><B></B>", 2, nullptr, nullptr, nullptr, 0},
      {"only blanks and line breaks", " \r\n\t \r\n", 2, nullptr, nullptr, nullptr, 0},
      {"end tag first", "</A>", 2, nullptr, nullptr, nullptr, 0},
      {"name with a quote", "<A\"></A>", 2, nullptr, nullptr, nullptr, 0},
      {"empty element child", "<A><B/></A>", 0, L"A", nullptr, nullptr, 1},
      {"empty top element with an attribute", "<A v=\"1\"/>", 0, L"A", L"v", L"1", 0},
  };
  for (const Case& c : cases) {
    XmlDocument doc;
    EXPECT_EQ(ReadDoc(doc, c.bytes), c.status) << c.label;
    XmlNode* top = Top(doc);
    // The status alone is not enough: a failed read that kept the elements it had already built
    // would be caught here.
    if (!c.top) {
      EXPECT_EQ(top, nullptr) << c.label;
      continue;
    }
    ASSERT_NE(top, nullptr) << c.label;
    EXPECT_EQ(std::wstring(top->name.Text()), c.top) << c.label;
    // Exactly one, so that no comment or instruction next to the top element turns up as a node.
    EXPECT_EQ(doc.Root_Get()->children.Count_Get(), 1) << c.label;
    if (c.attrName) {
      EXPECT_EQ(Attr(top, c.attrName), c.attrValue) << c.label;
    }
    EXPECT_EQ(top->children.Count_Get(), c.children) << c.label;
  }
}

// Writing the tree back checks names, attributes, order and nesting in a single comparison. An
// empty element that was wrongly left open would show up as deeper tabs for everything behind it.
TEST(XmlReader, EmptyElementsAreReadAndEverythingAfterThemToo) {
  // Hand-written settings use the empty-element form, with and without attributes, anywhere.
  XmlDocument doc;
  ASSERT_EQ(ReadDoc(doc, "<Settings Version=\"26\">\r\n"
                         "\t<TipsManager>\r\n\t\t<Tip DoNotShow=\"True\"/>\r\n\t\t<Last Index=\"3\" />\r\n"
                         "\t\t<Seen/>\r\n\t\t<Next Value=\"a\">\r\n\t\t</Next>\r\n\t</TipsManager>\r\n"
                         "\t<Ftp/>\r\n"
                         "\t<Skins Name=\"Dark\">\r\n\t</Skins>\r\n"
                         "</Settings>\r\n"),
            Result::StatusSuccess);
  // Written back in the writer's own form: the whole tree, nothing after an empty element lost.
  EXPECT_EQ(WriteDoc(doc), Decl + "<Settings Version=\"26\">\r\n"
                           "\t<TipsManager>\r\n"
                           "\t\t<Tip DoNotShow=\"True\">\r\n\t\t</Tip>\r\n"
                           "\t\t<Last Index=\"3\">\r\n\t\t</Last>\r\n"
                           "\t\t<Seen>\r\n\t\t</Seen>\r\n"
                           "\t\t<Next Value=\"a\">\r\n\t\t</Next>\r\n"
                           "\t</TipsManager>\r\n"
                           "\t<Ftp>\r\n\t</Ftp>\r\n"
                           "\t<Skins Name=\"Dark\">\r\n\t</Skins>\r\n"
                           "</Settings>\r\n");
}

// Reading, writing and releasing a tree each have to work without one stack frame per level. The
// release is tested by the ends of the scopes, where the documents are destroyed.
TEST(XmlReader, DeepTreesNeitherOverflowTheStackReadingWritingNorReleasing) {
  const int depth = 100000;
  std::string bytes;
  for (int i = 0; i < depth; ++i) bytes += "<a>";
  for (int i = 0; i < depth; ++i) bytes += "</a>";
  {
    XmlDocument doc;
    ASSERT_EQ(ReadDoc(doc, bytes), Result::StatusSuccess);
    XmlNode* deepest = Top(doc);
    int levels = 1;
    // The test walks down in a loop as well, since a recursive count would use up the stack it is
    // meant to check.
    while (deepest->children.Count_Get() == 1) {
      deepest = deepest->children[0];
      ++levels;
    }
    EXPECT_EQ(levels, depth);
  }
  {
    // Indentation makes the written form grow with the square of the depth, so the writer's
    // round trip is shown at a depth that still needs far more than the stack a recursion had.
    const int writeDepth = 4000;
    XmlDocument doc;
    XmlNode* node = XmlNode::AddNode(doc.Root_Get()->children, L"a");
    for (int i = 1; i < writeDepth; ++i) node = XmlNode::AddNode(node->children, L"a");
    std::string written = WriteDoc(doc);
    // The element at level i, counted from 0, has i tabs before its start tag and i before its end
    // tag, which add up to n * (n - 1). The tags with their line ends take 5 + 6 = 11 bytes. For
    // 4000 levels that is 15,996,000 + 44,000 bytes after the declaration.
    EXPECT_EQ(written.size(), Decl.size() + size_t(writeDepth) * (writeDepth - 1) + size_t(writeDepth) * 11);
    XmlDocument again;
    EXPECT_EQ(ReadDoc(again, written), Result::StatusSuccess);
  }
  // Unclosed: the read fails and releases what it built.
  XmlDocument doc;
  // Each start tag has three characters, so this cut keeps all the start tags and none of the end
  // tags.
  EXPECT_EQ(ReadDoc(doc, bytes.substr(0, depth * 3)), Result::StatusError);
  EXPECT_EQ(doc.Root_Get()->children.Count_Get(), 0);

  // A subtree that someone else still holds survives the release of its document.
  RefPtr<XmlNode> kept;
  {
    XmlDocument d;
    XmlNode* a = XmlNode::AddNode(d.Root_Get()->children, L"A");
    XmlNode* b = XmlNode::AddNode(a->children, L"B");
    XmlNode::AddNode(b->children, L"C");
    // Now b has two owners, its parent's list and kept. The release of the document may drop the
    // first but must not take the children away from a node that is still held, so C has to be
    // there afterwards.
    kept.Assign(b);
  }
  ASSERT_EQ(kept->children.Count_Get(), 1);
  EXPECT_EQ(std::wstring(kept->children[0]->name.Text()), L"C");
}
