// The listing of a ZIP archive: the end record at the very end of the file, then the central
// directory, one record per entry, each entry placed in the tree by the components of its name.
// The central directory is read in blocks, not record by record: a listing of many entries would
// otherwise cost one call into the file system per field.
#include "folders/archive/FolderArchiveZip.h"

#include <cstring>

#include "folders/archive/ArchiveEntryName.h"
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

FolderArchiveZip::FolderArchiveZip() { Kind_Add(FolderKind::ArchiveZip); }

FolderArchiveZip::~FolderArchiveZip() {
  Result ignored;
  CancelModify(ignored);
}

FolderBase* FolderArchiveZip::CreateInstance() { throw ExceptionNotImplemented(L"FolderArchiveZip::CreateInstance()"); }

void FolderArchiveZip::DoRefresh(bool force) {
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
  if (result.status == Result::StatusSuccess) {
    _fileTime = time;
    ReadCentralDirectory(result, *stream.Get());
  }
  if (hadEntries) SweepUnseenTree(this);
  ListingOk_Set(result.status == Result::StatusSuccess);
  _listingResult = result;
  if (stream) {
    Result closed;
    stream->Close(closed);
  }
}

void FolderArchiveZip::ReadCentralDirectory(Result& out, InStream& stream) {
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
  PlaceCache places;
  // Entries written together share their time, and each conversion asks the system for the time
  // zone: a time is converted once for a run of entries that carry it.
  bool converted = false;
  uint16_t lastTime = 0, lastDate = 0;
  DateTime time;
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
    if (!converted || record.Time != lastTime || record.Date != lastDate) {
      time = DateTime::FromDosDateTime(record.Time, record.Date);
      lastTime = record.Time;
      lastDate = record.Date;
      converted = true;
    }
    _entryInfo.Attributes = record.ExternalAttributes;
    _entryInfo.CreationTime = _entryInfo.LastAccessTime = _entryInfo.LastWriteTime = time;
    _entryInfo.Size.Value = record.UncompressedSize;
    bool renamed = false;
    FolderArcItemZip* entry = PlaceEntry(name, record, places, renamed);
    if (!entry) {
      out = ErrorInArchive(L"an entry has an empty name");
      return;
    }
    entry->Central = record;
    if (renamed) entry->OriginalPath = name;
    else if (!entry->OriginalPath.IsEmpty()) entry->OriginalPath.Clear();
  }
  out = Result::Success();
}

FolderArcItemZip* FolderArchiveZip::PlaceEntry(const String& name, const ZipCentralRecord& record, PlaceCache& places,
                                               bool& renamed) {
  renamed = false;
  const wchar_t* p = name.Ptr();
  int length = name.Length_Get();
  // The last component that is not empty ends the path: "a/b/" is the directory b.
  int last = length;
  while (last > 0 && (p[last - 1] == L'/' || p[last - 1] == L'\\')) --last;
  bool endsWithSeparator = last < length;
  int lastStart = last;
  while (lastStart > 0 && p[lastStart - 1] != L'/' && p[lastStart - 1] != L'\\') --lastStart;
  if (lastStart == last) return nullptr;

  // Entries come directory by directory: the directory of the previous entry is usually this
  // one's too, and is found again without walking and looking up its path.
  FolderDirectory* current = this;
  int at = 0;
  if (places.Directory && places.PrefixLength == lastStart && wcsncmp(places.Prefix.Text(), p, static_cast<size_t>(lastStart)) == 0) {
    current = places.Directory;
    renamed = places.Renamed;
    at = lastStart;
  } else {
    while (at < lastStart) {
      int start = at;
      while (at < lastStart && p[at] != L'/' && p[at] != L'\\') ++at;
      int end = at;
      while (at < lastStart && (p[at] == L'/' || p[at] == L'\\')) ++at;
      if (end == start) continue;  // "a//b" and a leading "/" name no component
      _component.Assign(end - start, p + start);
      if (NeutraliseEntryName(_component)) renamed = true;
      FolderArcItemDirZip* dir = nullptr;
      FolderBase* child = current->Children.Find(_component.Ptr(), ArchiveDirKind);
      if (child) {
        dir = dynamic_cast<FolderArcItemDirZip*>(child);
      } else {
        // A directory named only by the paths of its entries.
        dir = new FolderArcItemDirZip();
        FileDirInfo info;
        info.Name = _component;
        info.Attributes = FILE_ATTRIBUTE_DIRECTORY;
        dir->Update(info);
        current->Children.Add(dir);
        dir->ReleaseRef();  // the list holds the only reference now
      }
      if (!dir) return nullptr;
      dir->Seen_Set(true);
      dir->SetExists(true);
      current = dir;
    }
    places.Prefix.Assign(lastStart, p);
    places.PrefixLength = lastStart;
    places.Directory = current;
    places.Renamed = renamed;
  }

  _component.Assign(last - lastStart, p + lastStart);
  if (NeutraliseEntryName(_component)) renamed = true;
  bool directory = endsWithSeparator || (record.ExternalAttributes & FILE_ATTRIBUTE_DIRECTORY);
  _entryInfo.Name = _component;
  // A directory named by its trailing "/" alone is still a directory.
  if (directory) _entryInfo.Attributes |= FILE_ATTRIBUTE_DIRECTORY;
  FolderBase* child = current->Children.Find(_component.Ptr(), directory ? ArchiveDirKind : ArchiveFileKind);
  FolderArcItemZip* entry = nullptr;
  if (child) {
    entry = dynamic_cast<FolderArcItemZip*>(child);
    if (!entry) return nullptr;
    entry->Update(_entryInfo);
    child->SetExists(true);
  } else {
    if (directory) entry = new FolderArcItemDirZip();
    else entry = new FolderArcItemFileZip();
    entry->Update(_entryInfo);
    child = entry;
    current->Children.Add(child);
    child->ReleaseRef();
  }
  child->Seen_Set(true);
  return entry;
}
