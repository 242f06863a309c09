#include "foundation/ProcessesManager.h"

#include <cstring>

ProcessesManager::ProcessesManager() { std::memset(ProcessIds, 0, sizeof(ProcessIds)); }
