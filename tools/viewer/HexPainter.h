#pragma once
// HexPainter: the hex viewer's canvas. One line per 16 bytes: the offset, then each byte as two
// hexadecimal digits. Nothing is loaded or cached: a paint reads the lines it shows, one read per
// line, so a file of any size opens at once. Offsets are 64-bit and take more than 8 digits past
// 4 GiB.
#include <cstdint>

#include "foundation/Holder.h"
#include "foundation/InStream.h"
#include "tools/viewer/AutoScrollCtrl.h"

class HexPainter : public AutoScrollCtrl {
public:
  static constexpr int BytesPerLine = 16;
  static constexpr int LeftMargin = 2;
  static constexpr int RightMargin = 2;
  static constexpr int ByteGap = 8;

  HexPainter();
  ~HexPainter() override;

  void Stream_Set(InStream* stream);
  InStream* Stream_Get() const { return _stream.Get(); }
  int64_t LineCount_Get() const { return _lineCount; }
  int LineHeight_Get() const { return _lineHeight; }
  int OffsetDigits_Get() const { return _offsetDigits; }
  // The text of a line's offset column, as painted.
  static void OffsetText(uint64_t offset, int digits, wchar_t* text);

  void OnCreate() override;
  void OnLayout() override;
  void Paint(DC& dc, const RECT& updateRect) override;

protected:
  void Dispose() override;

private:
  RefPtr<InStream> _stream;
  int _offsetDigits = 8;
  int64_t _lineCount = 0;
  int _lineHeight = 16;
  int _offsetWidth = 0;
  int _cellWidth = 0;
};
