// The configuration storage and its file: where the file lives, its exact bytes, sections handed
// to their owners, damaged files, the load guard in the registry, and concurrent saves.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ThreadServices.h"
#include "foundation/ConfigFile.h"
#include "foundation/ConfigStorage.h"
#include "foundation/Exception.h"
#include "foundation/FileSystem.h"
#include "foundation/LangItem.h"
#include "foundation/MemoryStream.h"
#include "foundation/RegistryManager.h"
#include "support/ReplaceSeam.h"
#include "support/Sandbox.h"
#include "support/Texts.h"
#include "support/StartProcess.h"

namespace {

// Runs ConfigStorage and ConfigFile against real files and a real registry key, with small owner
// classes that supply section values on a save and record what a load hands back. The ConfigTest
// fixture gives a test its own folder, resets the guard value to OK and creates the storage; Load
// then leaves InProcess in the registry until a tick arrives through the message loop, so a test
// pumps with GuardFinished before it expects OK. The process id in the product name keeps two
// concurrent runs out of each other's registry key.
const std::wstring Product = L"KorvaneTests-h8-" + std::to_wstring(GetCurrentProcessId());
const std::wstring ProgramKey = L"SOFTWARE\\" + Product;
const std::wstring StatusKey = ProgramKey + L"\\LastConfigLoadStatus";

// Holds the file system and registry objects for the whole run, because the storages built by the
// tests need them. Google Test owns the environment once it is registered and calls TearDown after
// the last test.
class ConfigEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    fs = new FileSystem();
    registry = new RegistryManager(Product.c_str());
  }
  void TearDown() override {
    // The objects go in the reverse order of their creation, and the key is deleted after the
    // registry object is released. The results of the deletions are ignored, so a key that is
    // already gone does not fail the run.
    registry->ReleaseRef();
    fs->ReleaseRef();
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, ProgramKey.c_str());
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, ProgramKey.c_str());
  }
  FileSystem* fs = nullptr;
  RegistryManager* registry = nullptr;
};
::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ConfigEnvironment);

// The guard value as the registry holds it; "<none>" when absent.
std::wstring Status() {
  HKEY key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, StatusKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return L"<none>";
  wchar_t buf[64] = {0};
  DWORD size = sizeof buf - sizeof(wchar_t);
  LONG rc = RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS ? std::wstring(buf) : L"<none>";
}

// null removes the value's key.
void SetStatus(const wchar_t* text) {
  if (!text) {
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, StatusKey.c_str());
    return;
  }
  HKEY key;
  // A failed assertion returns from this helper alone, so the calling test goes on with the old
  // value. ASSERT_EQ also requires the helper to return void.
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, StatusKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The size counts the terminating zero: "OK" is stored as 6 bytes and an empty text as 2, which
  // makes it a value that is present but empty.
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                 static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

using testsupport::Reason;

// A section owner that writes one child per value and records what it read, and in which order
// the storage called the owners.
class Section : public Object, public IXmlSerializeable {
public:
  // The call list may be null when the order does not matter. It is not owned, so it has to
  // outlive the loads that reach this section.
  Section(const wchar_t* name, std::vector<std::wstring>* calls) : name(name), calls(calls) {}
  // Writes straight into the element the storage passes in. With no values and allowOnlyOne unset
  // it adds nothing, which gives an empty section.
  void WriteXml(XmlNode* element) override {
    for (const std::wstring& v : values)
      XmlNode::SetAttribute(XmlNode::AddNode(element->children, L"Item")->attributes, L"Value", v.c_str());
    if (allowOnlyOne) {
      XmlNode* node = XmlNode::AddNode(element->children, L"AllowOnlyOneInstance");
      XmlNode::AddAttribute(node->attributes, L"Value")->BoolValue_Set(true);
    }
  }
  // Logs the call first, then rebuilds the list from the children. An Item without a Value
  // attribute is passed over, and so is a child of another name, such as Tip; neither counts as an
  // error.
  void ReadXml(XmlNode* element) override {
    if (calls) calls->push_back(name);
    // Clearing first means the list shows the latest load alone, so two loads of one file do not
    // double the values.
    read.clear();
    for (int i = 0; i < element->children.Count_Get(); ++i) {
      XmlAttribute* a = XmlNode::FindItem(element->children[i]->attributes, L"Value");
      if (a && element->children[i]->name.Equals(L"Item")) read.push_back(a->value.Text());
    }
    ++reads;
  }
  std::wstring name;
  std::vector<std::wstring>* calls;
  std::vector<std::wstring> values;
  std::vector<std::wstring> read;
  bool allowOnlyOne = false;
  // Tells an empty section that was read from one that was never handed over: both leave the read
  // list empty, but the first raises this count.
  int reads = 0;
};

// Answers the discard question without showing a window. It returns the preset answer, counts the
// calls and copies both texts, so a test can check them after Load has returned.
class Question : public IConfigDiscardQuestion {
public:
  bool AskDiscard(const wchar_t* caption, const wchar_t* text) override {
    ++asked;
    this->caption = caption;
    this->text = text;
    return answer;
  }
  bool answer = false;
  int asked = 0;
  std::wstring caption;
  std::wstring text;
};

