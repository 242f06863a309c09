#pragma once
// The texts that the FTP listing, its data connection and its names and files give as reasons, with their ids in the
// general text table. The words here are used only where no table is loaded; the table holds the
// same words (a test compares them).
#include <initializer_list>

#include "foundation/LangItem.h"

struct FtpText {
  int id;
  const wchar_t* text;
  // The text with its "%s" filled by parts in order.
  String Fill(std::initializer_list<String> parts = {}) const { return LangItem::Fill(id, text, parts); }
};

namespace FtpTexts {
constexpr FtpText NoAnswer{11018, L"The server did not answer %s for %s seconds"};
constexpr FtpText NoDataPort{11019, L"The server's reply names no data port: %s"};
constexpr FtpText NoPortReply{11020, L"The server gave no reply that names a data port"};
constexpr FtpText TooManyEntries{11021, L"The listing holds more than %s entries; the rest was not read"};
constexpr FtpText UnreadableLine{11022, L"%s line of the listing names an entry that cannot be read"};
constexpr FtpText UnreadableLines{11023, L"%s lines of the listing name entries that cannot be read"};
constexpr FtpText UnsafeName{11024, L"%s entry of the listing has a name no file can have here; it is left out"};
constexpr FtpText UnsafeNames{11025, L"%s entries of the listing have names no file can have here; they are left out"};
constexpr FtpText ControlDropped{11026, L"The server dropped the control connection"};
constexpr FtpText NoSockets{11027, L"Windows Sockets are not available for the data connection"};
constexpr FtpText NoAddress{11028,
                            L"The server's address could not be found for the data connection (socket error %s)"};
constexpr FtpText NotAccepted{11029, L"The server did not accept the data connection in time"};
constexpr FtpText NotMade{11030, L"The data connection to the server could not be made (socket error %s)"};
constexpr FtpText DataSilent{11031, L"The server sent nothing on the data connection for %s seconds"};
constexpr FtpText BrokeOff{11032, L"The data connection broke off (socket error %s)"};
constexpr FtpText TooLong{11033, L"The listing is longer than %s bytes; the rest was not read"};
constexpr FtpText NotAName{11034, L"Not a name a file can have here: \"%s\""};
constexpr FtpText UploadNotConfirmed{11035, L"The server did not confirm the upload of %s"};
constexpr FtpText DownloadNotConfirmed{11036, L"The server did not confirm the download of %s"};
constexpr FtpText CannotTellFile{11037, L"The server cannot tell whether %s exists: nothing is written over it"};

// Every text above, for the tests that hold them against the table.
constexpr FtpText All[] = {NoAnswer,   NoDataPort, NoPortReply, TooManyEntries, UnreadableLine, UnreadableLines,
                           UnsafeName, UnsafeNames, ControlDropped, NoSockets,   NoAddress,      NotAccepted,
                           NotMade,    DataSilent, BrokeOff,    TooLong,        NotAName,       UploadNotConfirmed,
                           DownloadNotConfirmed, CannotTellFile};
}  // namespace FtpTexts
