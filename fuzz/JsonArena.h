#pragma once

// Jansson's blocks for one fuzz input come from an arena that is emptied after it.
// Parsing a document makes a block for every value and key, and ASan's allocator on each
// of them cost the targets more than the code under test. Blocks stay checked: each has
// a poisoned gap after it, a freed block is poisoned at once, and the arena between
// inputs is poisoned whole, so reading past a string or using a released value is still
// a finding; a block still held when the input ends is one too, as a leak would be.
// Jansson itself is not instrumented either way.
#include <jansson.h>
#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace fuzzjson {

constexpr std::size_t kArenaBytes = std::size_t{64} << 20;
constexpr std::size_t kAlign = 16;
constexpr std::size_t kHeader = kAlign;  // the block's size, then a poisoned gap
constexpr std::size_t kGap = kAlign;     // poisoned, after every block

inline unsigned char* arena() {
    static unsigned char* memory = [] {
        auto* m = static_cast<unsigned char*>(std::aligned_alloc(kAlign, kArenaBytes));
        ASAN_POISON_MEMORY_REGION(m, kArenaBytes);
        return m;
    }();
    return memory;
}

inline std::size_t& used() {
    static std::size_t bytes = 0;
    return bytes;
}

inline std::size_t& live() {
    static std::size_t blocks = 0;
    return blocks;
}

// The size in a block's header is read and written unchecked: the header stays poisoned.
__attribute__((no_sanitize("address"))) inline void* allocate(std::size_t size) {
    const std::size_t span = kHeader + (size + kAlign - 1) / kAlign * kAlign + kGap;
    if (used() + span > kArenaBytes) {
        return nullptr;  // jansson reports a failed allocation as an error
    }
    unsigned char* header = arena() + used();
    used() += span;
    *reinterpret_cast<std::size_t*>(header) = size;
    ASAN_UNPOISON_MEMORY_REGION(header + kHeader, size);
    ++live();
    return header + kHeader;
}

__attribute__((no_sanitize("address"))) inline void release(void* block) {
    if (!block) {
        return;
    }
    unsigned char* header = static_cast<unsigned char*>(block) - kHeader;
    ASAN_POISON_MEMORY_REGION(block, *reinterpret_cast<const std::size_t*>(header));
    --live();
}

// Once, before the first input.
inline void useArena() {
    json_set_alloc_funcs(&allocate, &release);
}

// After each input: every block it made must be released; the arena starts again from
// its beginning, all of it poisoned.
inline void emptyArena() {
    if (live() != 0) {
        std::fprintf(stderr, "==JsonArena== %zu JSON blocks outlived their input\n", live());
        std::abort();
    }
    ASAN_POISON_MEMORY_REGION(arena(), used());
    used() = 0;
}

}  // namespace fuzzjson
