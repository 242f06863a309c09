#include "folders/FolderIdentity.h"

#include "folders/FolderBase.h"
#include "folders/FolderLocal.h"
#include "folders/ftp/FolderFtpItem.h"
#include "foundation/Path.h"

FolderIdentity::FolderIdentity(FolderBase* item) : _object(item) {
  if (!item) return;
  if (FolderFtpFd* ftp = dynamic_cast<FolderFtpFd*>(item)) {
    FolderFtpSite* site = ftp->Site_Get();
    if (!site) return;
    _kind = Kind::Ftp;
    _site = site;
    if (FtpConnection* connection = site->Connection_Ptr()) {
      _host = connection->Host_Get();
      _user = connection->UserName_Get();
      _port = connection->Port_Get();
    }
    _remotePath = ftp->RemotePath_Get();
    return;
  }
  if (dynamic_cast<FolderLocal*>(item) && dynamic_cast<FolderFd*>(item)) {
    String path = FolderFd::FilePath_Get(item);
    // A drive's path is its letter and colon, which alone names the drive's current folder.
    if (IsRootOfDrive(path.Ptr())) AppendBackslash(path);
    Result ignored;
    if (!path.IsEmpty() && _file.Read(ignored, path.Ptr())) _kind = Kind::Local;
  }
}

bool FolderIdentity::SameAs(const FolderIdentity& other) const {
  if (_object && _object == other._object) return true;
  if (_kind != other._kind) return false;
  switch (_kind) {
    case Kind::Local:
      return _file.SameAs(other._file);
    case Kind::Ftp: {
      bool sameSite = _site == other._site ||
                      (!_host.IsEmpty() && _host.EqualsNoCase(other._host.Text()) && _port == other._port &&
                       _user.Equals(other._user.Text()));
      // Letter case is ignored: on a server that ignores it, two spellings are one file, and
      // taking them for one where they are two refuses a copy but never loses one.
      return sameSite && _remotePath.EqualsNoCase(other._remotePath.Text());
    }
    case Kind::Object:
      return false;
  }
  return false;
}

bool FolderIdentity::IsSelfOrAncestorOf(FolderBase* item) const {
  for (FolderBase* current = item; current; current = current->Parent_Get())
    if (SameAs(current)) return true;
  return false;
}

bool IsSameItem(FolderBase* a, FolderBase* b) { return a && b && FolderIdentity(a).SameAs(b); }
