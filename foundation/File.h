#pragma once
// A file opened with CreateFileW, as a stream. Closed after construction; open after a successful
// Open; closed again by Close, a new Open or destruction. A read or write moves exactly the bytes
// asked for or reports an error.
#include <windows.h>

#include <cstdint>

#include "foundation/InStream.h"
#include "foundation/String.h"

class File : public InStream {
public:
  File() = default;
  ~File() override;

  // The callers choose access, share mode and disposition as CreateFileW takes them.
  void Open(Result& out, const String& path, uint32_t access, uint32_t shareMode,
            uint32_t creationDisposition);
  // Each time may be null (left unchanged).
  void SetFileTimes(Result& out, const DateTime* creation, const DateTime* lastAccess,
                    const DateTime* lastWrite);
  // Sets the attributes through the open handle (it needs FILE_WRITE_ATTRIBUTES), so a file just
  // written can be made read-only before it is closed; 0 means none (a normal file). Systems
  // without that call set them on the path.
  void SetAttributes(Result& out, uint32_t attributes);
  // Ends the file at the current position, dropping whatever lay beyond it.
  void EndAtPosition(Result& out);
  // Each output may be null; both are 0 when the times cannot be read.
  void GetFileTimes(Result& out, DateTime* creation, DateTime* lastWrite);

  void Write(Result& out, const void* data, uint32_t length) override;
  void Read(Result& out, void* data, uint32_t length) override;
  uint64_t Position_Get() override;
  void Position_Set(uint64_t position) override;
  uint64_t Size_Get() override;
  // A file's length is never set through the stream interface.
  void Size_Set(uint64_t) override {}
  // The last-write time; 0 when closed or unreadable.
  DateTime Time_Get() override;
  // Fails only when the system reports that closing the handle failed; closed either way.
  void Close(Result& out) override;

  bool IsOpen() const { return Handle != INVALID_HANDLE_VALUE; }

  HANDLE Handle = INVALID_HANDLE_VALUE;
  String Name;
  uint32_t Access = 0;
  uint32_t ShareMode = 0;
  uint32_t CreationDisposition = 0;

private:
  void CloseHandleNow();
};
