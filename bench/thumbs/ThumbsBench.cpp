// Thumbnails of 200 JPEG pictures of 1920 x 1080: the thumbnail service asked on the GUI thread,
// which pumps until the 200th ThumbnailChanged, against a bare loop on one thread of GDI+'s load,
// thumbnail of the fitted size and dispose over the same files.
#include <windows.h>
#include <ole2.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchSandbox.h"
#include "BenchTimer.h"
#include "folders/FolderArchiveManager.h"
#include "folders/FolderDirLocal.h"
#include "folders/GuiFolderPtr.h"
#include "folders/images/ThumbnailManager.h"
#include "foundation/EnumExManager.h"
#include "foundation/FileFormatManager.h"
#include "foundation/FileSystem.h"
#include "foundation/HookManager.h"
#include "foundation/MsgrManager.h"
#include "foundation/ThreadList.h"
#include "foundation/Timer.h"
#include "gui/resources/GdiPlusWrapper.h"

namespace {

constexpr int Count = 200;

// count is a plain int that the pump loop reads between messages, so On has to run on the pumping
// thread.
class Counter : public Object {
public:
  int count = 0;
  void On(Object*&, ThumbnailManager::ThumbnailChangedArgs&) { ++count; }
};

template <class T> RefPtr<T> Make() {
  RefPtr<T> p;
  p.Attach(new T());
  return p;
}

// Times the requests and the wait for their notifications; reading the folder and building the
// requesters happen before the clock starts.
double Project(const std::wstring& dir) {
  RefPtr<FolderDirLocal> folder = Make<FolderDirLocal>();
  folder->PathName_Set(dir.c_str());
  folder->Refresh(true);
  std::vector<RefPtr<GuiFolderPtr>> requesters;
  for (FolderBase* c = folder->Children.First_Get(); c; c = c->Next_Get()) {
    // An entry named "complete", in any letter case, is passed over; counted, it would make 201
    // and fail the check below.
    if (!c->Name_Get().EqualsNoCase(L"complete")) {
      requesters.emplace_back(Make<GuiFolderPtr>());
      requesters.back()->Assign(c);
    }
  }
  // With fewer than Count requests the pump would wait for notifications that never come.
  if (static_cast<int>(requesters.size()) != Count) {
    std::fprintf(stderr, "expected %d pictures, found %d\n", Count, static_cast<int>(requesters.size()));
    std::exit(1);
  }
  RefPtr<ThumbnailManager> thumbs = Make<ThumbnailManager>();
  RefPtr<Counter> counter = Make<Counter>();
  // Bound before the first request, so no notification can be missed.
  thumbs->ThumbnailChanged.Bind(counter.Get(), &Counter::On);
  double seconds = bench::Time([&] {
    for (auto& r : requesters) {
      // The returned image is ignored here: these calls start the work, and the counter tells when
      // it is done.
      ImagePlus* image = nullptr;
      thumbs->CanMakeThumbnail(r.Get(), &image);
    }
    // The count is tested before GetMessageW, which blocks; the other way round, the loop could
    // hang after the 200th notification.
    MSG msg;
    while (counter->count < Count && GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
  });
  // Notifications alone do not prove that pictures were made, so the first requester is asked
  // again and must now get an image.
  ImagePlus* image = nullptr;
  if (!thumbs->CanMakeThumbnail(requesters[0].Get(), &image) || !image) {
    std::fprintf(stderr, "no thumbnail made\n");
    std::exit(1);
  }
  // Drops the requesters while the thumbnail manager still exists; left to scope exit, they would
  // outlive it.
  requesters.clear();
  return seconds;
}

// Expects photo-000.jpg to photo-199.jpg in dir and ends the process at the first one that does
// not load.
double Baseline(const std::wstring& dir, GdiPlusWrapper& gdip) {
  return bench::Time([&] {
    for (int i = 0; i < Count; ++i) {
      wchar_t name[32];
      swprintf(name, 32, L"\\photo-%03d.jpg", i);
      GpImage* image = gdip.LoadImageFromFile((dir + name).c_str());
      if (!image) std::exit(1);
      unsigned width = 0, height = 0;
      ImagePlus::FitToBox(gdip.GetImageWidth(image), gdip.GetImageHeight(image), ImagePlus::ThumbnailBoxWidth,
                          ImagePlus::ThumbnailBoxHeight, width, height);
      GpImage* thumbnail = nullptr;
      gdip.GetImageThumbnail(image, width, height, &thumbnail);
      if (thumbnail) gdip.DisposeImage(thumbnail);
      gdip.DisposeImage(image);
    }
  });
}

}  // namespace

int main() {
  // OLE is started outside the block, so the services and pictures inside it are gone before
  // OleUninitialize.
  OleInitialize(nullptr);
  {
    // The services stay alive for both measurements and are released in reverse order, formats
    // first and enums last.
    auto enums = Make<EnumExManager>();
    auto threads = Make<ThreadList>();
    auto hooks = Make<HookManagerList>();
    auto messengers = Make<MsgrManagerList>();
    auto timers = Make<TimerManager>();
    auto files = Make<FileSystem>();
    auto archives = Make<FolderArchiveManager>();
    auto gdip = Make<GdiPlusWrapper>();
    auto formats = Make<FileFormatManager>();
    // The pictures must already be in this folder; nothing here creates them.
    std::wstring dir = bench::SandboxRoot() + L"\\bench-thumbs";
    if (!gdip->IsAvailable()) return 1;
    double baseline = Baseline(dir, *gdip);
    double project = Project(dir);
    bench::Report(project, baseline);
  }
  OleUninitialize();
  return 0;
}
