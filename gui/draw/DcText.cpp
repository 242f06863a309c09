// Text drawing and measuring of DC. Everything is measured with DrawTextExW and DT_CALCRECT, so
// that measured and drawn text agree for the same flags; a font given to a call is selected for
// that call only and the previous one put back on every path.
#include <cwchar>
#include <vector>

#include "foundation/HeapedBox.h"
#include "gui/draw/DC.h"

namespace {

const UINT CalcRect = DT_CALCRECT;

SIZE MeasureOn(HDC dc, const wchar_t* text, int length, UINT flags, int tabLength) {
  RECT r{0, 0, 0, 0};
  DRAWTEXTPARAMS params{};
  params.cbSize = sizeof(params);
  params.iTabLength = tabLength;
  DrawTextExW(dc, const_cast<wchar_t*>(text ? text : L""), length, &r, flags | CalcRect,
              tabLength > 0 ? &params : nullptr);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void AppendLine(HeapedBoxList<String>& list, const wchar_t* text, int count) {
  String& line = list.InsertNew(list.Count_Get())->value;
  line.Assign(count, text);
}

}  // namespace

int DC::MeasureWidth(const wchar_t* text, int count, UINT flags, int tabLength) {
  if (count <= 0) return MeasureOn(_handle, L"", 0, flags, tabLength).cx;
  return MeasureOn(_handle, text, count, flags, tabLength).cx;
}

void DC::DrawText(const wchar_t* text, int length, const RECT& rect, COLORREF color, UINT flags, int tabLength,
                  Font* font) {
  if (!_handle) return;
  int mode = SetBkMode(_handle, TRANSPARENT);
  DcSelection selection(*this, font);
  COLORREF previousColor = SetTextColor(_handle, color);
  RECT copy = rect;
  DRAWTEXTPARAMS params{};
  params.cbSize = sizeof(params);
  params.iTabLength = tabLength;
  DrawTextExW(_handle, const_cast<wchar_t*>(text ? text : L""), length, &copy, flags,
              tabLength > 0 ? &params : nullptr);
  SetBkMode(_handle, mode);
  SetTextColor(_handle, previousColor);
}

void DC::DrawTextAsMeasured(const wchar_t* text, int length, int x, const RECT& rect, COLORREF color, Font* font) {
  if (!_handle || !text) return;
  if (length < 0) length = static_cast<int>(std::wcslen(text));
  if (length == 0) return;
  DcSelection selection(*this, font);
  std::vector<int> extents(static_cast<size_t>(length));
  SIZE whole{0, 0};
  if (!GetTextExtentExPointW(_handle, text, length, 0, nullptr, extents.data(), &whole)) return;
  std::vector<INT> advances(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) advances[i] = extents[i] - (i > 0 ? extents[i - 1] : 0);
  int mode = SetBkMode(_handle, TRANSPARENT);
  COLORREF previousColor = SetTextColor(_handle, color);
  UINT align = SetTextAlign(_handle, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  int y = rect.top + (rect.bottom - rect.top - whole.cy) / 2;
  ExtTextOutW(_handle, x, y, ETO_CLIPPED, &rect, text, static_cast<UINT>(length), advances.data());
  if (align != GDI_ERROR) SetTextAlign(_handle, align);
  SetTextColor(_handle, previousColor);
  SetBkMode(_handle, mode);
}

SIZE DC::GetTextExtent(const wchar_t* text, int length, Font* font, UINT flags, int tabLength) {
  if (!_handle) return SIZE{0, 0};
  DcSelection selection(*this, font);
  return MeasureOn(_handle, text, length, flags, tabLength);
}

SIZE Font::GetTextExtent(Font* font, const wchar_t* text, UINT flags) {
  HDC dc = ScreenMeasureDc();
  if (!dc) return SIZE{0, 0};
  HGDIOBJ previous = font && font->GetHandle() ? ::SelectObject(dc, font->GetHandle()) : nullptr;
  SIZE size = MeasureOn(dc, text, -1, flags, 0);
  if (previous) ::SelectObject(dc, previous);
  return size;
}

int DC::GetTextHeight(Font* font) {
  if (!_handle) return 0;
  return GetTextExtent(L"W30", -1, font, 0, 0).cy;
}

int DC::CharIndexAtX(const wchar_t* text, int count, UINT flags, int tabLength, int x) {
  if (!_handle) return -1;
  if (x <= 0) return 0;
  if (count < 0) count = static_cast<int>(text ? std::wcslen(text) : 0);
  if (count == 0) return 0;
  if (x >= MeasureWidth(text, count, flags, tabLength)) return count;
  int d = 0;
  for (int i = 1; i <= count; ++i) {
    int e = MeasureWidth(text, i, flags, tabLength);
    if (d <= x && x < e) return x < (d + e) / 2 ? i - 1 : i;
    d = e;
  }
  return count;
}

void DC::CompactPath(String& text, int maxWidth, Font* font, UINT flags) {
  if (!_handle) return;
  DcSelection selection(*this, font);
  const wchar_t* p = text.Text();
  const int length = text.Length_Get();
  if (MeasureWidth(p, length, flags) <= maxWidth) return;
  std::vector<int> slashes;
  for (int i = 0; i < length; ++i)
    if (p[i] == L'\\') slashes.push_back(i);
  const int n = static_cast<int>(slashes.size());
  if (n == 0) return;
  if (n == 1) {
    text.Remove(0, slashes[0]);
    text.Insert(0, L"...", 3);
    return;
  }
  // Head text[0 .. k], "...", tail text[e ..]; k and e walk outwards over the backslashes.
  int ki = n / 2 - 1;  // index in slashes of k
  int k = slashes[ki], e = slashes[ki + 1];
  int ei = ki + 1;
  const int dots = MeasureWidth(L"...", 3, flags);
  int head = MeasureWidth(p, k + 1, flags);
  int tail = MeasureWidth(p + e, length - e, flags);
  bool right = (n % 2) == 1;
  while (dots + head + tail > maxWidth && !(k < 0 && e == length)) {
    if (right) {
      if (e < length) {
        ++ei;
        e = ei < n ? slashes[ei] : length;
        tail = MeasureWidth(p + e, length - e, flags);
      }
    } else if (k >= 0) {
      --ki;
      k = ki >= 0 ? slashes[ki] : -1;
      head = MeasureWidth(p, k + 1, flags);
    }
    right = !right;
  }
  if (k < 0 || e == length) {
    int h = k >= 0 ? k : slashes[0];
    int m = e < length ? e : slashes[n - 1];
    if (0 <= h && h < m && m < length) {
      k = h;
      e = m;
    }
  }
  String result;
  result.Assign(k + 1, p);
  result.Append(L"...");
  result.Append(length - e, p + e);
  text = result;
}

namespace {

// Characters whose width only adds up: a longer prefix of a text made of them is never narrower.
// Line breaks, tabs, mnemonic prefixes, surrogates and shaped scripts can break that.
bool AddsUp(wchar_t c, UINT flags) {
  if (c == L'&') return (flags & DT_NOPREFIX) != 0;
  return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x300) || (c >= 0x370 && c < 0x530) ||
         (c >= 0x3000 && c < 0xA000) || (c >= 0xAC00 && c < 0xD7B0) || (c >= 0xFF00 && c < 0xFFF0);
}

const UINT LineLayoutFlags = DT_NOPREFIX | DT_SINGLELINE | DT_NOCLIP | DT_LEFT | DT_CENTER | DT_RIGHT | DT_TOP |
                             DT_VCENTER | DT_BOTTOM;

}  // namespace

// The result is the loop's: append "..", then remove the character before it one at a time until
// the text fits (or nothing is left). For texts whose width only adds up, the fitting length is
// found from the font's per-character extents and confirmed with the same measurement as the
// loop's, at the boundary; other texts take the loop itself.
bool DC::TruncateText(const String& text, Font* font, int maxWidth, String& out, UINT flags) {
  if (!_handle) {
    out.Clear();
    return false;
  }
  out = text;
  if (text.IsEmpty()) return false;
  if (maxWidth < 0) maxWidth = 0;
  DcSelection selection(*this, font);
  const wchar_t* p = text.Text();
  const int n = text.Length_Get();
  if (MeasureWidth(p, n, flags) <= maxWidth) return false;

  bool addsUp = (flags & ~LineLayoutFlags) == 0;
  for (int i = 0; addsUp && i < n; ++i) addsUp = AddsUp(p[i], flags);
  if (!addsUp) {
    out.Append(L"..");
    for (;;) {
      int len = out.Length_Get();
      out.Remove(len < 3 ? 0 : len - 3, 1);
      if (out.IsEmpty() || MeasureWidth(out.Text(), out.Length_Get(), flags) <= maxWidth) break;
    }
    return true;
  }

  // Candidate c (0 .. n-1) is the first c characters with ".." appended.
  std::vector<wchar_t> buffer(static_cast<size_t>(n) + 2);
  auto fits = [&](int c) {
    std::wmemcpy(buffer.data(), p, static_cast<size_t>(c));
    buffer[c] = L'.';
    buffer[c + 1] = L'.';
    return MeasureWidth(buffer.data(), c + 2, flags) <= maxWidth;
  };
  std::vector<int> extents(static_cast<size_t>(n));
  SIZE dotsSize{0, 0}, whole{0, 0};
  int guess = n - 1;
  if (GetTextExtentExPointW(_handle, p, n, 0, nullptr, extents.data(), &whole) &&
      GetTextExtentPoint32W(_handle, L"..", 2, &dotsSize)) {
    guess = -1;
    while (guess + 1 <= n - 1 && (guess + 1 == 0 ? 0 : extents[guess]) + dotsSize.cx <= maxWidth) ++guess;
  }
  // Walk from the guess to the boundary: the longest candidate that fits.
  int c = guess;
  if (c >= 0 && !fits(c)) {
    do --c;
    while (c >= 0 && !fits(c));
  } else {
    while (c + 1 <= n - 1 && fits(c + 1)) ++c;
  }
  if (c >= 0) {
    out.Truncate(c);
    out.Append(L"..");
    return true;
  }
  // Not even ".." fits: the loop ends with "." when that fits, else empty.
  out.Assign(L".");
  if (MeasureWidth(L".", 1, flags) > maxWidth) out.Clear();
  return true;
}

namespace {

// Where a line's ink ends as DrawTextExW draws it. Under Wine some glyphs are drawn wider than
// their measured advance (with the GUI font the line "A long message that wraps at the width"
// measures 190 pixels and puts ink in column 192), so a line measured to fit its box can still be
// cut at the box's edge. The probe draws the line the way it will be drawn, with the DC's font.
class InkProbe {
public:
  InkProbe(DC& dc, int limit) : _dc(dc), _limit(limit) {}

