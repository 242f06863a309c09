/*
 * Checks lists of recently used texts that hold each text once, newest first, and live in sections
 * of the configuration file. Add puts a text in front, cuts the list to sixteen and posts Changed
 * if something changed; ReadXml takes the section as it stands, without a cut or an event. Changed
 * arrives while messages are pumped, so the moment of pumping decides how many events a test
 * counts. A second SearchInHistory cannot be made while one is alive, so the tests keep their
 * histories in short scopes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ConfigStorage.h"
#include "foundation/Exception.h"
#include "foundation/Holder.h"
#include "support/Pump.h"
#include "support/Sandbox.h"
#include "services/RecentEntryHistory.h"

namespace {

using Texts = std::vector<std::wstring>;

// Makes the counted objects used here, from histories to XML nodes. The returned reference decides
// the lifetime: a history ends with its scope, which makes room for the next instance.
template <class T, class... Args> RefPtr<T> Make(Args&&... args) {
  RefPtr<T> made;
  made.Attach(new T(std::forward<Args>(args)...));
  return made;
}

// Copies the texts out, so that whole lists can be compared and a later Add does not alter the
// result.
Texts EntriesOf(const RecentEntryHistory& history) {
  Texts out;
  for (int i = 0; i < history.Entries_Get().Count_Get(); ++i) out.push_back(history.Entries_Get()[i].Text());
  return out;
}

class EventCounter : public Object {
public:
  // Binds itself on construction, so it has to be made before the adds it should count.
  explicit EventCounter(RecentEntryHistory* history) { history->Changed.Listeners.Bind(this, &EventCounter::OnChanged); }
  void OnChanged(Object*&, EventArgs&) { ++count; }
  int count = 0;
};

// Each step adds one text and pumps; the events are counted per step.
struct AddCase {
  const char* name;
  Texts adds;
  Texts expected;
  // Can be lower than the number of adds: {a, a} gives 1, while {a, b, a} gives 3, since a move to
  // the front is a change.
  int events;
};

TEST(RecentEntryHistory, AddKeepsNewestFirstAndReportsRealChanges) {
  const AddCase cases[] = {
      {"new texts go in front", {L"a", L"b", L"c"}, {L"c", L"b", L"a"}, 3},
      {"the newest again changes nothing", {L"a", L"a"}, {L"a"}, 1},
      {"the second swaps with the first", {L"a", L"b", L"a"}, {L"a", L"b"}, 3},
      {"an older one moves to the front", {L"a", L"b", L"c", L"a"}, {L"a", L"c", L"b"}, 4},
      {"case counts", {L"*.txt", L"*.TXT"}, {L"*.TXT", L"*.txt"}, 2},
      {"an empty text is ignored", {L"a", L""}, {L"a"}, 1},
      {"no trimming", {L"a", L" a"}, {L" a", L"a"}, 2},
  };
  for (const AddCase& c : cases) {
    auto history = Make<FileNameFilterHistory>();
    auto counter = Make<EventCounter>(history.Get());
    for (const std::wstring& text : c.adds) {
      history->Add(text.c_str());
      // Pumping after each add keeps the events apart; adds without a pump between them would
      // arrive as one.
      testsupport::PumpWaiting();
    }
    EXPECT_EQ(EntriesOf(*history), c.expected) << c.name;
    EXPECT_EQ(counter->count, c.events) << c.name;
  }
}

TEST(RecentEntryHistory, KeepsTheSixteenNewestAndPostsOnceForManyChanges) {
  auto history = Make<SearchTextHistory>();
  auto counter = Make<EventCounter>(history.Get());
  // Seventeen adds against a limit of sixteen: "1", the oldest, falls out and 17 down to 2 remain.
  // Nothing is pumped inside the loop, hence the single event.
  for (int i = 1; i <= 17; ++i) history->Add(std::to_wstring(i).c_str());
  testsupport::PumpWaiting();
  EXPECT_EQ(counter->count, 1);
  Texts entries = EntriesOf(*history);
  ASSERT_EQ(entries.size(), 16u);
  EXPECT_EQ(entries.front(), L"17");
  EXPECT_EQ(entries.back(), L"2");
}

TEST(RecentEntryHistory, ReadTakesOnlyItsOwnNonEmptyEntriesAndDoesNotCut) {
  auto history = Make<SearchInHistory>();
  auto counter = Make<EventCounter>(history.Get());
  // Gives the history an entry that the read has to replace, and accounts for the one event
  // counted at the end.
  history->Add(L"old");
  testsupport::PumpWaiting();

  auto section = Make<XmlNode>();
  for (int i = 0; i < 20; ++i)
    XmlNode::SetAttribute(XmlNode::AddNode(section->children, L"Path")->attributes, L"Value",
                          (L"C:\\" + std::to_wstring(i)).c_str());
  // The last four nodes must be skipped: an empty Value, no Value at all, the element name in
  // lower case, and an element with another name.
  XmlNode::SetAttribute(XmlNode::AddNode(section->children, L"Path")->attributes, L"Value", L"");
  XmlNode::AddNode(section->children, L"Path");
  XmlNode::SetAttribute(XmlNode::AddNode(section->children, L"path")->attributes, L"Value", L"C:\\lower");
  XmlNode::SetAttribute(XmlNode::AddNode(section->children, L"Text")->attributes, L"Value", L"C:\\other");
  history->ReadXml(section.Get());
  testsupport::PumpWaiting();

  Texts entries = EntriesOf(*history);
  // Twenty entries, more than Add would keep, in the order of the section: its first node becomes
  // the newest entry.
  ASSERT_EQ(entries.size(), 20u);
  EXPECT_EQ(entries.front(), L"C:\\0");
  EXPECT_EQ(entries.back(), L"C:\\19");
  EXPECT_EQ(counter->count, 1) << "reading raises no event";

  // Only now is the list cut: 21 entries become 16, so C:\15 to C:\19 drop off the end.
  history->Add(L"C:\\new");
  EXPECT_EQ(EntriesOf(*history).size(), 16u);
  EXPECT_EQ(EntriesOf(*history).front(), L"C:\\new");
}

TEST(RecentEntryHistory, WriteReplacesTheSectionAndAnEmptyHistoryLeavesItEmpty) {
  auto history = Make<FileNameFilterHistory>();
  auto section = Make<XmlNode>();
  // A leftover child that even an empty history must remove when it writes.
  XmlNode::AddNode(section->children, L"Stale");
  history->WriteXml(section.Get());
  EXPECT_EQ(section->children.Count_Get(), 0);

  history->Add(L"*.cpp");
  history->Add(L"*.h");
  history->WriteXml(section.Get());
  ASSERT_EQ(section->children.Count_Get(), 2);
  // Nodes are written newest first, the order ReadXml relies on to restore the list.
  EXPECT_TRUE(section->children[0]->name.Equals(L"Filter"));
  EXPECT_TRUE(XmlNode::FindItem(section->children[0]->attributes, L"Value")->value.Equals(L"*.h"));
  EXPECT_TRUE(XmlNode::FindItem(section->children[1]->attributes, L"Value")->value.Equals(L"*.cpp"));
}

TEST(RecentEntryHistory, EachHistoryExistsOnce) {
  auto first = Make<SearchInHistory>();
  EXPECT_THROW(new SearchInHistory(), Exception);
  // The failed construction must leave Instance pointing at the first history.
  EXPECT_EQ(SearchInHistory::Instance(), first.Get());
}

// The three histories keep their own sections of the configuration file across a save and a load.
TEST(RecentEntryHistory, SectionsSurviveARestart) {
  std::wstring dir = testsupport::FreshDir(L"histories");
  {
    auto storage = Make<ConfigStorage>(L"KorvaneHistories", (dir + L"\\Settings").c_str());
    // The histories have to exist before Save and Load, which go through them. All are released at
    // the end of the block, so the next block can make new ones that start empty.
    auto in = Make<SearchInHistory>();
    auto text = Make<SearchTextHistory>();
    auto filters = Make<FileNameFilterHistory>();
    in->Add(L"C:\\Data");
    text->Add(L"needle");
    filters->Add(L"*.txt");
    filters->Add(L"*.log");
    Result result;
    storage->Save(result);
    ASSERT_EQ(result.status, Result::StatusSuccess) << "save";
    // Reads the raw file because the element names are part of the format: a name changed in both
    // reading and writing would pass a round trip but lose the lists in existing files.
    std::string file = testsupport::ReadFileBytes(storage->FilePath_Get().Text());
    EXPECT_NE(file.find("<FileFilters>"), std::string::npos);
    EXPECT_NE(file.find("<Filter Value=\"*.log\""), std::string::npos);
  }
  {
    auto storage = Make<ConfigStorage>(L"KorvaneHistories", (dir + L"\\Settings").c_str());
    auto in = Make<SearchInHistory>();
    auto text = Make<SearchTextHistory>();
    auto filters = Make<FileNameFilterHistory>();
    Result result;
    storage->Load(result);
    EXPECT_EQ(EntriesOf(*in), Texts({L"C:\\Data"}));
    EXPECT_EQ(EntriesOf(*text), Texts({L"needle"}));
    EXPECT_EQ(EntriesOf(*filters), Texts({L"*.log", L"*.txt"}));
    // Waits for the load guard to end before the storage goes away and the directory is removed.
    testsupport::PumpUntil([&] { return !storage->LoadGuardRunning_Get(); });
  }
  testsupport::RemoveTree(dir);
}

}  // namespace
