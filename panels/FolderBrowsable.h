#pragma once
// Controls that follow a panel's folder: each is in FolderBrowsableManager's list for its whole
// life, and the Refresh command activates them all. DropIntoFolder is what dropping dragged files
// onto a folder does, for every control that shows folders.
#include "foundation/ArrayList.h"
#include "foundation/Object.h"
#include "foundation/Singleton.h"

class FolderBase;
class FolderDirectory;
class Strings;

class FolderBrowsable {
public:
  FolderBrowsable();
  FolderBrowsable(const FolderBrowsable&) = delete;
  FolderBrowsable& operator=(const FolderBrowsable&) = delete;
  virtual ~FolderBrowsable();

  virtual void OnActivated(bool forced) { (void)forced; }

  // The drag kinds: entered, moving over, dropped.
  static const int DragEnter = 1;
  static const int DragOver = 2;
  static const int DragDrop = 4;
  // The effect of dragging texts (file paths) over target: 0 none, 1 copy, 2 move (Shift held).
  // On the drop it runs Copy, or Move with Shift, on the items the texts name and answers 0.
  static int DropIntoFolder(FolderDirectory* target, const Strings& texts, int kind);
  // The same with the state of Shift given.
  static int DropIntoFolder(FolderDirectory* target, const Strings& texts, int kind, bool shift);
};

class FolderBrowsableManager : public ObjectSingleton<FolderBrowsableManager> {
public:
  void Add(FolderBrowsable* item);
  void Remove(FolderBrowsable* item);
  // Advances the folder manager's change counter, then OnActivated on every object, in the order
  // they were made.
  void ActivateAll(bool forced);
  int Count_Get() const { return _items.Count_Get(); }

private:
  ArrayList<FolderBrowsable> _items;
};
