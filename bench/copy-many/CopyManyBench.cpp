// 20,000 files of 1 KB in 100 folders copied by the copy task, against CopyFileW of each file in
// one loop: what each file costs beside its bytes.
#include "BenchCopyTask.h"

namespace {

uint32_t SizeOf(int, int) { return 1024; }

}  // namespace

int main() { return bench::RunCopyTreeBench(L"copy-many", bench::CopyTreeShape{100, 200, SizeOf}, 1); }
