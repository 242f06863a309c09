/*
 * Loads GDI+ on first need and wraps its flat functions so that a missing library or function
 * becomes null, 0 or GenericError. The image and graphics methods call Bind first, which loads and
 * starts the library under _bindLock, and then check the pointer they need. AcquireUse and the
 * destructor share _useLock and a count of uses, so GDI+ is shut down only after the open uses
 * have ended. Images and graphics handed out belong to the caller, who returns them through
 * DisposeImage and DeleteGraphics.
 */
#include "gui/resources/GdiPlusWrapper.h"

#include "foundation/ConfigStorage.h"
#include "foundation/EntryPoint.h"
#include "foundation/Path.h"

GdiPlusWrapper::GdiPlusWrapper() = default;

GdiPlusWrapper::GdiPlusWrapper(const wchar_t* libraryPath) : _libraryPath(libraryPath) {}

GdiPlusWrapper::~GdiPlusWrapper() {
  {
    // The flag is set under the lock AcquireUse holds: a use is either counted before closing
    // starts or refused. The lock is released before the wait, so late callers get null at once
    // and do not block.
    CriticalSectionLock lock(_useLock);
    _closing = true;
  }
  // A decode holding a use ends in bounded time: the header check and the pixel cap come first.
  while (_uses.load() > 0) ::Sleep(1);
  Unbind();
}

// A non-null result is a counted use that has to be given back, because the destructor waits until
// the count is zero.
GdiPlusWrapper* GdiPlusWrapper::AcquireUse() {
  CriticalSectionLock lock(_useLock);
  GdiPlusWrapper* wrapper = Instance();
  if (!wrapper || wrapper->_closing) return nullptr;
  wrapper->_uses.fetch_add(1);
  return wrapper;
}

void GdiPlusWrapper::Bind() {
  // The acquire load pairs with the release store below: a thread that sees true also sees the
  // pointers written by BindLocked.
  if (_bound.load(std::memory_order_acquire)) return;
  CriticalSectionLock lock(_bindLock);
  // Another thread may have finished binding while this one waited for the lock.
  if (_bound.load(std::memory_order_relaxed)) return;
  BindLocked();
  // Set after a failed load too, so a missing library is not searched for again on each call.
  _bound.store(true, std::memory_order_release);
}

void GdiPlusWrapper::BindLocked() {
  Unbind();
  if (!_libraryPath.IsEmpty()) {
    // A given path is tried alone; the system and program folders serve only when it is empty.
    _library = LoadLibraryW(_libraryPath.Ptr());
  } else {
    String system = SystemFolderFile(L"Gdiplus.dll");
    if (!system.IsEmpty()) _library = LoadLibraryW(system.Ptr());
    if (!_library) _library = LoadLibraryW(CombinePath(GetProgramFolder().Ptr(), L"Gdiplus.dll").Ptr());
  }
  if (!_library) return;
  BindEntryPoint(_library, "GdiplusStartup", _startup);
  BindEntryPoint(_library, "GdiplusShutdown", _shutdown);
  BindEntryPoint(_library, "GdipLoadImageFromFile", _loadImageFromFile);
  BindEntryPoint(_library, "GdipGetImageWidth", _getImageWidth);
  BindEntryPoint(_library, "GdipGetImageHeight", _getImageHeight);
  BindEntryPoint(_library, "GdipGetImageThumbnail", _getImageThumbnail);
  BindEntryPoint(_library, "GdipCloneImage", _cloneImage);
  BindEntryPoint(_library, "GdipLoadImageFromStream", _loadImageFromStream);
  BindEntryPoint(_library, "GdipCreateFromHDC", _createFromHdc);
  BindEntryPoint(_library, "GdipDeleteGraphics", _deleteGraphics);
  BindEntryPoint(_library, "GdipDisposeImage", _disposeImage);
  BindEntryPoint(_library, "GdipDrawImageRectRect", _drawImageRectRect);
  BindEntryPoint(_library, "GdipCreateBitmapFromScan0", _createBitmapFromScan0);
  BindEntryPoint(_library, "GdipGetImageGraphicsContext", _getImageGraphicsContext);
  BindEntryPoint(_library, "GdipCreateImageAttributes", _createImageAttributes);
  BindEntryPoint(_library, "GdipSetImageAttributesWrapMode", _setImageAttributesWrapMode);
  BindEntryPoint(_library, "GdipDisposeImageAttributes", _disposeImageAttributes);
  // Version 1, no debug callback, and the background thread not suppressed, which is what allows
  // the null output argument in the startup call.
  StartupInput input = {1, nullptr, FALSE, FALSE};
  if (_startup && _startup(&_token, &input, nullptr) == 0) {
    ++_startCount;
    return;
  }
  // A GDI+ that does not start decodes nothing: behave as without the library.
  _token = 0;
  // With the token at 0, Unbind skips the shutdown call but still frees the library and clears the
  // pointers, so later calls take their failure paths.
  Unbind();
}

void GdiPlusWrapper::Unbind() {
  if (!_library) return;
  // Shutdown has to come before FreeLibrary because its code lives in the library. GDI+ objects
  // must be disposed before this point.
  if (_shutdown && _token) _shutdown(_token);
  _token = 0;
  FreeLibrary(_library);
  _library = nullptr;
  _startup = nullptr;
  _shutdown = nullptr;
  _loadImageFromFile = nullptr;
  _getImageWidth = _getImageHeight = nullptr;
  _getImageThumbnail = nullptr;
  _cloneImage = nullptr;
  _loadImageFromStream = nullptr;
  _createFromHdc = nullptr;
  _deleteGraphics = nullptr;
  _disposeImage = nullptr;
  _drawImageRectRect = nullptr;
  _createBitmapFromScan0 = nullptr;
  _getImageGraphicsContext = nullptr;
  _createImageAttributes = nullptr;
  _setImageAttributesWrapMode = nullptr;
  _disposeImageAttributes = nullptr;
}

