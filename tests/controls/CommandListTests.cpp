// The command list: its table of commands, key matching, raising, the coalesced state event and
// the stored form of the hotkeys.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>

#include "controls/commands/CmdList.h"
#include "foundation/LangItem.h"
#include "gui/resources/GuiResourceManager.h"
#include "gui/resources/ImageManager.h"
#include "gui/resources/SharedImageCache.h"
#include "support/Pump.h"
#include "tests/controls/CommandTestSupport.h"

using commandtest::Narrow;

namespace {

// The expected ids by position in the All category, one entry for each of the 94 commands. They
// are not sorted: 95 follows 30, 96 follows 41, and 18 to 20 stand near the end. A newly
// registered command needs its id at the matching place here, or every later position fails.
const int RegistrationOrder[] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27,
    28, 29, 30, 95, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 96, 42, 43, 44, 45, 46, 47, 48, 49,
    50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 62, 63, 65, 66, 64, 68, 70, 71, 72, 73, 74, 75, 76, 77,
    78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 60, 67, 18, 19, 20, 92, 93, 94};

// Two images are the same when they name the same index in the same image list. A null b or an
// empty a matches nothing, so two empty images do not count as equal.
bool SameSlot(const SharedImage& a, const SharedImage* b) {
  return b && !a.IsEmpty() && a.List_Get() == b->List_Get() && a.Index_Get() == b->Index_Get();
}

TEST(CommandTable, OneWalkOverEveryCommand) {
  RefPtr<CmdList> list = commandtest::NewList();
  ASSERT_EQ(list->Count_Get(), 94);
  // This has to stop the test on failure, because the loop uses the position in All as an index
  // into RegistrationOrder.
  ASSERT_EQ(list->All.Count_Get(), 94);

  std::set<int> ids;
  std::set<std::wstring> hotkeys;
  int withHotkey = 0;
  for (int i = 0; i < list->All.Count_Get(); ++i) {
    Command* c = list->All.Item_Get(i);
    int id = static_cast<int>(c->Id_Get());
    SCOPED_TRACE("command " + std::to_string(id));
    // The All category keeps registration order.
    EXPECT_EQ(id, RegistrationOrder[i]);
    ids.insert(id);
    EXPECT_EQ(list->FindById(c->Id_Get()), c);

    // Its name, through the description text and back, is its settings item's name.
    String name = CmdTypeName(c->Id_Get());
    EXPECT_FALSE(name.IsEmpty());
    EXPECT_TRUE(c->Name_Get().Equals(name.Text()));
    EXPECT_EQ(CmdTypeFromName(name.Text()), c->Id_Get());

    // Caption and hint texts.
    static const int TabCaptions[] = {1024, 1025, 1026, 1022, 1023};
    // Captions normally have the text id 1000 + id, but ids 22 to 26 are permuted: 22 takes 1024
    // and 25 takes 1022, while 27 is back to 1027. The hints have no such exception and use 2000 +
    // id throughout.
    int captionId = id >= 22 && id <= 26 ? TabCaptions[id - 22] : 1000 + id;
    if (id == 14 || id == 15) {
      EXPECT_TRUE(c->Caption_Get().IsEmpty());
      EXPECT_TRUE(c->Hint_Get().IsEmpty());
    } else {
      EXPECT_EQ(std::wstring(c->Caption_Get().Text()), LangItem::Find(captionId)->Text_Get().Text());
      EXPECT_EQ(std::wstring(c->Hint_Get().Text()), LangItem::Find(2000 + id)->Text_Get().Text());
    }

    // Images: a resgui bitmap, the shell's FTP icon for ConfigureFtp, none for the two sorts by
    // old and new name.
    if (c->Id_Get() == CmdType::ConfigureFtp) EXPECT_TRUE(SameSlot(c->Image_Get(), &ImageManager::Instance()->FtpRootSmall));
    else if (id == 14 || id == 15) EXPECT_TRUE(c->Image_Get().IsEmpty());
    else EXPECT_FALSE(c->Image_Get().IsEmpty());

    // Ids 14 and 15 are the ones without caption and image. Id 20 has both and is still not
    // listed, so Listed cannot be derived from an empty caption.
    EXPECT_EQ(c->Listed_Get(), id != 14 && id != 15 && id != 20);
    EXPECT_EQ(c->Flags_Get(), c->Id_Get() == CmdType::Execute ? 1u : 0u);
    EXPECT_TRUE(c->Enabled_Get());
    EXPECT_FALSE(c->Checked_Get());
    if (!c->Hotkey_Get().IsEmpty()) {
      ++withHotkey;
      // The set compares hotkeys by their text form, and insert reports false for a text already
      // present, so two commands sharing a default key fail here.
      EXPECT_TRUE(hotkeys.insert(c->Hotkey_Get().ToText().Text()).second) << "hotkey given twice";
    }
  }
  // 94 different ids with a highest of 96 leave two gaps, 61 and 69. Both are used in these tests
  // as ids that no command has.
  EXPECT_EQ(ids.size(), 94u);
  EXPECT_EQ(ids.count(0) + ids.count(61) + ids.count(69), 0u);
  EXPECT_EQ(*ids.rbegin(), 96);
  EXPECT_EQ(withHotkey, 53);
  EXPECT_EQ(list->FindById(CmdType::None), nullptr);
  EXPECT_EQ(list->FindById(static_cast<CmdType>(61)), nullptr);
  EXPECT_TRUE(CmdTypeName(static_cast<CmdType>(61)).IsEmpty());
  EXPECT_STREQ(CmdTypeName(CmdType::GotoRoot).Text(), L"GotoRoot");
  EXPECT_STREQ(CmdTypeName(CmdType::CommandLine).Text(), L"CommandLine");
  EXPECT_EQ(CmdTypeFromName(L"Links"), static_cast<CmdType>(96));

  // Categories: counts, names and members.
  struct Category {
    CmdCategory* category;
    const wchar_t* name;
    int count;
  } categories[] = {{&list->All, L"All", 94},
                    {&list->FileOperations, L"File Operations", 14},
                    {&list->Selection, L"Selection", 6},
                    {&list->Edit, L"Edit", 1},
                    {&list->Navigation, L"Navigation", 11},
                    {&list->Settings, L"Settings", 5}};
  ASSERT_EQ(list->Categories_Get().Count_Get(), 6);
  for (int i = 0; i < 6; ++i) {
    // Addresses are compared, so the collection must hand out the list's own category members in
    // this order, not copies of them.
    EXPECT_EQ(list->Categories_Get()[i], categories[i].category);
    EXPECT_STREQ(categories[i].category->Name_Get().Text(), categories[i].name);
    EXPECT_EQ(categories[i].category->Count_Get(), categories[i].count) << Narrow(std::wstring(categories[i].name));
  }
  EXPECT_EQ(list->Edit.Item_Get(0)->Id_Get(), CmdType::CustomizeToolbars);
  EXPECT_EQ(list->Selection.Item_Get(5)->Id_Get(), CmdType::SelFilesWithSameExt);
  EXPECT_EQ(list->Navigation.Item_Get(1)->Id_Get(), CmdType::ShowPathList);
}

