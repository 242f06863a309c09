#pragma once
// What the listings of every archive kind share. A listing clears Seen in the whole tree, marks
// each entry it meets, then sweeps: the entries it did not meet no longer exist, deep inside the
// archive as well as right below it.
#include <cstdint>

#include "folders/FolderDirectory.h"
#include "folders/FolderKind.h"

// The kinds by which entries are looked up among a directory's children.
const uint32_t ArchiveDirKind = FolderKind::ArchiveItem | FolderKind::Directory | FolderKind::Fd;
const uint32_t ArchiveFileKind = FolderKind::ArchiveItem | FolderKind::File | FolderKind::Fd;

// Clears Seen in the whole tree below dir. False when the tree is empty: a listing that starts
// from nothing sees everything it makes and has nothing to sweep.
bool ClearSeenTree(FolderDirectory* dir);
// Marks what the listing did not see as not existing, in the whole tree below dir.
void SweepUnseenTree(FolderDirectory* dir);
