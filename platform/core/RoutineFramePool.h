#pragma once
// Where the frames of timed routines live. A fight starts short routines all the time (a chase
// step, a strafe, a reload); taking each frame from the heap would allocate on steady frames. The
// pool keeps the freed frames in lists by size and hands them out again, so once play has seen
// its busiest moment no routine allocates. Frames are kept per thread; a frame above the largest
// size goes to the heap as before. Under the address sanitizer every frame is a heap block again,
// so a use after the end of a routine is still caught.
#include <cstddef>

namespace pd::routine_pool {

void* Allocate(std::size_t size);
void Free(void* frame, std::size_t size) noexcept;
// False under the address sanitizer, where every frame comes from the heap.
bool Pooled();
// How many frames came straight from the heap because frames are not pooled (always 0 when
// Pooled()), so an allocation count can leave out what the sanitizer build adds by design.
long UnpooledFrames();

}  // namespace pd::routine_pool
