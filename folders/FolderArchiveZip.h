#pragma once
// ZIP archives as folders: the class lives with the ZIP format in folders/archive.
#include "folders/archive/FolderArchiveZip.h"
