/*
 * Keeps the whole table in one zeroed block, cut in order into the growing tiers and, last, the
 * near tier. prepare() derives from the board size how each tier's slots divide their bits, and
 * the header's find() and store() follow that layout. prepare() and clear_written() step through
 * the block by the same tier sizes, so the two must agree. When a search moves up, tier_for() has
 * carry() copy the lower tier's entries.
 */
#include "engine/exact_table.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace engine {

ExactTable::ExactTable(std::size_t largest_bytes)
    : ExactTable(std::array<std::size_t, tier_count>{small_tiers[0], small_tiers[1], std::max(largest_bytes, small_tiers[1])}, near_bytes) {}

ExactTable::ExactTable(const std::array<std::size_t, tier_count>& tier_bytes, std::size_t near_tier_bytes)
    : tier_bytes_{tier_bytes[0], tier_bytes[1], tier_bytes[2], near_tier_bytes} {
    static_assert(tier_count == 3);
    for (std::size_t& bytes : tier_bytes_) {
        // Sixteen bytes hold one wide slot or two narrow ones, so the log2 that prepare() computes
        // is never negative.
        bytes = std::max<std::size_t>(bytes, 16);
        reserved_ += bytes;
    }
}

// The first two tiers take 16 bytes each (the 32); the third takes none, its slots lying in
// shared's block. shared is kept by pointer, so it must outlive the searches made here.
ExactTable::ExactTable(Sharing, ExactTable& shared)
    : tier_bytes_{16, 16, 0, shared.tier_bytes_[tier_count]}, reserved_(32 + shared.tier_bytes_[tier_count]), shared_(&shared) {}

ExactTable::~ExactTable() {
    if (!memory_) return;
#ifdef __linux__
    munmap(memory_, reserved_);
#else
    std::free(memory_);
#endif
}

void ExactTable::allocate() {
    if (memory_) return;
#ifdef __linux__
    // Anonymous memory is zero (every slot empty), and taken from the system only as it is
    // written; large pages where the system gives them (fewer misses of the address translation
    // cache on a table read at random).
    void* memory = mmap(nullptr, reserved_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    madvise(memory, reserved_, MADV_HUGEPAGE);  // only advice: small pages otherwise
#else
    void* memory = std::calloc(reserved_, 1);
    if (!memory) throw std::bad_alloc();
#endif
    memory_ = memory;
}

void ExactTable::reserve() {
    allocate();
    std::memset(memory_, 0, reserved_);  // each page written, so taken
    written_ = 0;
}

void ExactTable::prepare(Size size) {
    assert(fits(size));
    allocate();
    if (size == size_) return;
    // Old entries must go before the layout changes, or their bits would be read under another
    // size's masks.
    clear_written();
    size_ = size;
    const int cells = size.columns * size.rows;
    key_bits_ = size.columns * (size.rows + 1);
    key_mask_ = key_bits_ >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << key_bits_) - 1;
    // Half the key's width, rounded up: shifting twice by it clears the key, so the step x ^= x >>
    // shift_ in place() undoes itself and stays one-to-one. For 49 bits it is 25.
    shift_ = (key_bits_ + 1) / 2;
    lowest_ = -(cells / 2);
    highest_ = (cells + 1) / 2;
    char* base = static_cast<char*>(memory_);
    std::uint64_t until = 0;
    for (int t = 0; t <= tier_count; ++t) {
        const std::size_t bytes = tier_bytes_[static_cast<std::size_t>(t)];
        Tier& tier = tiers_[t];
        if (t == tier_count - 1 && shared_) {
            assert(shared_->size_ == size);
            tier = shared_->tiers_[t];
            continue;
        }
        tier = Tier{};
        // Narrow slots where the board allows them, wide ones otherwise, none where even those
        // cannot hold the rest of a key.
        const int narrow_log2 = std::bit_width(bytes / 8) - 1;
        const int wide_log2 = std::bit_width(bytes / 16) - 1;
        // A bound is stored as its distance from one end of a range as wide as the cell count, so
        // 63 cells fill 6 bits; 15 columns and "none" fill 4.
        if (cells <= 63 && size.columns <= 15 && key_bits_ - narrow_log2 <= 52) {
            tier.start = base;
            tier.log2 = narrow_log2;
            tier.below = key_bits_ - narrow_log2 <= 48 ? 16 : 12;
            // A key no longer than the index leaves nothing to check.
            const int check_bits = std::max(key_bits_ - narrow_log2, 0);
            // On 7 x 6, a tier of 256 KiB has 2^15 slots, leaving 34 of the 49 key bits as check
            // and 14 bits spare: one goes to away, six to work.
            const int spare = 64 - tier.below - check_bits;
            tier.keyed = check_bits + tier.below >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << check_bits) - 1;
            if (spare >= 3) {
                tier.work_bits = std::min(spare - 1, 6);
                // A bit width can reach 64, so fewer bits keep a coarser figure, and store() caps
                // what still overflows.
                tier.work_scale = tier.work_bits >= 6 ? 0 : tier.work_bits >= 4 ? 1 : 2;
                tier.away = std::uint64_t{1} << check_bits;
                tier.keyed |= tier.away;
            }
        } else if (key_bits_ - wide_log2 <= 96) {
            tier.start = base;
            tier.log2 = wide_log2;
            tier.wide = true;
        }
        // The thresholds add up because a search's count runs on across tiers: 2^15 slots, then
        // 2^19, give 32768 and 557056.
        until += std::uint64_t{grow_after} << tier.log2;
        tier.until = t + 1 < tier_count ? until : ~std::uint64_t{0};
        base += bytes;
    }
}