bool GdiPlusWrapper::IsAvailable() {
  Bind();
  return _library && _token;
}

GpImage* GdiPlusWrapper::LoadImageFromFile(const wchar_t* path) {
  Bind();
  if (!_loadImageFromFile || !path) return nullptr;
  // Counts attempts, including those that fail to decode, but not calls turned away above.
  ++_loadCount;
  GpImage* image = nullptr;
  // GDI+ keeps the file locked until the image is disposed.
  if (_loadImageFromFile(path, &image) != 0) return nullptr;
  return image;
}

GpImage* GdiPlusWrapper::LoadImageFromStream(IStream* stream) {
  Bind();
  if (!_loadImageFromStream || !stream) return nullptr;
  ++_loadCount;
  GpImage* image = nullptr;
  if (_loadImageFromStream(stream, &image) != 0) return nullptr;
  return image;
}

// Returns 0 for a null image or any failure, as GetImageHeight does.
unsigned GdiPlusWrapper::GetImageWidth(GpImage* image) {
  Bind();
  UINT value = 0;
  if (!_getImageWidth || !image || _getImageWidth(image, &value) != 0) return 0;
  return value;
}

unsigned GdiPlusWrapper::GetImageHeight(GpImage* image) {
  Bind();
  UINT value = 0;
  if (!_getImageHeight || !image || _getImageHeight(image, &value) != 0) return 0;
  return value;
}

int GdiPlusWrapper::GetImageThumbnail(GpImage* image, unsigned width, unsigned height, GpImage** thumbnail) {
  Bind();
  *thumbnail = nullptr;
  if (!_getImageThumbnail || !image) return GenericError;
  // The two nulls are the optional abort callback and its data.
  return _getImageThumbnail(image, width, height, thumbnail, nullptr, nullptr);
}

void GdiPlusWrapper::DisposeImage(GpImage* image) {
  Bind();
  if (_disposeImage && image) _disposeImage(image);
}

GpGraphics* GdiPlusWrapper::CreateFromHDC(HDC dc) {
  Bind();
  GpGraphics* graphics = nullptr;
  if (!_createFromHdc || !dc || _createFromHdc(dc, &graphics) != 0) return nullptr;
  return graphics;
}

void GdiPlusWrapper::DeleteGraphics(GpGraphics* graphics) {
  Bind();
  if (_deleteGraphics && graphics) _deleteGraphics(graphics);
}

// Draws the whole source over a new bitmap of the wanted size; for 400 x 300 to 100 x 75, the
// source rectangle 0, 0, 400, 300 lands on 0, 0, 100, 75. If a needed function is missing, the
// thumbnail call does the job. On success the caller owns *scaled; on failure it is null.
int GdiPlusWrapper::ScaleImage(GpImage* image, unsigned width, unsigned height, GpImage** scaled) {
  Bind();
  *scaled = nullptr;
  if (!_createBitmapFromScan0 || !_getImageGraphicsContext || !_deleteGraphics || !_drawImageRectRect)
    return GetImageThumbnail(image, width, height, scaled);
  if (!image || width == 0 || height == 0) return GenericError;
  const int format32bppPArgb = 0xE200B;
  GpImage* bitmap = nullptr;
  // Stride 0 and no pixel pointer make GDI+ allocate the pixel memory itself.
  int status = _createBitmapFromScan0(static_cast<INT>(width), static_cast<INT>(height), 0, format32bppPArgb, nullptr, &bitmap);
  // Success without a bitmap is turned into an error, so status 0 from here on implies a usable
  // bitmap.
  if (status != 0 || !bitmap) return status != 0 ? status : GenericError;
  GpGraphics* graphics = nullptr;
  status = _getImageGraphicsContext(bitmap, &graphics);
  if (status == 0) {
    status = DrawImageRectRect(graphics, image, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f,
                               0.0f, static_cast<float>(GetImageWidth(image)), static_cast<float>(GetImageHeight(image)));
    // The graphics object draws into the bitmap, so it goes before the bitmap is disposed or
    // handed over.
    _deleteGraphics(graphics);
  }
  if (status != 0) {
    DisposeImage(bitmap);
    return status;
  }
  *scaled = bitmap;
  return 0;
}

// The d values are the target rectangle and the s values the source rectangle in image pixels;
// differing sizes scale the picture.
int GdiPlusWrapper::DrawImageRectRect(GpGraphics* graphics, GpImage* image, float dx, float dy, float dw,
                                      float dh, float sx, float sy, float sw, float sh) {
  Bind();
  if (!_drawImageRectRect || !graphics || !image) return GenericError;
  const int unitPixel = 2;
  // Mirrored tiling puts the edge pixels themselves beyond each edge, where the filter reads.
  const int wrapModeTileFlipXY = 3;
  void* attributes = nullptr;
  // The attributes are an optional refinement. This branch runs only when they were created but
  // refused the wrap mode; they are then freed and the image is drawn without them.
  if (_createImageAttributes && _setImageAttributesWrapMode && _disposeImageAttributes &&
      _createImageAttributes(&attributes) == 0 && attributes &&
      _setImageAttributesWrapMode(attributes, wrapModeTileFlipXY, 0, FALSE) != 0) {
    _disposeImageAttributes(attributes);
    attributes = nullptr;
  }
  int status = _drawImageRectRect(graphics, image, dx, dy, dw, dh, sx, sy, sw, sh, unitPixel, attributes, nullptr, nullptr);
  // Non-null attributes imply that the dispose function was found in the check above.
  if (attributes) _disposeImageAttributes(attributes);
  return status;
}