  // True when the text drawn from x = 0 puts ink in column limit or right of it.
  bool Reaches(const wchar_t* text, int count, UINT flags) {
    if (!Ready()) return false;
    HDC h = _scratch.Handle_Get();
    RECT all{0, 0, _scratch.Width_Get(), _scratch.Height_Get()};
    _scratch.FillSolidRect(all, RGB(255, 255, 255));
    HGDIOBJ previous = ::SelectObject(h, GetCurrentObject(_dc.Handle_Get(), OBJ_FONT));
    SetBkMode(h, TRANSPARENT);
    SetTextColor(h, RGB(0, 0, 0));
    DrawTextExW(h, const_cast<wchar_t*>(text), count, &all, flags | DT_NOCLIP, nullptr);
    ::SelectObject(h, previous);
    GdiFlush();
    const unsigned char* bits = _scratch.Bits_Get();
    for (int y = 0; y < _scratch.Height_Get(); ++y) {
      const unsigned char* row = bits + static_cast<size_t>(y) * _scratch.Stride_Get();
      for (int x = _limit; x < _scratch.Width_Get(); ++x)
        if (row[x * 3] != 0xFF || row[x * 3 + 1] != 0xFF || row[x * 3 + 2] != 0xFF) return true;
    }
    return false;
  }

private:
  // The scratch bitmap, made at the first probe: the limit plus an allowance right of it, one line
  // high. Without it the measured widths alone decide.
  bool Ready() {
    if (!_tried) {
      _tried = true;
      SIZE line = MeasureOn(_dc.Handle_Get(), L"W30", 3, 0, 0);
      if (_limit >= 0 && line.cy > 0 && !_scratch.Create(&_dc, _limit + 2 * line.cy, line.cy)) _scratch.Release();
    }
    return _scratch.Bits_Get() != nullptr;
  }

