// The RAR listing and the reading sessions. The listing takes the wide file names the library
// reports, so names outside the OEM code page survive, and it tells a damaged archive or a
// missing volume from the archive's regular end: the entries before the damage stay listed and
// the listing fails.
#include "folders/archive/FolderArchiveRar.h"

#include <cstring>
#include <vector>

#include "folders/archive/ArchiveEntryPlacer.h"
#include "folders/archive/ArchiveListing.h"
#include "folders/archive/FolderArcItemFileRarStream.h"
#include "foundation/Crc.h"
#include "foundation/File.h"

namespace {

// Host systems of the header record.
const unsigned int kHostWin32 = 2;

// Whether a file that starts as a RAR5 archive lacks the end-of-archive block at its end. The
// library reports the end of a cut archive as its regular end, so a truncated copy (the common
// damage) would pass for a complete listing. The end block: the CRC-32 of the rest, then the
// header size, the type 5 and the flags as variable-length numbers; volumes may be padded with
// zero bytes after it. Archives of the older format (whose end block is optional) and
// self-extracting ones are left to the library.
bool EndIsMissing(File& file) {
  static const unsigned char kRar5[8] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00};
  uint64_t size = file.Size_Get();
  unsigned char head[8];
  Result r;
  if (size < sizeof head) return false;
  file.Position_Set(0);
  file.Read(r, head, sizeof head);
  if (r.status != Result::StatusSuccess || std::memcmp(head, kRar5, sizeof head) != 0) return false;
  std::vector<unsigned char> tail(static_cast<size_t>(size - sizeof head < 65536 ? size - sizeof head : 65536));
  uint32_t n = static_cast<uint32_t>(tail.size());
  file.Position_Set(size - n);
  file.Read(r, tail.data(), n);
  if (r.status != Result::StatusSuccess) return true;
  // The block ends where the data ends or somewhere in the zeros after it (its own last bytes
  // may be zeros); try each end and each length the block could have.
  uint32_t nonZero = n;
  while (nonZero > 0 && tail[nonZero - 1] == 0) --nonZero;
  for (uint32_t end = nonZero; end <= n && end <= nonZero + 16; ++end) {
    for (uint32_t length = 7; length <= end && length <= 64; ++length) {
      const unsigned char* block = tail.data() + end - length;
      uint64_t headSize = 0;
      uint32_t at = 4, shift = 0;
      while (at < length && shift < 28) {
        headSize |= static_cast<uint64_t>(block[at] & 0x7F) << shift;
        shift += 7;
        if (!(block[at++] & 0x80)) break;
      }
      if (at + headSize != length || block[at] != 5) continue;
      uint32_t crc = block[0] | (block[1] << 8) | (block[2] << 16) | (static_cast<uint32_t>(block[3]) << 24);
      if (Crc32(block + 4, length - 4) == crc) return false;
    }
  }
  return true;
}

class RarItemMaker : public ArchiveEntryPlacer::ItemMaker {
public:
  FolderFd* NewItem(bool directory) override {
    if (directory) return new FolderArcItemDirRar();
    return new FolderArcItemFileRar();
  }
};

}  // namespace

FolderArchiveRar* FolderArcItemRar::RarArchive_Get() const { return dynamic_cast<FolderArchiveRar*>(_archive); }

void FolderArcItemFileRar::GetStream(Result& out, RefPtr<FolderFileStream>& stream) {
  stream.Attach(new FolderArcItemFileRarStream(this));
  out = Result::Success();
}

void FolderArcItemFileRar::Assign(const FolderBase& other) {
  if (const FolderArcItemFileRar* file = dynamic_cast<const FolderArcItemFileRar*>(&other)) {
    StoredPath = file->StoredPath;
    HeaderIndex = file->HeaderIndex;
  }
  FolderFd::Assign(other);
}

FolderArchiveRar::~FolderArchiveRar() { _reader.Close(); }

void FolderArchiveRar::ApplyEntry(FolderBase* item, const WaitingEntry& entry, bool renamed) {
  FolderFd* fd = dynamic_cast<FolderFd*>(item);
  if (!fd) return;
  EntryInfo.Name = item->Name_Get();
  EntryInfo.Attributes = entry.Attributes;
  EntryInfo.CreationTime = EntryInfo.LastAccessTime = EntryInfo.LastWriteTime = entry.Written;
  EntryInfo.Size.Value = entry.Size;
  fd->Update(EntryInfo);
  if (FolderArcItemFileRar* file = dynamic_cast<FolderArcItemFileRar*>(item)) {
    file->StoredPath = entry.Path;
    file->HeaderIndex = entry.HeaderIndex;
  }
  if (FolderArcItem* arcItem = dynamic_cast<FolderArcItem*>(item)) {
    if (renamed) arcItem->OriginalPath = entry.Path;
    else if (!arcItem->OriginalPath.IsEmpty()) arcItem->OriginalPath.Clear();
  }
}