TEST(CommandTable, ItemsStandInCaptionOrder) {
  RefPtr<CmdList> list = commandtest::NewList();
  auto caption = [&](int i) {
    String s = static_cast<Command*>(list->Item_Get(i))->Caption_Get();
    // The order ignores the mnemonic mark. Left in, an ampersand would sort before the letters and
    // upset the comparison below.
    s.RemoveAll(L'&');
    return std::wstring(s.Text());
  };
  // The two commands without a caption, ids 14 and 15, come first because an empty text sorts
  // before any other.
  EXPECT_EQ(caption(0), L"");
  EXPECT_EQ(caption(1), L"");
  EXPECT_EQ(caption(2), L"About");
  EXPECT_EQ(caption(3), L"Actual Size");
  EXPECT_EQ(caption(4), L"Add Name to Command Line");
  // Starts at 3 because the two empty captions are equal and would fail a strict comparison. From
  // there on the check also proves that no two captions are the same.
  for (int i = 3; i < list->Count_Get(); ++i)
    EXPECT_LT(caption(i - 1), caption(i)) << "at " << i << ": " << Narrow(caption(i));
}

TEST(CommandKeys, TheFirstCommandWhoseHotkeyAndModifiersMatchExactly) {
  RefPtr<CmdList> list = commandtest::NewList();
  // Modifiers must match exactly, so one key can serve several commands: Ctrl+W closes a tab and
  // Ctrl+Shift+W closes the others. Key 0 must find nothing, although 94 - 53 = 41 commands have
  // an empty hotkey that it could otherwise match.
  struct Case {
    uint32_t key;
    bool ctrl, alt, shift;
    CmdType expected;
  } cases[] = {
      {'W', true, false, true, CmdType::CloseAllTabsButActive},
      {'W', true, false, false, CmdType::CloseTab},
      {VK_DELETE, false, false, true, CmdType::DelDirectly},
      {VK_DELETE, false, false, false, CmdType::DelToBin},
      {VK_INSERT, true, true, false, CmdType::CopyPath},
      {VK_INSERT, false, true, false, CmdType::CopyFullName},
      {'O', true, false, false, CmdType::About},
      {'O', true, false, true, CmdType::None},  // Shift held as well: nothing
      {'O', false, false, false, CmdType::None},
      {VK_ADD, false, true, false, CmdType::SelFilesWithSameExt},
      {0, false, false, false, CmdType::None},
  };
  for (const Case& c : cases) {
    Command* found = list->FindByKey(c.key, c.ctrl, c.alt, c.shift);
    EXPECT_EQ(found ? found->Id_Get() : CmdType::None, c.expected)
        << "key " << c.key << " ctrl " << c.ctrl << " alt " << c.alt << " shift " << c.shift;
  }

  // A user who puts Copy and Move on one key gets Copy, whose caption sorts first; a disabled
  // command still matches.
  list->FindById(CmdType::Move)->Hotkey_Set(Hotkey(VK_F5, false, false, false));
  list->FindById(CmdType::Copy)->Enabled_Set(false);
  commandtest::Raised raised(list);
  // True means that a command was found for the key and raised. It says nothing about the command
  // being enabled, as Copy is disabled here. The unused F6 gives false and records nothing.
  EXPECT_TRUE(list->ExecuteByKey(VK_F5, false, false, false));
  EXPECT_FALSE(list->ExecuteByKey(VK_F6, false, false, false));
  ASSERT_EQ(raised.ids.size(), 1u);
  EXPECT_EQ(raised.ids[0], CmdType::Copy);
}