// Gives a test a new folder, a guard value of OK and one storage. The Settings folder below it is
// not created here: WriteConfig makes it when a test needs a file before the first save.
class ConfigTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = testsupport::FreshDir(L"config");
    // Has to be set before a load: a value left at InProcess by an earlier test would bring up the
    // discard question.
    SetStatus(L"OK");
    storage.Attach(new ConfigStorage(Product.c_str(), (dir + L"\\Settings").c_str()));
    storage->DiscardQuestion_Set(&question);
    path = storage->FilePath_Get().Text();
  }
  void TearDown() override {
    // The storage is released while the folder still exists. This also ends a guard that has not
    // had its tick yet, so nothing of it runs on into the next test.
    storage.Release();
    testsupport::RemoveTree(dir);
  }
  // Waits for the load guard's first tick.
  bool GuardFinished() {
    // The guard ends on a tick that needs this thread's message loop, so a plain sleep would not
    // finish it. The result must be checked, since later expectations on the registry value depend
    // on it.
    return threadtest::PumpUntil([this] { return !storage->LoadGuardRunning_Get(); });
  }
  // The temporary files of saves in the settings folder, sorted.
  std::vector<std::wstring> Temporaries() {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\Settings\\~korv*.tmp").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    // FindFirstFileW has already delivered the first match, so the loop stores a name before it
    // asks for the next. The names are stored as full paths, ready to be opened or deleted.
    do names.push_back(dir + L"\\Settings\\" + fd.cFileName);
    while (FindNextFileW(h, &fd));
    FindClose(h);
    // The search returns names in the order of the file system, which is not fixed; sorting lets a
    // test compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
  }
  void WriteConfig(const std::string& bytes) {
    // The result is ignored because the folder often exists already from an earlier write or save.
    // If it could not be made, the write below has nowhere to go.
    CreateDirectoryW((dir + L"\\Settings").c_str(), nullptr);
    testsupport::WriteFileBytes(path, bytes);
  }

  std::wstring dir;
  std::wstring path;
  // The storage keeps a plain pointer to this object. It is declared before the storage, and
  // members are destroyed in reverse order, so it outlives the storage even if TearDown does not
  // run to its end.
  Question question;
  RefPtr<ConfigStorage> storage;
};

// The sections in the order a save writes them. A section without content still has a start tag
// and an end tag on separate lines, not the short form with a slash, and the line ends are CR LF.
const char* const EmptySections =
    "\t<Configuration>\r\n\t</Configuration>\r\n"
    "\t<FileFilters>\r\n\t</FileFilters>\r\n"
    "\t<SearchInHistory>\r\n\t</SearchInHistory>\r\n"
    "\t<SearchTextHistory>\r\n\t</SearchTextHistory>\r\n"
    "\t<Favorites>\r\n\t</Favorites>\r\n"
    "\t<FolderHotlist>\r\n\t</FolderHotlist>\r\n"
    "\t<MainForm>\r\n\t</MainForm>\r\n"
    "\t<TipsManager>\r\n\t</TipsManager>\r\n"
    "\t<Ftp>\r\n\t</Ftp>\r\n"
    "\t<Skins>\r\n\t</Skins>\r\n";

// Expected as the very first bytes of a saved file, so a byte order mark in front of it would fail
// the comparison.
const std::string Decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

}  // namespace

TEST(ConfigLocation, SettingsFolderFollowsTheProgramFolder) {
  const wchar_t* W = L"C:\\windows";
  const wchar_t* F = L"C:\\Program Files";
  const wchar_t* A = L"C:\\users\\me\\AppData\\Roaming";
  // The rows fix the choice of folder. A program below the Windows or Program Files folder keeps
  // its settings under the user's application data, whatever the letter case. Just the leading
  // characters are compared, so "C:\Program FilesX" counts as below, while "C:\Program Files"
  // itself does not. Empty system folders match nothing, and a closing backslash on the program
  // folder is not doubled.
  struct Case {
    const wchar_t* program;
    const wchar_t* windows;
    const wchar_t* programFiles;
    const wchar_t* expected;
  } cases[] = {
      {L"C:\\Program Files\\Korvane", W, F, L"C:\\users\\me\\AppData\\Roaming\\Korvane\\Settings"},
      {L"c:\\PROGRAM FILES\\Korvane", W, F, L"C:\\users\\me\\AppData\\Roaming\\Korvane\\Settings"},
      {L"C:\\Program FilesX", W, F, L"C:\\users\\me\\AppData\\Roaming\\Korvane\\Settings"},
      {L"C:\\WINDOWS\\system32", W, F, L"C:\\users\\me\\AppData\\Roaming\\Korvane\\Settings"},
      {L"C:\\Program Files", W, F, L"C:\\Program Files\\Settings"},
      {L"D:\\Tools\\Korvane", W, F, L"D:\\Tools\\Korvane\\Settings"},
      {L"D:\\Tools\\Korvane\\", W, F, L"D:\\Tools\\Korvane\\Settings"},
      {L"D:\\Tools", L"", L"", L"D:\\Tools\\Settings"},
  };
  for (const Case& c : cases) {
    String folder = ConfigStorage::SettingsFolder(c.program, c.windows, c.programFiles, A, L"Korvane");
    EXPECT_EQ(std::wstring(folder.Text()), c.expected) << testing::PrintToString(std::wstring(c.program));
  }

  wchar_t self[MAX_PATH];
  // The returned length bounds the string, so it does not depend on a terminator in the buffer.
  std::wstring module(self, GetModuleFileNameW(nullptr, self, MAX_PATH));
  EXPECT_EQ(std::wstring(GetProgramFolder().Text()), module.substr(0, module.find_last_of(L'\\')));
  // Built without a folder, the storage works one out for itself. The result depends on where the
  // tests are installed, so the checks cover its ending and the file name but not the whole path.
  // The 9 is the length of "\Settings": one backslash and eight letters.
  ConfigStorage storage(L"Korvane");
  std::wstring folder = storage.Folder_Get().Text();
  EXPECT_EQ(folder.substr(folder.size() - 9), L"\\Settings");
  EXPECT_EQ(std::wstring(storage.FilePath_Get().Text()), folder + L"\\Default.cfg");
}

// The letter case of the path is part of the hash: "C:" and "c:" give different names. Two
// processes therefore share a lock only if they spell the path alike.
TEST(ConfigLocation, MutexNameIsTheCrc64OfThePathAsGiven) {
  EXPECT_EQ(std::wstring(ConfigFile::MutexName(L"C:\\Korvane\\Settings\\Default.cfg").Text()),
            L"ConfigFile_721568c620e24e19");
  EXPECT_EQ(std::wstring(ConfigFile::MutexName(L"c:\\Korvane\\Settings\\Default.cfg").Text()),
            L"ConfigFile_442368c620c26e19");
  // The hash of an empty path is zero and is printed as a single digit, which shows that the
  // number is not padded to 16 digits.
  EXPECT_EQ(std::wstring(ConfigFile::MutexName(L"").Text()), L"ConfigFile_0");
}

