#pragma once
// The system's rich-edit control (version 2, "RichEdit20W"), here to show RTF text such as a
// licence. Riched20.dll is loaded once per process from the system folder by its full path: a bare
// name would be searched for in the program's own folder first.
#include <cstdint>

#include "foundation/Holder.h"
#include "foundation/MemoryStream.h"
#include "gui/Control.h"

class RichEditCtrl : public Control {
public:
  RichEditCtrl();
  ~RichEditCtrl() override;

  // Keeps a copy of the RTF bytes and, when the window exists, shows them. Before the window
  // exists they are only kept.
  void SetRtf(const void* bytes, uint32_t count);

  // The library the control class comes from; null when it could not be loaded.
  static HMODULE Library_Get();

private:
  static DWORD CALLBACK ReadCallback(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* read);

  Holder<MemoryStream> _rtf;
  MemoryStream* _reading = nullptr;
};
