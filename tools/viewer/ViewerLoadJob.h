#pragma once
// ViewerLoadJob: one load of a viewer's file, on a thread of its own. It copies the file into
// memory and decodes it with the viewer's decode function; the viewer takes the result on the GUI
// thread when the job reports back.
//
// Every load is a job of its own: its own cancel flag, generation and result, so a load that was
// stopped but still runs (threads are never killed) can neither end a newer load nor show its
// file for the newer one. The job holds what it reads (the file's stream, the memory copy, what it
// decodes), never the viewer: a viewer whose tab closes detaches its job, and a detached job ends
// without reporting. Nobody waits for a job: a stopped one is left to end on its own.
#include <cstdint>

#include "folders/FolderFileStream.h"
#include "foundation/CriticalSection.h"
#include "foundation/HeapedObject.h"
#include "foundation/Holder.h"
#include "foundation/MemoryStream.h"
#include "foundation/ProgressCallback.h"
#include "foundation/Result.h"
#include "foundation/Thread.h"
#include "foundation/ThreadShared.h"

class MsgrManager;
class ViewerCtrlBase;

// Makes a viewer's content from the memory copy of its file, on the job's thread; the progress's
// cancel flag may end it early (status 3).
typedef void (*ViewerDecodeFn)(Result& out, MemoryStream& data, const IProgressCallback& progress,
                               RefPtr<Object>& content);

class ViewerLoadJob : public ThreadShared<HeapedObject>, public IRunnable {
public:
  // Larger files are not loaded.
  static constexpr uint64_t MaxSize = 32000000;

  // Wraps the file's stream once it is open; null leaves it as it is. For tests that need a read
  // to block or fail: the result is held by the job in place of the opened stream.
  typedef InStream* (*OpenedStreamSeam)(InStream* opened);
  static OpenedStreamSeam OpenedStream;

  // On the GUI thread. source is an unopened stream that only this job will use from now on.
  // usesGdiPlus keeps GDI+ up from the decode until what it made is released.
  ViewerLoadJob(ViewerCtrlBase* owner, FolderFileStream* source, ViewerDecodeFn decode, bool usesGdiPlus,
                uint64_t generation);
  ~ViewerLoadJob();

  // Starts the job's thread; false when it could not be made.
  bool Start();
  // Any thread: the copy and the decode stop at their next check.
  void Cancel() { Progress.Cancelled_Set(true); }
  // On the GUI thread: the job will not report back. Run on every job the viewer lets go of.
  void Detach();

  bool Done_Get() const { return _done.load(std::memory_order_acquire); }
  uint64_t Generation_Get() const { return _generation; }
  // After Done_Get: the outcome, and the content (taken once, on the GUI thread).
  const Result& Outcome_Get() const { return _outcome; }
  RefPtr<Object> TakeContent() { return static_cast<RefPtr<Object>&&>(_content); }

  // How many jobs are running now, for tests that wait for stopped jobs to end.
  static long Running_Get() { return _running.load(); }

  StreamProgressCallback Progress;

private:
  void Run() override;
  void Execute();
  void Report();

  CriticalSection _ownerLock;  // guards _owner against the viewer's detach
  ViewerCtrlBase* _owner;
  MsgrManager* _ownerManager;
  RefPtr<FolderFileStream> _source;
  ViewerDecodeFn _decode;
  bool _usesGdiPlus;
  uint64_t _generation;
  Result _outcome{Result::StatusError};
  RefPtr<Object> _content;
  std::atomic<bool> _done{false};
  Holder<Thread> _thread;
  static std::atomic<long> _running;
};
