// An entry goes: made and queued (Queued) -> decoded (Done, and Failed when no picture came) ->
// announced and kept in Ready -> dropped when its last requester lets go. Every index and list
// holds one reference per key or element, and a key is removed only while it still names the
// entry being dropped: a file asked for again after its last requester let go has a newer entry
// under the same keys.
#include "folders/images/ThumbnailManager.h"

#include "folders/FolderBase.h"
#include "folders/FolderFd.h"
#include "folders/FolderFileLocal.h"
#include "folders/GuiFolderPtr.h"
#include "folders/images/WorkerState.h"
#include "foundation/AutoPtrList.h"
#include "foundation/FileFormatManager.h"
#include "foundation/FileSystem.h"
#include "foundation/IndexTree.h"
#include "foundation/Path.h"
#include "foundation/ValueQueue.h"
#include "gui/resources/GdiPlusWrapper.h"

namespace {

std::atomic<ThumbnailManager::DecodeFn> decoder{&ThumbnailManager::DecodeWithGdiPlus};
std::atomic<long> liveStates{0};

// The idle thread's plain pause; only the manager's end shortens it.
constexpr DWORD IdleWaitMs = 200;

}  // namespace

class ThumbnailManager::State : public WorkerState {
public:
  typedef AutoIndexTree<uint64_t, ThubmnailData*> Index;

  State() : WorkerState(liveStates) {}
  ~State() override { Clear(); }

  void Run() override;

  void Clear() override {
    while (Requests.Count_Get() > 0) Requests.Dequeue()->ReleaseRef();
    while (Finished.Count_Get() > 0) Finished.Dequeue()->ReleaseRef();
    Ready.Clear();
    ByItem.Clear();
    ByRequester.Clear();
  }

  // Removes key from index when it still names entry.
  static void RemoveIfNames(Index& index, const ObjectId& key, ThubmnailData* entry) {
    if (index.Find(key.Key()) == entry) index.Remove(key.Key());
  }

  ValueQueue<ThubmnailData*> Requests;  // one reference per element
  ValueQueue<ThubmnailData*> Finished;  // one reference per element
  AutoPtrList<ThubmnailData> Ready;
  Index ByItem;
  Index ByRequester;
  bool AnnouncePending = false;
};

void ThumbnailManager::State::Run() {
  while (!Stopped.load()) {
    ThubmnailData* entry = nullptr;
    bool wanted = false;
    {
      CriticalSectionLock lock(Lock);
      if (Requests.Count_Get() > 0) {
        entry = Requests.Dequeue();  // the queue's reference is the body's now
        wanted = entry->RequesterCount > 0;
        if (!wanted) {
          // Every control let go while it waited: nothing is decoded.
          RemoveIfNames(ByRequester, entry->Requester, entry);
          RemoveIfNames(ByItem, entry->Item, entry);
          entry->ReleaseRef();
        }
      }
    }
    if (!entry) {
      WaitForSingleObject(Wake.Handle_Get(), IdleWaitMs);  // only a stop sets it
      continue;
    }
    if (!wanted) continue;
    // The use keeps GDI+ up until the picture, made or dropped, is released below.
    GdiPlusWrapper* gdip = GdiPlusWrapper::AcquireUse();
    bool made = gdip && decoder.load()(*entry->Image, entry->Path.Text());
    {
      CriticalSectionLock lock(Lock);
      if (Announcer) {
        if (!made) entry->Flags |= Failed;
        entry->Flags = (entry->Flags & ~static_cast<uint32_t>(Queued)) | Done;
        entry->AddRef();
        Finished.Enqueue(entry);
        if (!AnnouncePending) {
          AnnouncePending = true;
          Announcer->Post();
        }
      }
      entry->ReleaseRef();
    }
    if (gdip) gdip->ReleaseUse();
  }
  EndRun();
}

ThumbnailManager::DecodeFn ThumbnailManager::Decoder_Set(DecodeFn decode) {
  return decoder.exchange(decode ? decode : &ThumbnailManager::DecodeWithGdiPlus);
}

bool ThumbnailManager::DecodeWithGdiPlus(ImagePlus& image, const wchar_t* path) {
  return image.LoadThumbnail(path, ImagePlus::ThumbnailBoxWidth, ImagePlus::ThumbnailBoxHeight);
}

long ThumbnailManager::LiveStates_Get() { return liveStates.load(); }

