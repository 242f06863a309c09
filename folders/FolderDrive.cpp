/*
 * Derives a drive's data from its letter: the letter gives the root text, the root gives type,
 * free space and existence, and the device behind the letter tells whether it is a floppy drive.
 * FolderDrive passes a new letter through DriveInfo and then Update, so name, path segment and
 * record agree. The type is cached per letter, while free space is asked of the system on each
 * call.
 */
#include "folders/FolderDrive.h"

#include <winioctl.h>

#include "folders/FolderPath.h"

namespace {

wchar_t UpperLetter(wchar_t c) { return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

// The root with its backslash: "C:" alone names the current folder of the drive.
String RootDirectory(const DriveInfo& info) {
  String root(info.Root);
  root.Append(1, L"\\");
  return root;
}

}  // namespace

// A new letter makes the cached type stale, so both type fields are reset with it. The stored
// letter in either case (c after C) returns early and keeps the cache.
void DriveInfo::Letter_Set(wchar_t letter) {
  wchar_t upper = UpperLetter(letter);
  if (upper == Letter) return;
  Letter = upper;
  wchar_t root[3] = {upper, L':', 0};
  Root.Assign(root);
  _type = 0;
  _typeRead = false;
}

UINT DriveInfo::Type_Get() const {
  if (!_typeRead && Letter) {
    wchar_t withSlash[4] = {Letter, L':', L'\\', 0};
    _type = GetDriveTypeW(withSlash);
    _typeRead = true;
  }
  return _type;
}

// The type test comes first, so only removable drives have their device opened.
bool DriveInfo::IsFloppy() const { return Type_Get() == DRIVE_REMOVABLE && IsFloppyDrive(Letter); }

bool IsFloppyDrive(wchar_t letter) {
  wchar_t device[7] = {L'\\', L'\\', L'.', L'\\', letter, L':', 0};
  // No access rights: the device answers questions without the medium being read.
  HANDLE h = CreateFileW(device, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DISK_GEOMETRY geometry[20];
  DWORD bytes = 0;
  BOOL ok = DeviceIoControl(h, IOCTL_DISK_GET_MEDIA_TYPES, nullptr, 0, geometry, sizeof geometry, &bytes, nullptr);
  CloseHandle(h);
  // An answer shorter than one DISK_GEOMETRY leaves element 0 unfilled and counts as no floppy;
  // after this check that first media type alone decides.
  if (!ok || bytes < sizeof(DISK_GEOMETRY)) return false;
  switch (geometry[0].MediaType) {
    case F3_1Pt44_512:
    case F3_2Pt88_512:
    case F3_20Pt8_512:
    case F3_720_512:  // the 3.5-inch formats
    case F5_1Pt2_512:
    case F5_360_512:
    case F5_320_512:
    case F5_320_1024:
    case F5_180_512:
    case F5_160_512:  // the 5.25-inch formats
      return true;
    default:
      return false;
  }
}

FolderDrive::FolderDrive() { Kind_Add(FolderKind::Drive); }

FolderBase* FolderDrive::CreateInstance() { return new FolderDrive(); }

void FolderDrive::Assign(const FolderBase& other) {
  if (const FolderDrive* drive = dynamic_cast<const FolderDrive*>(&other)) _driveInfo = drive->_driveInfo;
  FolderFd::Assign(other);
  FolderShell::Assign(other);
}

void FolderDrive::Letter_Set(wchar_t letter) {
  _driveInfo.Letter_Set(letter);
  _pathName = _driveInfo.Root;
  FileDirInfo info;
  info.Name = _driveInfo.Root;
  Update(info);
}

// Only turns an existing drive into a missing one; a drive already marked missing is not probed
// here.
void FolderDrive::CheckExists() {
  if (!Exists_Get()) return;
  if (!IsDirectoryOnDisk(RootDirectory(_driveInfo).Ptr())) SetExists(false);
}

void FolderDrive::DiskFreeSpace_Get(Result& out, FileSize* freeBytes, FileSize* volumeSize) {
  ULARGE_INTEGER available, total, free;
  if (GetDiskFreeSpaceExW(RootDirectory(_driveInfo).Ptr(), &available, &total, &free)) {
    if (freeBytes) freeBytes->Value = free.QuadPart;
    if (volumeSize) volumeSize->Value = total.QuadPart;
    out = Result::Success();
    return;
  }
  out.FromLastError();
  // A failed call that left no error code must still not read as success.
  if (out.status == Result::StatusSuccess) out = Result::Error();
  if (freeBytes) freeBytes->Value = 0;
  if (volumeSize) volumeSize->Value = 0;
}
