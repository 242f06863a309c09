#pragma once
// FtpReplyReader: tells where one reply of an FTP server ends, fed a byte at a time: a reply is
// one line "ddd text", or lines from "ddd-text" to the first line that starts "ddd " with the same
// code. A reply that starts with no code, or runs past MaxBytes, is bad.
#include <cstddef>

class FtpReplyReader {
public:
  enum class State { More, Done, Bad };
  static const size_t MaxBytes = 8192;

  State Feed(char byte);
  // The reply's code once it is Done; 0 before.
  int Code_Get() const { return _state == State::Done ? _code : 0; }

private:
  State EndOfLine();

  State _state = State::More;
  size_t _total = 0;
  int _code = 0;        // the first line's code
  bool _multi = false;  // the first line was "ddd-"
  char _start[4] = {};  // the first four characters of the line being read
  size_t _lineLength = 0;
};
