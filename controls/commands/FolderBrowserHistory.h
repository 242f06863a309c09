#pragma once
// What the toolbars need of the file panels' folder browsers: the active browser, its back and
// forward histories, and opening a history entry. The panels implement it; the registry holds the
// active browser by id, so a browser that goes while a menu is open is simply not found again.
#include "foundation/Object.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"

class FolderBase;

class IFolderBrowserHistory : public Object {
public:
  // back: the back history, else the forward history.
  virtual int HistoryCount_Get(bool back) = 0;
  // The entry's folder (null when it has none).
  virtual FolderBase* HistoryFolder_Get(bool back, int index) = 0;
  // The entry's path text, the caption of its menu entry.
  virtual String HistoryText_Get(bool back, int index) = 0;
  virtual void OpenHistoryEntry(bool back, int index) = 0;
};

class FolderBrowserRegistry : public ObjectSingleton<FolderBrowserRegistry> {
public:
  IFolderBrowserHistory* Active_Get() const { return dynamic_cast<IFolderBrowserHistory*>(ObjectIndex::Find(Active)); }
  ObjectId Active;
};
