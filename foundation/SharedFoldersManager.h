#pragma once
// The folders this computer shares on the network, so the file panels can mark the icons of shared
// folders. Read at start and again whenever the shell reports a share or unshare; administrative
// and hidden shares ("$" in the name) and shares without a path (printers, IPC) are left out.
// The shares of other computers are shell items of the network folders, not listed here.
#include "foundation/AutoPtrList.h"
#include "foundation/HeapedObject.h"
#include "foundation/Messenger.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"

class SharedFolderInfo : public HeapedObject {
public:
  String Path;  // the local path as the share reports it
};

class SharedFoldersManager : public ObjectSingleton<SharedFoldersManager> {
public:
  // Reads the shares once and follows the shell notifier when it exists.
  SharedFoldersManager();
  ~SharedFoldersManager() override;

  // Re-reads the shares; posts Changed when the list changed. A failing enumeration (no share
  // service, no rights) empties the list.
  void Load();
  void OnShellChanged(Object*& sender, EventArgs& args);

  // The first share whose path equals path ignoring letter case; null for an empty path.
  SharedFolderInfo* FindByPath(const String& path) const;

  int Count_Get() const { return _shares.Count_Get(); }
  SharedFolderInfo* Share_Get(int index) const { return _shares[index]; }

  // Raised on the creating thread after a Load that changed the list.
  MultiMessenger Changed;

private:
  AutoPtrList<SharedFolderInfo> _shares;
};
