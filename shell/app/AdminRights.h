#pragma once
// Administrator rights of the running process, which the setup and the uninstaller need.

// True when the process token is an enabled member of BUILTIN\Administrators. A filtered token,
// where the group is only present for deny, is no administrator.
bool IsUserAdmin();

// The refusal shown without administrator rights.
void ShowAdminRightsError();
