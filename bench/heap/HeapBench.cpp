// The small-object heap against the C runtime's allocator: the same mixes of allocations and
// releases of 16 to 768 byte objects, through the counted objects' class-level operator new and
// delete on one side and the global ones on the other, on one thread and on four. The worse of
// the two ratios is reported.
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "BenchTimer.h"
#include "foundation/HeapedObject.h"

namespace {

const int Live = 2000;      // objects a thread keeps alive while it replaces them at random
const int Replaces = 200000;
const int Batch = 20000;    // objects made and then freed in one run, in both orders

struct Plan {
  std::vector<uint32_t> sizes;
  std::vector<uint32_t> slots;
};

Plan MakePlan(uint32_t seed) {
  Plan plan;
  uint32_t x = seed;
  auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  };
  plan.sizes.resize(Replaces + Batch);
  plan.slots.resize(Replaces);
  for (auto& s : plan.sizes) s = 16 + next() % (768 - 16 + 1);
  for (auto& s : plan.slots) s = next() % Live;
  return plan;
}

struct ProjectHeap {
  static void* New(size_t n) { return HeapedObjectBase::operator new(n); }
  static void Delete(void* p) { HeapedObjectBase::operator delete(p); }
};
struct CrtHeap {
  static void* New(size_t n) { return ::operator new(n); }
  static void Delete(void* p) { ::operator delete(p); }
};

template <class H> uint64_t Work(const Plan& plan) {
  uint64_t sum = 0;
  std::vector<void*> live(Live, nullptr);
  size_t k = 0;
  for (int i = 0; i < Replaces; ++i) {
    void*& slot = live[plan.slots[i]];
    if (slot) {
      sum += *static_cast<unsigned char*>(slot);
      H::Delete(slot);
    }
    size_t n = plan.sizes[k++];
    slot = H::New(n);
    std::memset(slot, static_cast<int>(i), 16);
  }
  std::vector<void*> batch(Batch);
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < Batch; ++i) {
      batch[i] = H::New(plan.sizes[Replaces + i]);
      *static_cast<unsigned char*>(batch[i]) = static_cast<unsigned char>(i);
    }
    if (round == 0)
      for (int i = 0; i < Batch; ++i) H::Delete(batch[i]);
    else
      for (int i = Batch - 1; i >= 0; --i) H::Delete(batch[i]);
  }
  for (void* p : live)
    if (p) H::Delete(p);
  return sum;
}

volatile uint64_t g_sink;

template <class H> double Run(int threads, const std::vector<Plan>& plans) {
  return bench::Time([&] {
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back([t, &plans] { g_sink = g_sink + Work<H>(plans[t]); });
    for (auto& th : pool) th.join();
  });
}

}  // namespace

int main() {
  std::vector<Plan> plans;
  for (int t = 0; t < 4; ++t) plans.push_back(MakePlan(0x9E3779B9u * static_cast<uint32_t>(t + 1)));
  // Warm both allocators, so neither pays for first-touch growth in its timed run.
  Run<ProjectHeap>(4, plans);
  Run<CrtHeap>(4, plans);

  double p1 = Run<ProjectHeap>(1, plans), b1 = Run<CrtHeap>(1, plans);
  double p4 = Run<ProjectHeap>(4, plans), b4 = Run<CrtHeap>(4, plans);
  std::fprintf(stderr, "1 thread: project %.4f baseline %.4f ratio %.3f\n", p1, b1, p1 / b1);
  std::fprintf(stderr, "4 threads: project %.4f baseline %.4f ratio %.3f\n", p4, b4, p4 / b4);
  if (p1 / b1 >= p4 / b4) bench::Report(p1, b1);
  else bench::Report(p4, b4);
  return 0;
}
