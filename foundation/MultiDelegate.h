#pragma once
// Events: a MultiDelegate<Args> is a member of the object that raises it, holding a list of
// bindings, each a target object and one of its methods, called in turn with the sender and an
// argument record. Bindings are weak: a binding holds no reference to its target and is dropped
// once the target's ObjectId no longer resolves. A delegate survives its own destruction during a
// call: when a handler destroys the owner, every running Invoke of the delegate returns at once
// without touching it again. A delegate is used on its owner's thread only.
#include <cstring>

#include "foundation/ArrayStorage.h"
#include "foundation/Object.h"
#include "foundation/StructArray.h"

// The common base of delegates and messengers.
class Binder {};

// The base of argument records; handlers report back through fields of the derived records.
class EventArgs {};

// One method of one target, called through a plain function so that the bindings of every target
// class fit the same record. Copyable as plain bytes.
template <class Args>
class BoundMethod {
public:
  template <class T, class M>
  void Set(T* target, void (M::*method)(Object*& sender, Args& args)) {
    static_assert(sizeof(method) <= sizeof(_method), "member function pointer does not fit");
    _target = static_cast<M*>(target);
    _invoker = &CallMethod<M>;
    std::memset(_method, 0, sizeof(_method));
    std::memcpy(_method, &method, sizeof(method));
  }
  void Clear() {
    _target = nullptr;
    _invoker = nullptr;
  }
  bool IsSet() const { return _target != nullptr && _invoker != nullptr; }
  void Call(Object*& sender, Args& args) const { _invoker(_target, _method, sender, args); }

private:
  // Room for a member function pointer of any class: every one is two words in this ABI, whatever
  // the class's bases (Set checks it), and each listed folder item's binding carries one.
  struct Dummy {};
  typedef void (*Invoker)(void* target, const unsigned char* method, Object*& sender, Args& args);

  template <class M>
  static void CallMethod(void* target, const unsigned char* method, Object*& sender, Args& args) {
    void (M::*m)(Object*&, Args&);
    std::memcpy(&m, method, sizeof(m));
    (static_cast<M*>(target)->*m)(sender, args);
  }

  void* _target = nullptr;  // adjusted to the class that declares the method
  Invoker _invoker = nullptr;
  alignas(void*) unsigned char _method[sizeof(void (Dummy::*)())] = {};
};

template <class Args>
class MultiDelegate : public Binder {
public:
  explicit MultiDelegate(Object* sender = nullptr) : _sender(sender) {}
  MultiDelegate(const MultiDelegate&) = delete;
  MultiDelegate& operator=(const MultiDelegate&) = delete;
  virtual ~MultiDelegate() {
    for (Frame* f = _running; f; f = f->outer) f->stopped = true;
  }

  Object* Sender_Get() const { return _sender; }
  void Sender_Set(Object* sender) { _sender = sender; }

  // Binds method of target; a target has at most one binding, so binding it again replaces its
  // method and keeps its place in the order. Bindings of dead targets are dropped first.
  template <class T, class M>
  void Bind(T* target, void (M::*method)(Object*& sender, Args& args)) {
    if (!target) ArrayStorage::ThrowInvalidArg(L"MultiDelegate::Bind: target == NULL");
    const IndexedObject* indexed = target;
    ObjectId id = indexed->ObjectId_Get();
    for (int i = _bindings.Count_Get() - 1; i >= 0; --i)
      if (!ObjectIndex::Find(_bindings[i]->targetId)) RemoveBinding(i);
    BindData* slot = nullptr;
    for (int i = _bindings.Count_Get() - 1; i >= 0 && !slot; --i)
      if (_bindings[i]->targetId == id) slot = _bindings[i];
    if (!slot) slot = _bindings.Add();
    slot->targetId = id;
    slot->call.Set(target, method);
  }

  // Removes the target's binding; dead bindings of other targets stay until the next Bind or
  // Invoke.
  void Unbind(const IndexedObject* target) {
    if (!target) return;
    ObjectId id = target->ObjectId_Get();
    for (int i = _bindings.Count_Get() - 1; i >= 0; --i)
      if (_bindings[i]->targetId == id) RemoveBinding(i);
  }

  // Calls the handlers of live targets in binding order and drops the dead ones. Bindings added
  // by a handler are called in the same Invoke; a binding removed during the call is not called,
  // and removing one never makes the call skip another.
  void Invoke(Args& args) {
    Frame frame(this);
    for (frame.index = 0; frame.index < _bindings.Count_Get(); ++frame.index) {
      // A copy: the handler may change the bindings or destroy the delegate.
      BindData b = *_bindings[frame.index];
      if (!ObjectIndex::Find(b.targetId)) {
        RemoveBinding(frame.index);
        continue;
      }
      Object* sender = _sender;
      b.call.Call(sender, args);
      if (frame.stopped) return;
    }
  }
  // Raises the event with an empty argument record.
  void Invoke() {
    Args args{};
    Invoke(args);
  }

  // True when at least one binding exists, dead ones included.
  bool HasHandlers() const { return _bindings.Count_Get() > 0; }
  int Count_Get() const { return _bindings.Count_Get(); }

private:
  struct BindData {
    BoundMethod<Args> call;
    ObjectId targetId;
  };

  // One running Invoke. Nested calls chain their frames, so a destruction reaches every one.
  struct Frame {
// The frame lives on the stack of Invoke and leaves the chain when Invoke returns, or is never
// looked at again once the delegate is destroyed; the compiler cannot see that.
#if defined(__GNUC__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
    explicit Frame(MultiDelegate* d) : owner(d), outer(d->_running) { d->_running = this; }
#if defined(__GNUC__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
    ~Frame() {
      if (!stopped) owner->_running = outer;
    }
    MultiDelegate* owner;
    Frame* outer;
    int index = 0;
    bool stopped = false;
  };

  // Removes binding i; running calls at or past it step back, so none skips the next binding.
  void RemoveBinding(int i) {
    _bindings.RemoveAt(i);
    for (Frame* f = _running; f; f = f->outer)
      if (i <= f->index) --f->index;
  }

  Object* _sender;
  StructArray<BindData> _bindings;
  Frame* _running = nullptr;
};
