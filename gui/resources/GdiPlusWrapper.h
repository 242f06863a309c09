#pragma once
// The run-time binding of GDI+. The program does not link Gdiplus.dll: the first image operation
// loads it (from the system folder, else from the program's folder, never by a bare name) and
// binds the flat entry points it uses. Without the library every operation answers "no image",
// and the rest of the program works. The binding happens once per run, under a lock, because the
// thumbnail thread and the GUI thread may both be first.
#include <windows.h>
#include <objidl.h>

#include <atomic>

#include "foundation/CriticalSection.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"

typedef void GpImage;
typedef void GpGraphics;

class GdiPlusWrapper : public ObjectSingleton<GdiPlusWrapper> {
public:
  // GDI+'s generic failure, the answer of every operation whose entry point is missing.
  static constexpr int GenericError = 1;

  // Binds the system's GDI+ on first use.
  GdiPlusWrapper();
  // Binds the library at libraryPath only: a seam for tests of a missing or other library.
  explicit GdiPlusWrapper(const wchar_t* libraryPath);
  ~GdiPlusWrapper() override;

  // Whether the library was loaded and started (binding first when it has not happened).
  bool IsAvailable();

  // Each binds first; a missing entry point gives no image, size 0, or GenericError.
  GpImage* LoadImageFromFile(const wchar_t* path);
  GpImage* LoadImageFromStream(IStream* stream);
  unsigned GetImageWidth(GpImage* image);
  unsigned GetImageHeight(GpImage* image);
  int GetImageThumbnail(GpImage* image, unsigned width, unsigned height, GpImage** thumbnail);
  // A new picture of width x height scaled from the whole of image: the scaling samples past the
  // picture's edges as the edge pixels themselves (see DrawImageRectRect), so a picture made
  // larger keeps its own colours out to its right and bottom edges. Without the entry points it
  // needs, GDI+'s own thumbnail is taken.
  int ScaleImage(GpImage* image, unsigned width, unsigned height, GpImage** scaled);
  void DisposeImage(GpImage* image);
  GpGraphics* CreateFromHDC(HDC dc);
  void DeleteGraphics(GpGraphics* graphics);
  // Draws with the edge pixels repeated past the source's edges: GDI+ left to itself samples
  // transparent black there, a dark fringe along the right and bottom of a scaled picture.
  int DrawImageRectRect(GpGraphics* graphics, GpImage* image, float dx, float dy, float dw, float dh,
                        float sx, float sy, float sw, float sh);

  // The wrapper with one use taken, or null when there is none or it is going. A worker holds a
  // use for the whole of a decode and the release of what it made: the wrapper's destruction
  // waits for the uses to end, so GDI+ stays started and bound meanwhile.
  static GdiPlusWrapper* AcquireUse();
  void ReleaseUse() { _uses.fetch_sub(1); }

  // For checks: how often GDI+ was started, and how many pictures it was asked to decode.
  long StartCount_Get() const { return _startCount.load(); }
  long LoadCount_Get() const { return _loadCount.load(); }

private:
  void Bind();
  void BindLocked();
  void Unbind();

  struct StartupInput {
    UINT32 GdiplusVersion;
    void* DebugEventCallback;
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;
  };
  typedef int(WINAPI* StartupFn)(ULONG_PTR*, const StartupInput*, void*);
  typedef void(WINAPI* ShutdownFn)(ULONG_PTR);
  typedef int(WINAPI* LoadFileFn)(const WCHAR*, GpImage**);
  typedef int(WINAPI* SizeFn)(GpImage*, UINT*);
  typedef int(WINAPI* ThumbnailFn)(GpImage*, UINT, UINT, GpImage**, void*, void*);
  typedef int(WINAPI* CloneFn)(GpImage*, GpImage**);
  typedef int(WINAPI* LoadStreamFn)(IStream*, GpImage**);
  typedef int(WINAPI* FromHdcFn)(HDC, GpGraphics**);
  typedef int(WINAPI* DeleteGraphicsFn)(GpGraphics*);
  typedef int(WINAPI* DisposeFn)(GpImage*);
  typedef int(WINAPI* DrawRectRectFn)(GpGraphics*, GpImage*, float, float, float, float, float, float, float,
                                      float, int, const void*, void*, void*);
  typedef int(WINAPI* BitmapFromScan0Fn)(INT, INT, INT, INT, BYTE*, GpImage**);
  typedef int(WINAPI* ImageGraphicsFn)(GpImage*, GpGraphics**);
  typedef int(WINAPI* CreateAttributesFn)(void**);
  typedef int(WINAPI* SetWrapModeFn)(void*, int, DWORD, BOOL);
  typedef int(WINAPI* DisposeAttributesFn)(void*);

  static inline CriticalSection _useLock;  // guards the instance and _closing for AcquireUse
  bool _closing = false;
  std::atomic<long> _uses{0};

  String _libraryPath;  // empty: the system folder, then the program's folder
  CriticalSection _bindLock;
  std::atomic<bool> _bound{false};
  HMODULE _library = nullptr;
  ULONG_PTR _token = 0;
  std::atomic<long> _startCount{0};
  std::atomic<long> _loadCount{0};

  StartupFn _startup = nullptr;
  ShutdownFn _shutdown = nullptr;
  LoadFileFn _loadImageFromFile = nullptr;
  SizeFn _getImageWidth = nullptr;
  SizeFn _getImageHeight = nullptr;
  ThumbnailFn _getImageThumbnail = nullptr;
  CloneFn _cloneImage = nullptr;
  LoadStreamFn _loadImageFromStream = nullptr;
  FromHdcFn _createFromHdc = nullptr;
  DeleteGraphicsFn _deleteGraphics = nullptr;
  DisposeFn _disposeImage = nullptr;
  DrawRectRectFn _drawImageRectRect = nullptr;
  BitmapFromScan0Fn _createBitmapFromScan0 = nullptr;
  ImageGraphicsFn _getImageGraphicsContext = nullptr;
  CreateAttributesFn _createImageAttributes = nullptr;
  SetWrapModeFn _setImageAttributesWrapMode = nullptr;
  DisposeAttributesFn _disposeImageAttributes = nullptr;
};
