#include "shell/app/AdminRights.h"

#include <windows.h>

bool IsUserAdmin() {
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  PSID admins = nullptr;
  if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &admins))
    return false;
  // CheckTokenMembership looks at the effective token and skips deny-only groups, which a raw
  // walk of the token's groups would count.
  BOOL member = FALSE;
  if (!CheckTokenMembership(nullptr, admins, &member)) member = FALSE;
  FreeSid(admins);
  return member != FALSE;
}

void ShowAdminRightsError() {
  MessageBoxW(nullptr, L"Cannot install/uninstall without administrator's rights. Please run as administrator.",
              L"Error", MB_ICONERROR);
}
