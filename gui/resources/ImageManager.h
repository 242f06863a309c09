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
  // Keeps the promise of key (a stock image, or a shell-library icon by index) into made: the
  // promised image itself (image) extracts its icon, any other image holding the promise shares
  // its slot.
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
  // The image that promise key is for (a stock image or a shell-library icon by index), with the
  // icon number and size it extracts; null for an unknown key.
  SharedImage* PromisedImage(uint64_t key, int& index, bool& small);
  // The thirteen stock images in key order.
  void StockImages(SharedImage** images);

  AutoIndexTree<int, ImageData*> _shellIcons;
  CriticalSection _lock;
};