TEST_F(ConfigTest, SaveWritesEveryEmptySectionInItsOrder) {
  Result r;
  storage->Save(r);
  ASSERT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  EXPECT_EQ(testsupport::ReadFileBytes(path),
            Decl + "<Settings Version=\"26\">\r\n" + EmptySections + "</Settings>\r\n");
  // Nothing but the file is left in the folder.
  EXPECT_TRUE(Temporaries().empty());
}

TEST_F(ConfigTest, SectionsRoundTripThroughTheirOwnersInLoadOrder) {
  std::vector<std::wstring> calls;
  std::vector<RefPtr<Section>> sections;
  // The vector ends up with the test's one reference to a section, as the local pointer is gone
  // after each pass. Positions in it follow the save order: 0 is Configuration and 9 is Skins.
  for (const wchar_t* name : ConfigStorage::SaveOrder) {
    RefPtr<Section> s;
    s.Attach(new Section(name, &calls));
    s->values = {std::wstring(L"value of ") + name};
    storage->Section_Set(name, s.Get());
    sections.push_back(s);
  }
  Section* config = sections[0].Get();
  std::wstring control;
  // Covers the control characters 1 to 31, among them tab, CR and LF, which an XML reader would
  // change or refuse if they were written raw. Zero is left out because it would end the string
  // passed on by WriteXml.
  for (wchar_t c = 1; c < 32; ++c) control += c;
  // Between them the values test the escaping of quotes and markup, control characters, text
  // outside ASCII in the UTF-8 file, and an empty value that must come back as an entry instead of
  // vanishing.
  config->values = {L"say \"hi\" & <bye>", control, L"D:\\\x0416\x0443\x0440\x043d\x0430\x043b\\\x65e5\x8a18", L""};
  config->allowOnlyOne = true;

  Result r;
  storage->Save(r);
  ASSERT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  std::string raw = testsupport::ReadFileBytes(path);
  // The single-instance check of the program searches the raw file for exactly this form.
  EXPECT_NE(raw.find("<AllowOnlyOneInstance Value=\"True\">"), std::string::npos) << raw;

  // A dead owner is skipped: its section stays in the file as it was written.
  sections[9].Release();
  ASSERT_TRUE(GuardFinished());
  storage->Load(r);
  ASSERT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  std::vector<std::wstring> expected;
  for (const wchar_t* name : ConfigStorage::LoadOrder)
    if (std::wstring(name) != L"Skins") expected.push_back(name);
  // All owners append to one list, so this compares the order of the calls as well as their
  // number: an owner called twice or out of turn fails here.
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(config->read, config->values);
  for (size_t i = 1; i < 9; ++i) EXPECT_EQ(sections[i]->read, sections[i]->values) << i;
  EXPECT_TRUE(GuardFinished());
}

TEST_F(ConfigTest, AHandEditedFileWithEmptyElementsLoadsEverySection) {
  std::vector<RefPtr<Section>> sections;
  // The chosen sections surround the short forms: an owner stands before, on and after the empty
  // elements, so a reader that loses its place at one of them leaves a later owner without its
  // value.
  for (const wchar_t* name : {L"Configuration", L"TipsManager", L"Ftp", L"Skins"}) {
    RefPtr<Section> s;
    s.Attach(new Section(name, nullptr));
    storage->Section_Set(name, s.Get());
    sections.push_back(s);
  }
  WriteConfig(Decl + "<Settings Version=\"26\">\r\n"
                     "\t<Configuration>\r\n\t\t<Item Value=\"one\"/>\r\n\t\t<Item/>\r\n"
                     "\t\t<Item Value=\"two\" />\r\n\t</Configuration>\r\n"
                     "\t<TipsManager>\r\n\t\t<Tip DoNotShow=\"True\"/>\r\n\t\t<Item Value=\"tips\">\r\n"
                     "\t\t</Item>\r\n\t</TipsManager>\r\n"
                     "\t<Ftp/>\r\n"
                     "\t<Skins>\r\n\t\t<Item Value=\"skin\">\r\n\t\t</Item>\r\n\t</Skins>\r\n"
                     "</Settings>\r\n");
  Result r;
  storage->Load(r);
  ASSERT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  EXPECT_EQ(sections[0]->read, (std::vector<std::wstring>{L"one", L"two"}));
  EXPECT_EQ(sections[1]->read, std::vector<std::wstring>{L"tips"});
  // The element "<Ftp/>" counts as a section that is present and empty, so its owner is called
  // once. If it were taken for an open tag, Skins would become its child and the next check would
  // fail.
  EXPECT_EQ(sections[2]->reads, 1);
  EXPECT_EQ(sections[3]->read, std::vector<std::wstring>{L"skin"});
  EXPECT_TRUE(GuardFinished());
}

