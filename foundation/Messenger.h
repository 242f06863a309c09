#pragma once
// Messengers carry a call to the thread that owns them. A messenger is bound to the thread that
// constructed it; any thread may post it, and its call then runs later on the owner thread, once
// however often it was posted meanwhile. A destroyed messenger's pending post is withdrawn.
#include <windows.h>

#include <atomic>

#include "foundation/MultiDelegate.h"
#include "foundation/Object.h"

class MessengerBase : public Binder {
public:
  explicit MessengerBase(Object* owner = nullptr);
  // Bound to the given thread rather than the constructing one: for a messenger an object makes
  // on demand, which belongs to the object's own thread.
  MessengerBase(Object* owner, DWORD ownerThreadId);
  MessengerBase(const MessengerBase&) = delete;
  MessengerBase& operator=(const MessengerBase&) = delete;
  virtual ~MessengerBase();

  // Asks for one delivery on the owner thread; any thread. False only when the owner thread has
  // no message manager (nothing is queued then).
  bool Post();
  // Withdraws a pending post.
  void CancelPost();

  virtual bool HasListeners() = 0;
  // Runs the call; on the owner thread.
  virtual void Deliver() = 0;

  bool IsPending() const { return _pending.load(); }
  DWORD OwnerThreadId_Get() const { return _ownerThreadId; }
  Object* Owner_Get() const { return _owner; }
  void Owner_Set(Object* owner) { _owner = owner; }

private:
  friend class MsgrManager;
  Object* _owner;
  // Set while a post is queued and not yet delivered or cancelled.
  std::atomic<bool> _pending{false};
  DWORD _ownerThreadId;
};

// A messenger with one binding: a method of a target, usually the messenger's owner (messengers
// are members of their targets, so the two die together).
class Messenger : public MessengerBase {
public:
  explicit Messenger(Object* owner = nullptr) : MessengerBase(owner) {}
  ~Messenger() override;

  template <class T, class M> void Bind(T* target, void (M::*method)(Object*& sender, EventArgs& args)) {
    _call.Set(target, method);
  }
  void Unbind() { _call.Clear(); }

  bool HasListeners() override { return _call.IsSet(); }
  void Deliver() override;

private:
  Object* _sender = nullptr;
  BoundMethod<EventArgs> _call;
};

// A messenger that raises an event: its listeners run on the owner thread.
class MultiMessenger : public MessengerBase {
public:
  explicit MultiMessenger(Object* owner = nullptr) : MessengerBase(owner) {}
  MultiMessenger(Object* owner, DWORD ownerThreadId) : MessengerBase(owner, ownerThreadId) {}
  ~MultiMessenger() override;

  bool HasListeners() override { return Listeners.HasHandlers(); }
  void Deliver() override;

  MultiDelegate<EventArgs> Listeners;
};
