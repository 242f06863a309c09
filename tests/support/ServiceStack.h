#pragma once
// Services made in the order of start-up and released in reverse, as the program does at exit.
// Each service is a counted object: the stack holds the reference its creation gave.
#include <functional>
#include <utility>
#include <vector>

namespace testsupport {

class ServiceStack {
public:
  ServiceStack() = default;
  ServiceStack(const ServiceStack&) = delete;
  ServiceStack& operator=(const ServiceStack&) = delete;
  ~ServiceStack() { Clear(); }

  // Makes the next service; it lives until Clear or the end of the stack.
  template <class T, class... Args>
  T* Add(Args&&... args) {
    T* service = new T(std::forward<Args>(args)...);
    _release.push_back([service] { service->ReleaseRef(); });
    return service;
  }

  // A step of the shutdown that is not a service's release (OleUninitialize, say), taken in its
  // place in the reverse order.
  void AtRelease(std::function<void()> step) { _release.push_back(std::move(step)); }

  // Releases everything, last made first.
  void Clear() {
    while (!_release.empty()) {
      std::function<void()> step = std::move(_release.back());
      _release.pop_back();
      step();
    }
  }

private:
  std::vector<std::function<void()>> _release;
};

}  // namespace testsupport