TEST_F(ConfigTest, DamagedFilesLoadNothingCrashNothingAndStayAsTheyWere) {
  std::string good = Decl + "<Settings Version=\"26\">\r\n\t<Configuration>\r\n\t\t<Item Value=\"loaded\">\r\n"
                            "\t\t</Item>\r\n\t</Configuration>\r\n</Settings>\r\n";
  // The elements are opened and never closed, 100,000 deep. A reader that calls itself for each
  // level would run out of stack here instead of returning an error.
  std::string deep = "<Settings Version=\"26\"><Configuration>";
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  std::string garbage;
  // The fixed seed makes the same bytes in every run, so a failure can be repeated. The unsigned
  // product wraps by definition, and each step contributes the low byte of the value shifted right
  // by 16.
  unsigned seed = 12345;
  for (int i = 0; i < 70000; ++i) {
    seed = seed * 1103515245 + 12345;
    garbage += static_cast<char>(seed >> 16);
  }
  // One damaged file and what Load and Save must say about it. Cuts are made relative to a known
  // text: the one inside a value ends after "loa", and the one inside a start tag after "<Conf". A
  // row without a reason of its own expects the general wording.
  struct Case {
    const char* label;
    std::string bytes;
    int status;
    const wchar_t* reason = L"could not be read";  // what the failed save says of the file
  } cases[] = {
      {"0 bytes", "", Result::StatusError},
      {"truncated inside a value", good.substr(0, good.find("loaded") + 3), Result::StatusError},
      // A cut file is not read in part: loading its first part only would have the next save
      // write the rest back as defaults.
      {"truncated inside a section's start tag", good.substr(0, good.find("<Configuration>") + 5),
       Result::StatusError},
      {"text between sections", Decl + "<Settings Version=\"26\">\r\n\tnotes\r\n\t<Configuration>\r\n"
                                       "\t</Configuration>\r\n</Settings>\r\n",
       Result::StatusError},
      {"unclosed child", Decl + "<Settings Version=\"26\">\r\n\t<Configuration>\r\n\t\t<Item Value=\"x\">\r\n",
       Result::StatusError},
      {"unclosed top element", good.substr(0, good.size() - std::string("</Settings>\r\n").size()),
       Result::StatusError},
      {"stray end tag", Decl + "<Settings Version=\"26\">\r\n\t</Skins>\r\n\t<Configuration>\r\n\t\t<Item Value=\"x\">\r\n"
                               "\t\t</Item>\r\n\t</Configuration>\r\n</Settings>\r\n",
       Result::StatusError},
      {"a second top element", good + "<Settings Version=\"26\">\r\n</Settings>\r\n", Result::StatusError},
      {"a comment that never ends", Decl + "<Settings Version=\"26\">\r\n\t<!-- notes\r\n</Settings>\r\n",
       Result::StatusError},
      {"wrong root", Decl + "<Preferences Version=\"26\">\r\n\t<Configuration>\r\n\t</Configuration>\r\n</Preferences>\r\n",
       Result::StatusError, L"\"Preferences\" in place of"},
      {"version 25", Decl + "<Settings Version=\"25\">\r\n\t<Configuration>\r\n\t\t<Item Value=\"old\">\r\n"
                            "\t\t</Item>\r\n\t</Configuration>\r\n</Settings>\r\n",
       Result::StatusError, L"version 25 and this program reads version 26"},
      // The file's words go into the reason as they stand: a "%s" in them is not filled.
      {"version \"%s\"", Decl + "<Settings Version=\"%s\">\r\n\t<Configuration>\r\n\t</Configuration>\r\n</Settings>\r\n",
       Result::StatusError, L"version %s and this program reads version 26"},
      {"no version", "<Settings>\r\n\t<Configuration>\r\n\t</Configuration>\r\n</Settings>\r\n", Result::StatusError,
       L"without a version"},
      {"binary garbage", garbage, Result::StatusError},
      {"binary garbage after a valid start", "<Settings Version=\"26\">\r\n\t<Configuration>" + garbage,
       Result::StatusError},
      {"100,000 nested elements, unclosed", deep, Result::StatusError},
      {"only a declaration", Decl, Result::StatusError},
      {"declaration without its end", "<?xml version=\"1.0\" encoding=\"UTF-8\"\r\n<Settings Version=\"26\">\r\n",
       Result::StatusError},
  };
  RefPtr<Section> config;
  config.Attach(new Section(L"Configuration", nullptr));
  storage->Section_Set(L"Configuration", config.Get());
  // One storage and one owner serve all rows, so the result of a row must not depend on the load
  // before it. The read counter needs no reset because it has to stay at 0 throughout.
  for (const Case& c : cases) {
    WriteConfig(c.bytes);
    Result r;
    storage->Load(r);
    EXPECT_EQ(r.status, c.status) << c.label << ": " << testing::PrintToString(Reason(r));
    EXPECT_EQ(config->reads, 0) << c.label;
    EXPECT_EQ(testsupport::ReadFileBytes(path), c.bytes) << c.label;
    EXPECT_EQ(question.asked, 0) << c.label;
    // The guard must finish before the next row: a value still at InProcess would make the next
    // load ask its question and upset the count.
    ASSERT_TRUE(GuardFinished()) << c.label;
    EXPECT_EQ(Status(), L"OK") << c.label;
    // A save never writes the defaults over settings the load could not read, nor over a file of
    // another form or version; a file without any content is rewritten.
    bool keeps = c.status != Result::StatusSuccess && !c.bytes.empty();
    // The save comes straight after the failed load, when the storage knows no settings but
    // defaults. For the row of 0 bytes it must succeed, as there is nothing to lose; for the other
    // rows it must fail and leave the bytes alone.
    storage->Save(r);
    EXPECT_EQ(r.status, keeps ? Result::StatusError : Result::StatusSuccess) << c.label;
    if (keeps) {
      EXPECT_EQ(testsupport::ReadFileBytes(path), c.bytes) << c.label;
      EXPECT_NE(Reason(r).find(c.reason), std::wstring::npos) << c.label << ": " << testing::PrintToString(Reason(r));
    }
  }

  // The same file, complete, loads; and so it does with comments and processing instructions.
  WriteConfig(good);
  Result r;
  storage->Load(r);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_EQ(config->read, std::vector<std::wstring>{L"loaded"});
  ASSERT_TRUE(GuardFinished());
  // Without this the next check could pass on the value left by the load before, even if the owner
  // were not called again.
  config->read.clear();
  std::string annotated = good;
  annotated.insert(annotated.find("\t<Configuration>"), "\t<!-- mine -->\r\n\t<?editor keep?>\r\n");
  // The tags inside the comment must be skipped as text. If they were read as an element, the
  // section would gain a child that does not belong to it.
  annotated.insert(annotated.find("\t\t<Item"), "\t\t<!-- not <b>an element</b> -->\r\n");
  annotated += "<!-- the end -->\r\n";
  WriteConfig(annotated);
  storage->Load(r);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_EQ(config->read, std::vector<std::wstring>{L"loaded"});
  ASSERT_TRUE(GuardFinished());
  // Once a load has read the file, saving works again; and so it does once the unreadable file
  // is gone.
  storage->Save(r);
  EXPECT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  // Loading garbage blocks saving again. The block belongs to the file on disk and not to the
  // storage for good, so deleting the file is enough to let the next save through.
  WriteConfig(garbage);
  storage->Load(r);
  ASSERT_TRUE(GuardFinished());
  DeleteFileW(path.c_str());
  storage->Save(r);
  EXPECT_EQ(r.status, Result::StatusSuccess) << Reason(r);
}

