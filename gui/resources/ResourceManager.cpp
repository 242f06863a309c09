/*
 * Hands out resource pictures as shared images that load when first read, along with standard
 * icons, the link cursor and raw resource data. GetImage turns an id and library name into a key
 * and returns an image that only holds a promise; MakeDeferred later fills it by that key, from
 * the library's strip if possible, otherwise from a single bitmap. The key map, images, library
 * names and strips are used under _lock, which Key and MakeFromStrip expect their caller to hold.
 */
#include "gui/resources/ResourceManager.h"

#include <cstring>

#include "foundation/ConfigStorage.h"
#include "foundation/Path.h"
#include "gui/draw/Bitmap.h"
#include "gui/resources/SharedImageCache.h"

HMODULE ResourceManager::LoadProgramLibrary(const wchar_t* fileName) {
  // A full path picks the library beside the program instead of leaving it to the system's search
  // order.
  String path = CombinePath(GetProgramFolder().Ptr(), fileName);
  return LoadLibraryW(path.Ptr());
}

ResourceManager::ResourceManager() { _controlLibrary = LoadProgramLibrary(L"resctrl.dll"); }

ResourceManager::~ResourceManager() {
  {
    CriticalSectionLock lock(_lock);
    // The map goes first, as it points into _boxes.
    _byKey.Clear();
    _boxes.Count_Set(0);
    _strips.Count_Set(0);
  }
  _informationIcon.Release();
  _questionIcon.Release();
  _warningIcon.Release();
  _linkCursor.Release();
  if (_controlLibrary) FreeLibrary(_controlLibrary);
  _controlLibrary = nullptr;
}

void ResourceManager::ReleaseControlLibrary() {
  _linkCursor.Release();
  if (_controlLibrary) FreeLibrary(_controlLibrary);
  // The null handle keeps the destructor from freeing the library a second time.
  _controlLibrary = nullptr;
}

// The upper half of a key is the library, 0 for no name or else its place in _libraryNames plus
// one; the lower half is the id. Id 500 in the first named library gives 0x1000001F4. Names are
// compared without regard to case, and the list must keep its order, since existing keys refer to
// it.
uint64_t ResourceManager::Key(unsigned id, const wchar_t* moduleName) {
  uint32_t library = 0;
  if (moduleName) {
    int count = _libraryNames.Count_Get();
    int i = 0;
    while (i < count && _wcsicmp(_libraryNames[i].Ptr() ? _libraryNames[i].Ptr() : L"", moduleName) != 0) ++i;
    if (i == count) _libraryNames.InsertNew(count)->value.Assign(moduleName);
    library = static_cast<uint32_t>(i) + 1;
  }
  return (static_cast<uint64_t>(library) << 32) | id;
}

SharedImage* ResourceManager::GetImage(unsigned id, const wchar_t* moduleName) {
  if (id == 0) return nullptr;
  CriticalSectionLock lock(_lock);
  uint64_t key = Key(id, moduleName);
  SharedImage* image = _byKey.Find(key);
  if (image) return image;
  // The map and the callers keep this address, so an entry must not move when _boxes grows.
  image = &_boxes.InsertNew(_boxes.Count_Get())->value;
  _byKey.Set(key, image);
  image->Defer(SharedImage::Deferred::Resource, key);
  return image;
}

void ResourceManager::MakeDeferred(uint64_t key, const SharedImage* image, SharedImage& made) {
  CriticalSectionLock lock(_lock);
  SharedImage* cached = _byKey.Find(key);
  if (!cached) return;
  // Only the cached image loads the picture; another image with the same promise takes over its
  // result.
  if (cached != image) {
    // Reading the cached image keeps its own promise first.
    if (!cached->IsEmpty()) made.Assign(*cached);
    return;
  }
  int library = static_cast<int>(key >> 32);
  if (library > 0 && MakeFromStrip(library, static_cast<unsigned>(key & 0xFFFFFFFFu), made)) return;
  // Undoes the plus one of Key; library 0 has no name.
  const wchar_t* moduleName = library > 0 ? _libraryNames[library - 1].Ptr() : nullptr;
  Bitmap bitmap;
  Result ignored;
  bitmap.LoadFromModule(ignored, static_cast<int>(key & 0xFFFFFFFFu), moduleName);
  // A picture that cannot be loaded stays empty: it is not looked for again. The loaded bitmap
  // is dropped here, so the image list may take it as it is.
  if (bitmap.Handle_Get()) made.SpendBitmap(bitmap);
}

