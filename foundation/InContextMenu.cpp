/*
 * Forwards context menu calls to the held shell interface and turns each HRESULT into a Result; an
 * empty holder answers with an error instead.
 */
#include "foundation/InContextMenu.h"

void InContextMenu::QueryContextMenu(Result& out, HMENU menu, UINT flags) {
  if (!_interface) {
    out = ErrorObjectNotCreated(L"InContextMenu::QueryContextMenu");
    return;
  }
  // A successful HRESULT also carries a command id offset here; it is dropped, and the caller
  // learns only that the call succeeded.
  ResultFromHResult(out, Get()->QueryContextMenu(menu, 0, FirstCommandId, LastCommandId, flags));
}

void InContextMenu::InvokeCommand(Result& out, CMINVOKECOMMANDINFO& info) {
  if (!_interface) {
    out = ErrorObjectNotCreated(L"InContextMenu::InvokeCommand");
    return;
  }
  ResultFromHResult(out, Get()->InvokeCommand(&info));
}

void InContextMenu2::HandleMenuMsg(Result& out, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!_interface) {
    out = ErrorObjectNotCreated(L"TIContextMenu2::HandleMenuMsg");
    return;
  }
  ResultFromHResult(out, Get()->HandleMenuMsg(message, wParam, lParam));
}
