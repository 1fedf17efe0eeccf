/*
 * Allocates the slots zeroed, on first need, and empties them by changing the age that find()
 * compares.
 */
#include "engine/table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace engine {

void Table::reserve() {
    if (slots_) return;
    constexpr std::size_t page = std::size_t{2} << 20;  // a large page
    // The size must be a multiple of the alignment: 24 MiB is 12 pages.
    void* memory = std::aligned_alloc(page, bytes);
    if (!memory) throw std::bad_alloc();
#ifdef __linux__
    madvise(memory, bytes, MADV_HUGEPAGE);  // only advice: small pages otherwise
#endif
    std::memset(memory, 0, bytes);  // every entry empty (Bound::none)
    slots_.reset(static_cast<Entry*>(memory));
}

void Table::Free::operator()(Entry* slots) const { std::free(slots); }

void Table::forget() {
    // After 255 the age wraps to 0: without the wipe, entries of the previous round would match
    // again.
    if (++age_ == 0) {
        if (slots_) std::fill_n(slots_.get(), entries, Entry{});
        age_ = 1;
    }
}

}  // namespace engine