ThumbnailManager::ThumbnailManager() : _state(new State()), Announcer(this) {
  ThumbnailChanged.Sender_Set(this);
  Announcer.Bind(this, &ThumbnailManager::OnThumbnailsDone);
  _state->Start(*ThumbnailThread, Announcer);
}

ThumbnailManager::~ThumbnailManager() {
  _state->Stop(*ThumbnailThread, Announcer);
  _state->ReleaseRef();
}

int ThumbnailManager::ReadyCount_Get() {
  CriticalSectionLock lock(_state->Lock);
  return _state->Ready.Count_Get();
}

bool ThumbnailManager::CanMakeThumbnail(GuiFolderPtr* requester, ImagePlus** image) {
  *image = nullptr;
  FolderBase* folder = requester ? requester->Folder_Get() : nullptr;
  if (!dynamic_cast<FolderFileLocal*>(folder)) return false;
  if (FolderBase::IsDirectory(folder) && !FolderBase::IsArchive(folder)) return false;
  String path = FolderFd::FilePath_Get(folder);
  int at = FindExtension(path.Text());
  FileFormatManager* formats = FileFormatManager::Instance();
  if (at < 0 || !formats || !formats->Images.FindByName(path.Text() + at)) return false;
  FileSystem* files = FileSystem::Instance();
  if (!files || !files->FileExists(path.Text())) return false;

  const ObjectId item = folder->ObjectId_Get();
  const ObjectId asker = requester->ObjectId_Get();
  bool existed;
  bool bind = false;
  bool answer;
  {
    CriticalSectionLock lock(_state->Lock);
    ThubmnailData* entry = _state->ByItem.Find(item.Key());
    existed = entry != nullptr;
    if (!entry) {
      entry = new ThubmnailData();
      entry->Path = path;
      entry->Item = item;
      entry->Requester = asker;
      _state->ByItem.Set(item.Key(), entry);
      entry->ReleaseRef();  // the index holds the only reference
    }
    if (!_state->ByRequester.Find(asker.Key())) {
      _state->ByRequester.Set(asker.Key(), entry);
      ++entry->RequesterCount;
      bind = true;
    }
    if (existed) {
      answer = (entry->Flags & Done) && !(entry->Flags & Failed);
      if (answer) *image = entry->Image.Get();
    } else {
      entry->Flags |= Queued;
      entry->AddRef();
      _state->Requests.Enqueue(entry);
      answer = true;
    }
  }
  if (bind) requester->Changed_Get().Bind(this, &ThumbnailManager::OnRequesterChanged);
  return answer;
}

void ThumbnailManager::OnThumbnailsDone(Object*&, EventArgs&) {
  {
    CriticalSectionLock lock(_state->Lock);
    _state->AnnouncePending = false;
  }
  for (;;) {
    ObjectId announce;
    {
      CriticalSectionLock lock(_state->Lock);
      if (_state->Finished.Count_Get() == 0) return;
      ThubmnailData* entry = _state->Finished.Dequeue();
      if (entry->RequesterCount > 0 && ObjectIndex::Find(entry->Item)) {
        _state->Ready.Add(entry);
        announce = entry->Item;
      } else {
        State::RemoveIfNames(_state->ByRequester, entry->Requester, entry);
        State::RemoveIfNames(_state->ByItem, entry->Item, entry);
      }
      entry->ReleaseRef();  // the queue's reference
    }
    // Handlers run outside the lock: they ask again for the picture while redrawing.
    FolderBase* item = announce.IsEmpty() ? nullptr : ObjectIndex::Find<FolderBase>(announce);
    if (item) {
      ThumbnailChangedArgs args;
      args.Item = item;
      ThumbnailChanged.Invoke(args);
    }
  }
}

void ThumbnailManager::OnRequesterChanged(Object*& sender, EventArgs&) {
  if (!sender) return;
  const uint64_t key = sender->ObjectId_Get().Key();
  CriticalSectionLock lock(_state->Lock);
  RefPtr<ThubmnailData> entry(_state->ByRequester.Find(key));
  if (!entry) return;
  _state->ByRequester.Remove(key);
  if (--entry->RequesterCount > 0) return;
  State::RemoveIfNames(_state->ByItem, entry->Item, entry.Get());
  for (int i = _state->Ready.Count_Get() - 1; i >= 0; --i)
    if (_state->Ready[i] == entry.Get()) _state->Ready.RemoveAt(i);
}
