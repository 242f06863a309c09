#include "gui/resources/ImageManager.h"

#include "gui/resources/Icon.h"
#include "gui/resources/IconExtractor.h"

namespace {

void FillFromShell(SharedImage& image, int index, bool small) {
  Icon icon;
  Result r;
  IconExtractor::ExtractFromShellDll(r, index, icon, small);
  if (r.status == Result::StatusSuccess) image.SetIcon(icon);
}

}  // namespace

ImageManager::ImageManager() {
  FillFromShell(FolderClosedSmall, 3, true);
  FillFromShell(FolderClosedBig, 3, false);
  FillFromShell(FolderOpenSmall, 4, true);
  FillFromShell(FolderOpenBig, 4, false);
  FillFromShell(FileSmall, 0, true);
  FillFromShell(FileBig, 0, false);
  FillFromShell(SharedOverlaySmall, 28, true);
  FillFromShell(SharedOverlayBig, 28, false);
  FillFromShell(ShellIcon19Small, 19, true);
  FillFromShell(FtpRootSmall, 103, true);
  FillFromShell(FtpRootBig, 103, false);
  FillFromShell(FtpSiteSmall, 92, true);
  FillFromShell(FtpSiteBig, 92, false);
}

ImageManager::~ImageManager() {
  CriticalSectionLock lock(_lock);
  _shellIcons.Clear();
}

SharedImage* ImageManager::GetShellIcon(int index, bool small) {
  CriticalSectionLock lock(_lock);
  ImageData* data = _shellIcons.Find(index);
  if (!data) {
    data = new ImageData();
    _shellIcons.Set(index, data);
    data->ReleaseRef();
    FillFromShell(data->small, index, true);
    FillFromShell(data->big, index, false);
  }
  return small ? &data->small : &data->big;
}
