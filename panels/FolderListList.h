#pragma once
// The step between the folder layer and the details view; it adds nothing of its own.
#include "panels/FolderListBase.h"

class FolderListList : public FolderListBase {};
