#pragma once
// An icon handle shared by use count. Every Icon holds one use of a handle that IconManager owns;
// the handle is destroyed when its last Icon lets go. Icons are known to the manager by address:
// they are copied with Assign, never by bytes, and never kept in containers that move them.
#include <windows.h>

#include <cstdint>

#include "foundation/Result.h"
#include "foundation/Singleton.h"

class Icon {
public:
  // The program's own icon group.
  static constexpr unsigned AppIconId = 107;

  Icon() = default;
  Icon(const Icon&) = delete;
  Icon& operator=(const Icon&) = delete;
  ~Icon() { Release(); }

  // Gives this icon's use back; the icon is empty afterwards.
  void Release();
  // Hands handle to the manager (which owns it from then on) and holds a use of it. A caller that
  // knows the icon's size passes it: otherwise the manager asks the icon's bitmaps for it.
  void SetHandle(HICON handle, int width = 0, int height = 0);
  // Shares other's handle (a resource icon by its resource entry).
  void Assign(const Icon& other);
  // The program's icon 107 in that size; true at once when this icon already holds it.
  bool LoadAppIcon(int width, int height);
  // A system icon (IDI_WARNING and the like).
  bool LoadStandard(LPCWSTR id);
  // Turns the icon into a 16 x 16 copy.
  void ReduceToSmall(Result& out);

  HICON Handle_Get() const { return _handle; }
  unsigned ResourceId_Get() const { return _resourceId; }
  int Width_Get() const { return _width; }
  int Height_Get() const { return _height; }
  bool IsEmpty() const { return _handle == nullptr; }

private:
  friend class IconManager;
  HICON _handle = nullptr;
  unsigned _resourceId = 0;
  int _width = 0;
  int _height = 0;
};

// An empty service kept for the toolkit's control information.
class Icons : public ObjectSingleton<Icons> {
public:
  Icons() = default;
};
