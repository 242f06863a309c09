#pragma once
// The icon of every folder item the GUI draws, on the GUI thread. Icons known without waiting
// (FTP root and sites, special folders, icons already extracted) are answered at once; the others
// are asked of FileImageLoader, the item is drawn with a fixed folder or file image meanwhile,
// and the control that asked is told through its handle's owner when the icon has arrived.
#include <windows.h>

#include "folders/images/FileImageLoader.h"
#include "foundation/AutoPtrList.h"
#include "foundation/CriticalSection.h"
#include "foundation/Singleton.h"
#include "foundation/Strings.h"

class DC;
class FolderBase;
class GuiFolderPtr;
class PictureRepeats;
class SharedImage;

class GuiImageManager : public ObjectSingleton<GuiImageManager> {
public:
  // A control's wish: the key (one of the three texts) whose icon it waits for.
  class AsyncImageData : public HeapedObject {
  public:
    ObjectId Requester;
    String Extension;
    String FilePath;
    String ParsingName;
  };

  // The loader must exist: its ImageReady is bound here.
  GuiImageManager();
  ~GuiImageManager() override;

  // The image to draw for the requester's folder; null without a requester or folder.
  SharedImage* FolderIcon_Get(GuiFolderPtr* requester, bool small, bool open);
  // The icon known without waiting, or null.
  SharedImage* SpecialIcon_Get(FolderBase* item, bool small);
  // The fixed folder image for plain directories, the plain file image for everything else.
  SharedImage* DefaultIcon_Get(bool small, FolderBase* item, bool open);
  // The icon centred in rect, with the shared-folder and not-existing marks over it. With
  // repeats, the same pictures drawn earlier in the paint are copied instead.
  void DrawFolderIcon(GuiFolderPtr* requester, DC& dc, const RECT& rect, bool small, bool open,
                      PictureRepeats* repeats = nullptr);

  void OnImageReady(Object*& sender, FileImageLoader::ImageReadyArgs& args);

  // For checks: the wishes not yet answered.
  int PendingCount_Get();

  AutoPtrList<AsyncImageData> Pending;
  CriticalSection Lock;
  // File types whose icon differs from file to file: extracted per path.
  Strings PerFileExtensions;
};
