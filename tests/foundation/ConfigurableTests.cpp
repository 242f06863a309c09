// Versioned records and lists, configurable and localizable objects, and the small services that
// stand beside them: key names and the logger.
#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ThreadServices.h"
#include "foundation/Configurable.h"
#include "foundation/EnumExManager.h"
#include "foundation/KeyList.h"
#include "foundation/Localizable.h"
#include "foundation/Logger.h"
#include "foundation/VersionObject.h"

namespace {

// Both setters go through SetValue, so an assignment of the value already held raises nothing. The
// children list is given this record as its owner, which lets a change in a child climb to the
// parent and on to the root.
class Record : public VersionObject {
public:
  void Value_Set(int v) { SetValue(value, v); }
  void Text_Set(const wchar_t* t) { SetValue(text, String(t)); }
  int value = 0;
  String text;
  VersionObjectList<Record> children{this};
};

// Counts deliveries per source.
class Listener : public Object {
public:
  // Keeps the bare address of the sender without taking a reference, so the stored pointers serve
  // for counting and comparing, not for access.
  void OnEvent(Object*& sender, EventArgs&) { events.push_back(sender); }
  std::vector<Object*> events;
  int CountOf(Object* sender) const {
    int n = 0;
    for (Object* o : events) n += o == sender;
    return n;
  }
};

// Takes the removal hook of the list to log the order in which records leave it. The log holds no
// references, so its pointers may outlive the records and are good for comparison only.
class RecordingList : public VersionObjectList<Record> {
public:
  using VersionObjectList<Record>::VersionObjectList;
  std::vector<Record*> removed;

protected:
  void ItemRemoved(Record* item) override { removed.push_back(item); }
};

class ConfigurableTest : public ::testing::Test {
protected:
  void SetUp() override {
    configurables.Attach(new ConfigurableManager());
    localizables.Attach(new LocalizeManager());
  }
  // Posted applies are delivered first, while both managers still exist; the managers then go in
  // the reverse order of their creation.
  void TearDown() override {
    threadtest::PumpWaiting();
    localizables.Release();
    configurables.Release();
  }
  RefPtr<ConfigurableManager> configurables;
  RefPtr<LocalizeManager> localizables;
};

class Setting : public Object, public Configurable {
public:
  void ApplyConfig() override {
    ++applied;
    if (onApply) onApply();
  }
  int applied = 0;
  // Runs inside an apply, so a test can create another object in the middle of a manager-wide
  // pass.
  std::function<void()> onApply;
};

// Has separate counters because the two can differ: a configurable apply also takes the texts, so
// texts may run ahead of applied.
class LocalizedSetting : public Object, public Configurable, public Localizable {
public:
  void ApplyConfig() override { ++applied; }
  void ApplyTexts() override { ++texts; }
  int applied = 0;
  int texts = 0;
};

}  // namespace

// The same listener hangs on the synchronous Changed event and on the posted own messenger, so its
// event count is the sum of both. The first two assignments repeat the defaults, 0 and the empty
// text, and must leave the version and the messenger untouched.
TEST(VersionObject, EqualValuesNotifyNobody) {
  RefPtr<Record> r;
  r.Attach(new Record());
  RefPtr<Listener> l;
  l.Attach(new Listener());
  r->Changed.Bind(l.Get(), &Listener::OnEvent);
  r->OwnChangeMessenger.Listeners.Bind(l.Get(), &Listener::OnEvent);
  uint64_t version = r->ChangeCount_Get();
  r->Value_Set(0);
  r->Text_Set(L"");
  threadtest::PumpWaiting();
  EXPECT_TRUE(l->events.empty());
  EXPECT_FALSE(r->OwnChangeMessenger.IsPending());
  EXPECT_EQ(r->ChangeCount_Get(), version);

  r->Text_Set(L"new");
  EXPECT_EQ(l->events.size(), 1u);  // Changed, synchronously
  EXPECT_EQ(r->ChangeCount_Get(), version + 1);
  // Together with the text this makes three version steps and three Changed raises, but the own
  // messenger is posted once while a delivery is pending: 3 + 1 = 4 events.
  r->Value_Set(4);
  r->Value_Set(5);
  threadtest::PumpWaiting();
  EXPECT_EQ(l->events.size(), 4u);  // two more raises and one delivery for the three changes
}