// Under the manager's lock. A library without a strip, or with one that does not match its list,
// has its pictures loaded one at a time.
bool ResourceManager::MakeFromStrip(int library, unsigned id, SharedImage& made) {
  while (_strips.Count_Get() < library) _strips.InsertNew(_strips.Count_Get());
  Strip& strip = _strips[library - 1];
  if (!strip.read) {
    // Set before the attempt, so a library without a usable strip is not searched again for each
    // picture.
    strip.read = true;
    HMODULE module = GetModuleHandleW(_libraryNames[library - 1].Ptr());
    HRSRC found = module ? FindResourceW(module, MAKEINTRESOURCEW(StripId), MAKEINTRESOURCEW(10) /* RT_RCDATA */) : nullptr;
    DWORD size = found ? SizeofResource(module, found) : 0;
    // Each id takes two bytes, so anything shorter lists no picture.
    HGLOBAL loaded = size >= 2 ? LoadResource(module, found) : nullptr;
    const unsigned char* bytes = loaded ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
    Bitmap bitmap;
    Result ignored;
    // The strip's bitmap has the same number as its id list, under another resource type.
    if (bytes) bitmap.LoadFromModule(ignored, static_cast<int>(StripId), _libraryNames[library - 1].Ptr());
    int count = static_cast<int>(size / 2);
    int height = bitmap.Height_Get();
    SharedImageCache* cache = SharedImageCache::Instance();
    // The pictures are squares side by side: 10 ids and a height of 16 need a width of 160. Any
    // mismatch leaves the id list empty, and MakeDeferred then loads single bitmaps.
    if (cache && bitmap.Handle_Get() && height > 0 && bitmap.Width_Get() == count * height &&
        cache->AddStrip(bitmap, height, height, strip.first) == count) {
      strip.size = height;
      // Ids are stored low byte first: F4 01 is 500.
      for (int k = 0; k < count; ++k) *strip.ids.Add() = static_cast<uint16_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
    }
  }
  // Each picture of the strip is taken once, by its cached image, which keeps it while the manager
  // lives: its slot never comes free for another picture meanwhile.
  SharedImageCache* cache = SharedImageCache::Instance();
  for (int k = 0; cache && k < strip.ids.Count_Get(); ++k) {
    if (*strip.ids[k] != id) continue;
    // The list and the slots share one order, so the k-th id belongs to slot first + k.
    cache->TakeSlot(made, strip.size, strip.size, strip.first + k);
    return !made.IsEmpty();
  }
  return false;
}

Icon& ResourceManager::InformationIcon_Get() {
  // Loaded at the first request; if that fails the icon stays empty and the next request tries
  // again.
  if (_informationIcon.IsEmpty()) _informationIcon.LoadStandard(IDI_INFORMATION);
  return _informationIcon;
}

Icon& ResourceManager::QuestionIcon_Get() {
  if (_questionIcon.IsEmpty()) _questionIcon.LoadStandard(IDI_QUESTION);
  return _questionIcon;
}

Icon& ResourceManager::WarningIcon_Get() {
  if (_warningIcon.IsEmpty()) _warningIcon.LoadStandard(IDI_WARNING);
  return _warningIcon;
}

Cursor& ResourceManager::LinkCursor_Get() {
  if (!_linkCursor.Handle_Get()) {
    Result ignored;
    _linkCursor.LoadLinkCursor(ignored);
  }
  return _linkCursor;
}

// Counts the images handed out by GetImage, including those whose picture has not been read yet.
int ResourceManager::CachedCount_Get() {
  CriticalSectionLock lock(_lock);
  return _boxes.Count_Get();
}

void ResourceManager::LoadResourceData(Result& out, ValueBuffer<unsigned char, uint32_t>& data, unsigned id,
                                       const wchar_t* type) {
  // Emptied first, so a failure leaves no old data behind.
  data.Size_Set(0);
  // Null means the program's own executable, not one of the resource libraries.
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  DWORD size = found ? SizeofResource(module, found) : 0;
  HGLOBAL loaded = size > 0 ? LoadResource(module, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  // A resource that is missing and one of zero length both end here as an error.
  if (!bytes) {
    out = Result(L"Can't load resource");
    return;
  }
  data.Reserve(size);
  // Copied because the locked bytes belong to the module, while the caller gets a buffer of its
  // own.
  std::memcpy(data.Data_Get(), bytes, size);
  data.Size_Set(size);
  out = Result::Success();
}
