#pragma once
// Pictures made at test time: real files of every format GDI+ decodes (encoded by the system's own
// GDI+ or written by hand where it has no encoder) and decompression bombs.
#include <windows.h>

#include <string>

namespace imagetest {

// A w x h picture of four coloured quarters encoded by GDI+ as mime ("image/png", "image/jpeg",
// "image/gif", "image/bmp", "image/tiff"); empty when the system has no such encoder.
std::string Encode(const wchar_t* mime, int w, int h);
// A GIF of four coloured quarters, written here (the system's GIF encoder writes files its own
// decoder refuses).
std::string MakeGif(int w, int h);
// An icon file of one 32-bit bitmap entry.
std::string MakeIco(int w, int h);
// An enhanced metafile of a w x h pixel frame at 96 pixels per inch with a filled rectangle.
std::string MakeEmf(int w, int h);
// A placeable Windows metafile of w x h pixels at 96 pixels per inch.
std::string MakePlaceableWmf(int w, int h);
// A real PNG of w x h grey pixels, all zero: a few hundred kilobytes that decode to w x h bytes.
std::string MakeBombPng(int w, int h);
// A PNG signature and header claiming w x h, followed by a few bytes of nothing.
std::string PngHeaderClaiming(unsigned w, unsigned h);

}  // namespace imagetest
