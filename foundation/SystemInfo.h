#pragma once
// The empty system-information service, and the texts of the last Win32 error and of the last
// reply of an internet server.
#include <windows.h>

#include "foundation/Singleton.h"
#include "foundation/String.h"

class SystemInfo : public ObjectSingleton<SystemInfo> {};

// What fills the inserts of a system message when the caller has no path or name to give.
extern const wchar_t* const SystemMessageNoSubject;

// The message for code, from module's message table when one is given, else the system's, in out
// as the table words it (its closing line break included). Its inserts ("%1" and on) are filled
// with subject, the path or name the message is about (SystemMessageNoSubject for none): no message
// is ever shown with a bare "%1". False with an empty text when there is no message for code.
bool SystemMessageText(DWORD code, const wchar_t* subject, StringT<wchar_t>& out, HMODULE module = nullptr);

// The system's message for GetLastError() in out, exactly as the system words it. True with an
// empty text for code 0; false with an empty text when the system has no message.
bool LastErrorText(StringT<wchar_t>& out);

// The last response text of the current internet server; empty when there is none.
StringT<wchar_t> InternetLastResponseText();
