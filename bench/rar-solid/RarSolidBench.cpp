// Extracting every entry of a solid RAR archive of 1,000 small files one by one through the entry
// streams, in archive order, within one reading session (project), against unrar.dll unpacking
// the whole archive in one pass (baseline). Both deliver every entry's data into memory.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchTimer.h"
#include "folders/FolderArchiveManager.h"
#include "folders/FolderDirLocal.h"
#include "folders/archive/FolderArchiveRar.h"
#include "foundation/MemoryStream.h"
#include "foundation/RarWrapper.h"
#include "foundation/ConfigStorage.h"

namespace {

std::wstring ExeDir() { return GetProgramFolder().Text(); }

// Walks the folder tree depth first and appends to files, so the entries come out in the tree's
// order, not the archive's. A child that is neither a file entry nor a directory is passed over.
void CollectFiles(FolderDirectory* dir, std::vector<FolderArcItemFileRar*>& files) {
  for (FolderBase* child = dir->Children.First_Get(); child; child = child->Next_Get()) {
    if (FolderArcItemFileRar* file = dynamic_cast<FolderArcItemFileRar*>(child)) files.push_back(file);
    else if (FolderDirectory* sub = dynamic_cast<FolderDirectory*>(child)) CollectFiles(sub, files);
  }
}

struct OnePass {
  MemoryStream* target;
  uint64_t bytes = 0;
};

// unrar.dll hands back as user the value given to RARSetCallback; for a data message p1 is the
// address of the unpacked block and p2 its length. Returning -1 after a failed write stops the
// unpacking, 1 lets it go on.
int CALLBACK OnePassCallback(UINT message, LPARAM user, LPARAM p1, LPARAM p2) {
  if (message != RarWrapper::MessageProcessData) return 0;
  OnePass* pass = reinterpret_cast<OnePass*>(user);
  Result r;
  pass->target->Write(r, reinterpret_cast<const void*>(p1), static_cast<uint32_t>(p2));
  pass->bytes += static_cast<uint64_t>(p2);
  return r.status == Result::StatusSuccess ? 1 : -1;
}

int Fail(const char* text) {
  std::fprintf(stderr, "rar-solid: %s\n", text);
  return 1;
}

}  // namespace

int main() {
  RefPtr<FolderArchiveManager> archives;
  archives.Attach(new FolderArchiveManager());
  RefPtr<RarWrapper> library;
  library.Attach(new RarWrapper());
  if (!library->EnsureLoaded()) return Fail("unrar.dll is not beside the benchmark");

  std::wstring dir = ExeDir();
  std::wstring archivePath = dir + L"\\rar-solid.rar";
  RefPtr<FolderDirLocal> root;
  root.Attach(new FolderDirLocal());
  root->PathName_Set(dir.c_str());
  root->Refresh(true);
  // A name that is not found and an item of another type both end as null after the cast, so one
  // test covers them.
  FolderArchiveRar* archive = dynamic_cast<FolderArchiveRar*>(root->Children.Find(L"rar-solid.rar", 0x580F));
  if (!archive) return Fail("rar-solid.rar is not beside the benchmark");
  archive->Refresh(true);
  std::vector<FolderArcItemFileRar*> files;
  CollectFiles(archive, files);
  // In a solid archive an entry's data builds on the entries before it, so reading out of order
  // would mean unpacking earlier ones again.
  std::sort(files.begin(), files.end(),
            [](FolderArcItemFileRar* a, FolderArcItemFileRar* b) { return a->HeaderIndex < b->HeaderIndex; });
  if (files.size() != 1000) {
    std::fprintf(stderr, "rar-solid: %d files listed\n", static_cast<int>(files.size()));
    return Fail("the archive does not hold 1,000 files");
  }

  RefPtr<MemoryStream> projectData;
  projectData.Attach(new MemoryStream());
  uint64_t projectBytes = 0;
  bool failed = false;
  double project = bench::Time([&] {
    // The session ends with the lambda, so closing it counts in the measured time.
    RarReadSession session(archive);
    for (FolderArcItemFileRar* file : files) {
      Result r;
      RefPtr<FolderFileStream> stream;
      file->GetStream(r, stream);
      stream->Open(r, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
      // A failed open skips the copy and sets failed; the loop still goes on, and the run is given
      // up only after the timing.
      if (r.status == Result::StatusSuccess) stream->CopyTo(r, *projectData.Get(), stream->Size_Get(), nullptr);
      if (r.status != Result::StatusSuccess) failed = true;
      projectBytes += stream->Size_Get();
      Result closed;
      stream->Close(closed);
    }
  });
  if (failed) return Fail("an entry could not be extracted");

  RefPtr<MemoryStream> baselineData;
  baselineData.Attach(new MemoryStream());
  OnePass pass;
  pass.target = baselineData.Get();
  double baseline = bench::Time([&] {
    HANDLE handle = library->OpenArchive(archivePath.c_str(), RarWrapper::OpenExtract);
    // This leaves only the lambda: pass.bytes stays 0, which the comparison after the timing
    // catches once projectBytes is above 0.
    if (!handle) return;
    library->RARSetCallback(handle, &OnePassCallback, reinterpret_cast<LPARAM>(&pass));
    RarHeaderDataEx header;
    for (;;) {
      std::memset(&header, 0, sizeof header);
      // A nonzero result ends the loop at the end of the archive and on an error alike, so a pass
      // that breaks off early shows only in the totals compared below.
      if (library->RARReadHeaderEx(handle, &header) != 0) break;
      // The test operation unpacks without writing files; the data reaches baselineData through
      // the callback.
      if (library->RARProcessFile(handle, RarWrapper::OperationTest, nullptr, nullptr) != 0) break;
    }
    library->RARCloseArchive(handle);
  });
  if (pass.bytes != projectBytes || baselineData->Size_Get() != projectData->Size_Get())
    return Fail("the two ways delivered different amounts of data");

  bench::Report(project, baseline);
  return 0;
}
