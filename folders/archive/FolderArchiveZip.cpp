// The listing of a ZIP archive: the end record at the very end of the file, then the central
// directory, one record per entry, each entry placed in the tree by the components of its name.
// The central directory is read in blocks, not record by record: a listing of many entries would
// otherwise cost one call into the file system per field.
#include "folders/archive/FolderArchiveZip.h"

#include <cstring>

#include "folders/archive/ArchiveEntryPlacer.h"
#include "folders/archive/ArchiveListing.h"
#include "folders/archive/FolderArcItemFileZipStream.h"
#include "folders/archive/ZipNames.h"
#include "foundation/Exception.h"
#include "foundation/ValueBuffer.h"

namespace {

// Reads a region of a stream front to back through one buffer, never past the stream's end.
class BlockReader {
public:
  BlockReader(InStream& stream, uint64_t position, uint64_t end) : _stream(stream), _position(position), _end(end) {
    _buffer.Reserve(Size);
    _stream.Position_Set(position);
  }

  // Exactly length bytes (copied when data is not null), or false at the end or on a failure.
  bool Get(Result& out, void* data, uint32_t length) {
    unsigned char* target = static_cast<unsigned char*>(data);
    while (length > 0) {
      if (_used == _filled && !Fill(out)) return false;
      uint32_t take = _filled - _used;
      if (take > length) take = length;
      if (target) {
        std::memcpy(target, _buffer.Data_Get() + _used, take);
        target += take;
      }
      _used += take;
      length -= take;
    }
    return true;
  }

private:
  static const uint32_t Size = 0x40000;

  bool Fill(Result& out) {
    uint64_t left = _end - _position;
    if (left == 0) {
      out = ErrorInArchive(L"the central directory runs past the end of the file");
      return false;
    }
    uint32_t n = left < Size ? static_cast<uint32_t>(left) : Size;
    _stream.Read(out, _buffer.Data_Get(), n);
    if (out.status != Result::StatusSuccess) return false;
    _position += n;
    _used = 0;
    _filled = n;
    return true;
  }

  InStream& _stream;
  uint64_t _position;
  uint64_t _end;
  ValueBuffer<unsigned char, uint32_t> _buffer;
  uint32_t _used = 0;
  uint32_t _filled = 0;
};

// Explains why the last 22 bytes are no end record: an archive comment (or other data) after it,
// or no ZIP archive at all.
void RefuseEnd(Result& out, InStream& stream, uint64_t size) {
  uint64_t window = size < 0x10000 + ZipEndRecord::Size ? size : 0x10000 + ZipEndRecord::Size;
  ValueBuffer<unsigned char, uint32_t> tail;
  tail.Reserve(static_cast<uint32_t>(window));
  stream.Position_Set(size - window);
  Result read;
  stream.Read(read, tail.Data_Get(), static_cast<uint32_t>(window));
  if (read.status == Result::StatusSuccess) {
    for (uint64_t at = window - ZipEndRecord::Size; at-- > 0;) {
      if (ZipGet32(tail.Data_Get() + at) == ZipFormat::EndSignature) {
        out = ErrorInArchive(L"the archive has a comment or other data after its end record, which is not supported");
        return;
      }
    }
  }
  out = ErrorInArchive(L"no end record at the end of the file: not a ZIP archive, or a damaged one");
}

const wchar_t Zip64Refused[] = L"the archive uses ZIP64 records, which are not supported";

}  // namespace

// Makes the listing's new items and knows the last one as the ZIP item it is: the listing gives it
// its record right away, without a cast through the virtual bases for each new entry.
class ZipItemMaker : public ArchiveEntryPlacer::ItemMaker {
public:
  FolderFd* NewItem(bool directory) override {
    if (directory) {
      FolderArcItemDirZip* dir = new FolderArcItemDirZip();
      _last = dir;
      _lastZip = dir;
    } else {
      FolderArcItemFileZip* file = new FolderArcItemFileZip();
      _last = file;
      _lastZip = file;
    }
    return _last;
  }