TEST(CommandRaise, RaisesTheCommandPassedWithACopyOfTheArguments) {
  RefPtr<CmdList> list = commandtest::NewList();
  // ExecuteById is static and works on the current instance, so the new list must be that instance
  // for the calls below to reach it.
  ASSERT_EQ(CmdList::Instance(), list.Get());
  // Without listeners nothing happens.
  EXPECT_EQ(CmdList::ExecuteById(CmdType::Copy), 1);

  commandtest::Raised raised(list);
  CommandArgs args;
  // The record names Move on purpose while another command is passed to Raise. Taking the command
  // from the record instead would show up as Move in raised.ids.
  args.Command.Assign(list->FindById(CmdType::Move));
  args.Params = L"txt";
  list->Raise(&args, list->FindById(CmdType::SelFilesWithSameExt));
  EXPECT_EQ(CmdList::ExecuteById(CmdType::None), 0);
  EXPECT_EQ(CmdList::ExecuteById(static_cast<CmdType>(69)), 0);
  EXPECT_EQ(CmdList::ExecuteById(CmdType::Refresh), 1);
  // Five raising calls were made in this test, but the first came before the listener was bound
  // and the two with unknown ids raise nothing, which leaves two.
  ASSERT_EQ(raised.ids.size(), 2u);
  EXPECT_EQ(raised.ids[0], CmdType::SelFilesWithSameExt);
  EXPECT_EQ(raised.params[0], L"txt");
  EXPECT_EQ(raised.ids[1], CmdType::Refresh);
  // ExecuteById raises with empty parameters, so the text given to the earlier Raise must not
  // carry over.
  EXPECT_EQ(raised.params[1], L"");
  // The caller's record is left as it was.
  EXPECT_EQ(args.Command->Id_Get(), CmdType::Move);
}

// Counts deliveries of the list's state event.
class StateCounter : public Object {
public:
  // Looks at the commands during delivery, which shows when the event arrives: sent on the first
  // change it would find one disabled command, sent after all of them it finds eleven.
  void OnStates(Object*&, EventArgs&) {
    ++deliveries;
    disabledAtDelivery = 0;
    for (int i = 0; i < list->Count_Get(); ++i)
      if (!static_cast<Command*>(list->Item_Get(i))->Enabled_Get()) ++disabledAtDelivery;
  }
  // A plain pointer that does not keep the list alive. It must be set before the first delivery,
  // since OnStates uses it without a check.
  CmdList* list = nullptr;
  int deliveries = 0;
  int disabledAtDelivery = 0;
};

