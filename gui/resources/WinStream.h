#pragma once
// A foundation stream offered to GDI+ as a COM IStream. GDI+ reads a stream picture lazily for as
// long as the picture lives, so the wrapper lives as long as the picture (its holder decides, not
// COM: AddRef and Release count nothing). A read reports the bytes it really delivered, so the
// JPEG decoder's read past the end is a short read and not a failure.
#include <windows.h>
#include <objidl.h>

#include "foundation/InStream.h"

class WinStream : public InStream, public IStream {
public:
  WinStream() = default;
  ~WinStream() override = default;

  // Wraps source (not owned; null detaches).
  void Attach(InStream* source) { _source = source; }
  InStream* Source_Get() const { return _source; }

  // InStream: forwarded to the wrapped stream; Close only detaches it.
  void Write(Result& out, const void* data, uint32_t length) override;
  void Read(Result& out, void* data, uint32_t length) override;
  void ReadAvailable(Result& out, void* data, uint32_t length, uint32_t& delivered) override;
  uint64_t Position_Get() override;
  void Position_Set(uint64_t position) override;
  uint64_t Size_Get() override;
  void Size_Set(uint64_t size) override;
  void Close(Result& out) override;

  // IStream
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 0; }
  ULONG STDMETHODCALLTYPE Release() override { return 0; }
  HRESULT STDMETHODCALLTYPE Read(void* data, ULONG count, ULONG* read) override;
  HRESULT STDMETHODCALLTYPE Write(const void* data, ULONG count, ULONG* written) override;
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER offset, DWORD origin, ULARGE_INTEGER* position) override;
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                   ULARGE_INTEGER* written) override;
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override;
  // A copy with its own position is not offered.
  HRESULT STDMETHODCALLTYPE Clone(IStream** clone) override;

private:
  InStream* _source = nullptr;
};
