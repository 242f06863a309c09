#pragma once
// The shell library's stock icons (folders, files, overlays, FTP) as shared images in the small
// and big size, and further shell-library icons by index, extracted on first request.
#include "foundation/CriticalSection.h"
#include "foundation/HeapedObject.h"
#include "foundation/IndexTree.h"
#include "foundation/Singleton.h"
#include "gui/resources/SharedImage.h"

class ImageManager : public ObjectSingleton<ImageManager> {
public:
  class ImageData : public HeapedObject {
  public:
    SharedImage small;
    SharedImage big;
  };

  ImageManager();
  ~ImageManager() override;

  // The small or big image of shell-library icon index (empty when it cannot be extracted).
  SharedImage* GetShellIcon(int index, bool small);
  // Keeps the promise of stock image key into made: the stock image itself (image) extracts its
  // icon, any other image holding the promise shares the stock image's slot.
  void MakeDeferred(uint64_t key, const SharedImage* image, SharedImage& made);

  SharedIconSmall FolderClosedSmall;
  SharedIconBig FolderClosedBig;
  SharedIconSmall FolderOpenSmall;
  SharedIconBig FolderOpenBig;
  SharedIconSmall FileSmall;
  SharedIconBig FileBig;
  SharedIconSmall SharedOverlaySmall;
  SharedIconBig SharedOverlayBig;
  SharedIconSmall ShellIcon19Small;
  SharedIconSmall FtpRootSmall;
  SharedIconBig FtpRootBig;
  SharedIconSmall FtpSiteSmall;
  SharedIconBig FtpSiteBig;

private:
  // Keeps the promise of a shell-library icon by index (see MakeDeferred).
  void MakeShellIcon(uint64_t key, const SharedImage* image, SharedImage& made);
  // The thirteen stock images in key order.
  void StockImages(SharedImage** images);

  AutoIndexTree<int, ImageData*> _shellIcons;
  CriticalSection _lock;
};
