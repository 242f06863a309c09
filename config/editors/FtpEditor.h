#pragma once
// The FTP site editor. Until the editor itself is built this entry point opens no window: it
// notes what it was asked for and answers as if the user had cancelled.
class FtpGroup;

class FtpEditor {
public:
  // How the editor starts.
  enum StartMode { StartNone = 0, StartNewGroup = 1, StartNewSite = 2 };

  // Runs the editor modally over the main window on the group (none: the whole book), starting
  // as mode asks; IDOK or IDCANCEL.
  static int ShowDialog(FtpGroup* group, int mode);

  // What the last call was given, and how many calls there were.
  static inline FtpGroup* LastGroup = nullptr;
  static inline int LastMode = -1;
  static inline int Calls = 0;
};