TEST_F(ConfigurableTest, ChangeDeepDownReachesEveryLevelAndAppliesOnce) {
  class Root : public Record {
  public:
    // A change that climbs to the root ends here and asks for a manager-wide apply. The base call
    // must stay, since it posts the root's own change messenger.
    void Notify() override {
      ConfigurableManager::Instance()->NotifyAll();
      Record::Notify();
    }
  };
  RefPtr<Root> root;
  root.Attach(new Root());
  Record* child = root->children.AddNew();
  Record* grandchild = child->children.AddNew();
  Record* leaf = grandchild->children.AddNew();
  EXPECT_EQ(leaf->Parent_Get(), grandchild);
  EXPECT_EQ(leaf->List_Get(), &grandchild->children);
  RefPtr<Setting> setting;
  setting.Attach(new Setting());
  // Drains what building the tree and creating the setting have posted. The listener is bound only
  // afterwards, so the counts below come from the three changes alone.
  threadtest::PumpWaiting();
  ASSERT_EQ(setting->applied, 1);

  RefPtr<Listener> l;
  l.Attach(new Listener());
  Record* records[] = {root.Get(), child, grandchild, leaf};
  for (Record* r : records) {
    r->ChangeMessenger.Listeners.Bind(l.Get(), &Listener::OnEvent);
    r->OwnChangeMessenger.Listeners.Bind(l.Get(), &Listener::OnEvent);
  }
  leaf->Value_Set(1);
  leaf->Value_Set(2);
  child->Text_Set(L"x");
  threadtest::PumpWaiting();
  // Each record's change messenger once; the own messengers of the two changed records once.
  EXPECT_EQ(l->CountOf(root.Get()), 1);
  // Child and leaf were changed themselves, so each counts one delivery of ChangeMessenger and one
  // of OwnChangeMessenger. Root and grandchild only pass on changes from below and count one. The
  // leaf's two changes still make a single delivery per messenger.
  EXPECT_EQ(l->CountOf(child), 2);
  EXPECT_EQ(l->CountOf(grandchild), 1);
  EXPECT_EQ(l->CountOf(leaf), 2);
  EXPECT_EQ(setting->applied, 2);  // one manager-wide apply for the three changes
}

TEST(VersionObjectList, RemovalsMovesAndClearNotifyInOrder) {
  RefPtr<Record> owner;
  owner.Attach(new Record());
  RefPtr<Listener> l;
  l.Attach(new Listener());
  // Declared after the owner it points to, so it is destroyed before the owner is released.
  RecordingList list(owner.Get());
  owner->ChangeMessenger.Listeners.Bind(l.Get(), &Listener::OnEvent);
  Record* a = list.AddNew();
  Record* b = list.AddNew();
  Record* c = list.AddNew();
  // The first argument is the old index and the second the new one: a, b, c becomes b, c, a.
  list.Move(0, 2);
  EXPECT_EQ(list[2], a);
  EXPECT_EQ(list[0], b);
  list.Clear();
  EXPECT_EQ(list.Count_Get(), 0);
  // Clear works from the last element to the first, so the moved order b, c, a is reported as a,
  // c, b.
  std::vector<Record*> expected = {a, c, b};
  EXPECT_EQ(list.removed, expected);
  threadtest::PumpWaiting();
  EXPECT_EQ(l->events.size(), 1u);  // all the owner's posts collapse into one delivery

  list.removed.clear();
  list.Clear();  // empty: nobody is told
  EXPECT_TRUE(list.removed.empty());
  EXPECT_FALSE(owner->ChangeMessenger.IsPending());
  EXPECT_THROW(list.Move(0, 1), ExceptionOutOfRange);
}

// The constructor registers the instance and throws if there is one already. The refused object
// must not disturb the registration of the first, and releasing the first must reset Instance to
// null.
TEST(VersionObjectSingleton, ASecondInstanceIsRefused) {
  class Choices : public VersionObjectSingleton<Choices> {};
  RefPtr<Choices> first;
  first.Attach(new Choices());
  EXPECT_EQ(Choices::Instance(), first.Get());
  try {
    Choices second;
    ADD_FAILURE() << "a second instance was made";
  } catch (const Exception& e) {
    // The message carries the template's own generic name, not the name of the derived class.
    EXPECT_EQ(std::wstring(e.Message_Get()),
              L"VersionObjectSingleton<Class>::VersionObjectSingleton<Class>(void): only 1 instance allowed");
  }
  first.Release();
  EXPECT_EQ(Choices::Instance(), nullptr);
}

