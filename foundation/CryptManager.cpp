/*
 * Turns passwords into the text kept in the configuration and back. Protect writes the marker and
 * then the system's protected bytes as hexadecimal. Reveal looks at the first character: marked
 * text is decoded and unprotected, anything else goes through Unscramble. Protect and Reveal must
 * pass the same entropy, because the system refuses to unprotect with a different one.
 */
#include "foundation/CryptManager.h"

#include <windows.h>

#include <vector>

#include "foundation/Crypt32Wrapper.h"
#include "foundation/NumberText.h"

namespace {

void AppendHex(String& out, const unsigned char* bytes, size_t count) {
  std::vector<wchar_t> text(count * 2);
  for (size_t i = 0; i < count; ++i) {
    text[2 * i] = HexDigit(bytes[i] >> 4);
    text[2 * i + 1] = HexDigit(bytes[i]);
  }
  // An empty vector may give a null data(), so nothing is appended for no bytes.
  if (count) out.Append(static_cast<int>(text.size()), text.data());
}

bool IsHexDigit(wchar_t ch) { return HexDigitValue(ch) >= 0; }

// Binds the protected bytes to this program's purpose: another program of the same user cannot
// unprotect them by accident.
const char Entropy[] = "Korvane FTP site password";

DATA_BLOB EntropyBlob() {
  DATA_BLOB blob;
  blob.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(Entropy));
  // The terminating zero is left out. Changing the text or this length would make every value
  // already saved unreadable.
  blob.cbData = sizeof(Entropy) - 1;
  return blob;
}

}  // namespace

void WipePassword(String& password) { password.Wipe(); }

const char CryptManager::Key[60] = "q7Ld2RmX9vKp4TzWc8NhB3yGs6FjE1uAo5HxVb0MwZr/Ik.Qe=Ut+Sn-Ya$";

// KeyLength leaves out the terminating zero, so the index modulo KeyLength never reaches it.
CryptManager::CryptManager() { static_assert(sizeof(Key) == KeyLength + 1, "the key has 59 bytes"); }

String CryptManager::Scramble(String password) {
  String out;
  int n = password.Length_Get();
  if (n == 0) return out;
  std::vector<unsigned char> bytes(static_cast<size_t>(n) * 2);
  for (int i = 0; i < n; ++i) {
    unsigned short ch = static_cast<unsigned short>(password[i]);
    bytes[2 * i] = static_cast<unsigned char>(ch & 0xFF);
    bytes[2 * i + 1] = static_cast<unsigned char>(ch >> 8);
  }
  // The sum wraps at 256 and Unscramble wraps back: 0xF0 with a key byte of 0x20 gives 0x110, kept
  // as 0x10; 0x10 - 0x20 masked with 0xFF is 0xF0 again.
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<unsigned char>((bytes[i] + static_cast<unsigned char>(Key[i % KeyLength])) & 0xFF);
  AppendHex(out, bytes.data(), bytes.size());
  return out;
}

String CryptManager::Unscramble(String text) {
  String out;
  int length = text.Length_Get();
  // One character more than the text holds, left zero: 8 digits make 2 characters and room for 3.
  // Incomplete groups fit too: 6 digits fill 3 of 4 bytes and the last stays 0.
  int chars = length / 2 / 2 + 1;
  std::vector<unsigned char> bytes(static_cast<size_t>(chars) * 2, 0);
  for (int i = 0; i < length; i += 2) {
    size_t index = static_cast<size_t>(i / 2);
    if (index >= bytes.size()) break;
    int value = HexToByte(text.Ptr() + i);
    bytes[index] = static_cast<unsigned char>((value - static_cast<unsigned char>(Key[index % KeyLength])) & 0xFF);
  }
  std::vector<wchar_t> result;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    wchar_t ch = static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8));
    if (ch == 0) break;
    result.push_back(ch);
  }
  if (!result.empty()) out.Assign(static_cast<int>(result.size()), result.data());
  return out;
}

bool CryptManager::Protect(const String& password, String& stored) {
  // Cleared first, so that each failing return leaves it empty.
  stored.Clear();
  DATA_BLOB in;
  in.pbData = reinterpret_cast<BYTE*>(const_cast<wchar_t*>(password.Text()));
  in.cbData = static_cast<DWORD>(password.Length_Get() * sizeof(wchar_t));
  DATA_BLOB entropy = EntropyBlob();
  DATA_BLOB out = {0, nullptr};
  // Without the system's protection there is no protected form.
  Crypt32Wrapper& crypt = Crypt32Wrapper::Api();
  if (!crypt.Loaded_Get()) return false;
  if (!crypt.CryptProtectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) return false;
  wchar_t marker[2] = {ProtectedMarker, 0};
  // The marker goes in before the digits because AppendHex adds to the end of the text.
  stored.Assign(marker);
  AppendHex(stored, out.pbData, out.cbData);
  SecureZeroMemory(out.pbData, out.cbData);
  // The system allocated this buffer, and the caller has to free it with LocalFree.
  LocalFree(out.pbData);
  return true;
}

bool CryptManager::Reveal(const String& stored, String& password) {
  password.Clear();
  if (!IsProtectedForm(stored)) {
    password = Unscramble(stored);
    return true;
  }
  // The marker is not a digit: "*" alone gives 0 and "*4" gives 1, and both are refused.
  int digits = stored.Length_Get() - 1;
  if (digits <= 0 || digits % 2 != 0) return false;
  std::vector<BYTE> bytes(static_cast<size_t>(digits / 2));
  for (int i = 0; i < digits; i += 2) {
    // i counts from the first digit, one place after the marker. A damaged digit ends the call
    // here instead of being converted to some byte.
    if (!IsHexDigit(stored[1 + i]) || !IsHexDigit(stored[2 + i])) return false;
    bytes[static_cast<size_t>(i / 2)] = HexToByte(stored.Ptr() + 1 + i);
  }
  DATA_BLOB in;
  in.pbData = bytes.data();
  in.cbData = static_cast<DWORD>(bytes.size());
  DATA_BLOB entropy = EntropyBlob();
  DATA_BLOB out = {0, nullptr};
  Crypt32Wrapper& crypt = Crypt32Wrapper::Api();
  if (!crypt.Loaded_Get()) return false;
  if (!crypt.CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) return false;
  // An odd number of bytes cannot be UTF-16 text. That case still passes through the wiping and
  // freeing below, and returns false with an empty password. Zero bytes are a valid empty
  // password.
  bool ok = out.cbData % sizeof(wchar_t) == 0;
  if (ok && out.cbData > 0) password.Assign(static_cast<int>(out.cbData / sizeof(wchar_t)), reinterpret_cast<wchar_t*>(out.pbData));
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return ok;
}
