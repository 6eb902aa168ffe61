#pragma once
// Package-internal: marks pool blocks that are free as off limits to AddressSanitizer, so that a
// use after release inside a pool is reported like one on the heap. No effect without ASan.
//
// ASan tracks memory in 8-byte granules, and a granule can only be "the first n bytes usable".
// Where two blocks share a granule (block sizes that are not a multiple of 8), the shared bytes
// stay usable while either block is in use: a missed report there, never a false one.
#include <cstddef>

#include <sanitizer/asan_interface.h>

namespace MMU::detail {

inline void poisonBlock([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes)
{
    ASAN_POISON_MEMORY_REGION(block, bytes);
}

inline void unpoisonBlock([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes)
{
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
}

} // namespace MMU::detail
