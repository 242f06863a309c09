#pragma once
// What the toolbars need of the file panels' folder browsers: the active browser, its back and
// forward histories, and opening a history entry. The panels implement the interface, and their
// browser registry answers Active while it exists; a menu that runs its own loop finds the
// browser again by id, so one that went meanwhile is simply not found.
#include "foundation/Object.h"
#include "foundation/String.h"

class FolderBase;

class IFolderBrowserHistory : public virtual IndexedObject {
public:
  // back: the back history, else the forward history.
  virtual int HistoryCount_Get(bool back) = 0;
  // The entry's folder (null when it has none).
  virtual FolderBase* HistoryFolder_Get(bool back, int index) = 0;
  // The entry's path text, the caption of its menu entry.
  virtual String HistoryText_Get(bool back, int index) = 0;
  virtual void OpenHistoryEntry(bool back, int index) = 0;
};

struct FolderBrowserHistory {
  // The active browser's histories; null (or no hook) when no browser is active.
  static inline IFolderBrowserHistory* (*Active)() = nullptr;
};
