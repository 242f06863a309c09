#pragma once
// A site folder on one of the FTP fixture's servers (127.0.0.1), made as the site book's editor
// makes it; the user with full rights unless another is named.
#include "folders/ftp/FolderFtpItem.h"

inline RefPtr<FolderFtpSite> MakeFixtureSite(const wchar_t* name, int port, const wchar_t* user = L"korv",
                                             const wchar_t* password = L"secret") {
  RefPtr<FolderFtpSite> site;
  site.Attach(new FolderFtpSite());
  site->Name_Set(name);
  site->Caption_Set(name);
  FtpConnection* connection = site->Connection_Ptr();
  connection->Host_Set(String(L"127.0.0.1"));
  connection->Port_Set(port);
  connection->UserName_Set(String(user));
  connection->Password_Set(String(password));
  return site;
}
