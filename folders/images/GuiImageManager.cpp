/*
 * Chooses and draws the icon of a folder item, and has the item's owner told when a better icon
 * arrives. FolderIcon_Get takes a known icon if there is one; otherwise it asks the
 * FileImageLoader, notes a wish in Pending and returns a default picture for now. When the loader
 * announces a key, OnImageReady takes the matching wishes out of Pending and calls their owners,
 * whose next draw finds the icon in the loader. Pending is guarded by Lock, which is not held
 * during those calls.
 */
#include "folders/images/GuiImageManager.h"

#include "folders/FolderArchive.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderFd.h"
#include "folders/FolderFile.h"
#include "folders/FolderShell.h"
#include "folders/GuiFolderPtr.h"
#include "folders/ftp/FolderFtpItem.h"
#include "foundation/SharedFoldersManager.h"
#include "foundation/SpecFolderList.h"
#include "gui/draw/DC.h"
#include "gui/draw/PictureRepeats.h"
#include "gui/resources/GuiResourceManager.h"
#include "gui/resources/ImageManager.h"

namespace {

// Bitmap of the GUI resource library drawn for an archive whose type has no icon of its own.
constexpr unsigned ArchiveImageId = 224;

// The file's extension in lower case: the loader's keys compare exactly.
String LowerExtension(FolderFileFd* file) {
  String extension = file->Extension_Get();
  // Lowers the text in place, so "EXE" and "exe" give one loader key and both match the list of
  // per-file extensions.
  if (!extension.IsEmpty()) CharLowerBuffW(extension.Buffer(), static_cast<DWORD>(extension.Length_Get()));
  return extension;
}

}  // namespace

GuiImageManager::GuiImageManager() {
  FileImageLoader* loader = FileImageLoader::Instance();
  // The loader must exist before this manager, since the binding below is made only once, here.
  if (!loader) throw Exception(L"GuiImageManager::GuiImageManager: no FileImageLoader");
  loader->ImageReady.Bind(this, &GuiImageManager::OnImageReady);
  // Files of these types can each have their own icon, so they are requested by path; other files
  // share one icon per extension.
  for (const wchar_t* e : {L"exe", L"ico", L"cur", L"ani", L"lnk"}) PerFileExtensions.Add(e);
}

GuiImageManager::~GuiImageManager() {
  // The loader may already be gone at shutdown, and then there is nothing to unbind from.
  if (FileImageLoader* loader = FileImageLoader::Instance()) loader->ImageReady.Unbind(this);
  CriticalSectionLock lock(Lock);
  Pending.Clear();
}

int GuiImageManager::PendingCount_Get() {
  CriticalSectionLock lock(Lock);
  return Pending.Count_Get();
}

// The result has three meanings for FolderIcon_Get: null leads to a request where the item's kind
// has one, an empty image means the extraction is over without a picture of that size, and any
// other image is drawn as it is.
SharedImage* GuiImageManager::SpecialIcon_Get(FolderBase* item, bool small) {
  if (!item) return nullptr;
  SharedImage* ftp = nullptr;
  ImageManager* images = ImageManager::Instance();
  if (images && dynamic_cast<FolderFtpRoot*>(item))
    ftp = small ? static_cast<SharedImage*>(&images->FtpRootSmall) : &images->FtpRootBig;
  else if (images && dynamic_cast<FolderFtpSite*>(item))
    ftp = small ? static_cast<SharedImage*>(&images->FtpSiteSmall) : &images->FtpSiteBig;

  FileImageLoader* loader = FileImageLoader::Instance();
  if (dynamic_cast<FolderDirLocal*>(item)) {
    SpecFolderList* special = SpecFolderList::Instance();
    SpecFolder* folder = special ? special->FindByPath(FolderFd::FilePath_Get(item)) : nullptr;
    // Index 0 counts as having no icon of its own, and the directory then gets the default folder
    // picture.
    if (folder && folder->IconIndex != 0 && images) {
      SharedImage* image = images->GetShellIcon(folder->IconIndex, small);
      if (image && !image->IsEmpty()) return image;
    }
  } else if (FolderShell* shell = dynamic_cast<FolderShell*>(item)) {
    return loader ? loader->ShellImage_Get(*shell, small) : nullptr;
  } else if (FolderFileFd* file = dynamic_cast<FolderFileFd*>(item)) {
    if (!loader) return nullptr;
    String extension = LowerExtension(file);
    if (PerFileExtensions.Contains(extension.Text())) return loader->FileImage_Get(FolderFd::FilePath_Get(item).Text(), small);
    return loader->CachedImage_Get(extension.Text(), small);
  }
  return ftp;
}

