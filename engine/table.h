// The heuristic search's transposition table (Table): what it learnt about positions, by their
// whole key, with the depth searched, in a table of fixed size allocated on first use. The exact
// solver's is in exact_table.h.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/position.h"

namespace engine {

// What an entry says of its position's score.
enum class Bound : std::uint8_t { none, lower, upper, exact };

// The searches that store entries, whose values are on different scales: the exact solver's
// scores and the heuristic search's values.
constexpr std::uint8_t exact_kind = 1;
constexpr std::uint8_t heuristic_kind = 2;

class Table {
public:
    // 2^20 entries of 24 bytes: 24 MiB, allocated (and zeroed) by the first store or by reserve(),
    // never before, on large pages where the system gives them (fewer misses of the address
    // translation cache on a table read at random). A new entry always takes the place of the one
    // in its slot.
    static constexpr int entries_log2 = 20;
    static constexpr std::size_t entries = std::size_t{1} << entries_log2;

    struct Entry {
        std::uint64_t key_low = 0, key_high = 0;
        std::int16_t value = 0;
        Bound bound = Bound::none;
        std::uint8_t depth = 0;   // how far below the position the search that stored it looked
        std::uint8_t move = 0;    // the best column found there, plus one (0: none)
        std::uint8_t kind = 0;    // which search stored it: their scores are on different scales
        std::uint8_t age = 0;     // the table's age when stored: older entries are forgotten
    };
    static_assert(sizeof(Entry) == 24);

    // The table's memory in bytes once allocated.
    static constexpr std::size_t bytes = entries * sizeof(Entry);

    // Allocates the table if it is not yet.
    void reserve();
    bool allocated() const { return slots_ != nullptr; }

    // The entry stored for that key by that kind of search since the last forget(), or nothing.
    const Entry* find(Bits key, std::uint8_t kind) const {
        if (!slots_) return nullptr;
        const Entry& entry = slots_[slot(key)];
        if (entry.bound == Bound::none || entry.age != age_ || entry.kind != kind ||
            entry.key_low != static_cast<std::uint64_t>(key) || entry.key_high != static_cast<std::uint64_t>(key >> 64))
            return nullptr;
        return &entry;
    }
    // Asks the processor to fetch the key's slot, for a find() or store() a little later.
    void prefetch(Bits key) const {
        if (slots_) __builtin_prefetch(&slots_[slot(key)]);
    }
    // Stores what a search of that kind learnt of the key's position (allocating the table first
    // if needed), in place of whatever its slot held.
    void store(Bits key, std::uint8_t kind, Bound bound, int value, int depth, int move) {
        assert(value >= INT16_MIN && value <= INT16_MAX);
        assert(depth >= 0 && depth <= UINT8_MAX && move >= -1 && move < UINT8_MAX);
        if (!slots_) reserve();
        Entry& entry = slots_[slot(key)];
        entry.key_low = static_cast<std::uint64_t>(key);
        entry.key_high = static_cast<std::uint64_t>(key >> 64);
        entry.value = static_cast<std::int16_t>(value);
        entry.bound = bound;
        entry.depth = static_cast<std::uint8_t>(depth);
        entry.move = static_cast<std::uint8_t>(move + 1);
        entry.kind = kind;
        entry.age = age_;
    }
    // Forgets every entry, in constant time but for one pass over the table every 255 calls.
    void forget();

private:
    static std::size_t slot(Bits key) {
        const std::uint64_t mixed = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull ^
                                    static_cast<std::uint64_t>(key >> 64) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<std::size_t>((mixed ^ mixed >> 29) >> (64 - entries_log2));
    }

    struct Free {
        void operator()(Entry* slots) const;
    };
    std::unique_ptr<Entry[], Free> slots_;
    std::uint8_t age_ = 1;
};

}  // namespace engine