  DC& _dc;
  int _limit;
  DibMemDc _scratch;
  bool _tried = false;
};

}  // namespace

void DC::WrapText(const String& text, Font* font, HeapedBoxList<String>& lines, bool compactPaths,
                  const RECT& rect) {
  HeapedBoxList<String> paragraphs;
  WrapText(text, font, lines, compactPaths, rect, paragraphs);
}

void DC::WrapText(const String& text, Font* font, HeapedBoxList<String>& lines, bool compactPaths, const RECT& rect,
                  HeapedBoxList<String>& paragraphs) {
  paragraphs.Count_Set(0);
  lines.Count_Set(0);
  if (!_handle) return;
  String rest = text;
  for (;;) {
    int at = rest.Find(L"\r\n");
    int breakLength = 2;
    if (at < 0) {
      at = rest.Find(L"\n");
      breakLength = 1;
    }
    if (at < 0) break;
    AppendLine(paragraphs, rest.Text(), at);
    rest.Remove(0, at + breakLength);
  }
  AppendLine(paragraphs, rest.Text(), rest.Length_Get());

  DcSelection selection(*this, font);
  const int available = rect.right - rect.left;
  InkProbe ink(*this, available);
  // A line fits when both its measured width and its drawn ink stay inside the width.
  auto fits = [&](const String& s, int count) {
    return MeasureWidth(s.Text(), count, 0) <= available && !ink.Reaches(s.Text(), count, 0);
  };
  auto compacted = [&](String word) {
    if (compactPaths && word.Find(L"\\") >= 0) CompactPath(word, available, nullptr, 0);
    return word;
  };
  for (int i = 0; i < paragraphs.Count_Get(); ++i) {
    String work = paragraphs[i];
    work.TrimChar(L' ');
    for (;;) {
      const int len = work.Length_Get();
      if (fits(work, len)) {
        AppendLine(lines, work.Text(), len);
        break;
      }
      bool broke = false;
      for (int pos = len - 1; pos >= 1; --pos) {
        if (work[pos] != L' ') continue;
        if (fits(work, pos)) {
          AppendLine(lines, work.Text(), pos);
          work.Remove(0, pos + 1);
          work.TrimChar(L' ');
          broke = true;
          break;
        }
      }
      if (broke) continue;
      int space = work.Find(L" ");
      if (space >= 0) {
        String word = compacted(String::Left(work.Text(), space));
        AppendLine(lines, word.Text(), word.Length_Get());
        work.Remove(0, space + 1);
        work.TrimChar(L' ');
        continue;
      }
      String word = compacted(work);
      AppendLine(lines, word.Text(), word.Length_Get());
      break;
    }
  }
}
