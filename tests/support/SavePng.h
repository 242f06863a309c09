#pragma once
// Screenshots of tests: a bitmap written as a PNG file through GDI+.
#include <windows.h>

namespace testsupport {

bool SavePng(HBITMAP bitmap, const wchar_t* path);

}  // namespace testsupport
