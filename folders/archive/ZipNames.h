#pragma once
// How entry names and times are stored in ZIP records. Names: UTF-8 when the entry's flag bit 11
// says so; else the Info-ZIP Unicode Path extra field when it was made for exactly this name;
// else the OEM code page, one character per byte. Names this system writes go in the OEM code
// page when it holds them, else in UTF-8 with the flag. Times are local MS-DOS dates and times,
// which cannot go before 1980-01-01 or after 2107-12-31.
#include <cstdint>

#include "foundation/DateTime.h"
#include "foundation/String.h"

// False when the bytes are no valid name in the encoding their entry declares (or an OEM code page
// with several bytes per character would be needed), or when they are empty.
bool ZipDecodeName(const unsigned char* name, uint32_t length, uint16_t flags, const unsigned char* extra,
                   uint32_t extraLength, String& result);
// The stored bytes of path ("/" between components) and whether they are UTF-8. False for an empty
// path or one that fits neither encoding.
bool ZipEncodeName(const wchar_t* path, StringA& bytes, bool& utf8);

// The MS-DOS date and time of a UTC time, clamped into the years the format holds; no time at all
// gives the earliest one, 1980-01-01 00:00.
void ZipDosTime(DateTime value, uint16_t& dosDate, uint16_t& dosTime);
