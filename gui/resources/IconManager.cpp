/*
 * Keeps one entry per cached handle and counts the Icons using it. A lookup by resource key or
 * handle finds or makes the entry; TakeUse then records the Icon's address and copies the entry's
 * fields into it. ReleaseIcon reverses this and drops the entry with its last use. The list owns
 * the entries, while the three indexes hold plain pointers to them.
 */
#include "gui/resources/IconManager.h"

#include "gui/resources/Icon.h"

IconManager::~IconManager() {
  CriticalSectionLock lock(_lock);
  _byHolder.Clear();
  _byHandle.Clear();
  _byResource.Clear();
  _entries.Clear();
}

uint32_t IconManager::ResourceKey(unsigned id, int width, int height) {
  // Id 107 at 16 x 16 gives 0x1010006B. Sizes are cut to a byte, so 256 is keyed as 0.
  return (id & 0xFFFFu) | ((static_cast<uint32_t>(width) & 0xFFu) << 16) | ((static_cast<uint32_t>(height) & 0xFFu) << 24);
}

void IconManager::Measure(HICON handle, int& width, int& height) {
  width = height = 0;
  ICONINFO info;
  if (!handle || !GetIconInfo(handle, &info)) return;
  BITMAP bm;
  if (info.hbmColor && GetObjectW(info.hbmColor, sizeof bm, &bm)) {
    width = bm.bmWidth;
    height = bm.bmHeight;
  } else if (info.hbmMask && GetObjectW(info.hbmMask, sizeof bm, &bm)) {
    // A monochrome icon's mask holds the AND and the XOR rows one above the other.
    width = bm.bmWidth;
    // A 32 x 64 mask therefore means a 32 x 32 icon.
    height = bm.bmHeight / 2;
  }
  // GetIconInfo makes new bitmaps that the caller must delete, whichever branch ran.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
}

IconManager::IconData* IconManager::AddEntry(HICON handle, int width, int height) {
  IconData* data = new IconData();
  data->handle = handle;
  if (width > 0 && height > 0) {
    data->width = width;
    data->height = height;
  } else {
    Measure(handle, data->width, data->height);
  }
  _entries.Add(data);
  // Drops the creator's reference; the list's own keeps data alive for the caller.
  data->ReleaseRef();
  return data;
}

// Expects the lock held and an icon without a use: a second Set for the same address would lose
// track of the earlier entry, whose count would never fall.
void IconManager::TakeUse(IconData* data, Icon& icon) {
  ++data->useCount;
  ++_uses;
  _byHolder.Set(reinterpret_cast<AddressKey>(&icon), data);
  icon._handle = data->handle;
  icon._resourceId = data->resourceId;
  icon._width = data->width;
  icon._height = data->height;
}

bool IconManager::GetResourceIcon(Icon& icon, unsigned id, int width, int height) {
  CriticalSectionLock lock(_lock);
  uint32_t key = ResourceKey(id, width, height);
  IconData* data = _byResource.Find(key);
  if (!data) {
    HICON handle = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
    // A failed load enters nothing, so asking again costs no entry.
    if (!handle) return false;
    // An icon loaded at a given size has that size: no need to ask its bitmaps (a round trip
    // for each, and copies of both).
    data = AddEntry(handle, width, height);
    // Set before TakeUse, which copies the id into the Icon; ReleaseIcon also picks the index by
    // it.
    data->resourceId = id;
    data->resourceKey = key;
    _byResource.Set(key, data);
  }
  TakeUse(data, icon);
  return true;
}

bool IconManager::AdoptHandle(HICON handle, Icon& icon, int width, int height) {
  CriticalSectionLock lock(_lock);
  AddressKey key = reinterpret_cast<AddressKey>(handle);
  // On a hit the entry keeps its first size, and the one passed is ignored.
  IconData* data = _byHandle.Find(key);
  if (!data) {
    data = AddEntry(handle, width, height);
    _byHandle.Set(key, data);
  }
  TakeUse(data, icon);
  return true;
}

bool IconManager::ShareIcon(const Icon& source, Icon& target) {
  CriticalSectionLock lock(_lock);
  IconData* data = _byHolder.Find(reinterpret_cast<AddressKey>(&source));
  if (!data) return false;
  TakeUse(data, target);
  return true;
}

void IconManager::ReleaseIcon(Icon& icon) {
  CriticalSectionLock lock(_lock);
  AddressKey holder = reinterpret_cast<AddressKey>(&icon);
  IconData* data = _byHolder.Find(holder);
  if (!data) return;
  _byHolder.Remove(holder);
  --_uses;
  if (--data->useCount > 0) return;
  // The entry leaves its index before it is destroyed, so no later lookup can reach a dead handle.
  if (data->resourceId) {
    _byResource.Remove(data->resourceKey);
  } else {
    _byHandle.Remove(reinterpret_cast<AddressKey>(data->handle));
  }
  for (int i = _entries.Count_Get() - 1; i >= 0; --i) {
    if (_entries[i] == data) {
      _entries.RemoveAt(i);  // destroys the handle
      break;
    }
  }
}

int IconManager::EntryCount_Get() {
  CriticalSectionLock lock(_lock);
  return _entries.Count_Get();
}

int IconManager::UseCount_Get() {
  CriticalSectionLock lock(_lock);
  return _uses;
}
