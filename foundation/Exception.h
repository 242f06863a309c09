#pragma once
// Exceptions signal misuse the program cannot go on from: bad indexes, broken reference counts, a
// second singleton, running out of memory. Nothing in the system catches them. Failures caused by
// the outside world travel as Results instead.
#include "foundation/String.h"

class ExceptionBase {
public:
  virtual ~ExceptionBase() {}
};

// Needs neither strings nor the small-object heap, so the lowest layers (reference counting, the
// heap itself) can throw it. The message is cut to 127 characters.
class ExceptionNative : public ExceptionBase {
public:
  static const int MaxMessage = 128;
  explicit ExceptionNative(const wchar_t* message);
  const wchar_t* Message_Get() const { return _message; }

private:
  wchar_t _message[MaxMessage];
};

class Exception : public ExceptionBase {
public:
  explicit Exception(const wchar_t* message) : _message(message) {}
  const wchar_t* Message_Get() const { return _message.Text(); }

protected:
  Exception(const wchar_t* prefix, const wchar_t* text) : _message(prefix) { _message.Append(text); }

private:
  StringT<wchar_t> _message;
};

// "Invalid argument: " followed by the text (usually the operation's name).
class ExceptionInvalidArg : public Exception {
public:
  explicit ExceptionInvalidArg(const wchar_t* text) : Exception(L"Invalid argument: ", text) {}
};

// "Index is out of range: " followed by the operation's name.
class ExceptionOutOfRange : public Exception {
public:
  explicit ExceptionOutOfRange(const wchar_t* text) : Exception(L"Index is out of range: ", text) {}
};

// "Not implemented: " followed by the text.
class ExceptionNotImplemented : public Exception {
public:
  explicit ExceptionNotImplemented(const wchar_t* text) : Exception(L"Not implemented: ", text) {}
};
