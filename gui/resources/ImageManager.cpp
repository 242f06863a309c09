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

// The shell icons of the FTP root and of a site are a network folder and a server on one system
// and a no-entry sign and a blank window on another (Wine): the GUI library carries pictures of
// its own, taken when that library is loaded.
struct OwnPicture {
  int index;
  int iconId;
};
const OwnPicture FtpPictures[] = {{103, 227}, {92, 228}};

bool FillFromGuiLibrary(SharedImage& image, int id, bool small) {
  HMODULE library = GetModuleHandleW(L"resgui");
  if (!library) return false;
  int cx = GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON), cy = GetSystemMetrics(small ? SM_CYSMICON : SM_CYICON);
  HICON handle = static_cast<HICON>(LoadImageW(library, MAKEINTRESOURCEW(id), IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
  if (!handle) return false;
  Icon icon;
  icon.SetHandle(handle, cx, cy);
  return image.SetIcon(icon);
}

// The shell-library icon and size of each stock image, in the order of StockImages.
struct StockIcon {
  int index;
  bool small;
};
const StockIcon Stock[] = {{3, true},   {3, false},   {4, true},  {4, false},   {0, true},  {0, false}, {28, true},
                           {28, false}, {19, true}, {103, true}, {103, false}, {92, true}, {92, false}};
const int StockCount = static_cast<int>(sizeof(Stock) / sizeof(Stock[0]));

// The promise key of a shell-library icon by index: above every stock key, the index in the low
// word and the size in the bit above it.
const uint64_t ShellKeyBase = uint64_t(1) << 40;
uint64_t ShellKey(int index, bool small) {
  return ShellKeyBase | (small ? uint64_t(0) : uint64_t(1) << 32) | static_cast<uint32_t>(index);
}

}  // namespace

// Each icon costs a few milliseconds under Wine and most are shown only with the folders that
// need them, so each is extracted when it is first read.
ImageManager::ImageManager() {
  SharedImage* stock[StockCount];
  StockImages(stock);
  for (int key = 0; key < StockCount; ++key) stock[key]->Defer(SharedImage::Deferred::ShellIcon, static_cast<uint64_t>(key));
}

void ImageManager::StockImages(SharedImage** images) {
  SharedImage* all[] = {&FolderClosedSmall, &FolderClosedBig,  &FolderOpenSmall,  &FolderOpenBig,   &FileSmall,
                        &FileBig,           &SharedOverlaySmall, &SharedOverlayBig, &ShellIcon19Small, &FtpRootSmall,
                        &FtpRootBig,        &FtpSiteSmall,     &FtpSiteBig};
  static_assert(sizeof(all) / sizeof(all[0]) == StockCount, "one icon per stock image");
  for (int i = 0; i < StockCount; ++i) images[i] = all[i];
}

void ImageManager::MakeDeferred(uint64_t key, const SharedImage* image, SharedImage& made) {
  int index;
  bool small;
  SharedImage* own = PromisedImage(key, index, small);
  if (!own) return;
  // The promised image itself extracts its icon; any other image holding the promise shares its
  // slot.
  if (own != image) {
    if (!own->IsEmpty()) made.Assign(*own);
    return;
  }
  if (key < static_cast<uint64_t>(StockCount))
    for (const OwnPicture& own : FtpPictures)
      if (index == own.index && FillFromGuiLibrary(made, own.iconId, small)) return;
  FillFromShell(made, index, small);
}

SharedImage* ImageManager::PromisedImage(uint64_t key, int& index, bool& small) {
  if (key >= ShellKeyBase) {
    index = static_cast<int>(static_cast<uint32_t>(key));
    small = (key & (uint64_t(1) << 32)) == 0;
    CriticalSectionLock lock(_lock);
    ImageData* data = _shellIcons.Find(index);
    return data ? (small ? &data->small : &data->big) : nullptr;
  }
  if (key >= static_cast<uint64_t>(StockCount)) return nullptr;
  SharedImage* all[StockCount];
  StockImages(all);
  index = Stock[key].index;
  small = Stock[key].small;
  return all[key];
}

ImageManager::~ImageManager() {
  CriticalSectionLock lock(_lock);
  _shellIcons.Clear();
}

// Each size is extracted when it is first read, as the stock images are: most places show one.
SharedImage* ImageManager::GetShellIcon(int index, bool small) {
  CriticalSectionLock lock(_lock);
  ImageData* data = _shellIcons.Find(index);
  if (!data) {
    data = new ImageData();
    _shellIcons.Set(index, data);
    data->ReleaseRef();
    data->small.Defer(SharedImage::Deferred::ShellIcon, ShellKey(index, true));
    data->big.Defer(SharedImage::Deferred::ShellIcon, ShellKey(index, false));
  }
  return small ? &data->small : &data->big;
}
