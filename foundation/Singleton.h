#pragma once
// Services that exist once per process, reached through their class. They are created and
// released on the main thread by the application classes while no other thread uses them, so the
// process-wide pointers need no lock.
#include "foundation/Exception.h"
#include "foundation/Object.h"

template <class T> class ObjectSingleton : public virtual Object {
public:
  // The current instance; null before it is created and after it is destroyed.
  static T* Instance() { return _instance ? dynamic_cast<T*>(_instance) : nullptr; }

protected:
  // Runs before T's own constructor body, so a second instance fails before it touches anything.
  ObjectSingleton() {
    if (_instance)
      throw Exception(L"ObjectSingleton<Class>::ObjectSingleton<Class>(void): only 1 instance allowed");
    _instance = this;
  }
  // Runs after T's destructor body, so the service is still found while it tears itself down.
  ObjectSingleton(const ObjectSingleton&) = delete;
  ObjectSingleton& operator=(const ObjectSingleton&) = delete;
  ~ObjectSingleton() override { _instance = nullptr; }

private:
  static inline ObjectSingleton<T>* _instance = nullptr;
};

// Marks the first instance of a class that may have several as its main instance. There is no
// hand-over: once the main instance dies the class has none until a new one is constructed.
template <class T> class ObjectMainInstanced {
public:
  static T* MainInstance() { return _main ? dynamic_cast<T*>(_main) : nullptr; }

protected:
  ObjectMainInstanced() {
    if (!_main) _main = this;
  }
  ObjectMainInstanced(const ObjectMainInstanced&) : ObjectMainInstanced() {}
  ObjectMainInstanced& operator=(const ObjectMainInstanced&) { return *this; }
  virtual ~ObjectMainInstanced() {
    if (_main == this) _main = nullptr;
  }

private:
  static inline ObjectMainInstanced<T>* _main = nullptr;
};