// The open state matters only for plain directories; other items get the file picture in the asked
// size.
SharedImage* GuiImageManager::DefaultIcon_Get(bool small, FolderBase* item, bool open) {
  ImageManager* images = ImageManager::Instance();
  if (!images) return nullptr;
  if (FolderBase::IsPlainDirectoryFolder(item)) {
    if (open) return small ? static_cast<SharedImage*>(&images->FolderOpenSmall) : &images->FolderOpenBig;
    return small ? static_cast<SharedImage*>(&images->FolderClosedSmall) : &images->FolderClosedBig;
  }
  return small ? static_cast<SharedImage*>(&images->FileSmall) : &images->FileBig;
}

SharedImage* GuiImageManager::FolderIcon_Get(GuiFolderPtr* requester, bool small, bool open) {
  FolderBase* folder = requester ? requester->Folder_Get() : nullptr;
  if (!folder) return nullptr;
  // Asked again on each call, so the draw after an announcement picks up the new icon without any
  // state kept here.
  SharedImage* image = SpecialIcon_Get(folder, small);
  if (!image) {
    FileImageLoader* loader = FileImageLoader::Instance();
    AsyncImageData* wish = nullptr;
    // A key whose icon was already announced gets no wish: nothing would ever answer it.
    if (FolderShell* shell = dynamic_cast<FolderShell*>(folder)) {
      // The request precedes the wish. On the GUI thread this order loses nothing, because
      // ImageReady is raised on that same thread and cannot come in between.
      if (loader && loader->RequestShellItem(*shell)) {
        wish = new AsyncImageData();
        wish->ParsingName = shell->ParsingName_Get();
      }
    } else if (FolderFileFd* file = dynamic_cast<FolderFileFd*>(folder)) {
      String extension = LowerExtension(file);
      if (PerFileExtensions.Contains(extension.Text())) {
        String path = FolderFd::FilePath_Get(folder);
        if (loader && loader->RequestFile(path.Text())) {
          wish = new AsyncImageData();
          wish->FilePath = path;
        }
      } else if (loader && loader->RequestExtension(extension.Text())) {
        wish = new AsyncImageData();
        wish->Extension = extension;
      }
    }
    if (wish) {
      // An id instead of a pointer: the requester may be destroyed before the icon arrives, and
      // the lookup in OnImageReady then gives null.
      wish->Requester = requester->ObjectId_Get();
      CriticalSectionLock lock(Lock);
      Pending.Add(wish);
      wish->ReleaseRef();  // the list holds the only reference
    }
    image = DefaultIcon_Get(small, folder, open);
  } else if (image->IsEmpty()) {
    // The extraction is over but gave nothing in this size, so the default is used without another
    // request.
    image = DefaultIcon_Get(small, folder, open);
  }
  ImageManager* images = ImageManager::Instance();
  if (image && images && FolderBase::IsArchive(folder)) {
    // Only the generic file picture is replaced; an archive type with its own icon keeps it. A
    // small archive without one gets FileSmall from DefaultIcon_Get, which is swapped for the
    // archive bitmap, or kept if that bitmap cannot be loaded.
    bool plain = image == &images->FileBig || (small && image == &images->FileSmall);
    if (plain) {
      if (SharedImage* archive = LoadGuiImage(ArchiveImageId)) return archive;
    }
  }
  return image;
}

