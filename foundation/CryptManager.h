#pragma once
// CryptManager: the forms in which saved FTP passwords are kept in the configuration file.
//
// The old form is a scrambling with a fixed key of the program (four hexadecimal digits per
// character): anyone with the program can reverse it, so it is only read, never written. A saved
// password is written protected by the system for the current user (DPAPI): a marker that is no
// hexadecimal digit, then the protected bytes in hexadecimal. Settings copied to another user or
// computer cannot be unprotected; such a value counts as no saved password.
#include "foundation/Singleton.h"
#include "foundation/String.h"

class CryptManager : public ObjectSingleton<CryptManager> {
public:
  // The fixed key of the old form, 59 bytes, used byte by byte.
  static const char Key[60];
  static const int KeyLength = 59;
  // The first character of the protected form.
  static constexpr wchar_t ProtectedMarker = L'*';

  CryptManager();

  // The old form of password: per byte of its UTF-16 little-endian encoding, (byte + key byte)
  // modulo 256 in two upper-case hexadecimal digits.
  String Scramble(String password);
  // The reverse; digits are read in either case, anything else counts as 0, and the result ends
  // at its first zero character.
  String Unscramble(String text);

  // The protected form of password; false (and nothing) when the system cannot protect it.
  bool Protect(const String& password, String& stored);
  // The password of a stored value of either form. False (and an empty password) for a protected
  // value that cannot be unprotected here.
  bool Reveal(const String& stored, String& password);
  static bool IsProtectedForm(const String& stored) {
    return stored.Length_Get() > 0 && stored[0] == ProtectedMarker;
  }
};

// Overwrites the whole block of a text that held a password, before the block is reused or given
// back.
void WipePassword(String& password);
