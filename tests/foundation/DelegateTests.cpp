// Delegates: weak bindings dropped when their target dies, replacement of a target's method, and
// handlers that destroy the delegate's owner, bind or unbind during the call.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/MultiDelegate.h"

namespace {

struct TestArgs : EventArgs {
  std::string log;
};

struct Owner : Object {
  Owner() : Changed(this) {}
  MultiDelegate<TestArgs> Changed;
};

struct Listener : Object {
  explicit Listener(const char* n) : name(n) {}
  void OnFirst(Object*& sender, TestArgs& args) {
    lastSender = sender;
    args.log += name;
    if (action) action();
  }
  void OnSecond(Object*&, TestArgs& args) { args.log += name + "2"; }
  std::string name;
  Object* lastSender = nullptr;
  std::function<void()> action;
};

// A listener released through its last reference when the test scope ends.
struct Bound {
  explicit Bound(const char* n) : p(new Listener(n)) {}
  ~Bound() {
    if (p) p->ReleaseRef();
  }
  Listener* operator->() const { return p; }
  void Kill() {
    p->ReleaseRef();
    p = nullptr;
  }
  Listener* p;
};

std::string Raise(MultiDelegate<TestArgs>& d) {
  TestArgs args;
  d.Invoke(args);
  return args.log;
}

TEST(MultiDelegate, CallsInOrderWithTheSenderAndRebindingReplacesTheMethod) {
  Owner* owner = new Owner();
  MultiDelegate<TestArgs>& d = owner->Changed;
  EXPECT_FALSE(d.HasHandlers());
  Bound a("a"), b("b");
  d.Bind(a.p, &Listener::OnFirst);
  d.Bind(b.p, &Listener::OnFirst);
  EXPECT_EQ("ab", Raise(d));
  EXPECT_EQ(owner, a->lastSender);
  d.Bind(a.p, &Listener::OnSecond);  // keeps its place
  EXPECT_EQ(2, d.Count_Get());
  EXPECT_EQ("a2b", Raise(d));
  d.Unbind(b.p);
  Bound c("c");
  d.Unbind(c.p);  // not bound: nothing
  d.Unbind(nullptr);
  EXPECT_EQ("a2", Raise(d));
  owner->ReleaseRef();
}

TEST(MultiDelegate, DeadTargetsAreSkippedAndDropped) {
  MultiDelegate<TestArgs> d;
  Bound a("a"), b("b"), c("c");
  d.Bind(a.p, &Listener::OnFirst);
  d.Bind(b.p, &Listener::OnFirst);
  d.Bind(c.p, &Listener::OnFirst);
  b.Kill();
  Bound reuse("r");  // may take the dead target's id: the serial tells them apart
  EXPECT_EQ(3, d.Count_Get());
  EXPECT_EQ("ac", Raise(d));
  EXPECT_EQ(2, d.Count_Get());
  a.Kill();
  EXPECT_TRUE(d.HasHandlers());  // dead bindings count until a purge
  d.Bind(reuse.p, &Listener::OnFirst);  // Bind purges first
  EXPECT_EQ(2, d.Count_Get());
  EXPECT_EQ("cr", Raise(d));
}

TEST(MultiDelegate, AHandlerThatDestroysTheOwnerEndsTheCall) {
  Owner* owner = new Owner();
  Bound a("a"), b("b"), c("c");
  owner->Changed.Bind(a.p, &Listener::OnFirst);
  owner->Changed.Bind(b.p, &Listener::OnFirst);
  owner->Changed.Bind(c.p, &Listener::OnFirst);
  b->action = [&] { owner->ReleaseRef(); };
  TestArgs args;
  owner->Changed.Invoke(args);
  EXPECT_EQ("ab", args.log);  // c is not called and the freed delegate is not touched
}

TEST(MultiDelegate, ADestructionInsideANestedCallStopsEveryCall) {
  Owner* owner = new Owner();
  Bound a("a"), b("b"), c("c");
  owner->Changed.Bind(a.p, &Listener::OnFirst);
  owner->Changed.Bind(b.p, &Listener::OnFirst);
  owner->Changed.Bind(c.p, &Listener::OnFirst);
  int depth = 0;
  TestArgs inner;
  a->action = [&] {
    if (depth++ == 0) owner->Changed.Invoke(inner);  // a, then b destroys the owner
  };
  b->action = [&] { owner->ReleaseRef(); };
  TestArgs outer;
  owner->Changed.Invoke(outer);
  EXPECT_EQ("ab", inner.log);
  EXPECT_EQ("a", outer.log);  // the outer call learns of it too
}

TEST(MultiDelegate, ANestedCallThatEndsNormallyLeavesTheOuterOneWatching) {
  Owner* owner = new Owner();
  Bound a("a"), b("b"), c("c");
  owner->Changed.Bind(a.p, &Listener::OnFirst);
  owner->Changed.Bind(b.p, &Listener::OnFirst);
  owner->Changed.Bind(c.p, &Listener::OnFirst);
  int calls = 0;
  TestArgs inner;
  a->action = [&] {
    if (calls++ == 0) owner->Changed.Invoke(inner);
  };
  b->action = [&] {
    if (inner.log == "abc") owner->ReleaseRef();  // only in the outer call, after the inner one
  };
  TestArgs outer;
  owner->Changed.Invoke(outer);
  EXPECT_EQ("abc", inner.log);
  EXPECT_EQ("ab", outer.log);
}

TEST(MultiDelegate, BindingAndUnbindingDuringTheCall) {
  struct Case {
    const char* what;
    int actor;   // the handler (0, 1, 2 for a, b, c) that acts
    int target;  // the listener it unbinds, or -1 to bind d
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"bind a new target", 0, -1, "abcd", "abcd"},
      {"unbind itself", 1, 1, "abc", "ac"},  // c is not skipped
      {"unbind an earlier one", 1, 0, "abc", "bc"},
      {"unbind a later one", 0, 2, "ab", "ab"},
      {"unbind the next one", 0, 1, "ac", "ac"},
  };
  for (const Case& t : cases) {
    MultiDelegate<TestArgs> d;
    Bound l[4] = {Bound("a"), Bound("b"), Bound("c"), Bound("d")};
    for (int i = 0; i < 3; ++i) d.Bind(l[i].p, &Listener::OnFirst);
    bool once = false;
    l[t.actor]->action = [&] {
      if (once) return;
      once = true;
      if (t.target < 0) d.Bind(l[3].p, &Listener::OnFirst);
      else d.Unbind(l[t.target].p);
    };
    EXPECT_EQ(t.first, Raise(d)) << t.what;
    EXPECT_EQ(t.second, Raise(d)) << t.what;
  }
}

TEST(MultiDelegate, AHandlerKillingALaterTargetDropsIt) {
  MultiDelegate<TestArgs> d;
  Bound a("a"), b("b"), c("c");
  d.Bind(a.p, &Listener::OnFirst);
  d.Bind(b.p, &Listener::OnFirst);
  d.Bind(c.p, &Listener::OnFirst);
  a->action = [&] { b.Kill(); };
  EXPECT_EQ("ac", Raise(d));
  EXPECT_EQ(2, d.Count_Get());
}

}  // namespace
