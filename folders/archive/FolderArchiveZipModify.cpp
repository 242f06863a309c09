// Writing a new ZIP archive. Everything goes to a temporary file beside the archive: each entry's
// local header and name, then its compressed data; EndModify adds the central directory and the
// end record, rewrites every local header with the CRC-32 and sizes its data turned out to have,
// and only then replaces the archive with the new file. Values the format cannot hold without
// ZIP64 are refused before anything is written wrongly.
#include "folders/archive/FolderArchiveZip.h"

#include <atomic>

#include "folders/FolderLocal.h"
#include "folders/FolderTree.h"
#include "folders/archive/ArchiveListing.h"
#include "folders/archive/FolderArcItemFileZipStream.h"
#include "folders/archive/ZipNames.h"
#include "foundation/FileSystem.h"
#include "foundation/Path.h"
#include "foundation/ReplacementFile.h"

namespace {

const wchar_t NeedsZip64[] = L"the archive would need ZIP64 records (4 GiB or more, or more than 65,535 entries), "
                             L"which are not supported";

}  // namespace

void FolderArchiveZip::BeginModify(Result& out, uint32_t mode) {
  bool createNew = mode != 0;
  if (_modifying) CancelModify(out);
  if (!createNew) {
    // Writing only the added entries would drop the data of the entries already there.
    out = ErrorNotImplemented(L"FolderArchiveZip::BeginModify: adding to an existing archive; it can only be created anew");
    return;
  }
  _createNew = createNew;
  _archivePath = FilePath_Get();
  // A name free a moment ago may be taken by another program before it is made.
  String folder = GetParentDir(_archivePath.Ptr());
  for (int attempt = 0; attempt < 3; ++attempt) {
    _outputPath = FreeTempPathIn(folder.Ptr());
    _outputFile->Open(out, _outputPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW);
    if (out.status == Result::StatusSuccess || PathAttributes(_outputPath.Ptr()) == INVALID_FILE_ATTRIBUTES) break;
  }
  if (out.status != Result::StatusSuccess) {
    Result closed;
    _outputFile->Close(closed);
    _outputPath.Clear();
    return;
  }
  // Packs into different archives may run on several threads at once.
  static std::atomic<uint64_t> stamps{0};
  _stamp = ++stamps;
  _entryCount = 0;
  _recordCount = 0;
  _lastFile.Release();
  _openWriter = nullptr;
  _failure = Result::Success();
  _dataEndKnown = false;
  _complete = false;
  _modifying = true;
  out = Result::Success();
}

void FolderArchiveZip::AddEntry(Result& out, FolderArcItemDirZip* dir, const FileDirInfo& info, bool directory) {
  if (!_modifying) {
    out = ErrorInArchive(L"the archive is not being modified");
    return;
  }
  if (_dataEndKnown) {
    // The directory is written after the last entry's data: nothing may follow it.
    out = ErrorInArchive(L"the archive is being finished");
    return;
  }
  if (info.Name.IsEmpty()) {
    out = ErrorInArchive(L"an entry needs a name");
    return;
  }
  if (info.IsDirectory() != directory) {
    out = ErrorInArchive(directory ? L"a directory entry needs the directory attribute"
                                   : L"a file entry cannot have the directory attribute");
    return;
  }
  if (!IsPlainEntryName(info.Name.Ptr())) {
    SetBadNameResult(out, info.Name.Ptr());
    return;
  }
  if (_openWriter) {
    out = ErrorInArchive(L"the data of the previous entry is still being written");
    return;
  }
  if (_failure.status != Result::StatusSuccess) {
    out = _failure;
    return;
  }
  FolderArcItemZip* item = nullptr;
  bool created = false;
  if (directory) {
    FolderBase* found = dir->Children.Find(info.Name.Ptr(), ArchiveDirKind);
    if (FolderArcItemZip* existing = dynamic_cast<FolderArcItemZip*>(found)) {
      existing->Update(info);
      found->SetExists(true);
      if (existing->ModifyStamp == _stamp) {
        out = Result::Success();
        return;
      }
      // A directory of an earlier listing: the new archive needs its record too.
      item = existing;
    }
  }
  if (_entryCount >= ZipFormat::MaxEntries || _outputFile->Position_Get() > ZipFormat::MaxPlainValue) {
    out = ErrorInArchive(NeedsZip64);
    return;
  }
  if (!item) {
    FolderBase* child = directory ? static_cast<FolderBase*>(new FolderArcItemDirZip()) : new FolderArcItemFileZip();
    item = dynamic_cast<FolderArcItemZip*>(child);
    item->Update(info);
    dir->Children.Add(child);
    child->ReleaseRef();
    created = true;
  }
  uint64_t position = _outputFile->Position_Get();
  item->LocalHeaderPos = static_cast<uint32_t>(position);
  item->Attributes = directory ? (info.Attributes | FILE_ATTRIBUTE_DIRECTORY) : info.Attributes;
  item->HasData = false;
  String path = InArchivePath_Get(item);
  path.ReplaceChar(L'\\', L'/');
  // Readers know a directory by the "/" at the end of its name.
  if (directory) path.Append(L"/");
  bool utf8 = false;
  if (!ZipEncodeName(path.Ptr(), item->OemName, utf8) || item->OemName.Length_Get() > 0xFFFF) {
    if (created) dir->Children.Remove(item);
    out = ErrorInArchive(L"the entry's name cannot be stored");
    return;
  }
  item->Utf8Name = utf8;
  ZipLocalHeader& local = item->Local;
  local = ZipLocalHeader();
  local.Signature = ZipFormat::LocalSignature;
  local.VersionNeeded = 20;
  local.Flags = static_cast<uint16_t>(ZipFormat::FlagMaximumCompression | (utf8 ? ZipFormat::FlagUtf8 : 0));
  local.Method = ZipFormat::MethodDeflated;
  ZipDosTime(directory ? info.LastWriteTime : DateTime(), local.Date, local.Time);
  local.NameLength = static_cast<uint16_t>(item->OemName.Length_Get());
  ZipLocalHeader::Write(out, *_outputFile.Get(), local);
  if (out.status == Result::StatusSuccess) _outputFile->Write(out, item->OemName.Ptr(), local.NameLength);
  if (out.status != Result::StatusSuccess) {
    if (created) dir->Children.Remove(item);
    _outputFile->Position_Set(position);
    return;
  }
  item->ModifyStamp = _stamp;
  ++_entryCount;
  if (!directory) _lastFile.Assign(dynamic_cast<FolderArcItemFileZip*>(item));
  else _lastFile.Release();
  out = Result::Success();
}

