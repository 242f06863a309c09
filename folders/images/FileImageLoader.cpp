// The icon thread's requests go: queued in Requests, extracted outside the lock, queued in
// Finished, announced on the GUI thread and kept in Known for the program's life. The loader and
// its thread body each hold a reference to the State; whichever ends last frees it.
#include "folders/images/FileImageLoader.h"

#include <objbase.h>

#include "folders/FolderShell.h"
#include "folders/images/WorkerState.h"
#include "foundation/AutoPtrList.h"
#include "foundation/StrIndex.h"
#include "foundation/ValueQueue.h"
#include "gui/resources/Icon.h"
#include "gui/resources/IconExtractor.h"

namespace {

std::atomic<FileImageLoader::ExtractFn> extractor{&FileImageLoader::ExtractWithShell};
std::atomic<long> liveStates{0};

// The pause of an idle icon thread; a new request ends it at once.
constexpr DWORD IdleWaitMs = 500;

}  // namespace

class FileImageLoader::State : public WorkerState {
public:
  State() : WorkerState(liveStates) {}
  ~State() override { Clear(); }

  void Clear() override {
    while (Requests.Count_Get() > 0) Requests.Dequeue()->ReleaseRef();
    while (Finished.Count_Get() > 0) Finished.Dequeue()->ReleaseRef();
    Known.Clear();
  }

  void Run() override;

  // Each element of the queues holds one reference; the indexes hold none (while the loader
  // lives a request is always in a queue, with the body, or in Known; after it, only the body
  // runs on, and it never reads the indexes).
  ValueQueue<ImageData*> Requests;
  ValueQueue<ImageData*> Finished;
  StrIndex<ImageData> ByExtension;
  StrIndex<ImageData> ByPath;
  StrIndex<ImageData> ByParsingName;
  AutoPtrList<ImageData> Known;
  int RequestCount = 0;
  // Set while the loader is held: the body leaves Requests alone.
  std::atomic<bool> Held{false};

  StrIndex<ImageData>& Index(int kind) {
    return kind == KindExtension ? ByExtension : kind == KindFile ? ByPath : ByParsingName;
  }
};

