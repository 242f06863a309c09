// The site book editor over the real main window: its start actions, the names it refuses and the
// one message per refusal, the port box's range, what groups and the root allow, Cancel; and OK,
// which changes the book at once, saves the passwords protected (or not at all) and lets an edited
// site list the test server's files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "ShownFormFixture.h"
#include "config/editors/FtpEditor.h"
#include "config/sections/GuiConfig.h"
#include "folders/FolderDesktop.h"
#include "folders/RootFolders.h"
#include "folders/ftp/FolderFtpItem.h"
#include "folders/ftp/FtpManager.h"
#include "ftp/FtpFixture.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using dlgtest::Script;

namespace {

std::vector<std::wstring> messages;
FtpEditor* refreshInBox = nullptr;
void RecordMessage(Window*, const wchar_t* text) {
  messages.push_back(text);
  // A box's own loop runs the refreshes posted before it: one here must tell nothing more.
  if (refreshInBox) refreshInBox->UpdateNow(0);
}

// The real box: shot and closed from a timer of its loop.
void CALLBACK ShootBox(HWND, UINT, UINT_PTR id, DWORD) {
  HWND box = dlgtest::FindThreadWindow(GetCurrentThreadId(), L"#32770");
  if (!box || !IsWindowVisible(box)) return;
  KillTimer(nullptr, id);
  dlgtest::ShootWindow(box, L"ftp-editor-name-message.png");
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}
void (*realMessage)(Window*, const wchar_t*) = nullptr;
void ShotMessage(Window* owner, const wchar_t* text) {
  messages.push_back(text);
  SetTimer(nullptr, 0, 100, ShootBox);
  realMessage(owner, text);
}

class FtpEditorTest : public ShownFormFixture {
protected:
  void SetUp() override {
    ShownFormFixture::SetUp();
    realMessage = FtpEditor::ShowMessage;
    FtpEditor::ShowMessage = RecordMessage;
    messages.clear();
    refreshInBox = nullptr;
  }
  void TearDown() override {
    FtpEditor::ShowMessage = realMessage;
    ShownFormFixture::TearDown();
  }
  FtpGroup* Book() { return FtpManager::Instance()->Root_Get(); }
};

}  // namespace

