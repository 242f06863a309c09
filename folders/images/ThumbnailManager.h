#pragma once
// Thumbnails of local picture files, made on a thread of their own and kept while a control still
// shows the file. A control asks with its folder handle; the first question queues the work and
// answers "on its way", ThumbnailChanged tells when the picture is ready, later questions answer
// it. Queues, indexes and the lock live in a counted state shared with the thread's body, so a
// body still decoding past the manager's end finds them and drops its result.
#include <atomic>

#include "foundation/Holder.h"
#include "foundation/Messenger.h"
#include "foundation/MultiDelegate.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"
#include "foundation/Thread.h"
#include "foundation/ThreadShared.h"
#include "gui/resources/ImagePlus.h"

class FolderBase;
class GuiFolderPtr;

class ThumbnailManager : public ObjectSingleton<ThumbnailManager> {
public:
  enum Flag : uint32_t { Queued = 0x1, Done = 0x4, Failed = 0x8 };

  // One file's thumbnail. Its references pass between the GUI and the thumbnail thread, so they
  // are counted with interlocked operations; Flags and RequesterCount change under the lock.
  class ThubmnailData : public ThreadShared<HeapedObject> {
  public:
    String Path;
    ObjectId Item;
    ObjectId Requester;  // the first handle that asked
    Holder<ImagePlus> Image;
    uint32_t Flags = 0;
    int32_t RequesterCount = 0;
  };

  class ThumbnailChangedArgs : public EventArgs {
  public:
    FolderBase* Item = nullptr;
  };

  // Decodes the thumbnail of path into image, on the thumbnail thread: a seam for tests.
  typedef bool (*DecodeFn)(ImagePlus& image, const wchar_t* path);

  // Starts the thumbnail thread; on the GUI thread.
  ThumbnailManager();
  ~ThumbnailManager() override;

  // On the GUI thread. False when the requester's folder is no local picture file, or its entry
  // is still being made or failed; true with *image null when the work was just queued, true with
  // the picture once it is made.
  bool CanMakeThumbnail(GuiFolderPtr* requester, ImagePlus** image);

  // Raised on the GUI thread for each thumbnail that became ready.
  MultiDelegate<ThumbnailChangedArgs> ThumbnailChanged;

  // The Announcer's call.
  void OnThumbnailsDone(Object*& sender, EventArgs& args);
  // Bound to each requester's change event: the handle moved to another folder or went.
  void OnRequesterChanged(Object*& sender, EventArgs& args);

  // Replaces the decode (null restores the GDI+ thumbnail loader); returns the previous one.
  static DecodeFn Decoder_Set(DecodeFn decode);
  static bool DecodeWithGdiPlus(ImagePlus& image, const wchar_t* path);
  // For checks: states whose thread body has not yet returned; announced thumbnails kept.
  static long LiveStates_Get();
  int ReadyCount_Get();

private:
  class State;

  Holder<Thread> ThumbnailThread;
  State* _state;
  Messenger Announcer;
};
