#pragma once
// Screenshots of real windows for review by eye: a bitmap written as a PNG through GDI+, into the
// build's screenshots folder.
#include <windows.h>

#include <string>

namespace testsupport {

// Writes bitmap to path as a PNG; false when GDI+ cannot start or write it.
bool SavePng(HBITMAP bitmap, const wchar_t* path);
// The screenshots folder of the build (made when missing), seen from a test's working folder.
std::wstring ScreenshotPath(const wchar_t* name);

}  // namespace testsupport
