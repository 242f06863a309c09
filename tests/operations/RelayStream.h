#pragma once
// A stream that passes every call to a real one: the copy tests and the test build of the program
// wrap the copy's streams in it to break or hold what they want.
#include "folders/FolderFileStream.h"

namespace copytest {

// Passes every call to the real stream; a test overrides what it breaks.
class RelayStream : public FolderFileStream {
public:
  explicit RelayStream(FolderFileStream* inner) : FolderFileStream(inner->Owner_Get()), inner(inner) {}
  void Open(Result& out, uint32_t access, uint32_t share, uint32_t disposition) override {
    inner->Open(out, access, share, disposition);
  }
  void Read(Result& out, void* data, uint32_t length) override { inner->Read(out, data, length); }
  void Write(Result& out, const void* data, uint32_t length) override { inner->Write(out, data, length); }
  uint64_t Position_Get() override { return inner->Position_Get(); }
  void Position_Set(uint64_t position) override { inner->Position_Set(position); }
  uint64_t Size_Get() override { return inner->Size_Get(); }
  void Size_Set(uint64_t size) override { inner->Size_Set(size); }
  void EndAtPosition(Result& out) override { inner->EndAtPosition(out); }
  void Close(Result& out) override { inner->Close(out); }
  void SetFileTimes(Result& out, const DateTime* c, const DateTime* a, const DateTime* w) override {
    inner->SetFileTimes(out, c, a, w);
  }
  void SetAttributes(Result& out, uint32_t attributes) override { inner->SetAttributes(out, attributes); }
  RefPtr<FolderFileStream> inner;
};

}  // namespace copytest
