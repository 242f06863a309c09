#include "folders/archive/FolderArcItemZip.h"

#include "folders/archive/FolderArcItemFileZipStream.h"
#include "folders/archive/FolderArchiveZip.h"

FolderArcItemZip::FolderArcItemZip() {
  Central.Signature = ZipFormat::CentralSignature;
  Central.VersionMadeBy = 20;
  Central.VersionNeeded = 20;
  Central.Flags = ZipFormat::FlagMaximumCompression;
  Central.Method = ZipFormat::MethodDeflated;
  Local.Signature = ZipFormat::LocalSignature;
  Local.VersionNeeded = 20;
  Local.Flags = ZipFormat::FlagMaximumCompression;
  Local.Method = ZipFormat::MethodDeflated;
}

// Found from the archive link when asked for, not kept beside it: a listing adds many entries
// and each cast costs.
FolderArchiveZip* FolderArcItemZip::ZipArchive_Get() const { return dynamic_cast<FolderArchiveZip*>(_archive); }

void FolderArcItemZip::AssignZip(const FolderBase& other) {
  if (const FolderArcItemZip* zip = dynamic_cast<const FolderArcItemZip*>(&other)) Central = zip->Central;
}

void FolderArcItemDirZip::Assign(const FolderBase& other) {
  FolderFd::Assign(other);
  AssignZip(other);
}

namespace {

// The archive that holds the entries of dir: the archive itself, or the one it belongs to.
FolderArchiveZip* OwningArchive(FolderArcItemDirZip* dir, FolderArchiveZip* link) {
  if (link) return link;
  return dynamic_cast<FolderArchiveZip*>(dir);
}

}  // namespace

void FolderArcItemDirZip::CreateFile(Result& out, const FileDirInfo& info) {
  if (FolderArchiveZip* archive = OwningArchive(this, ZipArchive_Get())) archive->AddEntry(out, this, info, false);
  else out = ErrorInArchive(L"the entry belongs to no archive");
}

void FolderArcItemDirZip::ForceDir(Result& out, const FileDirInfo& info) {
  if (FolderArchiveZip* archive = OwningArchive(this, ZipArchive_Get())) archive->AddEntry(out, this, info, true);
  else out = ErrorInArchive(L"the entry belongs to no archive");
}

void FolderArcItemFileZip::Assign(const FolderBase& other) {
  FolderFd::Assign(other);
  AssignZip(other);
}

void FolderArcItemFileZip::GetStream(Result& out, RefPtr<FolderFileStream>& stream) {
  stream.Attach(new FolderArcItemFileZipStream(this));
  out = Result::Success();
}
