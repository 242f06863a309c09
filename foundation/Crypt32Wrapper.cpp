/*
 * Ties each exported name to the member pointer that callers use.
 */
#include "foundation/Crypt32Wrapper.h"

void Crypt32Wrapper::BindEntryPoints() {
  Bind("CryptProtectData", CryptProtectData);
  Bind("CryptUnprotectData", CryptUnprotectData);
}
