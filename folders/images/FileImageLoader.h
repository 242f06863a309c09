#pragma once
// The icon thread. Icons the shell must produce (a file type's, one program's or shortcut's, a
// shell item's) are slow to get, so they are extracted here, once per key for the program's life,
// and announced on the GUI thread through ImageReady. Requests, queues and indexes live in a
// counted state shared with the thread's body: a body that a slow icon handler keeps busy past
// the loader's end still finds them, and drops its result instead of announcing it.
#include <atomic>

#include "foundation/InShellFolder.h"
#include "foundation/ItemIdList.h"
#include "foundation/Messenger.h"
#include "foundation/MultiDelegate.h"
#include "foundation/Result.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"
#include "foundation/Thread.h"
#include "foundation/ThreadShared.h"
#include "gui/resources/SharedImage.h"

class FolderShell;
class Icon;

class FileImageLoader : public ObjectSingleton<FileImageLoader> {
public:
  enum RequestKinds { KindExtension = 1, KindShellItem = 2, KindFile = 3 };

  // One request and its result. Its references pass between the GUI and the icon thread, so they
  // are counted with interlocked operations.
  class ImageData : public ThreadShared<HeapedObject> {
  public:
    int32_t RequestKind = 0;
    String Extension;
    String FilePath;
    String ParsingName;
    InShellFolder ShellFolder;
    ItemIdList ItemIds;
    SharedIconSmall SmallIcon;
    SharedIconBig LargeIcon;
    bool Done = false;
    bool Succeeded = false;
    bool Announced = false;  // ImageReady was raised for it
  };

  class ImageReadyArgs : public EventArgs {
  public:
    int32_t RequestKind = 0;
    String Extension;
    String FilePath;
    String ParsingName;
    bool Succeeded = false;
    SharedIconSmall SmallIcon;
    SharedIconBig LargeIcon;
  };

  // The extraction of one request into small and large, on the icon thread: a seam for tests.
  typedef void (*ExtractFn)(Result& out, ImageData& request, Icon& small, Icon& large);

  // Starts the icon thread; on the GUI thread.
  FileImageLoader();
  ~FileImageLoader() override;

  // Ask for an icon and return at once. True while the key's icon is still to be announced (a new
  // or unfinished request), false when ImageReady already told of it.
  bool RequestExtension(const wchar_t* extension);
  bool RequestFile(const wchar_t* path);
  bool RequestShellItem(FolderShell& item);

  // By extension: null until done; a small request falls back to the large icon, never the other
  // way; null when neither was made.
  SharedImage* CachedImage_Get(const wchar_t* extension, bool small);
  // By path or shell item: null until done, then the asked size even when it is empty.
  SharedImage* FileImage_Get(const wchar_t* path, bool small);
  SharedImage* ShellImage_Get(FolderShell& item, bool small);

  // While held, the icon thread takes no request: requests queue and wait for the resume. The main
  // window holds the loader while it is built and first painted, since each extraction runs
  // through the window system's locks and round trips that the GUI thread then waits on; the items
  // show their fixed default icons meanwhile, as for any icon not yet known. Holds nest.
  void Hold();
  void Resume();
  bool Held_Get() const { return _holds > 0; }

  // Raised on the GUI thread once per finished request; sender the loader.
  MultiDelegate<ImageReadyArgs> ImageReady;

  // The Announcer's call: announces every finished request.
  void ProcessQueue(Object*& sender, EventArgs& args);

  // Replaces the extraction (null restores the shell's); returns the previous one.
  static ExtractFn Extractor_Set(ExtractFn extract);
  // The shell's extraction of a request, by its kind.
  static void ExtractWithShell(Result& out, ImageData& request, Icon& small, Icon& large);
  // For checks: states of loaders whose thread body has not yet returned.
  static long LiveStates_Get();
  // For checks: requests made so far.
  int RequestCount_Get();

private:
  class State;
  // Under the state's lock: the request of key, made and queued when there is none.
  ImageData* Request(int kind, const wchar_t* key, bool& isNew);
  // Request of an extension or a path, queued and the thread woken when new.
  bool RequestKey(int kind, const wchar_t* key);
  SharedImage* Find(int kind, const wchar_t* key, bool small, bool exact);
  void WakeBody();

  Holder<Thread> IconThread;
  State* _state;
  Messenger Announcer;
  int _holds = 0;
};
