#include "gui/resources/CommonDialogs.h"

#include <commdlg.h>

#include <cstring>
#include <cwchar>

#include "foundation/Path.h"
#include "gui/Window.h"
#include "gui/resources/ComDlg32Wrapper.h"

// The sizes go in as sizeof: Wine on x64 refuses the 32-bit values. These are the i686 ones.
static_assert(sizeof(void*) != 4 || sizeof(OPENFILENAMEW) == 88, "OPENFILENAMEW of i686");
static_assert(sizeof(void*) != 4 || sizeof(CHOOSECOLORW) == 36, "CHOOSECOLORW of i686");
static_assert(sizeof(void*) != 4 || sizeof(CHOOSEFONTW) == 60, "CHOOSEFONTW of i686");

namespace {

// The bound dialogs, or null after reporting why the library cannot be used: the user asked for
// a dialog, so a silent refusal would read as a button that does nothing.
ComDlg32Wrapper* Dialogs() {
  ComDlg32Wrapper& dialogs = ComDlg32Wrapper::Api();
  Result loaded;
  dialogs.Load(loaded);
  if (loaded.status == Result::StatusSuccess) return &dialogs;
  loaded.Report();
  return nullptr;
}

HWND OwnerHandle(Window* owner) {
  if (!owner) return nullptr;
  owner->EnsureHandle();
  return owner->Handle_Get();
}

}  // namespace

FileDialogBase::FileDialogBase() { AddFilter(L"All files", L"*.*"); }

FileDialogBase::FileFilter* FileDialogBase::AddFilter(const wchar_t* name, const wchar_t* patterns) {
  FileFilter* filter = new FileFilter();
  filter->Name.Assign(name ? name : L"");
  filter->Patterns.Split(patterns ? patterns : L"", L';');
  Filters.Add(filter);
  filter->ReleaseRef();
  return filter;
}

String FileDialogBase::FilterText() {
  String text;
  const wchar_t zero = 0;
  for (int i = Filters.Count_Get() - 1; i >= 0; --i) {
    FileFilter* filter = Filters[i];
    String patterns;
    filter->Patterns.Join(patterns, L";");
    String display = filter->Name;
    if (!patterns.IsEmpty()) {
      display.Append(L" (");
      display.Append(patterns);
      display.Append(L")");
    }
    text.Append(display);
    text.Append(1, &zero);
    text.Append(patterns);
    text.Append(1, &zero);
  }
  text.Append(1, &zero);
  return text;
}

String SaveFileDialog::Execute(Window* owner, const wchar_t* initialPath) {
  ComDlg32Wrapper* dialogs = Dialogs();
  if (!dialogs) return String();
  if (!initialPath) initialPath = L"";
  String folder = GetParentDir(initialPath);
  // The name is what follows the last backslash or colon ("C:name" gives "name").
  const wchar_t* name = initialPath;
  for (const wchar_t* p = initialPath; *p; ++p)
    if (*p == L'\\' || *p == L':') name = p + 1;
  int nameLength = static_cast<int>(wcslen(name));
  String filter = FilterText();
  wchar_t file[260] = {};
  int length = nameLength < 259 ? nameLength : 259;
  if (length > 0) std::memcpy(file, name, static_cast<size_t>(length) * sizeof(wchar_t));
  OPENFILENAMEW ofn;
  std::memset(&ofn, 0, sizeof(ofn));
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = OwnerHandle(owner);
  ofn.lpstrFilter = filter.Text();
  ofn.lpstrFile = file;
  ofn.nMaxFile = 260;
  ofn.lpstrInitialDir = folder.IsEmpty() ? nullptr : folder.Text();
  ofn.Flags = OFN_CREATEPROMPT;
  if (!dialogs->GetSaveFileNameW(&ofn)) return String();
  return String(file);
}

bool ColorDialog::Execute(Window* owner, COLORREF& color, COLORREF initial) {
  ComDlg32Wrapper* dialogs = Dialogs();
  if (!dialogs) return false;
  // Fresh for each call: custom colours are not kept. White, as the system's own dialog starts.
  COLORREF custom[16];
  for (COLORREF& c : custom) c = RGB(255, 255, 255);
  CHOOSECOLORW cc;
  std::memset(&cc, 0, sizeof(cc));
  cc.lStructSize = sizeof(cc);
  cc.hwndOwner = OwnerHandle(owner);
  cc.rgbResult = initial;
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!dialogs->ChooseColorW(&cc)) return false;
  color = cc.rgbResult;
  return true;
}

bool FontDialog::Execute(const LogFont& initial, Window* owner, LogFont& out) {
  ComDlg32Wrapper* dialogs = Dialogs();
  if (!dialogs) return false;
  LOGFONTW font = initial.lf;
  CHOOSEFONTW cf;
  std::memset(&cf, 0, sizeof(cf));
  cf.lStructSize = sizeof(cf);
  cf.hwndOwner = OwnerHandle(owner);
  cf.lpLogFont = &font;
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  if (!dialogs->ChooseFontW(&cf)) return false;
  out.lf = font;
  return true;
}
