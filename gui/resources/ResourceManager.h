#pragma once
// The bitmaps of the resource libraries as cached SharedImages, by (numeric id, library), plus the
// standard message icons and the link cursor. The control library resctrl is loaded from the
// program's folder by full path; a library that is missing leaves every picture asked of it empty
// and the program works on without them.
#include <windows.h>

#include <cstdint>

#include "foundation/CriticalSection.h"
#include "foundation/HeapedBox.h"
#include "foundation/IndexTree.h"
#include "foundation/Result.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"
#include "foundation/ValueArray.h"
#include "foundation/ValueBuffer.h"
#include "gui/draw/Cursor.h"
#include "gui/resources/Icon.h"
#include "gui/resources/SharedImage.h"

class ResourceManager : public ObjectSingleton<ResourceManager> {
public:
  ResourceManager();
  ~ResourceManager() override;

  // The cached image of bitmap id of the loaded library moduleName (null: the program itself);
  // null for id 0. The pointer lives as long as the manager: callers Assign from it. The bitmap
  // is loaded when the image is first read, not here.
  SharedImage* GetImage(unsigned id, const wchar_t* moduleName);
  // Keeps the promise of a cached image into made: the cached image itself (image) loads its
  // bitmap, any other image holding the promise shares the cached image's slot.
  void MakeDeferred(uint64_t key, const SharedImage* image, SharedImage& made);

  Icon& InformationIcon_Get();
  Icon& QuestionIcon_Get();
  Icon& WarningIcon_Get();
  // Cursor 101 of resctrl, loaded on first use; empty when it cannot be.
  Cursor& LinkCursor_Get();

  HMODULE ControlLibrary_Get() const { return _controlLibrary; }
  // Lets go of resctrl.dll, so the uninstaller can remove it from its own folder; its pictures
  // are not asked for afterwards.
  void ReleaseControlLibrary();
  // For checks: images cached so far.
  int CachedCount_Get();

  // The bytes of the custom resource (numeric id, type name) of the program's own file, copied
  // into data; on failure data is empty and the result says "Can't load resource".
  static void LoadResourceData(Result& out, ValueBuffer<unsigned char, uint32_t>& data, unsigned id, const wchar_t* type);

  // A resource library of the program's folder, by full path; null when it is missing.
  static HMODULE LoadProgramLibrary(const wchar_t* fileName);

private:
  // The pair (library, id) as one key: the library by its place in the list of names seen, so
  // two different pairs never share a key.
  uint64_t Key(unsigned id, const wchar_t* moduleName);

  // A library's small pictures side by side on one bitmap, with the ids of its pictures in order
  // (a list of 16-bit numbers): both are resource StripId of the library. Read when the library's
  // first picture is made; all of its pictures go into the image list then, in one go.
  static const unsigned StripId = 300;
  struct Strip {
    bool read = false;
    ValueArray<uint16_t> ids;  // empty when the library has no strip that could be used
    int first = -1;            // the slot of the first picture; the others follow in order
    int size = 0;              // the pictures' width and height
  };
  // The strip's picture of id ready in made: false when id is not on the library's strip.
  bool MakeFromStrip(int library, unsigned id, SharedImage& made);

  HeapedBoxList<Strip> _strips;
  HeapedBoxList<SharedImage> _boxes;
  IndexTree<uint64_t, SharedImage*> _byKey;
  HeapedBoxList<String> _libraryNames;
  CriticalSection _lock;
  Icon _informationIcon;
  Icon _questionIcon;
  Icon _warningIcon;
  Cursor _linkCursor;
  HMODULE _controlLibrary = nullptr;
};
