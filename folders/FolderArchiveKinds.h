#pragma once
// The archive kinds that the local child factory makes for archive files on a local disk.
#include "folders/FolderArchiveLocal.h"
#include "folders/FolderArchiveZip.h"
#include "folders/archive/FolderArchiveRar.h"
