// A tree of 2,000 files totalling 1 GB (20 folders of 100 files from 12 KB to about 1 MB) copied
// by the copy task, against CopyFileW of each file in one loop.
#include "BenchCopyTask.h"

namespace {

// Sizes spread evenly from 12 KB to 1012 KB: 2,000 files average 512 KB, 1 GB in all.
uint32_t SizeOf(int f, int i) { return (12u + static_cast<uint32_t>((f * 100 + i) % 1001)) * 1024u; }

}  // namespace

int main() { return bench::RunCopyTreeBench(L"copy-tree", bench::CopyTreeShape{20, 100, SizeOf}, 1); }