  FolderArcItemZip* ZipItemOf(FolderBase* item) const {
    if (_last && item == static_cast<FolderBase*>(_last)) return _lastZip;
    return dynamic_cast<FolderArcItemZip*>(item);
  }

private:
  FolderFd* _last = nullptr;
  FolderArcItemZip* _lastZip = nullptr;
};

FolderArchiveZip::FolderArchiveZip() { Kind_Add(FolderKind::ArchiveZip); }

FolderArchiveZip::~FolderArchiveZip() {
  Result ignored;
  CancelModify(ignored);
}

FolderBase* FolderArchiveZip::CreateInstance() { throw ExceptionNotImplemented(L"FolderArchiveZip::CreateInstance()"); }

void FolderArchiveZip::DoRefresh(bool force) {
  // While a modification writes the archive anew, its tree holds the entries written so far; the
  // file on the disk is the old one and would list over them.
  if (_modifying) return;
  RefPtr<FolderFileStream> stream;
  Result result;
  GetStream(result, stream);
  if (result.status == Result::StatusSuccess) stream->Open(result, FILE_GENERIC_READ, 7, OPEN_EXISTING);
  DateTime time;
  if (result.status == Result::StatusSuccess) {
    time = stream->Time_Get();
    if (ListingIsFresh(time, force)) {
      // Unchanged since the last listing: the tree stands as it is.
      Result closed;
      stream->Close(closed);
      return;
    }
  }
  bool hadEntries = ClearSeenTree(this);
  _entryTimeKnown = false;  // the time zone may have changed since the last listing
  if (result.status == Result::StatusSuccess) {
    _fileTime = time;
    // Entries whose names collide are named once every entry is known; those read before a
    // failure are placed all the same.
    ZipItemMaker maker;
    ArchiveEntryPlacer placer(this, maker);
    std::vector<WaitingEntry> waiting;
    ReadCentralDirectory(result, *stream.Get(), placer, maker, waiting);
    placer.Finish([&](uint32_t tag, FolderBase* item, bool renamed) {
      ApplyEntry(maker.ZipItemOf(item), waiting[tag].Record, waiting[tag].Name, renamed);
    });
  }
  if (hadEntries) SweepUnseenTree(this);
  ListingOk_Set(result.status == Result::StatusSuccess);
  _listingResult = result;
  if (stream) {
    Result closed;
    stream->Close(closed);
  }
}