void GuiImageManager::DrawFolderIcon(GuiFolderPtr* requester, DC& dc, const RECT& rect, bool small, bool open,
                                     PictureRepeats* repeats) {
  FolderBase* folder = requester ? requester->Folder_Get() : nullptr;
  if (!folder) return;
  // The pictures, bottom first.
  SharedImage* parts[3];
  // At most three pictures are added: the icon, the shared overlay and the not-existing overlay,
  // which is why parts has three places.
  size_t count = 0;
  if (SharedImage* image = FolderIcon_Get(requester, small, open)) parts[count++] = image;
  ImageManager* images = ImageManager::Instance();
  SharedFoldersManager* shares = SharedFoldersManager::Instance();
  if (images && shares && dynamic_cast<FolderDirLocal*>(folder) && shares->FindByPath(FolderFd::FilePath_Get(folder)))
    parts[count++] = small ? static_cast<SharedImage*>(&images->SharedOverlaySmall) : &images->SharedOverlayBig;
  GuiResourceManager* resources = GuiResourceManager::Instance();
  if (!folder->Exists_Get() && resources) parts[count++] = &resources->NotExistingOverlay;
  // The same pictures drawn earlier in the paint are copied: they name the drawing.
  PictureRepeats::Key key{};
  // The order of the pictures is part of the key, and unused places stay zero. A missing item that
  // is not shared gives icon, overlay, 0.
  for (size_t i = 0; i < count; ++i) key[i] = reinterpret_cast<uintptr_t>(parts[i]);
  if (repeats && repeats->Copy(key, rect)) return;
  for (size_t i = 0; i < count; ++i) dc.DrawSharedImage(*parts[i], rect, false);
  // Recorded only after a real drawing, so that a later item with the same key can be copied from
  // this rectangle.
  if (repeats) repeats->Drawn(key, rect);
}

// Runs for failed extractions too: the wish is answered either way, and the owner's redraw then
// settles on the default icon.
void GuiImageManager::OnImageReady(Object*&, FileImageLoader::ImageReadyArgs& args) {
  // The callbacks run outside the lock: an owner may ask for another icon while redrawing.
  AutoPtrList<AsyncImageData> answered;
  {
    CriticalSectionLock lock(Lock);
    // The index advances only past wishes that stay. After a removal at 0 the former second wish
    // is at 0, and a step to 1 would skip it.
    for (int i = 0; i < Pending.Count_Get();) {
      AsyncImageData* wish = Pending[i];
      // Wishes of destroyed requesters are dropped at any announcement, whatever its key.
      GuiFolderPtr* requester = ObjectIndex::Find<GuiFolderPtr>(wish->Requester);
      if (!requester) {
        Pending.RemoveAt(i);
        continue;
      }
      FolderBase* folder = requester->Folder_Get();
      bool match = false;
      switch (args.RequestKind) {
        case FileImageLoader::KindExtension:
          // The requester may have been given another folder since it asked, so the kind of its
          // present folder is checked along with the key in the wish.
          match = dynamic_cast<FolderFileFd*>(folder) && wish->Extension.Equals(args.Extension.Text());
          break;
        case FileImageLoader::KindFile:
          match = dynamic_cast<FolderFileFd*>(folder) && wish->FilePath.Equals(args.FilePath.Text());
          break;
        case FileImageLoader::KindShellItem:
          match = dynamic_cast<FolderShell*>(folder) && wish->ParsingName.Equals(args.ParsingName.Text());
          break;
      }
      if (!match) {
        ++i;
        continue;
      }
      // Added here before it leaves Pending, so that a reference to the wish remains throughout.
      answered.Add(wish);
      Pending.RemoveAt(i);
    }
  }
  for (int i = 0; i < answered.Count_Get(); ++i) {
    // Looked up again, because a callback earlier in this loop may have destroyed this requester.
    GuiFolderPtr* requester = ObjectIndex::Find<GuiFolderPtr>(answered[i]->Requester);
    if (requester && requester->Owner) requester->Owner->OnFolderImageReady(requester);
  }
}
