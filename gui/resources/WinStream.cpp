/*
 * Passes stream calls on to one attached source, through two interfaces: the InStream methods
 * report in a Result, the COM methods in an HRESULT. Both move the same position, the source's
 * own, so a read through one side shifts the next read through the other. With no source attached,
 * reads and writes fail while position and size answer 0. CopyTo goes through the COM Read and so
 * shares its handling of the end.
 */
#include "gui/resources/WinStream.h"

#include <cstring>

void WinStream::Write(Result& out, const void* data, uint32_t length) {
  if (!_source) {
    out = ErrorObjectNotCreated(L"WinStream::Write");
    return;
  }
  _source->Write(out, data, length);
}

void WinStream::Read(Result& out, void* data, uint32_t length) {
  uint32_t delivered = 0;
  // The delivered count is dropped here; a caller that must notice a short read uses
  // ReadAvailable.
  ReadAvailable(out, data, length, delivered);
}

void WinStream::ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) {
  delivered = 0;
  if (!_source) {
    out = ErrorObjectNotCreated(L"WinStream::Read");
    return;
  }
  _source->ReadAvailable(out, data, length, delivered);
}

uint64_t WinStream::Position_Get() { return _source ? _source->Position_Get() : 0; }

void WinStream::Position_Set(uint64_t position) {
  if (_source) _source->Position_Set(position);
}

uint64_t WinStream::Size_Get() { return _source ? _source->Size_Get() : 0; }

void WinStream::Size_Set(uint64_t size) {
  if (_source) _source->Size_Set(size);
}

void WinStream::Close(Result& out) {
  // The source is only let go, not closed, as it belongs to whoever attached it.
  _source = nullptr;
  out = Result::Success();
}

HRESULT WinStream::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IStream)) {
    *object = static_cast<IStream*>(this);
    // No AddRef is needed for the pointer handed out, since the count does nothing here.
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT WinStream::Read(void* data, ULONG count, ULONG* read) {
  if (read) *read = 0;
  if (!_source) return E_FAIL;
  if (count == 0) return S_OK;
  // At the end a read delivers nothing, which is no error for a COM stream: an HGLOBAL stream
  // answers S_OK with the count it delivered, and decoders rely on that.
  if (_source->Position_Get() >= _source->Size_Get()) return S_OK;
  Result r;
  uint32_t delivered = 0;
  _source->ReadAvailable(r, data, count, delivered);
  if (r.status != Result::StatusSuccess) return E_FAIL;
  if (read) *read = delivered;
  return S_OK;
}

HRESULT WinStream::Write(const void* data, ULONG count, ULONG* written) {
  if (written) *written = 0;
  if (!_source) return E_FAIL;
  Result r;
  _source->Write(r, data, count);
  if (r.status != Result::StatusSuccess) return E_FAIL;
  // The source's Write gives no count of its own, so success is reported as the full length.
  if (written) *written = count;
  return S_OK;
}

HRESULT WinStream::Seek(LARGE_INTEGER offset, DWORD origin, ULARGE_INTEGER* position) {
  if (!_source) return E_FAIL;
  int64_t base = 0;
  if (origin == STREAM_SEEK_CUR) {
    base = static_cast<int64_t>(_source->Position_Get());
  } else if (origin == STREAM_SEEK_END) {
    base = static_cast<int64_t>(_source->Size_Get());
  } else if (origin != STREAM_SEEK_SET) {
    return STG_E_INVALIDFUNCTION;
  }
  // From the end of a 1000-byte stream, offset -200 gives 800; from position 100 the same offset
  // gives -100 and is refused below.
  int64_t target = base + offset.QuadPart;
  // A position before the start does not exist; the stream stays where it was.
  if (target < 0) return STG_E_INVALIDFUNCTION;
  _source->Position_Set(static_cast<uint64_t>(target));
  // Read back from the source, so the caller learns where the stream really stands.
  if (position) position->QuadPart = _source->Position_Get();
  return S_OK;
}

HRESULT WinStream::CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read, ULARGE_INTEGER* written) {
  if (read) read->QuadPart = 0;
  if (written) written->QuadPart = 0;
  if (!_source || !target) return E_FAIL;
  unsigned char buffer[0x4000];
  uint64_t left = count.QuadPart, done = 0, put = 0;
  while (left > 0) {
    // A count of 40000 goes in pieces of 16384, 16384 and 7232 bytes.
    ULONG chunk = left < sizeof buffer ? static_cast<ULONG>(left) : static_cast<ULONG>(sizeof buffer);
    ULONG got = 0;
    HRESULT hr = Read(buffer, chunk, &got);
    if (FAILED(hr)) return hr;
    // The end of the source stops the copy with success, so count may be larger than what is left.
    if (got == 0) break;
    done += got;
    ULONG wrote = 0;
    hr = target->Write(buffer, got, &wrote);
    // Added before the failure check, so bytes the target took in a failed write are still
    // reported.
    put += wrote;
    if (FAILED(hr)) {
      if (read) read->QuadPart = done;
      if (written) written->QuadPart = put;
      return hr;
    }
    left -= got;
  }
  if (read) read->QuadPart = done;
  if (written) written->QuadPart = put;
  return S_OK;
}

HRESULT WinStream::Stat(STATSTG* stat, DWORD) {
  if (!stat) return E_INVALIDARG;
  // Zeroing also leaves the name pointer null whatever the flags ask for, so the caller has no
  // name to free.
  std::memset(stat, 0, sizeof *stat);
  stat->type = STGTY_STREAM;
  stat->cbSize.QuadPart = Size_Get();
  return S_OK;
}

HRESULT WinStream::Clone(IStream** clone) {
  if (clone) *clone = nullptr;
  return E_NOTIMPL;
}