TEST_F(ConfigurableTest, ObjectsApplyOnceAfterCreationAndAgainOnEveryNotifyAll) {
  // A manager-wide apply already pending when the object is made: still exactly one apply.
  configurables->NotifyAll();
  RefPtr<LocalizedSetting> s;
  s.Attach(new LocalizedSetting());
  EXPECT_EQ(configurables->Count_Get(), 1);
  EXPECT_EQ(localizables->Count_Get(), 1);
  threadtest::PumpWaiting();
  EXPECT_EQ(s->applied, 1);
  EXPECT_TRUE(s->Applied_Get());
  // Its own post and the configurable apply each take the texts.
  EXPECT_EQ(s->texts, 2);

  // An object made during a manager-wide apply is applied in the same pass, and its own post
  // then finds it applied.
  RefPtr<Setting> late;
  RefPtr<Setting> maker;
  maker.Attach(new Setting());
  // Gets the maker's first apply out of the way before onApply is set; otherwise this pump would
  // already create the late object.
  threadtest::PumpWaiting();
  maker->onApply = [&late] {
    // The maker is applied again by later passes, so the check keeps it from replacing the object
    // it made the first time.
    if (late.IsNull()) late.Attach(new Setting());
  };
  Object* sender = nullptr;
  EventArgs args;
  // Called directly, as the event handler it is, so the whole pass has finished when it returns
  // and needs no pumping.
  configurables->ApplyAll(sender, args);
  ASSERT_FALSE(late.IsNull());
  EXPECT_EQ(late->applied, 1);
  threadtest::PumpWaiting();
  EXPECT_EQ(late->applied, 1);
  EXPECT_EQ(s->applied, 2);
  // Two requests before one pump collapse into one pass, so both counts rise by one: s from 2 to
  // 3, late from 1 to 2.
  configurables->NotifyAll();
  configurables->NotifyAll();
  threadtest::PumpWaiting();
  EXPECT_EQ(s->applied, 3);
  EXPECT_EQ(late->applied, 2);

  // Destroying an object takes it out of the manager's lists, without any pumping.
  late.Release();
  maker.Release();
  s.Release();
  EXPECT_EQ(configurables->Count_Get(), 0);
  EXPECT_EQ(localizables->Count_Get(), 0);
}

TEST_F(ConfigurableTest, WaitingAppliesRunAtOnceAndSpendNoDeliveryLater) {
  RefPtr<LocalizedSetting> s;
  s.Attach(new LocalizedSetting());
  EXPECT_FALSE(configurables->ApplyPending());  // nothing waits yet: the object's own post only
  configurables->NotifyAll();
  // Runs the waiting pass inside the call. It applies the object and takes its texts once; the
  // localizable's own post still waits, and the next ApplyPending on the other manager brings the
  // texts to 2.
  EXPECT_TRUE(configurables->ApplyPending());
  EXPECT_EQ(s->applied, 1);
  EXPECT_EQ(s->texts, 1);
  localizables->ApplyPending();
  EXPECT_EQ(s->texts, 2);
  // The manager-wide apply and both first posts were withdrawn: nothing arrives afterwards.
  threadtest::PumpWaiting();
  EXPECT_EQ(s->applied, 1);
  EXPECT_EQ(s->texts, 2);
  EXPECT_FALSE(configurables->ApplyPending());
  s.Release();
}

TEST_F(ConfigurableTest, ObjectsOfOtherThreadsStayOutOfTheLists) {
  RefPtr<Thread> worker;
  worker.Attach(new Thread());
  RefPtr<threadtest::FunctionRunnable> body;
  body.Attach(new threadtest::FunctionRunnable());
  // The start value -1 is no possible count, so a 0 checked below must have been written by the
  // worker.
  int seenConfigurables = -1, seenLocalizables = -1, applied = -1;
  body->body = [&] {
    RefPtr<LocalizedSetting> s;
    s.Attach(new LocalizedSetting());
    seenConfigurables = ConfigurableManager::Instance()->Count_Get();
    seenLocalizables = LocalizeManager::Instance()->Count_Get();
    // The object's post arrives on the thread that made it, so the worker has to pump for itself.
    // The object is also released there, at the end of the body.
    threadtest::PumpUntil([&] { return s->applied > 0; });
    applied = s->applied;
  };
  ASSERT_TRUE(worker->Start(body.Get()));
  ASSERT_TRUE(threadtest::PumpUntil([&] { return applied >= 0; }));
  worker->Stop();
  EXPECT_EQ(seenConfigurables, 0);
  EXPECT_EQ(seenLocalizables, 0);
  EXPECT_EQ(applied, 1);  // applied once, through its own post, on its own thread
}

