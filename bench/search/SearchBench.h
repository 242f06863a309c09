#pragma once
// What both search benchmarks share: the services a search runs on, a search through the task
// from its start to its finished event, and the baseline's recursive walk.
#include <windows.h>

#include <functional>
#include <string>

#include "tools/SearchOptions.h"

namespace searchbench {

// The tree a benchmark walks, made by make-trees.sh; ends the benchmark when it is missing.
std::wstring EnsureTree(const wchar_t* kind);

// Makes the folder services on the calling thread for the benchmark's life.
void StartServices();

// Runs a search on the task with the tree as its start folder; the number of hits that reached
// the item found event, or -1 when the search did not finish.
int SearchTree(const std::wstring& tree, SearchOptions options);

// Calls visit(path, data) for every file below dir, through FindFirstFileExW.
void WalkFiles(const std::wstring& dir, const std::function<void(const std::wstring&, const WIN32_FIND_DATAW&)>& visit);

}  // namespace searchbench
