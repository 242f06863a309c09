#pragma once
// Helpers of the container tests: the text and kind of the exception that an action throws.
#include <functional>
#include <string>
#include <typeinfo>

#include "foundation/Exception.h"

namespace containertest {

struct Thrown {
  std::string kind;  // "OutOfRange", "InvalidArg", "Exception", "Native" or "none"
  std::wstring text;
};

inline Thrown Catch(const std::function<void()>& action) {
  try {
    action();
  } catch (const ExceptionOutOfRange& e) {
    return {"OutOfRange", e.Message_Get()};
  } catch (const ExceptionInvalidArg& e) {
    return {"InvalidArg", e.Message_Get()};
  } catch (const Exception& e) {
    return {typeid(e) == typeid(Exception) ? "Exception" : "OtherException", e.Message_Get()};
  } catch (ExceptionNative* e) {
    Thrown t{"Native", e->Message_Get()};
    delete e;
    return t;
  }
  return {"none", L""};
}

}  // namespace containertest