TEST_F(ConfigTest, LoadGuardMovesThroughItsStates) {
  std::string good = Decl + "<Settings Version=\"26\">\r\n\t<Configuration>\r\n\t\t<Item Value=\"v\">\r\n"
                            "\t\t</Item>\r\n\t</Configuration>\r\n</Settings>\r\n";
  RefPtr<Section> config;
  config.Attach(new Section(L"Configuration", nullptr));
  storage->Section_Set(L"Configuration", config.Get());

  // A row sets the registry value, the file and the answer, then lists the outcome. For example,
  // InProcess with a file and the answer true asks once, deletes the file, calls no owner and
  // still reports success. With the answer false the same start reads the file and keeps it.
  struct Case {
    const char* label;
    const wchar_t* before;  // the registry value before the load; null: absent
    bool fileExists;
    bool answer;
    int asked;        // how often the question comes
    bool loaded;      // the owner read its section
    bool fileKept;
    int status;
    bool texts = true;  // the text tables hold the question
  } cases[] = {
      {"finished last time", L"OK", true, false, 0, true, true, Result::StatusSuccess},
      {"no value yet", nullptr, true, false, 0, true, true, Result::StatusSuccess},
      {"crashed, keep the file", L"InProcess", true, false, 1, true, true, Result::StatusSuccess},
      {"crashed, discard the file", L"InProcess", true, true, 1, false, false, Result::StatusSuccess},
      {"empty value asks too", L"", true, false, 1, true, true, Result::StatusSuccess},
      {"no texts: nothing asked, file kept", L"InProcess", true, true, 0, true, true, Result::StatusSuccess, false},
      {"no file: nothing asked", L"InProcess", false, true, 0, false, false, Result::StatusError},
  };
  for (const Case& c : cases) {
    // The text lives for one pass of the loop, so the row without texts cannot find one left by an
    // earlier row. In that row the answer is set to discard, which proves that the file stays when
    // nothing could be asked.
    std::unique_ptr<LangItem> loadText;
    if (c.texts) loadText.reset(new LangItem(ConfigStorage::DiscardTextId, L"Discard it?"));
    SetStatus(c.before);
    DeleteFileW(path.c_str());
    if (c.fileExists) WriteConfig(good);
    question.answer = c.answer;
    question.asked = 0;
    // The owner and the question object are shared by the rows, so their counters start again at
    // zero before the load.
    config->reads = 0;
    Result r;
    storage->Load(r);
    EXPECT_EQ(r.status, c.status) << c.label;
    EXPECT_EQ(question.asked, c.asked) << c.label;
    if (c.asked) {
      EXPECT_EQ(question.caption, Product) << c.label;
      EXPECT_EQ(question.text, L"Discard it?") << c.label;
    }
    EXPECT_EQ(config->reads, c.loaded ? 1 : 0) << c.label;
    EXPECT_EQ(GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES, c.fileKept) << c.label;
    // A load that reads the file marks itself in process until the first tick after it.
    if (c.loaded) {
      EXPECT_EQ(Status(), L"InProcess") << c.label;
    }
    // The guard runs after each outcome in the table, even when the file was discarded or missing.
    // That is how a leftover InProcess turns into OK although no owner was called.
    EXPECT_TRUE(storage->LoadGuardRunning_Get()) << c.label;
    ASSERT_TRUE(GuardFinished()) << c.label;
    EXPECT_EQ(Status(), L"OK") << c.label;
  }
  Result r;
  // The last row left no file behind, so this load fails and its message can be compared in full.
  // A row added after it that keeps its file would break this check.
  storage->Load(r);
  EXPECT_EQ(Reason(r), L"ConfigStorage::Load: File: \"" + path + L"\" doesn't exist");
  ASSERT_TRUE(GuardFinished());
}

TEST_F(ConfigTest, StorageReleasedBeforeTheFirstTickMarksTheLoadFinished) {
  WriteConfig(Decl + "<Settings Version=\"26\">\r\n</Settings>\r\n");
  Result r;
  storage->Load(r);
  ASSERT_EQ(Status(), L"InProcess");
  // No messages are pumped between the load and this release, so the tick cannot have come. The OK
  // that follows is written by the release itself; otherwise closing the program quickly would
  // look like a crash at the next start.
  storage.Release();
  EXPECT_EQ(Status(), L"OK");
}

namespace {

// Answers the message box of the load question: when a dialog box on the calling thread has
// initialised itself its caption and text are kept and No is chosen. It waits for the dialog's
// WM_INITDIALOG, not for its activation: a box shown while another program holds the foreground
// may be activated late, or twice.
class QuestionBoxAnswer {
public:
  QuestionBoxAnswer() {
    // Set before the hook is installed, so a call that arrives at once finds its object. The
    // destructor goes the other way and removes the hook first.
    _current = this;
    // This kind of hook is called after the window procedure has handled a message, so at
    // WM_INITDIALOG the controls already exist. It is limited to the current thread, which is the
    // one that shows the box, and needs no module handle for a procedure in the same process.
    _hook = SetWindowsHookExW(WH_CALLWNDPROCRET, &QuestionBoxAnswer::Proc, nullptr, GetCurrentThreadId());
  }
  ~QuestionBoxAnswer() {
    if (_hook) UnhookWindowsHookEx(_hook);
    _current = nullptr;
  }
  bool Hooked() const { return _hook != nullptr; }

