/*
 * Ties each netapi32 function pointer to its export name.
 */
#include "foundation/NetApi32Wrapper.h"

void NetApi32Wrapper::BindEntryPoints() {
  Bind("NetShareEnum", NetShareEnum);
  Bind("NetApiBufferFree", NetApiBufferFree);
}