void FolderArchiveRar::DoRefresh(bool force) {
  Result result;
  String path = FilePath_Get();
  bool cutShort = false;
  {
    RefPtr<File> file;
    file.Attach(new File());
    file->Open(result, path, FILE_GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
    if (result.status == Result::StatusSuccess) {
      DateTime time = file->Time_Get();
      // Unchanged since the last listing: the tree stands as it is, and the file's end is not
      // read again (the file closes with its object).
      if (ListingIsFresh(time, force)) return;
      _fileTime = time;
      cutShort = EndIsMissing(*file.Get());
      Result closed;
      file->Close(closed);
    }
  }
  bool hadEntries = ClearSeenTree(this);
  if (result.status == Result::StatusSuccess) {
    RarItemMaker maker;
    ArchiveEntryPlacer placer(this, maker);
    std::vector<WaitingEntry> waiting;
    RarArchiveHandle handle;
    handle.Open(result, path.Ptr(), RarWrapper::OpenList);
    RarHeaderDataEx header;
    uint32_t index = 0;
    while (result.status == Result::StatusSuccess) {
      Result step;
      handle.ReadHeader(step, header);
      if (step.status == Result::StatusEnd) {
        if (cutShort) result = ErrorInArchive(L"the archive is damaged: it ends early");
        break;
      }
      if (step.status != Result::StatusSuccess) {
        result = step;
        break;
      }
      WaitingEntry entry;
      entry.Path = RarArchiveHandle::EntryPathOf(header);
      bool isDirectory = (header.Flags & RarArchiveHandle::FlagDirectory) != 0 ||
                         (header.HostOS == kHostWin32 && (header.FileAttr & FILE_ATTRIBUTE_DIRECTORY));
      // Attributes of other host systems (Unix modes) mean nothing here.
      entry.Attributes = header.FileAttr;
      if (header.HostOS != kHostWin32 || entry.Attributes >= 0x8000)
        entry.Attributes = isDirectory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
      else if (isDirectory)
        entry.Attributes |= FILE_ATTRIBUTE_DIRECTORY;
      entry.Written = DateTime::FromDosDateTime(static_cast<uint16_t>(header.FileTime & 0xFFFF),
                                                static_cast<uint16_t>(header.FileTime >> 16));
      entry.Size = isDirectory ? 0 : (static_cast<uint64_t>(header.UnpSizeHigh) << 32) | header.UnpSize;
      // A symbolic link copies out as a file holding its target: listed with that file's size.
      if (!isDirectory && RarArchiveHandle::IsSymbolicLink(header)) {
        StringA target = RarArchiveHandle::SymbolicLinkData(header);
        if (!target.IsEmpty()) entry.Size = static_cast<uint64_t>(target.Length_Get());
      }
      entry.HeaderIndex = index;
      FolderBase* item = nullptr;
      switch (placer.Place(entry.Path, isDirectory, static_cast<uint32_t>(waiting.size()), item)) {
        case ArchiveEntryPlacer::Placed:
          ApplyEntry(item, entry, false);
          break;
        case ArchiveEntryPlacer::Waiting:
          waiting.push_back(entry);
          break;
        case ArchiveEntryPlacer::NoName:  // nothing to show it under
          break;
      }
      ++index;
      handle.Skip(step);
      if (step.status != Result::StatusSuccess) result = step;
    }
    // Entries whose names collide are named once every entry is known.
    placer.Finish([&](uint32_t tag, FolderBase* item, bool renamed) { ApplyEntry(item, waiting[tag], renamed); });
  }
  if (hadEntries) SweepUnseenTree(this);
  ListingOk_Set(result.status == Result::StatusSuccess);
  _listingResult = result;
}

void FolderArchiveRar::ReadingEnd() {
  if (_readingCount > 0 && --_readingCount == 0) _reader.Close();
}

bool FolderArchiveRar::TakeReader(RarArchiveHandle& target, const String& archivePath, uint32_t headerIndex) {
  if (_readingCount > 0 && _reader.IsOpen() && _reader.ArchivePath.Equals(archivePath.Text()) &&
      headerIndex >= _reader.HeadersRead) {
    target.TakeFrom(_reader);
    return true;
  }
  // Reading went backwards, or there is no session: the kept handle is of no further use.
  _reader.Close();
  return false;
}

void FolderArchiveRar::ReturnReader(RarArchiveHandle& source) {
  if (_readingCount > 0 && source.IsOpen()) _reader.TakeFrom(source);
  else source.Close();
}

RarReadSession::RarReadSession(FolderBase* item) {
  FolderArchiveRar* archive = dynamic_cast<FolderArchiveRar*>(item);
  if (!archive)
    if (FolderArcItemRar* entry = dynamic_cast<FolderArcItemRar*>(item)) archive = entry->RarArchive_Get();
  _archive.Assign(archive);
  if (archive) archive->ReadingBegin();
}

RarReadSession::~RarReadSession() {
  if (_archive) _archive->ReadingEnd();
}