TEST(CommandStates, TenChangesGiveOneStatesChangedAfterThem) {
  RefPtr<CmdList> list = commandtest::NewList();
  RefPtr<StateCounter> counter = commandtest::Own(new StateCounter());
  counter->list = list;
  list->StatesChanged.Listeners.Bind(counter.Get(), &StateCounter::OnStates);
  int single = 0;
  // Counts the event of one single command, to set it against the list-wide event that merges many
  // changes.
  struct One : public Object {
    int* count;
    void On(Object*& sender, EventArgs&) { ++*count, (void)sender; }
  };
  RefPtr<One> one = commandtest::Own(new One());
  one->count = &single;
  list->FindById(CmdType::Copy)->EnabledChanged.Bind(one.Get(), &One::On);

  for (int i = 0; i < 10; ++i) list->All.Item_Get(i)->Enabled_Set(false);  // About to FileSortBySize
  // Copy is not among the first ten commands of All, so it raises the number of disabled ones from
  // ten to eleven.
  list->FindById(CmdType::Copy)->Enabled_Set(false);
  list->FindById(CmdType::Copy)->Enabled_Set(false);  // equal: no event
  // Nothing may arrive while the changes are still being made; the event is delivered only once
  // messages are pumped.
  EXPECT_EQ(counter->deliveries, 0);
  testsupport::PumpUntil([&] { return counter->deliveries > 0; });
  // PumpUntil stops at the first delivery. Draining what is still waiting gives a surplus second
  // event the chance to show up in the count.
  testsupport::PumpWaiting();
  EXPECT_EQ(counter->deliveries, 1);
  EXPECT_EQ(counter->disabledAtDelivery, 11);
  EXPECT_EQ(single, 1);

  // A change of the checked state feeds the same event. It must arrive although one was already
  // delivered, so merging has to start afresh after each delivery.
  list->FindById(CmdType::Move)->Checked_Set(true);
  testsupport::PumpUntil([&] { return counter->deliveries > 1; });
  EXPECT_EQ(counter->deliveries, 2);
}

}  // namespace

namespace {

// Builds a stored list with one element per pair of element name and hotkey text. A null version
// or hotkey leaves the attribute out, which is not the same as an empty text: without the
// attribute a command keeps its default, while an empty one clears it.
RefPtr<XmlNode> StoredList(const wchar_t* version, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> items) {
  RefPtr<XmlNode> root = commandtest::Own(new XmlNode());
  root->name = L"CommandList";
  if (version) XmlNode::SetAttribute(root->attributes, L"Version", version);
  XmlNode* list = XmlNode::AddNode(root->children, L"Items");
  for (const auto& item : items) {
    XmlNode* element = XmlNode::AddNode(list->children, item.first);
    if (item.second) XmlNode::SetAttribute(element->attributes, L"Hotkey", item.second);
  }
  return root;
}

TEST(CommandXml, WritesOneHotkeyPerCommandAndReadsOnlyVersion7) {
  RefPtr<CmdList> list = commandtest::NewList();
  RefPtr<XmlNode> written = commandtest::Own(new XmlNode());
  written->name = L"CommandList";
  list->WriteXml(written);
  EXPECT_STREQ(XmlNode::FindItem(written->attributes, L"Version")->value.Text(), L"7");
  XmlNode* items = XmlNode::FindItem(written->children, L"Items");
  ASSERT_TRUE(items);
  ASSERT_EQ(items->children.Count_Get(), 94);
  XmlNode* copy = XmlNode::FindItem(items->children, L"Copy");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->attributes.Count_Get(), 1);
  EXPECT_STREQ(XmlNode::FindItem(copy->attributes, L"Hotkey")->value.Text(), L"F5");
  // A command without a hotkey is written with an empty attribute instead of being left out, so
  // that reading it back clears the hotkey.
  XmlNode* none = XmlNode::FindItem(items->children, L"FileViewIcons");
  ASSERT_TRUE(none);
  EXPECT_STREQ(XmlNode::FindItem(none->attributes, L"Hotkey")->value.Text(), L"");