bool FolderArchiveZip::CanWriteEntry(FolderArcItemFileZip* item) const {
  return _modifying && item && _lastFile.Get() == item && !_openWriter && !item->HasData &&
         _failure.status == Result::StatusSuccess;
}

void FolderArchiveZip::WriterClosed(FolderArcItemFileZipStream* stream, FolderArcItemFileZip* item, const Result& result) {
  if (_openWriter == stream) _openWriter = nullptr;
  if (!_modifying) return;
  item->HasData = true;
  if (_lastFile.Get() == item) _lastFile.Release();
  if (result.status != Result::StatusSuccess && _failure.status == Result::StatusSuccess) _failure = result;
}

void FolderArchiveZip::WriteLocalHeader(Result& out, FolderArcItemZip* item) {
  File& output = *_outputFile.Get();
  uint64_t back = output.Position_Get();
  output.Position_Set(item->LocalHeaderPos);
  ZipLocalHeader::Write(out, output, item->Local);
  output.Position_Set(back);
}

void FolderArchiveZip::WriteCentral(Result& out, FolderDirectory* dir, uint64_t& count) {
  out = Result::Success();
  // Each directory's record comes right before those of its children: a pre-order walk, in a loop
  // rather than by recursion, as the tree may be as deep as a listed archive's entry paths.
  for (FolderBase* child = dir->Children.First_Get(); child;) {
    FolderArcItemZip* item = dynamic_cast<FolderArcItemZip*>(child);
    FolderArcItemDirZip* subdir = item ? dynamic_cast<FolderArcItemDirZip*>(child) : nullptr;
    if (!item) {
      child = FolderTree::Next(dir, child, false);
      continue;
    }
    if (item->ModifyStamp == _stamp) {
      ZipLocalHeader& local = item->Local;
      if (!subdir && !item->HasData) {
        // No stream ever wrote this entry: it is stored empty, not deflated with no data.
        local.Method = ZipFormat::MethodStored;
        local.Crc = local.CompressedSize = local.UncompressedSize = 0;
      }
      if (subdir) local.Method = ZipFormat::MethodStored;
      WriteLocalHeader(out, item);
      if (out.status != Result::StatusSuccess) return;
      ZipCentralRecord record;
      record.Signature = ZipFormat::CentralSignature;
      // Made on MS-DOS, unless the name is UTF-8: Info-ZIP's unzip reads the names of MS-DOS
      // entries as OEM text even where the flag says UTF-8, those of NTFS entries as they are.
      record.VersionMadeBy = (local.Flags & ZipFormat::FlagUtf8) ? (ZipFormat::HostNtfs << 8 | 20) : 20;
      record.VersionNeeded = 20;
      record.Flags = local.Flags;
      record.Method = local.Method;
      record.Time = local.Time;
      record.Date = local.Date;
      record.Crc = local.Crc;
      record.CompressedSize = local.CompressedSize;
      record.UncompressedSize = local.UncompressedSize;
      record.NameLength = local.NameLength;
      record.ExternalAttributes =
          subdir ? (item->Attributes | FILE_ATTRIBUTE_DIRECTORY) : (item->Attributes & ~static_cast<uint32_t>(FILE_ATTRIBUTE_DIRECTORY));
      record.LocalHeaderOffset = item->LocalHeaderPos;
      ZipCentralRecord::Write(out, *_outputFile.Get(), record);
      if (out.status == Result::StatusSuccess) _outputFile->Write(out, item->OemName.Ptr(), record.NameLength);
      if (out.status != Result::StatusSuccess) return;
      item->Central = record;
      ++count;
    }
    child = FolderTree::Next(dir, child, subdir != nullptr);
  }
}

