#include "platform/core/RoutineFramePool.h"

#include <array>
#include <atomic>
#include <new>

namespace pd::routine_pool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 16;  // frames up to 1 KiB

struct FreeFrame {
  FreeFrame* next;
};

struct Lists {
  std::array<FreeFrame*, kClasses> head{};
  std::array<std::size_t, kClasses> made{};  // frames of each class taken from the heap so far
  ~Lists() {
    for (FreeFrame*& h : head)
      while (h) {
        FreeFrame* next = h->next;
        ::operator delete(static_cast<void*>(h));
        h = next;
      }
  }
};

thread_local Lists lists;

// The class of a frame of `size` bytes, or kClasses when it is too big to pool.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

// An empty class doubles what it holds (at least kFirstBatch frames), so a fight that grows a
// little busier than any moment before it finds its frames waiting instead of allocating one
// frame at each new peak.
constexpr std::size_t kFirstBatch = 16;
std::atomic<long> unpooled{0};

void Grow(std::size_t c) {
  const std::size_t batch = lists.made[c] < kFirstBatch ? kFirstBatch : lists.made[c];
  for (std::size_t i = 0; i < batch; ++i) {
    auto* f = static_cast<FreeFrame*>(::operator new((c + 1) * kStep));
    f->next = lists.head[c];
    lists.head[c] = f;
  }
  lists.made[c] += batch;
}

}  // namespace

void* Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!kPooled) unpooled.fetch_add(1, std::memory_order_relaxed);
  if (!kPooled || c >= kClasses) return ::operator new(size);
  if (!lists.head[c]) Grow(c);
  FreeFrame* f = lists.head[c];
  lists.head[c] = f->next;
  return f;
}

bool Pooled() { return kPooled; }

long UnpooledFrames() { return unpooled.load(std::memory_order_relaxed); }

void Free(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  const std::size_t c = ClassOf(size);
  if (!kPooled || c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = lists.head[c];
  lists.head[c] = f;
}

}  // namespace pd::routine_pool