TEST_F(FtpEditorTest, StartsNamesPortsAndCancel) {
  FtpGroup* g = Book()->AddGroup(String(L"G"));
  g->AddSite(String(L"NewSite"));
  g->AddSite(String(L"S1"));
  FtpSite* top = Book()->AddSite(String(L"Top"));
  top->Port_Set(2121);
  FtpEditor* e = nullptr;
  editortest::Checks check;
  auto item = [&](const wchar_t* path) { return e->Copy->FindByPath(path); };
  auto select = [&](const wchar_t* path) {
    FtpItem* it = path ? item(path) : e->Copy.Get();
    e->Tree->SelectNode(e->NodeOf(it));
    e->UpdateNow(0);
  };
  std::vector<Script::Step> steps{editortest::Find(e), [&] {
    // "New Site" in G: a free name, selected, ready to be overtyped.
    FtpItem* made = e->SelectedItem();
    check(made && !made->IsGroup_Get() && made->Name_Get().Equals(L"NewSite1") && made->ParentGroup_Get() == item(L"G"),
          "NewSite1 made in G and selected");
    check(e->NameBox->GetText().Equals(L"NewSite1"), "its name shown");
    check(e->SavePasswordBox->Checked && e->SavePasswordBox->IsEnabledSelf(), "save password on, and changeable");
    check(e->PortBox->Value_Get() == 21, "port 21");
    return true;
  }, [&] {
    DWORD from = 0, to = 0;
    SendMessageW(e->NameBox->Handle_Get(), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    check(GetFocus() == e->NameBox->Handle_Get() && from == 0 && to == 8, "name box focused, all selected");

    // Names: refused with one message each, the stored name back in the box; a case variant passes.
    struct Case {
      const wchar_t* typed;
      const wchar_t* message;  // null: accepted
    } const cases[] = {{L"", L"Name cannot be empty"},
                       {L"a\\b", L"Name cannot contain \"\\\""},
                       {L"S1", L"Name is already taken"},
                       {L"s1", nullptr}};
    select(L"G\\NewSite1");
    FtpItem* site = e->SelectedItem();
    for (const Case& c : cases) {
      std::string name = "name '" + testsupport::Narrow(c.typed) + "'";
      messages.clear();
      e->NameBox->SetText(c.typed);
      bool ok = e->CommitFields();
      check(ok == (c.message == nullptr), name + ": result");
      check(messages.size() == (c.message ? 1u : 0u) && (!c.message || messages[0] == c.message), name + ": message");
      check(e->SelectedItem() == site, name + ": the site stays selected");
      check(site->Name_Get().Equals(c.message ? L"NewSite1" : c.typed), name + ": stored name");
      check(e->NameBox->GetText().Equals(site->Name_Get().Text()), name + ": the box shows the stored name");
    }
    // A refresh that runs while the message is open tells nothing more.
    messages.clear();
    refreshInBox = e;
    e->NameBox->SetText(L"");
    e->UpdateNow(0);
    refreshInBox = nullptr;
    check(messages.size() == 1, "one message, never nested");

    // Stored ports as the box shows them.
    struct Port {
      int stored, shown;
    } const ports[] = {{0, 21}, {70000, 65535}, {2121, 2121}};
    for (const Port& p : ports) {
      select(L"G\\S1");
      dynamic_cast<FtpSite*>(item(L"Top"))->Port_Set(p.stored);
      select(L"Top");
      check(e->PortBox->Value_Get() == p.shown, "stored port " + std::to_string(p.stored));
    }
    return true;
  }, [&] {
    // The port box has shown its value; now a typed one.
    e->PortBox->Edit->SetText(L"0");
    return true;
  }};
  // Typed ports, each checked once the box has taken the text.
  struct Typed {
    const wchar_t* text;
    int value;
  } const typed[] = {{L"0", 1}, {L"65536", 65535}, {L"abc", 1}};
  for (size_t i = 0; i < 3; ++i)
    steps.push_back([&, i] {
      if (e->PortBox->Edit->GetText().Equals(typed[i].text)) return false;
      check(e->PortBox->Value_Get() == typed[i].value, "typed port " + testsupport::Narrow(typed[i].text));
      if (i + 1 < 3) e->PortBox->Edit->SetText(typed[i + 1].text);
      return true;
    });
  steps.push_back([&] {
    // A group: the site fields off, the port box shows 21.
    select(L"G");
    check(!e->HostBox->IsEnabledSelf() && !e->PortBox->IsEnabledSelf() && !e->SavePasswordBox->IsEnabledSelf() &&
              e->NameBox->IsEnabledSelf() && e->DeleteButton->IsEnabledSelf(),
          "a group's fields");
    check(e->PortBox->Value_Get() == 21, "a group shows port 21");
    // The root: neither renamed nor deleted; new items go straight under it.
    select(nullptr);
    check(!e->DeleteButton->IsEnabledSelf() && !e->NameBox->IsEnabledSelf() && e->NewSiteButton->IsEnabledSelf(), "root");
    e->OnNewFolder();
    check(item(L"NewFolder") && item(L"NewFolder")->IsGroup_Get() && e->SelectedItem() == item(L"NewFolder"),
          "a group under the root");
    select(L"Top");
    e->HostBox->SetText(L"ftp.example.org");
    e->UserBox->SetText(L"korv");
    e->PasswordBox->SetText(L"secret");
    check(dlgtest::ShootWindow(e->Handle_Get(), L"ftp-editor.png"), "screenshot");
    // Deleting a group takes its sites with it.
    select(L"G");
    e->OnDelete();
    e->UpdateNow(0);
    check(!item(L"G") && !item(L"G\\S1") && !e->SelectedItem(), "G deleted with its sites, nothing selected");
    // The real box, once, for its picture.
    select(L"Top");
    FtpEditor::ShowMessage = ShotMessage;
    e->NameBox->SetText(L"");
    check(!e->CommitFields(), "the real box");
    FtpEditor::ShowMessage = RecordMessage;
    editortest::End(e, IDCANCEL);
    return true;
  });
  Script script(steps, editortest::CancelAny);
  FtpEditor::ShowDialog(form, g, FtpEditor::StartNewSite);
  EXPECT_TRUE(script.Done() && !script.GaveUp());
  check.Report();

  // Cancel: the book as it was.
  EXPECT_EQ(Book()->FindByPath(L"G"), g);
  EXPECT_EQ(2, g->Items.Count_Get());
  EXPECT_EQ(nullptr, Book()->FindByPath(L"NewFolder"));
  EXPECT_EQ(2121, top->Port_Get());

  // "New Folder" from the menu's start: "NewFolder" in that group.
  FtpEditor* again = nullptr;
  bool made = false;
  Script second({editortest::Find(again), [&] {
                   FtpItem* it = again->SelectedItem();
                   made = it && it->IsGroup_Get() && it->Name_Get().Equals(L"NewFolder") &&
                          it->ParentGroup_Get() == again->Copy->FindByPath(L"G");
                   editortest::End(again, IDCANCEL);
                   return true;
                 }},
                editortest::CancelAny);
  FtpEditor::ShowDialog(form, g, FtpEditor::StartNewGroup);
  EXPECT_TRUE(made);
}

TEST_F(FtpEditorTest, OkChangesTheBookSavesPasswordsSafelyAndTheSiteOpens) {
  FtpFixture server;
  ASSERT_TRUE(server.StartServing(L"ftp-editor", L"hello.txt", "hello")) << server.Error;
  GuiConfig::Instance()->General->SaveSettingsOnExit->Value_Set(false);
  FtpSite* site = Book()->AddSite(String(L"Srv"));
  site->Host_Set(String(L"127.0.0.1"));
  site->UserName_Set(String(L"korv"));
  site->Port_Set(1);
  testsupport::PumpUntilIdle();

  FtpEditor* e = nullptr;
  Script script({editortest::Find(e), [&] {
                   e->Tree->SelectNode(e->NodeOf(e->Copy->FindByPath(L"Srv")));
                   e->UpdateNow(0);
                   e->PortBox->Value_Set(server.MainPort);
                   e->PasswordBox->SetText(L"secret");
                   e->OnNewSite();
                   e->NameBox->SetText(L"NoSave");
                   e->PasswordBox->SetText(L"hidden");
                   e->SavePasswordBox->SetChecked(false);
                   editortest::End(e, IDOK);
                   return true;
                 }},
                editortest::CancelAny);
  CmdList::ExecuteById(CmdType::ConfigureFtp);
  EXPECT_TRUE(script.Done() && !script.GaveUp());
  testsupport::PumpUntilIdle();

  auto* srv = dynamic_cast<FtpSite*>(Book()->FindByPath(L"Srv"));
  auto* nosave = dynamic_cast<FtpSite*>(Book()->FindByPath(L"NoSave"));
  ASSERT_NE(nullptr, srv);
  ASSERT_NE(nullptr, nosave);
  EXPECT_EQ(server.MainPort, srv->Port_Get());
  EXPECT_FALSE(nosave->SavePassword_Get());
  EXPECT_TRUE(nosave->Password_Get().Equals(L"hidden")) << "kept until the program ends";

  // Written at once: the saved password protected, the other not at all.
  std::string saved = ReadAll(file);
  EXPECT_NE(std::string::npos, saved.find("Password=\"*"));
  EXPECT_EQ(std::string::npos, saved.find("secret"));
  EXPECT_EQ(std::string::npos, saved.find("hidden"));
  size_t at = saved.find("Name=\"NoSave\"");
  ASSERT_NE(std::string::npos, at);
  std::string element = saved.substr(at, saved.find('>', at) - at);
  EXPECT_EQ(std::string::npos, element.find(" Password=")) << element;

  // The panel's site book shows the change: the site lists the server's files.
  FolderDirectory* ftp = RootFolders::ThreadDesktop_Get()->FtpRoot_Get();
  ASSERT_NE(nullptr, ftp);
  ftp->Refresh(true);
  FolderFtpSite* folder = nullptr;
  for (FolderBase* c = ftp->Children.First_Get(); c && !folder; c = c->Next_Get())
    if (c->Exists_Get() && c->Name_Get().Equals(L"Srv")) folder = dynamic_cast<FolderFtpSite*>(c);
  ASSERT_NE(nullptr, folder);
  folder->Refresh(true);
  EXPECT_TRUE(folder->ListingOk_Get());
  bool listed = false;
  for (FolderBase* c = folder->Children.First_Get(); c; c = c->Next_Get())
    listed = listed || (c->Exists_Get() && c->Name_Get().Equals(L"hello.txt"));
  EXPECT_TRUE(listed);
}
