// The hex dump: its font, its measures and its painting a line at a time.
#include "tools/viewer/HexPainter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gui/draw/DC.h"

namespace {

const wchar_t Digits[] = L"0123456789ABCDEF";

int DigitsFor(uint64_t value) {
  int digits = 1;
  while (value >>= 4) ++digits;
  return digits;
}

}  // namespace

HexPainter::HexPainter() {
  FocusOnClick = true;
  // Drawn straight into the window: each paint fills its rectangle once and draws text over it,
  // which shows no flicker, while a back buffer of the whole canvas costs a copy of every pixel to
  // the display per page (twenty times the drawing itself under X).
  SetExStyle(ExStyle_Get() | WS_EX_CLIENTEDGE);
}

HexPainter::~HexPainter() { DisposeOnce(); }

void HexPainter::Dispose() {
  _stream.Release();
  AutoScrollCtrl::Dispose();
}

void HexPainter::OnCreate() {
  AutoScrollCtrl::OnCreate();
  // The dump needs columns that line up: a fixed-pitch face of the default GUI font's size. Asked
  // by pitch and family too, so a system without "Fixedsys" gives a monospaced face, not its
  // default proportional one.
  LogFont logFont = GetFont().LogFont_Get();
  logFont.SetFaceName(L"Fixedsys");
  logFont.lf.lfWeight = FW_BOLD;
  logFont.lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  Font font(logFont);
  SetFont(font);
}

void HexPainter::Stream_Set(InStream* stream) {
  if (stream == _stream.Get()) return;
  _stream.Assign(stream);
  VScrollPos_Set(0);
  HScrollPos_Set(0);
  RequestLayout();
  Invalidate();
}

void HexPainter::OffsetText(uint64_t offset, int digits, wchar_t* text) {
  for (int i = digits - 1; i >= 0; --i, offset >>= 4) text[i] = Digits[offset & 15];
  text[digits] = L':';
  text[digits + 1] = L' ';
  text[digits + 2] = 0;
}

void HexPainter::OnLayout() {
  uint64_t size = _stream ? _stream->Size_Get() : 0;
  _offsetDigits = std::max(8, size > 0 ? DigitsFor(size - 1) : 1);
  if (Handle_Get()) {
    ClientDC dc(Handle_Get());
    _lineHeight = dc.GetTextHeight(&GetFont()) + 2;
    std::wstring zeros(static_cast<size_t>(_offsetDigits), L'0');
    zeros += L":  ";
    _offsetWidth = dc.GetTextExtent(zeros.c_str(), static_cast<int>(zeros.size()), &GetFont()).cx;
    _cellWidth = dc.GetTextExtent(L"00", 2, &GetFont()).cx;
  }
  _lineCount = static_cast<int64_t>((size + BytesPerLine - 1) / BytesPerLine);
  VStep_Set(_lineHeight);
  ContentSize_Set((ByteGap + _cellWidth) * BytesPerLine + LeftMargin + RightMargin + _offsetWidth,
                  _lineCount * _lineHeight);
  AutoScrollCtrl::OnLayout();
}

void HexPainter::Paint(DC& dc, const RECT& update) {
  if (!_stream) {
    dc.FillSolidRect(update, GetSysColor(COLOR_BTNFACE));
    AutoScrollCtrl::Paint(dc, update);
    return;
  }
  dc.FillSolidRect(update, GetSysColor(COLOR_WINDOW));
  RECT client = GetClientRect();
  HDC h = dc.Handle_Get();
  DcSelection font(dc, &GetFont());
  int mode = SetBkMode(h, TRANSPARENT);
  COLORREF color = SetTextColor(h, GetSysColor(COLOR_WINDOWTEXT));
  int x0 = client.left + LeftMargin - static_cast<int>(HScrollPos_Get());
  int64_t first = VScrollPos_Get() / _lineHeight;
  int64_t skip = std::max<int64_t>(0, (update.top - client.top) / _lineHeight);
  int64_t last = std::min<int64_t>(_lineCount, first + (std::min(update.bottom, client.bottom) - client.top + _lineHeight - 1) / _lineHeight);
  first += skip;
  if (first < last) {
    // The lines in view are read at once: one read a paint, not one a byte or a line.
    uint64_t from = static_cast<uint64_t>(first) * BytesPerLine;
    uint64_t size = _stream->Size_Get();
    uint64_t wanted64 = std::min<uint64_t>(static_cast<uint64_t>(last - first) * BytesPerLine, size > from ? size - from : 0);
    std::vector<unsigned char> bytes(static_cast<size_t>(wanted64));
    uint32_t got = 0;
    Result out;
    _stream->Position_Set(from);
    if (!bytes.empty()) _stream->ReadAvailable(out, bytes.data(), static_cast<uint32_t>(bytes.size()), got);
    // What cannot be read (the file shrank or went) is not shown.
    if (out.status != Result::StatusSuccess) got = 0;
    // One call a line: the offset's characters share its column's width, each byte's two digits
    // its cell, the second half a cell on, the next cell one cell and a gap further.
    int prefix = _offsetDigits + 2;
    int charWidth = _offsetWidth / (_offsetDigits + 3);
    int half = _cellWidth / 2;
    std::vector<INT> advances(static_cast<size_t>(prefix + 2 * BytesPerLine));
    for (int i = 0; i < prefix; ++i) advances[static_cast<size_t>(i)] = charWidth;
    advances[static_cast<size_t>(prefix - 1)] = _offsetWidth - charWidth * (prefix - 1);
    for (int i = 0; i < BytesPerLine; ++i) {
      advances[static_cast<size_t>(prefix + 2 * i)] = half;
      advances[static_cast<size_t>(prefix + 2 * i + 1)] = _cellWidth - half + ByteGap;
    }
    wchar_t text[24 + 2 * BytesPerLine];
    for (int64_t line = first; line < last; ++line) {
      uint64_t index = static_cast<uint64_t>(line - first) * BytesPerLine;
      if (index >= got && got < wanted64) break;
      int top = client.top + static_cast<int>(line - VScrollPos_Get() / _lineHeight) * _lineHeight;
      RECT clip{client.left, top, client.right, top + _lineHeight};
      OffsetText(static_cast<uint64_t>(line) * BytesPerLine, _offsetDigits, text);
      int count = prefix;
      for (uint64_t i = index; i < got && i < index + BytesPerLine; ++i) {
        text[count++] = Digits[bytes[static_cast<size_t>(i)] >> 4];
        text[count++] = Digits[bytes[static_cast<size_t>(i)] & 15];
      }
      ExtTextOutW(h, x0, top, ETO_CLIPPED, &clip, text, static_cast<UINT>(count), advances.data());
    }
  }
  SetTextColor(h, color);
  SetBkMode(h, mode);
  AutoScrollCtrl::Paint(dc, update);
}
