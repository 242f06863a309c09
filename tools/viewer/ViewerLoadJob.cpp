// A viewer's load on its own thread: open, size check, one copy into memory, one decode.
#include "tools/viewer/ViewerLoadJob.h"

#include "foundation/MsgrManager.h"
#include "gui/resources/GdiPlusWrapper.h"
#include "tools/viewer/ViewerCtrlBase.h"

ViewerLoadJob::OpenedStreamSeam ViewerLoadJob::OpenedStream = nullptr;
std::atomic<long> ViewerLoadJob::_running{0};

namespace {

// Decodes of all viewers run one at a time: a walk through large photos must not decode a dozen
// of them at once, each holding its memory copy and its bitmap.
CriticalSection& DecodeLock() {
  static CriticalSection lock;
  return lock;
}

// Read access (FILE_GENERIC_READ), shared for reading, writing and deleting, the file must exist.
constexpr uint32_t ReadAccess = 0x120089;
constexpr uint32_t ShareAll = 7;
constexpr uint32_t OpenExisting = 3;

}  // namespace

ViewerLoadJob::ViewerLoadJob(ViewerCtrlBase* owner, FolderFileStream* source, ViewerDecodeFn decode, bool usesGdiPlus,
                             uint64_t generation)
    : _owner(owner),
      _ownerManager(MsgrManager::Current()),
      _source(source),
      _decode(decode),
      _usesGdiPlus(usesGdiPlus),
      _generation(generation) {}

ViewerLoadJob::~ViewerLoadJob() {}

bool ViewerLoadJob::Start() {
  AddRef();  // the thread's, dropped at the end of Run
  ++_running;
  if (_thread->Start(this)) return true;
  --_running;
  ReleaseRef();
  return false;
}

void ViewerLoadJob::Detach() {
  CriticalSectionLock lock(_ownerLock);
  _owner = nullptr;
}

void ViewerLoadJob::Run() {
  // The use also covers the job's own end below: the last reference may go here, and with it a
  // picture that GDI+ must still be up to release.
  GdiPlusWrapper* gdip = _usesGdiPlus ? GdiPlusWrapper::AcquireUse() : nullptr;
  if (!_usesGdiPlus || gdip) Execute();
  _done.store(true, std::memory_order_release);
  Report();
  --_running;
  ReleaseRef();
  if (gdip) gdip->ReleaseUse();
}

void ViewerLoadJob::Execute() {
  Result out;
  RefPtr<InStream> stream;
  if (_source) {
    _source->Open(out, ReadAccess, ShareAll, OpenExisting);
    if (out.status != Result::StatusSuccess) return;
    stream.Assign(_source.Get());
    if (OpenedStream)
      if (InStream* wrapped = OpenedStream(_source.Get())) stream.Attach(wrapped);
  }
  if (!stream) return;
  uint64_t size = stream->Size_Get();
  if (size > MaxSize) {
    _outcome = ErrorOutOfRange();
    return;
  }
  RefPtr<MemoryStream> memory;
  memory.Attach(new MemoryStream());
  memory->Buffer.Reserve(size);
  Progress.OperationSize_Set(size);
  Progress.ItemSize_Set(size);
  stream->CopyTo(out, *memory, size, &Progress);
  Result ignored;
  stream->Close(ignored);
  stream.Release();
  _source.Release();
  if (out.status != Result::StatusSuccess) {
    _outcome = out;
    return;
  }
  CriticalSectionLock lock(DecodeLock());
  if (Progress.IsCancelled()) {
    _outcome = Result::Cancelled();
    return;
  }
  memory->Position_Set(0);
  memory->ProgressCallback = &Progress;
  RefPtr<Object> content;
  _decode(out, *memory, Progress, content);
  memory->ProgressCallback = nullptr;
  if (out.status == Result::StatusSuccess) _content = static_cast<RefPtr<Object>&&>(content);
  _outcome = out;
}

void ViewerLoadJob::Report() {
  CriticalSectionLock lock(_ownerLock);
  if (_owner && _ownerManager) MsgrManager::AsyncCall(_ownerManager, _owner, &ViewerCtrlBase::OnLoadDone, _generation);
}
