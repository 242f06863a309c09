#pragma once
// Helpers of the search tests: items of the calling thread's tree by their path, and an FTP site
// with a small tree to search.
#include <shlobj.h>

#include <string>

#include "folders/FolderDesktop.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderPtr.h"
#include "folders/RootFolders.h"
#include "folders/ftp/FtpItem.h"
#include "folders/ftp/FtpManager.h"
#include "ftp/FtpFixture.h"
#include "support/Sandbox.h"

// The item at a file-system path in the calling thread's tree; empty when nothing is there.
inline FolderPtr ItemAt(const std::wstring& path) {
  return RootFolders::ThreadDesktop_Get()->FolderFromText(path.c_str());
}

// The fixtures that setup-search.sh makes.
inline std::wstring Fixtures() { return testsupport::SandboxRoot() + L"\\search-fixtures"; }

// The tests' FTP server serving a folder "search" with a.txt and sub\\b.txt holding "needle",
// sub\\c.log, a folder the user may not list and one whose files the user may not read, both
// with a .txt holding "needle"; a site "SearchSite" for it in the site book, removed again at the
// end. The site and its folder "search" are listed in the calling thread's tree, as a panel
// showing the site lists them; the folders below "search" are not.
class SearchFtpSite {
public:
  SearchFtpSite() {
    std::wstring control = testsupport::FreshDir(L"search-ftp");
    std::wstring served = control + L"\\root\\search";
    for (const wchar_t* folder : {L"", L"\\sub", L"\\denied-list", L"\\denied-read"})
      SHCreateDirectoryExW(nullptr, (served + folder).c_str(), nullptr);
    testsupport::WriteFileBytes(served + L"\\a.txt", "a needle");
    testsupport::WriteFileBytes(served + L"\\sub\\b.txt", "b needle");
    testsupport::WriteFileBytes(served + L"\\sub\\c.log", "nothing");
    testsupport::WriteFileBytes(served + L"\\denied-list\\unlisted.txt", "needle");
    testsupport::WriteFileBytes(served + L"\\denied-read\\unread.txt", "needle");
    if (!_fixture.Start(control)) {
      Error = _fixture.Error;
      return;
    }
    FtpSite* book = FtpManager::Instance()->Root_Get()->AddSite(String(L"SearchSite"));
    book->Host_Set(String(L"127.0.0.1"));
    book->Port_Set(_fixture.MainPort);
    book->UserName_Set(String(L"searcher"));
    book->Password_Set(String(L"seek"));
    _added = true;
    FolderDirectory* ftp = RootFolders::ThreadDesktop_Get()->FtpRoot_Get();
    if (!ftp) return;
    ftp->Refresh(true);
    Site = FolderPtr(ftp->Children.Find(L"SearchSite", 0x1800C));
    if (auto* site = Site.As<FolderDirectory>()) {
      site->Refresh(true);
      Start = site->Children.FindDir(L"search");
    }
  }
  ~SearchFtpSite() {
    Start = nullptr;
    Site = FolderPtr();
    if (_added) FtpManager::Instance()->Root_Get()->Items.RemoveAt(FtpManager::Instance()->Root_Get()->Items.Count_Get() - 1);
  }
  SearchFtpSite(const SearchFtpSite&) = delete;
  SearchFtpSite& operator=(const SearchFtpSite&) = delete;

  FolderPtr Site;
  // The site's folder "search"; null when the server or the site did not come up.
  FolderDirectory* Start = nullptr;
  std::string Error;

private:
  FtpFixture _fixture;
  bool _added = false;
};