void FileImageLoader::State::Run() {
  HRESULT com = CoInitialize(nullptr);
  while (!Stopped.load()) {
    ImageData* request = nullptr;
    if (!Held.load()) {
      CriticalSectionLock lock(Lock);
      if (Requests.Count_Get() > 0) request = Requests.Dequeue();  // its reference is the body's now
    }
    if (!request) {
      WaitForSingleObject(Wake.Handle_Get(), IdleWaitMs);
      continue;
    }
    Icon small, large;
    Result result;
    extractor.load()(result, *request, small, large);
    {
      CriticalSectionLock lock(Lock);
      // A loader that stopped meanwhile announces nothing more.
      if (Announcer) {
        if (result.status == Result::StatusSuccess) {
          request->SmallIcon.SetIcon(small);
          request->LargeIcon.SetIcon(large);
        }
        request->Succeeded = result.status == Result::StatusSuccess;
        request->Done = true;
        request->AddRef();
        Finished.Enqueue(request);
        Announcer->Post();
      }
    }
    request->ReleaseRef();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  EndRun();
}

FileImageLoader::ExtractFn FileImageLoader::Extractor_Set(ExtractFn extract) {
  return extractor.exchange(extract ? extract : &FileImageLoader::ExtractWithShell);
}

void FileImageLoader::ExtractWithShell(Result& out, ImageData& request, Icon& small, Icon& large) {
  switch (request.RequestKind) {
    case KindExtension:
      IconExtractor::ExtractDefaultIconsForFile(out, request.Extension.Text(), &small, &large);
      break;
    case KindShellItem:
      IconExtractor::ExtractIconsByPidl(out, request.ShellFolder, request.ItemIds, request.ParsingName.Text(), &small,
                                        &large);
      break;
    default:
      IconExtractor::ExtractIconsForFile(out, request.FilePath.Text(), &small, &large);
      break;
  }
}

long FileImageLoader::LiveStates_Get() { return liveStates.load(); }

FileImageLoader::FileImageLoader() : _state(new State()), Announcer(this) {
  ImageReady.Sender_Set(this);
  Announcer.Bind(this, &FileImageLoader::ProcessQueue);
  _state->Start(*IconThread, Announcer);
}

FileImageLoader::~FileImageLoader() {
  _state->Stop(*IconThread, Announcer);
  _state->ReleaseRef();
}

void FileImageLoader::Hold() {
  if (_holds++ == 0) _state->Held = true;
}

void FileImageLoader::Resume() {
  if (_holds == 0 || --_holds > 0) return;
  _state->Held = false;
  _state->Wake.Set();
}

int FileImageLoader::RequestCount_Get() {
  CriticalSectionLock lock(_state->Lock);
  return _state->RequestCount;
}

FileImageLoader::ImageData* FileImageLoader::Request(int kind, const wchar_t* key, bool& isNew) {
  StrIndex<ImageData>& index = _state->Index(kind);
  ImageData* request = index.Find(key);
  isNew = !request;
  if (request) return request;
  request = new ImageData();
  request->RequestKind = kind;
  (kind == KindExtension ? request->Extension : kind == KindFile ? request->FilePath : request->ParsingName) = key;
  index.Add(key, request);
  ++_state->RequestCount;
  return request;  // with the reference its creation gave, which the queue takes over
}

bool FileImageLoader::RequestKey(int kind, const wchar_t* key) {
  bool isNew;
  {
    CriticalSectionLock lock(_state->Lock);
    ImageData* request = Request(kind, key, isNew);
    if (!isNew) return !request->Announced;
    _state->Requests.Enqueue(request);
  }
  WakeBody();
  return true;
}

bool FileImageLoader::RequestExtension(const wchar_t* extension) { return RequestKey(KindExtension, extension); }

bool FileImageLoader::RequestFile(const wchar_t* path) { return RequestKey(KindFile, path); }

bool FileImageLoader::RequestShellItem(FolderShell& item) {
  bool isNew;
  {
    CriticalSectionLock lock(_state->Lock);
    ImageData* request = Request(KindShellItem, item.ParsingName_Get().Text(), isNew);
    if (!isNew) return !request->Announced;
    request->ItemIds = item.ItemIdList_Get();
    FolderShell* parent = dynamic_cast<FolderShell*>(item.Parent_Get());
    Result ignored;  // a failed clone leaves the folder empty and the extraction fails
    InUnknown::CloneTo(ignored, parent ? parent->ShellFolder_Get() : item.ShellFolder_Get(), request->ShellFolder);
    _state->Requests.Enqueue(request);
  }
  WakeBody();
  return true;
}

// A held body is woken by the resume, not by each request meanwhile.
void FileImageLoader::WakeBody() {
  if (_holds == 0) _state->Wake.Set();
}

void FileImageLoader::ProcessQueue(Object*&, EventArgs&) {
  for (;;) {
    RefPtr<ImageData> request;
    {
      CriticalSectionLock lock(_state->Lock);
      if (_state->Finished.Count_Get() == 0) return;
      ImageData* finished = _state->Finished.Dequeue();
      _state->Known.Add(finished);
      request = RefPtr<ImageData>(finished);
      finished->ReleaseRef();  // the queue's reference; Known keeps one
      finished->Announced = true;
      finished->ShellFolder.Release();
      finished->ItemIds.Free();
    }
    ImageReadyArgs args;
    args.RequestKind = request->RequestKind;
    args.Extension = request->Extension;
    args.FilePath = request->FilePath;
    args.ParsingName = request->ParsingName;
    args.Succeeded = request->Succeeded;
    args.SmallIcon.Assign(request->SmallIcon);
    args.LargeIcon.Assign(request->LargeIcon);
    ImageReady.Invoke(args);
  }
}

SharedImage* FileImageLoader::Find(int kind, const wchar_t* key, bool small, bool exact) {
  CriticalSectionLock lock(_state->Lock);
  ImageData* request = _state->Index(kind).Find(key);
  if (!request || !request->Done) return nullptr;
  if (exact) return small ? static_cast<SharedImage*>(&request->SmallIcon) : &request->LargeIcon;
  if (small && !request->SmallIcon.IsEmpty()) return &request->SmallIcon;
  if (!request->LargeIcon.IsEmpty()) return &request->LargeIcon;
  return nullptr;
}

SharedImage* FileImageLoader::CachedImage_Get(const wchar_t* extension, bool small) {
  return Find(KindExtension, extension, small, false);
}

SharedImage* FileImageLoader::FileImage_Get(const wchar_t* path, bool small) {
  return Find(KindFile, path, small, true);
}

SharedImage* FileImageLoader::ShellImage_Get(FolderShell& item, bool small) {
  return Find(KindShellItem, item.ParsingName_Get().Text(), small, true);
}
