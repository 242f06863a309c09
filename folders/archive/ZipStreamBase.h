#pragma once
// The common base of the two streams that carry an entry's data over another stream (the archive
// file): ZipInflateStream reads, ZipDeflateStream writes. The underlying stream is not owned: the
// entry stream or the archive keeps it alive while an inner stream uses it.
#include "foundation/InStream.h"

class ZipStreamBase : public InStream {
public:
  InStream* Underlying_Get() const { return _underlying; }

protected:
  InStream* _underlying = nullptr;
};
