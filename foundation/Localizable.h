#pragma once
// Objects that show texts of the user interface take them from the text tables once, soon after
// they are created, on their own thread. LocalizeManager keeps those of the main thread: the set
// that would take their texts again if the language changed while the program runs.
#include "foundation/ArrayList.h"
#include "foundation/Messenger.h"
#include "foundation/Object.h"
#include "foundation/Singleton.h"

class Localizable {
public:
  // Joins LocalizeManager's list when made on the main thread and posts the first ApplyTexts.
  Localizable();
  // Leaves the list (on the main thread); a pending first ApplyTexts is withdrawn.
  virtual ~Localizable();
  Localizable(const Localizable&) = delete;
  Localizable& operator=(const Localizable&) = delete;

  // Takes the object's texts from the text tables again; the base does nothing.
  virtual void ApplyTexts() {}

  void OnMessenger(Object*& sender, EventArgs& args);

private:
  friend class LocalizeManager;
  Messenger _messenger;
};

class LocalizeManager : public ObjectSingleton<LocalizeManager> {
public:
  LocalizeManager() = default;

  int Count_Get() const { return _objects.Count_Get(); }
  Localizable* Item_Get(int index) const { return _objects.Item_Get(index); }
  // The first ApplyTexts still waiting, run now in order of creation: a window about to show
  // measures its texts in its one layout instead of laying out again after it.
  void ApplyPending();

private:
  friend class Localizable;
  ArrayList<Localizable> _objects;  // not owning, in order of construction
};
