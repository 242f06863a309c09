// FTP items: remote paths, the site's connection, and the files' streams.
#include "folders/ftp/FolderFtpFd.h"

#include "folders/ftp/FolderFtpFileStream.h"
#include "folders/ftp/FolderFtpItem.h"
#include "foundation/Path.h"

void AddFtpSiteContext(Result& out, FolderFtpSite* site) {
  // Only errors get the site's name; success and cancellation pass through unchanged, as does an
  // error without a site.
  if (out.status != Result::StatusError || !site) return;
  String text(L"FTP site \"");
  text.Append(site->Name_Get());
  text.Append(L"\"");
  if (FtpConnection* connection = site->Connection_Ptr()) {
    text.Append(L" (");
    text.Append(connection->Description_Get());
    text.Append(L")");
  }
  // Already named by a nested step.
  if (out.reasons.Count_Get() > 0 && out.reasons[0]->text.Equals(text.Ptr())) return;
  // Putting the site first takes a new Result, with the old reasons added behind it in their
  // order.
  Result named(text.Ptr());
  for (int i = 0; i < out.reasons.Count_Get(); ++i) named.AddReason(out.reasons[i]->text.Text());
  out = named;
}

FolderFtpFd::FolderFtpFd() { Kind_Add(FolderKind::FtpFd); }

FolderFtpSite* FolderFtpFd::Site_Get() {
  // Starts at the item itself and tests for a site before the FTP check; the first item that is
  // neither ends the walk with null.
  for (FolderBase* item = this; item;) {
    if (FolderFtpSite* site = dynamic_cast<FolderFtpSite*>(item)) return site;
    if (!dynamic_cast<FolderFtpFd*>(item)) return nullptr;
    item = item->Parent_Get();
  }
  return nullptr;
}

void FolderFtpFd::Connection_Get(Result& out, RefPtr<FtpConnection>* connection, IProgressCallback* cancel) {
  out = Result::Error();
  // Drops the caller's old reference before anything can fail, so a failure never leaves an
  // earlier connection in place.
  if (connection) connection->Release();
  FolderFtpSite* site = Site_Get();
  if (!site) return;
  FtpConnection* found = nullptr;
  site->Connection_Get(out, &found, cancel);
  if (connection && found) connection->Assign(found);
}

String FolderFtpFd::RemotePath_Get() {
  String path;
  for (FolderBase* item = this; item; item = item->Parent_Get()) {
    if (dynamic_cast<FolderFtpSite*>(item)) break;
    FolderFd* fd = dynamic_cast<FolderFd*>(item);
    if (!fd) break;
    // The walk goes upward, so each name goes in front: for c.txt in b in a, path grows from c.txt
    // to b\c.txt to a\b\c.txt.
    PrependPath(path, fd->PathName_Get().Ptr());
  }
  return path;
}

FolderBase* FolderFtpFile::CreateInstance() { return new FolderFtpFile(); }

void FolderFtpFile::GetStream(Result& out, RefPtr<FolderFileStream>& stream) {
  RefPtr<FolderFtpFileStream> created;
  created.Attach(new FolderFtpFileStream(this));
  stream.Assign(created.Get());
  out = Result::Success();
}