// The name table is matched to the letter, including the mixed case of UP and Down. Codes without
// a name give an empty text, such as 0 and 124, the code just past F12 at 123.
TEST(KeyList, NamesAndLists) {
  struct Case {
    int code;
    const wchar_t* name;
  } cases[] = {{38, L"UP"}, {40, L"Down"}, {0, L""}, {96, L""}, {124, L""}, {112, L"F1"}, {123, L"F12"},
               {48, L"0"},  {90, L"Z"},    {107, L"Num+"}, {13, L"Enter"}, {17, L"Ctrl"}, {8, L"Back"}};
  for (const Case& c : cases) EXPECT_EQ(std::wstring(KeyToText(c.code).Text()), c.name) << c.code;

  RefPtr<KeyList> keys;
  keys.Attach(new KeyList());
  // AllKeys has six entries more than Keys: the three mouse buttons and Ctrl, Alt and Shift.
  ASSERT_EQ(keys->Keys.Count_Get(), 68);
  ASSERT_EQ(keys->AllKeys.Count_Get(), 74);
  EXPECT_EQ(keys->Keys[0]->VirtualKey, 0);
  EXPECT_TRUE(keys->Keys[0]->Name.IsEmpty());
  EXPECT_EQ(keys->AllKeys[0]->VirtualKey, 0);
  // Starts at 1 because entry 0 is the empty choice, with code 0 and no name; every later entry
  // must have a name.
  for (int i = 1; i < keys->Keys.Count_Get(); ++i) {
    int k = keys->Keys[i]->VirtualKey;
    EXPECT_FALSE(k == VK_LBUTTON || k == VK_RBUTTON || k == VK_MBUTTON || k == VK_CONTROL || k == VK_MENU ||
                 k == VK_SHIFT)
        << k;
    EXPECT_FALSE(keys->Keys[i]->Name.IsEmpty()) << k;
  }
  int escape = -1;
  for (int i = 0; i < keys->AllKeys.Count_Get(); ++i)
    if (keys->AllKeys[i]->VirtualKey == VK_ESCAPE) escape = i;
  const int after[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_CONTROL, VK_MENU, VK_SHIFT};
  // Stops the test if Escape was not found, since the loop below indexes from its position.
  ASSERT_GT(escape, 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(keys->AllKeys[escape + 1 + i]->VirtualKey, after[i]);
  EXPECT_EQ(std::wstring(keys->AllKeys[keys->AllKeys.Count_Get() - 1]->Name.Text()), L"Num/");
}

TEST(Logger, DropsEveryLineAndDeletesNothing) {
  // The logging calls are static and must also work while no Logger instance exists.
  Logger::LogInfo(L"before the logger exists");
  RefPtr<EnumExManager> enums;
  enums.Attach(new EnumExManager());
  RefPtr<Logger> logger;
  logger.Attach(new Logger());
  Logger::LogInfo(L"KorvaneForm created");
  EXPECT_FALSE(logger->Writer_Get()->IsRunning());
  EXPECT_TRUE(logger->FolderPath_Get().IsEmpty());
  // Sets an age limit of one day and asks for a cleanup while the folder path is empty.
  logger->MaxAge = DateTime::TicksPerDay;
  logger->DeleteOldLogs();

  String text;
  EXPECT_TRUE(LogLevelToText(LogLevelError, text));
  EXPECT_EQ(std::wstring(text.Text()), L"Error");
  // Starts at a level other than the expected one, so the check proves that the conversion wrote
  // its result.
  LogLevel level = LogLevelInfo;
  EXPECT_TRUE(LogLevelFromText(L"Warning", level));
  EXPECT_EQ(level, LogLevelWarning);
}
