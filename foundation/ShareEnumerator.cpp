#include "foundation/ShareEnumerator.h"

#include "foundation/NetApi32Wrapper.h"
#include "foundation/ReadAhead.h"

namespace {

ShareEnumerator::EnumFunc enumFunction = nullptr;
ShareEnumerator::FreeFunc freeFunction = nullptr;

}  // namespace

NET_API_STATUS ShareEnumerator::Enum(DWORD& resume, SHARE_INFO_502*& records, DWORD& count) {
  records = nullptr;
  count = 0;
  LPBYTE buffer = nullptr;
  DWORD read = 0, total = 0;
  EnumFunc call = enumFunction;
  if (!call) {
    NetApi32Wrapper& net = NetApi32Wrapper::Api();
    // Without the network API this computer shares nothing the program can see.
    if (!net.Loaded_Get()) return ERROR_NOT_SUPPORTED;
    call = net.NetShareEnum;
  }
  NET_API_STATUS status = call(nullptr, 502, &buffer, MAX_PREFERRED_LENGTH, &read, &total, &resume);
  records = reinterpret_cast<SHARE_INFO_502*>(buffer);
  if (status == NERR_Success || status == ERROR_MORE_DATA) count = buffer ? read : 0;
  return status;
}

void ShareEnumerator::LoadAhead() {
  // The wrapper loads once for all threads; a Load that comes meanwhile waits for this one.
  ReadAhead::Queue([] { NetApi32Wrapper::Api(); });
}

void ShareEnumerator::Free(SHARE_INFO_502* records) {
  if (!records) return;
  // Records exist only from a loaded network API (or from the test's functions).
  FreeFunc call = freeFunction ? freeFunction : NetApi32Wrapper::Api().NetApiBufferFree;
  call(records);
}

void ShareEnumerator::Functions_Set(EnumFunc enumFunc, FreeFunc freeFunc) {
  enumFunction = enumFunc;
  freeFunction = freeFunc;
}
