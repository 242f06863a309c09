#pragma once
// Which file or directory a folder item stands for, so that copy, move and rename never write an
// item over itself, nor a folder into itself: two items are the same when
// - both are local (a path Windows opens): the volume serial and file index of handles on their
//   paths agree, whatever drive letter, letter case or link leads there;
// - both are FTP items: of the same site (the same site folder, or one with the same host, port
//   and login) with the same path below it;
// - otherwise: they are one object.
#include <cstdint>

#include "foundation/FileIdentity.h"
#include "foundation/String.h"

class FolderBase;

class FolderIdentity {
public:
  // Reads the item's identity once: a local item's from the disk (an item that cannot be opened
  // is known only as its object), an FTP item's from its site and path.
  explicit FolderIdentity(FolderBase* item);

  bool SameAs(const FolderIdentity& other) const;
  bool SameAs(FolderBase* other) const { return SameAs(FolderIdentity(other)); }
  // Whether item or one of its ancestors is this item: what goes into item would go into this
  // item itself. The ancestors are compared by identity, so another letter or a link to this
  // item on item's way counts.
  bool IsSelfOrAncestorOf(FolderBase* item) const;

private:
  enum class Kind { Object, Local, Ftp };
  Kind _kind = Kind::Object;
  // Compared, never used: the caller holds the item.
  const FolderBase* _object = nullptr;
  FileIdentity _file;
  const FolderBase* _site = nullptr;
  String _host;
  String _user;
  int _port = 0;
  String _remotePath;
};

// Whether a and b stand for the same file or directory.
bool IsSameItem(FolderBase* a, FolderBase* b);