void FolderArchiveZip::EndModify(Result& out) {
  out = Result::Success();
  if (!_modifying) return;
  // An entry whose stream is still open is finished first, so its data is complete.
  if (_openWriter) {
    Result closed;
    _openWriter->Close(closed);
  }
  if (_failure.status != Result::StatusSuccess) {
    out = _failure;
    Abandon();
    return;
  }
  if (!_complete) {
    WriteDirectory(out);
    // The entries' data stays: another EndModify writes the directory again, CancelModify drops it.
    if (out.status != Result::StatusSuccess) return;
  }
  // The file is complete, on the disk and closed; it now takes the archive's place. A replace that
  // left both files as they were (the archive held open or read-only) keeps it for another try.
  ReplacementFile replacement(_archivePath.Ptr());
  replacement.Adopt(nullptr, _outputPath);
  replacement.Commit(out, true);
  if (out.status != Result::StatusSuccess) {
    // Half done: the old archive is gone and the new file, which the error names, is its only copy.
    if (replacement.KeepsTemp_Get()) {
      _outputPath.Clear();
      Abandon();
    }
    return;
  }
  _modifying = false;
  _complete = false;
  _outputPath.Clear();
  _lastFile.Release();
  // The file changed under the listing: the next one reads it again.
  _listingMarker = 0;
  out = Result::Success();
}

void FolderArchiveZip::WriteDirectory(Result& out) {
  File& output = *_outputFile.Get();
  // Where the entries' data ends; a second attempt writes the directory there again.
  if (!_dataEndKnown) {
    _dataEnd = output.Position_Get();
    _dataEndKnown = true;
  }
  output.Position_Set(_dataEnd);
  uint64_t start = _dataEnd;
  uint64_t count = 0;
  out = Result::Success();
  if (start > ZipFormat::MaxPlainValue) out = ErrorInArchive(NeedsZip64);
  if (out.status == Result::StatusSuccess) WriteCentral(out, this, count);
  _recordCount = static_cast<uint32_t>(count);
  uint64_t finish = output.Position_Get();
  if (out.status == Result::StatusSuccess && (count > ZipFormat::MaxEntries || finish - start > ZipFormat::MaxPlainValue))
    out = ErrorInArchive(NeedsZip64);
  if (out.status == Result::StatusSuccess) {
    ZipEndRecord end;
    end.Signature = ZipFormat::EndSignature;
    end.RecordsOnDisk = end.RecordsTotal = static_cast<uint16_t>(count);
    end.CentralSize = static_cast<uint32_t>(finish - start);
    end.CentralOffset = static_cast<uint32_t>(start);
    ZipEndRecord::Write(out, output, end);
  }
  // Nothing may follow the end record: a failed header write may have left bytes behind it.
  if (out.status == Result::StatusSuccess && !SetEndOfFile(output.Handle)) out.FromLastError();
  // The new content must be on the disk before it takes the old archive's place; otherwise a crash
  // of the system right after the replace could leave neither the old nor the new data.
  if (out.status == Result::StatusSuccess && !FlushFileBuffers(output.Handle)) out.FromLastErrorOr(ERROR_WRITE_FAULT);
  if (out.status != Result::StatusSuccess) return;
  Result closed;
  output.Close(closed);
  _complete = true;
}

void FolderArchiveZip::Abandon() {
  _modifying = false;
  _complete = false;
  if (_openWriter) {
    Result closed;
    _openWriter->Close(closed);
    _openWriter = nullptr;
  }
  Result closed;
  _outputFile->Close(closed);
  if (!_outputPath.IsEmpty()) {
    if (FileSystem* fs = FileSystem::Instance()) fs->DeleteFile(closed, _outputPath.Ptr(), false, false);
    else ::DeleteFileW(_outputPath.Ptr());
  }
  _outputPath.Clear();
  _lastFile.Release();
}

void FolderArchiveZip::CancelModify(Result& out) {
  out = Result::Success();
  if (!_modifying) return;
  Abandon();
}