  int shown = 0;
  std::wstring caption;
  std::wstring text;

private:
  static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam) {
    QuestionBoxAnswer* self = _current;
    const CWPRETSTRUCT* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    wchar_t name[32] = {0};
    // The code is tested first because the message data may be read for HC_ACTION alone. The class
    // name "#32770" is that of the system's dialog boxes and keeps other windows out.
    if (code == HC_ACTION && self && call->message == WM_INITDIALOG && GetClassNameW(call->hwnd, name, 32) &&
        lstrcmpW(name, L"#32770") == 0) {
      HWND box = call->hwnd;
      wchar_t buffer[512] = {0};
      ++self->shown;
      GetWindowTextW(box, buffer, 512);
      self->caption = buffer;
      EnumChildWindows(box, &QuestionBoxAnswer::TakeText, reinterpret_cast<LPARAM>(self));
      // Posted and not sent: the click waits in the queue until the box runs its own message loop,
      // instead of closing it while it is still being set up.
      PostMessageW(box, WM_COMMAND, IDNO, 0);
    }
    // Passes the call on in all cases, also when it was not for the box, so that other hooks on
    // the thread keep working.
    return CallNextHookEx(self ? self->_hook : nullptr, code, wParam, lParam);
  }
  // The message is the static control with a text (the icon's has none).
  static BOOL CALLBACK TakeText(HWND child, LPARAM param) {
    wchar_t name[32] = {0};
    wchar_t buffer[512] = {0};
    GetClassNameW(child, name, 32);
    if (lstrcmpiW(name, L"Static") == 0 && GetWindowTextW(child, buffer, 512) > 0)
      reinterpret_cast<QuestionBoxAnswer*>(param)->text = buffer;
    // TRUE continues the enumeration, so all child windows are visited; if several static controls
    // had a text, the last one would be kept.
    return TRUE;
  }
  HHOOK _hook = nullptr;
  // A hook procedure receives no pointer of the caller's, so the object is reached through this
  // static. Only one such object may exist at a time.
  static inline QuestionBoxAnswer* _current = nullptr;
};

}  // namespace

TEST_F(ConfigTest, WithoutAQuestionObjectTheMessageBoxAsksWithTheTextOfTheTables) {
  LangItem loadText(ConfigStorage::DiscardTextId, L"The file may be damaged. Discard it?");
  storage->DiscardQuestion_Set(nullptr);
  WriteConfig(Decl + "<Settings Version=\"26\">\r\n</Settings>\r\n");
  SetStatus(L"InProcess");
  QuestionBoxAnswer answer;
  // Stops the test before the load. Without the hook nobody would press a button, and Load would
  // wait in the message box without end.
  ASSERT_TRUE(answer.Hooked());
  Result r;
  storage->Load(r);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_EQ(answer.shown, 1);
  EXPECT_EQ(answer.caption, Product);
  EXPECT_EQ(answer.text, L"The file may be damaged. Discard it?");
  EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);  // No keeps the file
  ASSERT_TRUE(GuardFinished());
}

TEST_F(ConfigTest, ReadOnlyFileLoadsAndAbandonedLockIsTakenAndReleased) {
  Result r;
  storage->Save(r);
  ASSERT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  // Reading must ask for no write access, or opening the file would fail here. The attribute is
  // taken off again afterwards because DeleteFileW refuses a read-only file.
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  RefPtr<MemoryStream> memory;
  memory.Attach(new MemoryStream());
  ConfigFile::Read(r, path.c_str(), memory.Get());
  EXPECT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  EXPECT_EQ(memory->Size_Get(), testsupport::ReadFileBytes(path).size());
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);

  // A thread takes the file's lock and ends without releasing it.
  std::wstring name = ConfigFile::MutexName(path.c_str()).Text();
  struct Abandon {
    static DWORD WINAPI Run(void* p) {
      // Created as owned by this thread, under the name the configuration file uses for its lock.
      // When the thread ends, Windows marks the mutex as abandoned, as it does after a crash in
      // the middle of a save.
      HANDLE m = CreateMutexW(nullptr, TRUE, static_cast<const wchar_t*>(p));
      (void)m;  // left open and owned: the mutex is abandoned when the thread ends
      return 0;
    }
  };
  HANDLE t = CreateThread(nullptr, 0, &Abandon::Run, const_cast<wchar_t*>(name.c_str()), 0, nullptr);
  ASSERT_NE(t, nullptr);
  WaitForSingleObject(t, INFINITE);
  CloseHandle(t);

  // A new stream, so that the second read does not add to the bytes of the first.
  memory.Attach(new MemoryStream());
  // The wait for an abandoned mutex returns a status of its own although the lock has been
  // obtained. Read has to treat that as success and release the mutex afterwards, which the probe
  // then checks.
  ConfigFile::Read(r, path.c_str(), memory.Get());
  EXPECT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  // The lock is free again: another thread takes it at once.
  struct Probe {
    // Runs on a thread of its own because a mutex lets its owner in again: on the test's thread
    // the wait would succeed even if Read had kept the lock. The result is 0 for a free mutex, 1
    // for one still held or abandoned, and 2 if it cannot be opened.
    static DWORD WINAPI Run(void* p) {
      HANDLE m = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, static_cast<const wchar_t*>(p));
      if (!m) return 2;
      // A timeout of zero tests the lock without waiting, so a mutex that is still held gives an
      // answer at once.
      DWORD w = WaitForSingleObject(m, 0);
      if (w == WAIT_OBJECT_0 || w == WAIT_ABANDONED) ReleaseMutex(m);
      CloseHandle(m);
      return w == WAIT_OBJECT_0 ? 0 : 1;
    }
  };
  HANDLE keep = CreateMutexW(nullptr, FALSE, name.c_str());  // keeps the mutex alive for the probe
  t = CreateThread(nullptr, 0, &Probe::Run, const_cast<wchar_t*>(name.c_str()), 0, nullptr);
  WaitForSingleObject(t, INFINITE);
  // Starts with a value the probe never returns, so a failed query cannot pass for success.
  DWORD code = 9;
  GetExitCodeThread(t, &code);
  CloseHandle(t);
  CloseHandle(keep);
  EXPECT_EQ(code, 0u);
}

