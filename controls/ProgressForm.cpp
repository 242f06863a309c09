/*
 * Shows a small modal dialog from a template built in memory, so no resource is needed. ShowModal
 * writes the template and blocks in the system's modal loop, while DialogProc finds the form
 * through the window's user data. Cancelling just posts CancelEvent; the loop ends when a
 * WM_COMMAND with IDOK arrives.
 */
#include "controls/ProgressForm.h"

#include <cstring>
#include <vector>

namespace {

const wchar_t Caption[] = L"FTP";
const wchar_t Text[] = L"Waiting for the FTP server...";
const wchar_t CancelText[] = L"Cancel";
const wchar_t FontName[] = L"MS Shell Dlg";
const int TextId = 100;

// An in-memory dialog template: DLGTEMPLATE with a font, then two items.
class TemplateWriter {
public:
  // Pads to a multiple of four, as each item must start on a DWORD boundary: 18 bytes become 20.
  void Align() {
    while (_bytes.size() % 4) _bytes.push_back(0);
  }
  void Word(WORD w) {
    _bytes.push_back(static_cast<BYTE>(w & 0xFF));
    _bytes.push_back(static_cast<BYTE>(w >> 8));
  }
  // The terminator is written too, so an empty text still takes one zero word.
  void Text(const wchar_t* s) {
    do Word(static_cast<WORD>(*s));
    while (*s++);
  }
  template <class T> void Raw(const T& value) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&value);
    _bytes.insert(_bytes.end(), p, p + sizeof(T));
  }
  void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classAtom, const wchar_t* text) {
    Align();
    DLGITEMTEMPLATE item{};
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = id;
    Raw(item);
    // 0xFFFF says that a class atom follows instead of a name: 0x0082 is the static control,
    // 0x0080 the button.
    Word(0xFFFF);
    Word(classAtom);
    Text(text);
    Word(0);  // no creation data
  }
  std::vector<BYTE> _bytes;
};

}  // namespace

ProgressForm::ProgressForm() : CancelEvent(this) {}

ProgressForm::~ProgressForm() {}

INT_PTR ProgressForm::ShowModal(HWND owner) {
  TemplateWriter t;
  DLGTEMPLATE dlg{};
  dlg.style = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
  // Must match the number of Item calls below, or the system reads the template wrongly.
  dlg.cdit = 2;
  dlg.cx = 180;
  dlg.cy = 56;
  t.Raw(dlg);
  t.Word(0);  // no menu
  t.Word(0);  // the standard dialog class
  t.Text(Caption);
  // The font's point size; DS_SETFONT requires it and the face name right here, after the caption.
  t.Word(8);
  t.Text(FontName);
  t.Item(SS_LEFT, 8, 8, 164, 12, TextId, 0x0082, Text);
  t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 65, 34, 50, 14, IDCANCEL, 0x0080, CancelText);
  t.Align();
  // Holds a reference while the modal loop runs, since code run from it could release the form.
  RefPtr<ProgressForm> keep(this);
  INT_PTR code = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<DLGTEMPLATE*>(t._bytes.data()),
                                         owner, &ProgressForm::DialogProc, reinterpret_cast<LPARAM>(this));
  _window = nullptr;
  // A dialog that could not be created returns 0 or -1, which callers see as a cancel.
  return code <= 0 ? IDCANCEL : code;
}

INT_PTR CALLBACK ProgressForm::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    reinterpret_cast<ProgressForm*>(lParam)->_window = window;
    return TRUE;
  }
  ProgressForm* form = reinterpret_cast<ProgressForm*>(GetWindowLongPtrW(window, DWLP_USER));
  // Some messages arrive before WM_INITDIALOG has stored the form; they get default handling.
  if (!form) return FALSE;
  if (message == WM_COMMAND) {
    WORD id = LOWORD(wParam);
    if (id == IDOK) {
      EndDialog(window, IDOK);
      return TRUE;
    }
    if (id == IDCANCEL) {
      form->CancelEvent.Post();
      return TRUE;
    }
  } else if (message == WM_CLOSE) {
    form->CancelEvent.Post();
    return TRUE;
  }
  return FALSE;
}
