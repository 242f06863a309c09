// The foundation's process-wide defaults, built in one translation unit so that their order is
// fixed: they are constructed top to bottom before the entry point runs and destroyed in reverse
// order after it returns. Defaults of the higher layers (window map, cursors, brushes) live with
// those layers.
#include "foundation/GlobalDefaults.h"

#include "foundation/LangItem.h"
#include "foundation/RegKey.h"

namespace {

template <class C> StringT<C> MakeLineBreak() {
  StringT<C> s;
  const C cr = 13, lf = 10;
  s.Append(1, &cr);
  s.Append(1, &lf);
  return s;
}

}  // namespace

const String LineBreak = MakeLineBreak<wchar_t>();
const StringA LineBreakA = MakeLineBreak<char>();

// The roots are plain handle values marked predefined: never closed, also not at exit.
RegKey RegKey::ClassesRoot(HKEY_CLASSES_ROOT);
RegKey RegKey::LocalMachine(HKEY_LOCAL_MACHINE);
RegKey RegKey::CurrentUser(HKEY_CURRENT_USER);

// The text registry: empty until the text tables are built, and empty again after they go.
IndexTree<int, LangItem*> LangItem::Registry;