TEST_F(ConfigTest, FailedSavesLeaveTheOldFileAndNoTemporaryFile) {
  Result r;
  storage->Save(r);
  ASSERT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  std::string before = testsupport::ReadFileBytes(path);

  // A source shorter than the size to write: the copy fails before anything is replaced.
  RefPtr<MemoryStream> shortSource;
  shortSource.Attach(new MemoryStream());
  shortSource->Write(r, "<Settings>", 10);
  // The stream holds 10 bytes while 100,000 are announced, so the copy runs dry partway. The old
  // file must still be byte for byte the same.
  ConfigFile::Write(r, path.c_str(), shortSource.Get(), 100000);
  EXPECT_NE(r.status, Result::StatusSuccess);
  EXPECT_EQ(testsupport::ReadFileBytes(path), before);

  // A temporary file left by an interrupted save (and still open) makes the save use another name.
  std::wstring leftover = dir + L"\\Settings\\~korv0.tmp";
  // Opened with no sharing, so no one else can open or delete it while the handle is held. The
  // save therefore cannot reuse this name and has to go on to another.
  HANDLE held = CreateFileW(leftover.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  RefPtr<Section> config;
  config.Attach(new Section(L"Configuration", nullptr));
  config->values = {L"new"};
  storage->Section_Set(L"Configuration", config.Get());
  storage->Save(r);
  EXPECT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  EXPECT_NE(testsupport::ReadFileBytes(path).find("Value=\"new\""), std::string::npos);
  // The leftover is the one temporary file that remains: the save removed or moved its own and did
  // not touch the one it could not use.
  EXPECT_EQ(Temporaries(), std::vector<std::wstring>{leftover});
  CloseHandle(held);
  DeleteFileW(leftover.c_str());

  // A folder in the file's place: the save fails and the folder stays.
  std::string now = testsupport::ReadFileBytes(path);
  DeleteFileW(path.c_str());
  ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
  storage->Save(r);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_NE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((dir + L"\\Settings\\*#").c_str(), &fd);
  EXPECT_EQ(h, INVALID_HANDLE_VALUE);
  if (h != INVALID_HANDLE_VALUE) FindClose(h);
}

TEST_F(ConfigTest, TwoProcessesSavingAtOnceKeepOneWholeFile) {
  std::wstring helper = std::wstring(GetProgramFolder().Text()) + L"\\foundation_config_helper.exe";
  std::wstring folder = dir + L"\\Settings";
  HANDLE processes[2] = {};
  const wchar_t* markers[2] = {L"AAAA", L"BBBB"};
  for (int i = 0; i < 2; ++i) {
    // Both paths are quoted because they may contain spaces. The helper saves 40 times, with 400
    // items of its marker in the Configuration section, so the two writers overlap and a mixed
    // file would show both markers.
    std::wstring cmd = L"\"" + helper + L"\" save \"" + folder + L"\" " + markers[i] + L" 40";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(testsupport::StartProcess(nullptr, &cmd[0], FALSE, 0, nullptr, &si, &pi));
    CloseHandle(pi.hThread);
    processes[i] = pi.hProcess;
  }
  // Meanwhile every read sees one whole file of one writer.
  int reads = 0, whole = 0;
  // The zero timeout turns the wait into a poll, and TRUE makes it report the end when both
  // processes have finished. Until then the loop reads as often as it can.
  while (WaitForMultipleObjects(2, processes, TRUE, 0) == WAIT_TIMEOUT) {
    RefPtr<MemoryStream> memory;
    memory.Attach(new MemoryStream());
    Result r;
    ConfigFile::Read(r, path.c_str(), memory.Get());
    if (r.status != Result::StatusSuccess) continue;  // not written yet
    ++reads;
    std::string bytes(reinterpret_cast<const char*>(memory->Data_Get()), static_cast<size_t>(memory->Size_Get()));
    bool a = bytes.find("AAAA") != std::string::npos, b = bytes.find("BBBB") != std::string::npos;
    // Exactly one marker must be present: both would mean a mixture of two saves, and neither a
    // file without its items.
    if (a != b && bytes.size() > 8 && bytes.compare(bytes.size() - 13, 13, "</Settings>\r\n") == 0) ++whole;
  }
  // Without at least one successful read, the comparison below would hold as 0 equal to 0 and
  // prove nothing.
  EXPECT_GT(reads, 0);
  EXPECT_EQ(whole, reads);
  for (HANDLE p : processes) {
    DWORD code = 9;
    GetExitCodeProcess(p, &code);
    CloseHandle(p);
    // The helper returns 1 if any of its saves failed and 2 for wrong arguments, so 0 means that
    // none of its 40 saves was lost to the other process.
    EXPECT_EQ(code, 0u);
  }
  std::string bytes = testsupport::ReadFileBytes(path);
  bool a = bytes.find("AAAA") != std::string::npos, b = bytes.find("BBBB") != std::string::npos;
  EXPECT_NE(a, b);
  // The closing tag has 11 characters and the line end 2, which makes the 13 bytes compared here.
  // A file cut short fails this check.
  EXPECT_EQ(bytes.compare(bytes.size() - 13, 13, "</Settings>\r\n"), 0);
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((folder + L"\\*#").c_str(), &fd);
  EXPECT_EQ(h, INVALID_HANDLE_VALUE);
  if (h != INVALID_HANDLE_VALUE) FindClose(h);
}

TEST_F(ConfigTest, ASectionWithoutALiveOwnerKeepsItsDataThroughEverySave) {
  // A section owner that is no IndexedObject: it holds its section through a registration.
  struct PlainOwner : IXmlSerializeable {
    PlainOwner(ConfigStorage* storage, const wchar_t* name) : registration(storage, name, this) {}
    void WriteXml(XmlNode* element) override { XmlNode::AddNode(element->children, L"Plain"); }
    void ReadXml(XmlNode*) override { ++reads; }
    int reads = 0;
    // Registers the owner by its address and, as a member, is destroyed with it, which is how the
    // storage learns that the owner is gone. Being the last member, it is destroyed before the
    // others.
    ConfigSectionRegistration registration;
  };
  std::string file = Decl + "<Settings Version=\"26\">\r\n"
                            "\t<MainForm>\r\n\t\t<Item Value=\"layout\">\r\n\t\t</Item>\r\n\t</MainForm>\r\n"
                            "\t<Skins>\r\n\t\t<Item Value=\"skin\">\r\n\t\t</Item>\r\n\t</Skins>\r\n"
                            "\t<TipsManager>\r\n\t\t<Item Value=\"tips\">\r\n\t\t</Item>\r\n\t</TipsManager>\r\n"
                            "</Settings>\r\n";
  const char* const kept[] = {"Value=\"layout\"", "Value=\"skin\"", "Value=\"tips\""};
  WriteConfig(file);
  // MainForm's owner dies after the load (a window destroyed before the save at exit); Skins never
  // had one; TipsManager's owner, held by registration, dies too.
  RefPtr<Section> window;
  window.Attach(new Section(L"MainForm", nullptr));
  storage->Section_Set(L"MainForm", window.Get());
  // This owner has no reference count, so the test deletes it by hand, and does so before the
  // storage is released.
  PlainOwner* tips = new PlainOwner(storage.Get(), L"TipsManager");
  Result r;
  storage->Load(r);
  ASSERT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  ASSERT_TRUE(GuardFinished());
  EXPECT_EQ(window->read, std::vector<std::wstring>{L"layout"});
  EXPECT_EQ(tips->reads, 1);
  window.Release();
  delete tips;
  // The first save writes back what the load read; the second shows that writing did not use up
  // the kept data. The check for "<Plain" proves that the dead owner was not called.
  for (int save = 1; save <= 2; ++save) {
    storage->Save(r);
    ASSERT_EQ(r.status, Result::StatusSuccess) << Reason(r);
    std::string bytes = testsupport::ReadFileBytes(path);
    for (const char* value : kept) EXPECT_NE(bytes.find(value), std::string::npos) << "save " << save << ": " << value;
    EXPECT_EQ(bytes.find("<Plain"), std::string::npos) << "save " << save;
  }

  // A live owner writes its own section, and what it wrote is what stays once it dies.
  RefPtr<Section> again;
  again.Attach(new Section(L"MainForm", nullptr));
  again->values = {L"moved"};
  storage->Section_Set(L"MainForm", again.Get());
  PlainOwner* plain = new PlainOwner(storage.Get(), L"Skins");
  // Two sections now have live owners, so the storage must prefer what they write to what it kept:
  // "moved" replaces "layout", and Plain replaces the old content of Skins.
  storage->Save(r);
  std::string bytes = testsupport::ReadFileBytes(path);
  EXPECT_NE(bytes.find("Value=\"moved\""), std::string::npos);
  EXPECT_EQ(bytes.find("Value=\"layout\""), std::string::npos);
  EXPECT_NE(bytes.find("<Plain"), std::string::npos);
  again.Release();
  delete plain;
  storage->Save(r);
  // With both owners gone the whole file must come out the same, so the content of the last save
  // has taken the place of the loaded one.
  EXPECT_EQ(testsupport::ReadFileBytes(path), bytes);

  // The kept element is held once, however often it is written back.
  struct Capturing : Object, IXmlSerializeable {
    // Holds on to the element the storage passes in, so that its reference count can be read after
    // later saves.
    void WriteXml(XmlNode* e) override { element.Assign(e); }
    void ReadXml(XmlNode*) override {}
    RefPtr<XmlNode> element;
  };
  RefPtr<Capturing> capturing;
  capturing.Attach(new Capturing());
  storage->Section_Set(L"Favorites", capturing.Get());
  storage->Save(r);
  // Null takes the owner away. The two saves after it write the kept element back; if each left a
  // reference behind, the count would be 4 in place of 2.
  storage->Section_Set(L"Favorites", nullptr);
  storage->Save(r);
  storage->Save(r);
  ASSERT_NE(capturing->element.Get(), nullptr);
  EXPECT_EQ(capturing->element->RefCount_Get(), 2) << "the test's reference and the storage's";

  // A plain pointer cannot be handed over: it would dangle unseen.
  struct Unregistered : IXmlSerializeable {
    void WriteXml(XmlNode*) override {}
    void ReadXml(XmlNode*) override {}
  } unregistered;
  EXPECT_THROW(storage->Section_Set(L"Skins", &unregistered), ExceptionInvalidArg);
}

TEST_F(ConfigTest, AHalfDoneReplaceKeepsTheNewFileAndNamesIt) {
  Result r;
  storage->Save(r);
  ASSERT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  RefPtr<Section> config;
  config.Attach(new Section(L"Configuration", nullptr));
  config->values = {L"newest"};
  storage->Section_Set(L"Configuration", config.Get());
  {
    // The old file is gone and the fresh one cannot be moved in (something holds it open).
    testsupport::ReplaceSeam seam(ERROR_UNABLE_TO_MOVE_REPLACEMENT, -1);
    storage->Save(r);
  }
  EXPECT_EQ(r.status, Result::StatusError);
  // Stops the test unless exactly one temporary file exists, as the next line takes the first
  // entry.
  ASSERT_EQ(Temporaries().size(), 1u);
  std::wstring temp = Temporaries()[0];
  EXPECT_NE(Reason(r).find(temp), std::wstring::npos) << testing::PrintToString(Reason(r));
  EXPECT_NE(testsupport::ReadFileBytes(temp).find("Value=\"newest\""), std::string::npos);
  // The configuration file itself is missing at this point, so the temporary file is the sole copy
  // of the settings. That is why the failed save must keep it and put its path into the message.
  EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
  // The next save writes the file anew beside the kept copy.
  storage->Save(r);
  EXPECT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  EXPECT_NE(testsupport::ReadFileBytes(path).find("Value=\"newest\""), std::string::npos);
  EXPECT_NE(GetFileAttributesW(temp.c_str()), INVALID_FILE_ATTRIBUTES);
}