  // Version 7: stored hotkeys replace the defaults; unknown elements are ignored, a key name that
  // does not parse keeps its modifiers, a command without element or attribute keeps its default.
  RefPtr<XmlNode> stored = StoredList(L"7", {{L"Copy", L"CTRL+Q"},
                                             {L"NoSuchCommand", L"F1"},
                                             {L"Move", L"CTRL+SHIFT+Bogus"},
                                             {L"Rename", nullptr},
                                             {L"FileViewList", L""}});
  list->ReadXml(stored);
  EXPECT_EQ(list->FindById(CmdType::Copy)->Hotkey_Get(), Hotkey('Q', true, false, false));
  EXPECT_EQ(list->FindById(CmdType::Move)->Hotkey_Get(), Hotkey(0, true, false, true));
  EXPECT_EQ(list->FindById(CmdType::Rename)->Hotkey_Get(), Hotkey(VK_F2, false, false, false));
  EXPECT_TRUE(list->FindById(CmdType::FileViewList)->Hotkey_Get().IsEmpty());
  EXPECT_EQ(list->FindById(CmdType::Refresh)->Hotkey_Get(), Hotkey('R', true, false, false));
  // Reading is no change of the settings item.
  EXPECT_EQ(list->FindById(CmdType::Copy)->ChangeCount_Get(), list->FindById(CmdType::Refresh)->ChangeCount_Get());

  // Another version (or none) is not read at all.
  for (const wchar_t* version : {L"6", L"8", static_cast<const wchar_t*>(nullptr)}) {
    // Each pass needs a new list, because the one above already holds Ctrl+Q for Copy and could
    // not show that its default F5 was kept.
    RefPtr<CmdList> fresh = commandtest::NewList();
    fresh->ReadXml(StoredList(version, {{L"Copy", L"CTRL+Q"}}));
    EXPECT_EQ(fresh->FindById(CmdType::Copy)->Hotkey_Get(), Hotkey(VK_F5, false, false, false));
  }

  // A command reads only an element named after it.
  Command* copyCommand = list->FindById(CmdType::Copy);
  RefPtr<XmlNode> other = commandtest::Own(new XmlNode());
  other->name = L"Move";
  XmlNode::SetAttribute(other->attributes, L"Hotkey", L"F9");
  copyCommand->ReadXml(other);
  // Ctrl+Q is still there from the version 7 reading; F9 would mean that the element's name had
  // been ignored.
  EXPECT_EQ(copyCommand->Hotkey_Get(), Hotkey('Q', true, false, false));
}

TEST(CommandXml, AssignTakesHotkeysImagesAndFlagsButNoStates) {
  RefPtr<CmdList> list = commandtest::NewList();
  RefPtr<CmdList> copy = commandtest::NewList();
  Command* source = copy->FindById(CmdType::Copy);
  source->Hotkey_Set(Hotkey('K', true, true, false));
  source->Enabled_Set(false);
  source->Checked_Set(true);
  source->Listed_Set(false);
  const uint64_t unchanged = list->FindById(CmdType::Move)->ChangeCount_Get();
  // The baseline comes from a command in the other list, which works because the counts of new
  // lists start out equal. The four setters above add one change between them: the hotkey counts,
  // while the enabled, checked and listed states do not.
  EXPECT_EQ(source->ChangeCount_Get(), unchanged + 1);

  list->Assign(*copy);
  Command* target = list->FindById(CmdType::Copy);
  EXPECT_EQ(target->Hotkey_Get(), Hotkey('K', true, true, false));
  EXPECT_TRUE(target->Enabled_Get());
  EXPECT_FALSE(target->Checked_Get());
  EXPECT_TRUE(target->Listed_Get());
  // The target gains one change for the new hotkey, just as the source did, and keeps its own
  // three states.
  EXPECT_EQ(target->ChangeCount_Get(), unchanged + 1);
  // Assigning the same values again is no change.
  list->Assign(*copy);
  EXPECT_EQ(target->ChangeCount_Get(), unchanged + 1);

  // One command over another takes its id, image and flags as well; a non-command item nothing.
  RefPtr<Command> loose = commandtest::Own(new Command(CmdType::Exit, Hotkey()));
  // Unlike the assignment between lists, where Copy was matched with Copy, this one turns an Exit
  // command into Execute.
  loose->Assign(*copy->FindById(CmdType::Execute));
  EXPECT_EQ(loose->Id_Get(), CmdType::Execute);
  EXPECT_EQ(loose->Flags_Get(), Command::FlagExecute);
  EXPECT_TRUE(SameSlot(loose->Image_Get(), &copy->FindById(CmdType::Execute)->Image_Get()));
  // The plain item bears the name Exit, which loose had at first, so even a familiar name must not
  // make a non-command item count.
  RefPtr<ConfigItem> plain = commandtest::Own(new ConfigItem(L"Exit"));
  loose->Assign(*plain);
  EXPECT_EQ(loose->Id_Get(), CmdType::Execute);
  loose->Image_Set(nullptr);
  EXPECT_TRUE(loose->Image_Get().IsEmpty());
}

}  // namespace
