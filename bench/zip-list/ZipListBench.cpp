// Listing an archive of 60,000 entries through the folder model (every entry a folder item in its
// directory, with its converted name and time) against reading the central directory in one block
// and parsing it into a vector of records holding each converted name and time.
#include <cstdio>

#include "BenchTimer.h"
#include "folders/FolderArchiveLocal.h"
#include "folders/FolderArchiveManager.h"
#include "folders/FolderDirLocal.h"
#include "folders/LocalFolderFactory.h"
#include "foundation/DateTime.h"
#include "zip-read/ZipBenchData.h"

namespace {

const int Directories = 600;
const int FilesPerDirectory = 100;

struct Record {
  std::wstring name;
  DateTime time;
  uint32_t size;
  uint32_t attributes;
};

// Appends one record per entry and returns the vector's size, which is the entry count only if the
// vector came in empty.
size_t RawList(const std::wstring& path, std::vector<Record>& records) {
  using zipbench::Get16;
  using zipbench::Get32;
  std::vector<unsigned char> cd = zipbench::CentralDirectory(path);
  // A name length is a 16-bit field, so at most 65,535 bytes come in, and no byte yields more than
  // one UTF-16 unit: the buffer cannot overflow.
  wchar_t name[0x10000];
  for (size_t at = 0; at + 46 <= cd.size();) {
    const unsigned char* r = cd.data() + at;
    uint16_t flags = Get16(r + 8), nameLength = Get16(r + 28);
    // Bit 11 of the flags marks a UTF-8 name; other names are in the OEM code page.
    int n = MultiByteToWideChar((flags & 0x800) ? CP_UTF8 : CP_OEMCP, 0, reinterpret_cast<const char*>(r + 46), nameLength, name, 0x10000);
    records.push_back({std::wstring(name, static_cast<size_t>(n)), DateTime::FromDosDateTime(Get16(r + 12), Get16(r + 14)), Get32(r + 24), Get32(r + 38)});
    // Steps over the 46 fixed bytes, the name, the extra field and the comment. For
    // "dir000/file00000.txt", with 20 characters and neither of the others, that is 66 bytes.
    at += 46u + nameLength + Get16(r + 30) + Get16(r + 32);
  }
  return records.size();
}

// Counts leaves recursively; the directories themselves are left out, so the 600 folders do not
// add to the 60,000 files.
int CountFiles(FolderDirectory* dir) {
  int n = 0;
  for (FolderBase* child = dir->Children.First_Get(); child; child = child->Next_Get()) {
    if (FolderDirectory* sub = dynamic_cast<FolderDirectory*>(child)) n += CountFiles(sub);
    else ++n;
  }
  return n;
}

}  // namespace

int main() {
  RefPtr<FolderArchiveManager> archives;
  archives.Attach(new FolderArchiveManager());
  std::wstring dir = zipbench::Dir();
  std::wstring path = dir + L"\\list.zip";
  // The marker file is written only after WriteArchive has returned true, so a run that stopped
  // halfway builds the archive again. Delete the marker after changing the entries below.
  if (!zipbench::FileExists(dir + L"\\list.ok")) {
    std::vector<zipbench::Entry> entries;
    char name[64];
    for (int d = 0; d < Directories; ++d)
      for (int f = 0; f < FilesPerDirectory; ++f) {
        // For d = 3 and f = 7 the name is "dir003/file00307.txt". The total of 60,000 must stay
        // within the 65,535 that the archive's 16-bit entry count can hold.
        std::snprintf(name, sizeof name, "dir%03d/file%05d.txt", d, d * FilesPerDirectory + f);
        entries.push_back({name, std::string()});
      }
    if (!zipbench::WriteArchive(path, entries, 0)) return 1;
    CloseHandle(CreateFileW((dir + L"\\list.ok").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  }
  // The untimed pass brings the file into the system's cache; its separate vector leaves the timed
  // one empty, so growing it is part of the baseline.
  std::vector<Record> warm;
  RawList(path, warm);

  std::vector<Record> records;
  size_t raw = 0;
  double baseline = bench::Time([&] { raw = RawList(path, records); });

  RefPtr<FolderDirLocal> folder;
  folder.Attach(new FolderDirLocal());
  folder->PathName_Set(dir.c_str());
  // The folder item is made before the clock starts; the timed part is the Refresh alone.
  FolderPtr item(CreateLocalItem(path.c_str(), folder.Get(), false));
  FolderDirectory* archive = item.As<FolderDirectory>();
  double project = bench::Time([&] { archive->Refresh(true); });
  int listed = CountFiles(archive);
  if (raw != static_cast<size_t>(Directories * FilesPerDirectory) || listed != Directories * FilesPerDirectory) {
    std::fprintf(stderr, "zip-list: %d entries listed, %d parsed\n", listed, static_cast<int>(raw));
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
