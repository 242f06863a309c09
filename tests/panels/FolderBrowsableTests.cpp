// Information lines of folder items, drop effects and the list of folder-following controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FolderServices.h"
#include "FolderTestSupport.h"
#include "PanelTestSupport.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderFile.h"
#include "folders/FolderFileLocal.h"
#include "folders/RootFolders.h"
#include "folders/ftp/FolderFtpItem.h"
#include "foundation/Strings.h"
#include "panels/FolderBrowsable.h"
#include "panels/FolderInfoLines.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using paneltest::Narrow;
using paneltest::Resolve;

namespace {


// The lines are copied out as narrow strings so that the tests can compare them with plain
// literals. A null item is handed on unchecked, and the first test expects an empty result for it.
std::vector<std::string> Lines(FolderBase* item) {
  Strings lines;
  FolderInfoLines(item, lines);
  std::vector<std::string> out;
  for (int i = 0; i < lines.Count_Get(); ++i) out.push_back(testsupport::Narrow(lines.Items[i]->value.Text()));
  return out;
}

// Packs who was called and how into one number: id 2 logs 2 for a forced activation and -2
// otherwise. An id of 0 would lose that flag. The log is held by reference, so it must outlive the
// follower.
class Follower : public FolderBrowsable {
public:
  // No registration is done here: constructing the base is enough for the manager to count a
  // follower, as the last test shows.
  explicit Follower(std::vector<int>& log, int id) : _log(log), _id(id) {}
  void OnActivated(bool forced) override { _log.push_back(forced ? _id : -_id); }

private:
  std::vector<int>& _log;
  int _id;
};

}  // namespace

TEST(FolderInfoLines, FileFtpSiteAndNothing) {
  std::wstring dir = testsupport::FreshDir(L"infolines");
  // 1,536 bytes are 1.5 times 1,024, so one size line covers both the fraction and the thousands
  // separator.
  testsupport::WriteFileBytes(dir + L"\\a.txt", std::string(1536, 'x'));
  FolderPtrList keep;
  FolderBase* file = Resolve(dir + L"\\a.txt", keep);
  ASSERT_NE(file, nullptr);
  auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "a.txt");
  EXPECT_EQ(lines[1], "Folder: " + testsupport::Narrow(dir) + "\\");
  // With position 0, rfind can match just at the start, which makes this a prefix test. The time
  // varies between runs, so the next check asks merely for some text after the label.
  EXPECT_EQ(lines[2].rfind("Modified: ", 0), 0u) << lines[2];
  EXPECT_GT(lines[2].size(), std::string("Modified: ").size());
  EXPECT_EQ(lines[3], "Size: 1.5 KB (1,536 bytes)");

  auto site = Make<FolderFtpSite>();
  site->Name_Set(L"example");
  site->Caption_Set(L"example");
  EXPECT_EQ(Lines(site.Get()), std::vector<std::string>{"example"}) << "a site gets its caption alone";
  EXPECT_TRUE(Lines(nullptr).empty());

  FolderBase* drive = Resolve(L"C:\\", keep);
  ASSERT_NE(drive, nullptr);
  lines = Lines(drive);
  // The two disk lines are counted from the end, after at least one other line. Their sizes depend
  // on the machine, so the labels alone are compared.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 2].rfind("Free disk space: ", 0), 0u) << lines[lines.size() - 2];
  EXPECT_EQ(lines.back().rfind("Total disk size: ", 0), 0u) << lines.back();
  for (const std::string& line : lines) EXPECT_EQ(line.find("Modified"), std::string::npos) << "a drive has no time line";
}

TEST(FolderInfoLines, ZipEntryShowsItsPathThroughTheArchive) {
  // The test does not build this archive; it must already stand in the sandbox.
  std::wstring archive = testsupport::SandboxRoot() + L"\\panel-fixtures\\box.zip";
  FolderPtrList keep;
  FolderDirectory* zip = dynamic_cast<FolderDirectory*>(Resolve(archive, keep));
  ASSERT_NE(zip, nullptr);
  // Each level is refreshed before its children are searched: the archive to find dir, then dir to
  // find a.txt.
  zip->Refresh(true);
  FolderDirectory* dir = zip->Children.FindDir(L"dir");
  ASSERT_NE(dir, nullptr);
  dir->Refresh(true);
  FolderBase* entry = dir->Children.FindFile(false, L"a.txt");
  ASSERT_NE(entry, nullptr);
  auto lines = Lines(entry);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "a.txt");
  EXPECT_EQ(lines[1], "Folder: " + testsupport::Narrow(archive) + "\\dir\\");
  EXPECT_EQ(lines[2].rfind("Modified: ", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3], "Size: 1.5 KB (1,536 bytes)");
}

TEST(FolderBrowsable, DropEffectsByKindAndShift) {
  std::wstring dir = testsupport::FreshDir(L"dropinto");
  CreateDirectoryW((dir + L"\\target").c_str(), nullptr);
  testsupport::WriteFileBytes(dir + L"\\a.txt", "a");
  FolderPtrList keep;
  FolderDirectory* target = dynamic_cast<FolderDirectory*>(Resolve(dir + L"\\target", keep));
  ASSERT_NE(target, nullptr);
  Strings texts;
  // The dropped file lies beside the target, not in it, so the copy and move rows describe real
  // transfers.
  texts.Add((dir + L"\\a.txt").c_str());
  Strings none;
  Strings itself;
  itself.Add((dir + L"\\target").c_str());
  struct Case {
    const char* name;
    FolderDirectory* target;
    const Strings* texts;
    // A plain int, so that a row can also pass 3, a value expected to count as no known kind.
    int kind;
    bool shift;
    // The numbers agree with OLE's drop effects: 0 is none, 1 is copy and 2 is move.
    int effect;
  };
  // Each row that expects 0 differs from the first row in a single argument, so a failure points
  // at the one condition that was missed.
  const Case cases[] = {
      {"enter copies", target, &texts, FolderBrowsable::DragEnter, false, 1},
      {"over with Shift moves", target, &texts, FolderBrowsable::DragOver, true, 2},
      {"the drop itself answers none", target, &texts, FolderBrowsable::DragDrop, false, 0},
      {"an unknown kind", target, &texts, 3, false, 0},
      {"no target", nullptr, &texts, FolderBrowsable::DragEnter, false, 0},
      {"no texts", target, &none, FolderBrowsable::DragEnter, false, 0},
      {"into itself", target, &itself, FolderBrowsable::DragEnter, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FolderBrowsable::DropIntoFolder(c.target, *c.texts, c.kind, c.shift), c.effect) << c.name;
}

TEST(FolderBrowsable, ManagerActivatesInOrderOfMaking) {
  // Declared outside the inner block, so the manager and the log are still there when the
  // followers are destroyed.
  testsupport::ServiceStack services;
  FolderBrowsableManager* manager = services.Add<FolderBrowsableManager>();
  std::vector<int> log;
  {
    Follower first(log, 1);
    Follower second(log, 2);
    {
      // Leaves its block before the activations, so a 3 in the log would mean that a destroyed
      // follower was still listed.
      Follower third(log, 3);
      EXPECT_EQ(manager->Count_Get(), 3);
    }
    // The forced pass logs 1, 2 and the unforced one -1, -2, so the log proves both the order and
    // the flag passed on.
    manager->ActivateAll(true);
    manager->ActivateAll(false);
  }
  EXPECT_EQ(log, (std::vector<int>{1, 2, -1, -2}));
  EXPECT_EQ(manager->Count_Get(), 0);
}
