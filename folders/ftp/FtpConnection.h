#pragma once
// FtpConnection: the logged-in control connection to one FTP server, with the settings of one
// site. It is made on demand and dropped when a setting changes.
//
// A session of WinINet's FTP carries one transfer or listing at a time: a second one at the same
// time fails inside WinINet and would read as an empty listing. Every job on the connection
// therefore works through an FtpSession, the one owner of the connection's session for as long
// as it holds it; a job that finds it held fails clearly.
#include <cstdint>

#include "folders/ftp/InetConnection.h"

class FtpSession;

class FtpConnection : public InetConnection {
public:
  static const uint16_t DefaultPort = 21;

  FtpConnection();
  ~FtpConnection() override;

  // Connects anew with the connection's own settings and learns the start directory. It takes the
  // session for that, so it fails as busy while a job holds it.
  void Connect(Result& out, IProgressCallback* cancel);
  // Asks the server for its current directory, on the connection's handle or on session.
  void GetCurrentDirectory(String& text, Result& out);
  static void GetCurrentDirectory(HINTERNET session, String& text, Result& out);

  // A different value is stored and closes an open connection.
  void Host_Set(const String& value);
  void UserName_Set(const String& value);
  void Password_Set(const String& value);
  // Any number the site book holds; a login refuses one that is no port.
  void Port_Set(int value);
  void Anonymous_Set(bool value);
  // The other connection's settings, by the setters' rule.
  void Assign(const FtpConnection& other);

  const String& Host_Get() const { return _host; }
  // A copy of the host, for jobs on other threads (the setters may change it meanwhile).
  String ServerName_Get();
  // How long a listing waits for data before it gives up, in milliseconds: the control
  // connection's time-out of WinINet, which keeps it for its own socket only (Wine neither reports
  // nor takes INTERNET_OPTION_RECEIVE_TIMEOUT on an FTP connection).
  static const uint32_t DefaultDataTimeout = 60000;
  uint32_t DataTimeout_Get();
  void DataTimeout_Set(uint32_t milliseconds);
  const String& UserName_Get() const { return _userName; }
  int Port_Get() const { return _port; }
  bool Anonymous_Get() const { return _anonymous; }
  // The directory the login started in, "/x/y" form; empty for the server's root.
  String StartDirectory_Get();

  // Lets go of the handle: closed at once, or, while a job holds the session, handed over to that
  // job, which goes on with it and closes it when it ends. The next job logs in anew.
  void Close();
  // Whether a job holds the session.
  bool SessionBusy_Get();

  // Errors after which the server's side of the connection is gone, so one new login may help.
  static bool IsLostConnection(DWORD code);
  // "host:port", for error texts.
  String Description_Get();

  // Turns a server's current directory into the start directory form: separators, blanks and
  // tabs trimmed from both ends, then one "/" in front of whatever is left.
  static String NormalizeStartDirectory(const String& text);

private:
  friend class FtpSession;

  // Logs in with the settings as they are now. The handle (null on failure) and the start
  // directory go to the caller, not to the connection; settingsStamp tells which settings they
  // were made with.
  HINTERNET Login(Result& out, IProgressCallback* cancel, String& startDirectory, uint32_t& settingsStamp);
  // Under the session lock: the settings changed.
  void SettingChanged();
  String DescriptionLocked() const;

  // Guards the settings, the start directory and the session's holder: jobs read the settings on
  // their own threads while the site's folder may change them.
  CriticalSection _sessionLock;
  FtpSession* _holder = nullptr;
  uint32_t _settingsStamp = 0;
  String _host;
  int _port = DefaultPort;
  String _userName;
  String _password;
  bool _anonymous = true;
  String _startDirectory;
  uint32_t _dataTimeout = DefaultDataTimeout;
};
