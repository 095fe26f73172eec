#include "platform/core/RoutineFramePool.h"

#include <array>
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

}  // namespace

void* Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!kPooled || c >= kClasses) return ::operator new(size);
  if (FreeFrame* f = lists.head[c]) {
    lists.head[c] = f->next;
    return f;
  }
  return ::operator new((c + 1) * kStep);
}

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
