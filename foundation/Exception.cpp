/*
 * Copies the message into the exception's own fixed buffer; a null message becomes an empty text.
 */
#include "foundation/Exception.h"

ExceptionNative::ExceptionNative(const wchar_t* message) {
  int i = 0;
  if (message)
    for (; i < MaxMessage - 1 && message[i]; ++i) _message[i] = message[i];
  _message[i] = 0;
}