void ExactTable::clear_written() {
    char* base = static_cast<char*>(memory_);
    for (int t = 0; t <= tier_count; ++t) {
        const std::size_t bytes = tier_bytes_[static_cast<std::size_t>(t)];
        if (written_ & (1u << t)) std::memset(base, 0, bytes);
        base += bytes;
    }
    written_ = 0;
}

// Rebuilds each entry's mixed key from its index and check, then splits it anew for the target, so
// nothing is mixed again. The source tier stays as it was.
void ExactTable::carry(int from, int to) {
    const Tier& source = tiers_[from];
    const Tier& target = tiers_[to];
    if (!source.start || !target.start) return;
    const std::uint64_t count = std::uint64_t{1} << source.log2;
    for (std::uint64_t index = 0; index < count; ++index) {
        // The slot's mixed key: its index in the low bits, its check above.
        Bits check;
        std::uint64_t payload;
        Found found;
        std::uint64_t work = 0;
        std::uint64_t home = index;
        if (!source.wide) {
            const std::uint64_t slot = load(source, index);
            if (!slot) continue;
            check = (slot >> source.below) & source.keyed;
            if (source.work_bits) {
                if (check & source.away) home ^= 1;
                check &= ~source.away;
                const std::uint64_t code = slot >> (64 - source.work_bits);
                // The least count with that figure: code 3 at scale 1 gives 32, whose bit width 6
                // shifts back to 3.
                work = code ? std::uint64_t{1} << ((code << source.work_scale) - 1) : 0;
            }
            payload = slot;
            found = {lowest_ + static_cast<int>((payload >> 6) & 63), highest_ - static_cast<int>(payload & 63),
                     source.below == 16 ? static_cast<int>((payload >> 12) & 15) - 1 : -1};
        } else {
            const std::uint64_t* slot = static_cast<const std::uint64_t*>(source.start) + 2 * index;
            if (!slot[0] && !slot[1]) continue;
            check = Bits{slot[1] >> 32} << 64 | slot[0];
            payload = slot[1];
            found = {lowest_ + static_cast<int>((payload >> 12) & 4095), highest_ - static_cast<int>(payload & 4095),
                     static_cast<int>((payload >> 24) & 255) - 1};
        }
        const std::uint64_t low = static_cast<std::uint64_t>(check << source.log2) | home;
        const std::uint64_t high = static_cast<std::uint64_t>(check >> (64 - source.log2));
        // From 2^15 to 2^19 slots, the check's lowest 4 bits become the index's highest.
        const Place place{low & ((std::uint64_t{1} << target.log2) - 1), (Bits{high} << (64 - target.log2)) | (low >> target.log2)};
        store(target, place, found.lower, found.upper, found.move, work);
    }
}

void ExactTable::forget() {
    if (memory_) clear_written();
}

}  // namespace engine
