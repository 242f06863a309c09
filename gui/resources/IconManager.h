#pragma once
// The owner of every icon handle the program holds. Handles are cached by use count: resource
// icons by (id, size), all others by handle; each live Icon's use is found by the Icon's address.
// Every operation runs under one lock, so Icons may be filled, shared and released on any thread.
#include <windows.h>

#include <cstdint>

#include "foundation/AutoPtrList.h"
#include "foundation/CriticalSection.h"
#include "foundation/HeapedObject.h"
#include "foundation/IndexTree.h"
#include "foundation/Singleton.h"

class Icon;

class IconManager : public ObjectSingleton<IconManager> {
public:
  class IconData : public HeapedObject {
  public:
    ~IconData() override {
      if (handle) DestroyIcon(handle);
    }
    HICON handle = nullptr;
    int width = 0;
    int height = 0;
    unsigned resourceId = 0;
    uint32_t resourceKey = 0;  // the key it was entered under, for resource icons
    int useCount = 0;
  };

  // Keys that hold an address or a handle take all of its bits: cut to 32 bits on x64, two live
  // Icons could share a key and the release of one would destroy the other's handle.
  typedef uintptr_t AddressKey;
  static_assert(sizeof(AddressKey) == sizeof(void*), "Icon address keys are pointer-sized");
  static_assert(sizeof(AddressKey) == sizeof(HICON), "icon handle keys are pointer-sized");

  IconManager() = default;
  ~IconManager() override;

  // A use of icon id of the program in that size, loaded on a miss; false when it cannot be.
  bool GetResourceIcon(Icon& icon, unsigned id, int width, int height);
  // A use of the entry of handle, made on a miss (the manager owns the handle from then on); a
  // width and height above 0 are the icon's known size, else it is measured.
  bool AdoptHandle(HICON handle, Icon& icon, int width = 0, int height = 0);
  // A further use of the entry source holds, for target (which holds nothing); false when source
  // holds none.
  bool ShareIcon(const Icon& source, Icon& target);
  // Gives back the use icon holds; nothing when it holds none.
  void ReleaseIcon(Icon& icon);

  // For checks: cached handles and live uses.
  int EntryCount_Get();
  int UseCount_Get();

  // Bits 0-15 the id, 16-23 the width's low byte, 24-31 the height's.
  static uint32_t ResourceKey(unsigned id, int width, int height);
  // The size of an icon's bitmap; 0 and 0 when it cannot be read.
  static void Measure(HICON handle, int& width, int& height);

private:
  // A new entry owning handle, measured, in the list (the caller enters it in its map).
  // Enters handle; a size of 0 is measured from its bitmaps.
  IconData* AddEntry(HICON handle, int width = 0, int height = 0);
  void TakeUse(IconData* data, Icon& icon);

  AutoPtrList<IconData> _entries;
  CriticalSection _lock;
  IndexTree<uint32_t, IconData*> _byResource;
  IndexTree<AddressKey, IconData*> _byHolder;
  IndexTree<AddressKey, IconData*> _byHandle;
  int _uses = 0;
};
