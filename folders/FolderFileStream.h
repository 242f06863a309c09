#pragma once
// FolderFileStream: the stream of a file item of any kind. It is created closed by the item's
// GetStream, opened with Open (the three values mean what CreateFileW's arguments mean; each kind
// maps them to its medium), read or written through InStream and closed with Close. Encrypted
// entries ask for their password through PasswordRequest.
#include <cstdint>

#include "folders/StringArgs.h"
#include "foundation/DateTime.h"
#include "foundation/InStream.h"
#include "foundation/MultiDelegate.h"
#include "foundation/Result.h"

class FolderFileFd;

class FolderFileStream : public InStream {
public:
  // owner is not counted: whoever uses the stream keeps a handle on the item meanwhile.
  explicit FolderFileStream(FolderFileFd* owner);

  virtual void Open(Result& out, uint32_t access, uint32_t shareMode, uint32_t creationDisposition) = 0;
  // Each time may be null (left alone); "Not implemented" unless the kind supports it.
  virtual void SetFileTimes(Result& out, const DateTime* creation, const DateTime* lastAccess,
                            const DateTime* lastWrite);

  // Sets the file's attributes: through the open stream where the kind can (so a target is never
  // opened again for it), else through the owner item.
  virtual void SetAttributes(Result& out, uint32_t attributes);

  // Ends a file opened for writing at the current position, so that what lay beyond goes (the
  // stream's Size_Set sets no file's length); "Not implemented" unless the kind can.
  virtual void EndAtPosition(Result& out);

  // Whether the data may run on past Size_Get: the size is what the medium announced when the
  // stream was opened, and the file may grow while it is read (a remote file). A copy then reads
  // on to the end of the data; other streams end where their size says, and their ReadAvailable
  // need not tell an end.
  virtual bool MayRunPastSize() const { return false; }
  // Whether Size_Get tells the file's size at all. A stream whose medium cannot tell it (a server
  // without SIZE whose listing's size could not be read) says 0 there, and a copy reads it to the
  // end of its data, which only the medium's own end and its last word vouch for.
  virtual bool SizeKnown() { return true; }

  // Asks the handlers for a password; empty when nobody is bound or nobody answered. Succeeds.
  void AskPassword(Result& out, String& password);

  FolderFileFd* Owner_Get() const { return _owner; }

  // Raised with an empty text; a handler puts the password into it. Sender: the stream.
  MultiDelegate<StringArgs> PasswordRequest;

private:
  FolderFileFd* _owner;
};
