#pragma once
// The empty system-information service, and the texts of the last Win32 error and of the last
// reply of an internet server.
#include "foundation/Singleton.h"
#include "foundation/String.h"

class SystemInfo : public ObjectSingleton<SystemInfo> {};

// The system's message for GetLastError() in out, exactly as the system words it. True with an
// empty text for code 0; false with an empty text when the system has no message.
bool LastErrorText(StringT<wchar_t>& out);

// The last response text of the current internet server; empty when there is none.
StringT<wchar_t> InternetLastResponseText();
