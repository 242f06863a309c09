/*
 * Judges a server reply as it arrives: Feed keeps the first four characters of a line, EndOfLine
 * weighs them at the newline, and Done or Bad then stays.
 */
#include "folders/ftp/FtpReplyReader.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

FtpReplyReader::State FtpReplyReader::Feed(char byte) {
  if (_state != State::More) return _state;
  if (++_total > MaxBytes) return _state = State::Bad;
  if (byte == '\n') return EndOfLine();
  if (byte != '\r' && _lineLength < sizeof _start) _start[_lineLength] = byte;
  if (byte != '\r') ++_lineLength;
  return _state;
}

FtpReplyReader::State FtpReplyReader::EndOfLine() {
  size_t length = _lineLength;
  _lineLength = 0;
  bool coded = length >= 3 && IsDigit(_start[0]) && IsDigit(_start[1]) && IsDigit(_start[2]);
  int code = coded ? (_start[0] - '0') * 100 + (_start[1] - '0') * 10 + (_start[2] - '0') : 0;
  // _start may still hold bytes of an earlier line, so the length is tested first: a bare "226"
  // counts as a last line.
  bool last = coded && (length == 3 || _start[3] == ' ');
  if (!_code) {
    if (!coded || (!last && _start[3] != '-')) return _state = State::Bad;
    _code = code;
    _multi = !last;
  } else if (!(last && code == _code)) {
    return _state;  // a line inside a multi-line reply
  }
  if (!_multi || last) _state = State::Done;
  return _state;
}
