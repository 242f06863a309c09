// The copy seam of the test build: the stream factory of the copy, move, unpack, pack, split and
// combine tasks, wrapped so that their target streams take one block per release of a semaphore
// the driver holds. The worker then stands at a
// block for as long as the driver wants, whatever the program's other threads do.
#include "tests/e2e/probe/CopyProbe.h"

#include <windows.h>

#include <atomic>
#include <initializer_list>

#include "operations/OperTaskCombine.h"
#include "operations/OperTaskCopyMove.h"
#include "operations/OperTaskManager.h"
#include "operations/OperTaskPack.h"
#include "operations/OperTaskSplit.h"
#include "operations/OperTaskUnpack.h"
#include "tests/operations/RelayStream.h"

namespace {

// Long past any test's patience: a driver that went away does not leave the worker for ever.
const DWORD HoldLimitMs = 120000;

HANDLE blocks = nullptr;
std::atomic<int> held{0};
std::atomic<long> written{0};

class HeldStream : public copytest::RelayStream {
public:
  using RelayStream::RelayStream;
  void Write(Result& out, const void* data, uint32_t length) override {
    ++held;
    WaitForSingleObject(blocks, HoldLimitMs);
    --held;
    RelayStream::Write(out, data, length);
    ++written;
  }
};

class HeldFactory : public CopyStreamFactory {
public:
  void TargetStream(Result& out, FolderDirFd* folder, const FileDirInfo& info,
                    RefPtr<FolderFileStream>& stream) override {
    CopyStreamFactory::TargetStream(out, folder, info, stream);
    if (!stream) return;
    RefPtr<FolderFileStream> wrapped;
    wrapped.Attach(new HeldStream(stream.Get()));
    stream = wrapped;
  }
};

HeldFactory factory;

template <class T> void HoldTasks(OperTaskManager& manager, std::initializer_list<int32_t> codes) {
  for (int32_t code : codes)
    manager.Creator_Set(code, []() -> OperTask* {
      T* task = new T();
      task->StreamFactory_Set(&factory);
      return task;
    });
}

}  // namespace

bool CopyProbeAnswer(const std::wstring& request, std::wstring& answer) {
  if (request.rfind(L"copy hold ", 0) == 0) {
    OperTaskManager* manager = OperTaskManager::Instance();
    HANDLE opened = OpenSemaphoreW(SYNCHRONIZE | SEMAPHORE_MODIFY_STATE, FALSE, request.substr(10).c_str());
    if (!manager || !opened) {
      if (opened) CloseHandle(opened);
      answer = L"no seam\n";
      return true;
    }
    if (blocks) CloseHandle(blocks);
    blocks = opened;
    HoldTasks<OperTaskCopyMove>(*manager, {OperCodeCopy, OperCodeMove});
    HoldTasks<OperTaskUnpack>(*manager, {OperCodeUnpack});
    HoldTasks<OperTaskPack>(*manager, {OperCodePack});
    HoldTasks<OperTaskSplit>(*manager, {OperCodeSplit});
    HoldTasks<OperTaskCombine>(*manager, {OperCodeCombine});
    answer = L"ok\n";
    return true;
  }
  if (request == L"copy held") {
    answer = L"held=" + std::to_wstring(held.load()) + L"\nblocks=" + std::to_wstring(written.load()) + L"\n";
    return true;
  }
  return false;
}