void FolderArchiveZip::ReadCentralDirectory(Result& out, InStream& stream, ArchiveEntryPlacer& placer,
                                            ZipItemMaker& maker, std::vector<WaitingEntry>& waiting) {
  uint64_t size = stream.Size_Get();
  if (size < ZipEndRecord::Size) {
    out = ErrorInArchive(L"the file is too short to be a ZIP archive");
    return;
  }
  stream.Position_Set(size - ZipEndRecord::Size);
  ZipEndRecord end;
  ZipEndRecord::Read(out, stream, end);
  if (out.status != Result::StatusSuccess) return;
  if (end.Signature != ZipFormat::EndSignature) {
    RefuseEnd(out, stream, size);
    return;
  }
  // A ZIP64 locator sits right before the end record.
  if (size >= ZipEndRecord::Size + 20) {
    unsigned char locator[4];
    stream.Position_Set(size - ZipEndRecord::Size - 20);
    Result read;
    stream.Read(read, locator, 4);
    if (read.status == Result::StatusSuccess && ZipGet32(locator) == ZipFormat::Zip64LocatorSignature) {
      out = ErrorInArchive(Zip64Refused);
      return;
    }
  }
  if (end.CentralSize == 0xFFFFFFFF || end.CentralOffset == 0xFFFFFFFF) {
    out = ErrorInArchive(Zip64Refused);
    return;
  }
  if (end.DiskNumber != 0 || end.CentralDisk != 0) {
    out = ErrorInArchive(L"archives split over several files are not supported");
    return;
  }
  uint64_t centralEnd = static_cast<uint64_t>(end.CentralOffset) + end.CentralSize;
  if (centralEnd > size - ZipEndRecord::Size) {
    out = ErrorInArchive(L"the central directory lies outside the file");
    return;
  }

  BlockReader reader(stream, end.CentralOffset, size - ZipEndRecord::Size);
  ValueBuffer<unsigned char, uint32_t> nameBytes;
  nameBytes.Reserve(0x20000);
  String name;
  unsigned char bytes[ZipCentralRecord::Size];
  for (uint32_t i = 0; i < end.RecordsTotal; ++i) {
    if (!reader.Get(out, bytes, 4)) return;
    // A signature header may stand between records; its data is skipped.
    if (i > 0 && ZipGet32(bytes) == ZipFormat::SignatureSignature) {
      unsigned char sizeField[2];
      if (!reader.Get(out, sizeField, 2) || !reader.Get(out, nullptr, ZipGet16(sizeField))) return;
      if (!reader.Get(out, bytes, 4)) return;
    }
    if (ZipGet32(bytes) != ZipFormat::CentralSignature) {
      out = ErrorInArchive(L"the central directory is damaged");
      return;
    }
    if (!reader.Get(out, bytes + 4, ZipCentralRecord::Size - 4)) return;
    ZipCentralRecord record;
    record.FromBytes(bytes);
    if (record.CompressedSize == 0xFFFFFFFF || record.UncompressedSize == 0xFFFFFFFF ||
        record.LocalHeaderOffset == 0xFFFFFFFF) {
      out = ErrorInArchive(Zip64Refused);
      return;
    }
    if (record.CompressedSize > end.CentralOffset || record.LocalHeaderOffset >= end.CentralOffset) {
      out = ErrorInArchive(L"an entry lies outside the archive's data");
      return;
    }
    uint32_t extraAt = record.NameLength;
    uint32_t total = static_cast<uint32_t>(record.NameLength) + record.ExtraLength;
    if (!reader.Get(out, nameBytes.Data_Get(), total) || !reader.Get(out, nullptr, record.CommentLength)) return;
    if (!ZipDecodeName(nameBytes.Data_Get(), record.NameLength, record.Flags, nameBytes.Data_Get() + extraAt,
                       record.ExtraLength, name)) {
      out = ErrorInArchive(L"an entry's name cannot be read");
      return;
    }
    FolderBase* item = nullptr;
    bool directory = (record.ExternalAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    switch (placer.Place(name, directory, static_cast<uint32_t>(waiting.size()), item)) {
      case ArchiveEntryPlacer::Placed:
        ApplyEntry(maker.ZipItemOf(item), record, name, false);
        break;
      case ArchiveEntryPlacer::Waiting:
        waiting.push_back({record, name});
        break;
      case ArchiveEntryPlacer::NoName:
        out = ErrorInArchive(L"an entry has an empty name");
        return;
    }
  }
  out = Result::Success();
}

void FolderArchiveZip::ApplyEntry(FolderArcItemZip* entry, const ZipCentralRecord& record, const String& name,
                                  bool renamed) {
  if (!entry) return;
  // Entries written together share their time, and each conversion asks the system for the time
  // zone: a time is converted once for a run of entries that carry it.
  uint32_t dosStamp = static_cast<uint32_t>(record.Date) << 16 | record.Time;
  if (!_entryTimeKnown || dosStamp != _entryDosStamp) {
    _entryTime = DateTime::FromDosDateTime(record.Time, record.Date);
    _entryDosStamp = dosStamp;
    _entryTimeKnown = true;
  }
  DateTime time = _entryTime;
  _entryInfo.Name = entry->Name_Get();
  _entryInfo.Attributes = record.ExternalAttributes;
  // A directory named by its trailing "/" alone is still a directory.
  if (entry->Kind_Get() & FolderKind::Directory) _entryInfo.Attributes |= FILE_ATTRIBUTE_DIRECTORY;
  _entryInfo.CreationTime = _entryInfo.LastAccessTime = _entryInfo.LastWriteTime = time;
  _entryInfo.Size.Value = record.UncompressedSize;
  entry->Update(_entryInfo);
  entry->Central = record;
  if (renamed) entry->OriginalPath = name;
  else if (!entry->OriginalPath.IsEmpty()) entry->OriginalPath.Clear();
}
