#pragma once
// FtpConnection: the logged-in control connection to one FTP server, with the settings of one
// site. It is made on demand and dropped when a setting changes.
//
// A session of WinINet's FTP carries one transfer or listing at a time: a second one at the same
// time fails inside WinINet and would read as an empty listing. Every job on the connection
// therefore takes the connection's session first; a job that finds it taken fails clearly.
#include <atomic>
#include <cstdint>

#include "folders/ftp/InetConnection.h"

class FtpConnection : public InetConnection {
public:
  static const uint16_t DefaultPort = 21;

  FtpConnection();
  ~FtpConnection() override;

  // Connects with the connection's own settings and learns the start directory.
  void Connect(Result& out, IProgressCallback* cancel);
  // Asks the server for its current directory.
  void GetCurrentDirectory(String& text, Result& out);

  // A different value is stored and closes an open connection.
  void Host_Set(const String& value);
  void UserName_Set(const String& value);
  void Password_Set(const String& value);
  void Port_Set(uint16_t value);
  void Anonymous_Set(bool value);
  // The other connection's settings, by the setters' rule.
  void Assign(const FtpConnection& other);

  const String& Host_Get() const { return _host; }
  const String& UserName_Get() const { return _userName; }
  uint16_t Port_Get() const { return _port; }
  bool Anonymous_Get() const { return _anonymous; }
  // The directory the login started in, "/x/y" form; empty for the server's root.
  const String& StartDirectory_Get() const { return _startDirectory; }

  // Takes the session for one job; an error naming the server when another job has it.
  bool BeginSession(Result& out);
  void EndSession();
  bool SessionBusy_Get() const { return _busy.load(); }

  // Errors after which the server's side of the connection is gone, so one new login may help.
  static bool IsLostConnection(DWORD code);
  // "host:port", for error texts.
  String Description_Get() const;

  // Turns a server's current directory into the start directory form: separators, blanks and
  // tabs trimmed from both ends, then one "/" in front of whatever is left.
  static String NormalizeStartDirectory(const String& text);

private:
  void SettingChanged();

  String _host;
  uint16_t _port = DefaultPort;
  String _userName;
  String _password;
  bool _anonymous = true;
  String _startDirectory;
  std::atomic<bool> _busy{false};
};
