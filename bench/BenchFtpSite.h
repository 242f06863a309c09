#pragma once
// The FTP benchmarks' site: the folder model's site on the fixture's main server, user korv, listed.
#include "folders/ftp/FolderFtpItem.h"

namespace bench {

inline RefPtr<FolderFtpSite> FtpSite(int port) {
  RefPtr<FolderFtpSite> site;
  site.Attach(new FolderFtpSite());
  site->Name_Set(L"Bench");
  FtpConnection* c = site->Connection_Ptr();
  c->Host_Set(String(L"127.0.0.1"));
  c->Port_Set(port);
  c->UserName_Set(String(L"korv"));
  c->Password_Set(String(L"secret"));
  site->Refresh(true);
  return site;
}

}  // namespace bench
