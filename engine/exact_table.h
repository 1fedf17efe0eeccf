// The exact solver's transposition table (ExactTable): bounds on exact scores in slots of 8 or 16
// bytes, which keep exactly enough of a key to tell it from every other key of its slot: no false
// hit. The heuristic search's is in table.h.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "engine/position.h"

namespace engine {

// The exact solver's table: for each position it has met, bounds on its exact score (the lowest and
// the highest it can be) and the column found best there. It never answers for a position that was
// not stored: a position's key (Position::key(), or the solver board's own for 9 x 7 packed: at most
// W * (H + 1) bits either way) is mixed by a one-to-one function into an index (its low bits) and
// the rest, the check, kept in the slot; a slot answers only for its own check, so only for the key
// stored.
//
// Its memory is in tiers of growing size: a search starts in the smallest (which stays in the
// processor's nearer caches) and moves up to the next as it searches more positions, so that a
// short search pays for little memory and a long one finds room. Positions near the end of the
// game, the most numerous and the cheapest to search again, have a small tier of their own, which
// stays in the nearer caches however long the search. Each tier keeps what it learnt for later
// searches of the same board size. The memory is asked of the system on the first prepare() and
// taken page by page as it is first written. Searches on other threads may share the largest tier
// where its slots are narrow (shareable()), each from a table of its own (Sharing).
class ExactTable {
public:
    static constexpr int tier_count = 3;
    // The two smaller tiers' bytes; the largest's is given when made.
    static constexpr std::size_t small_tiers[tier_count - 1] = {std::size_t{256} << 10, std::size_t{4} << 20};
    // The largest tier for a program that only solves (the tool) and for the game.
    static constexpr std::size_t solving_bytes = std::size_t{64} << 20;
    static constexpr std::size_t playing_bytes = std::size_t{16} << 20;
    // The near tier's bytes, and the positions it holds: those with fewer empty cells than this.
    static constexpr std::size_t near_bytes = std::size_t{1} << 20;
    static constexpr int near_cells = 16;
    // A search moves up from a tier once it has searched this many times its slots.
    static constexpr std::uint64_t grow_after = 1;

    // Bounds that say nothing, to store only the other one.
    static constexpr int no_lower = -1000, no_upper = 1000;

    // What a slot says: lower <= score <= upper, and the best column (-1: none).
    struct Found {
        int lower;
        int upper;
        int move;
    };

    // A table whose largest tier takes that many bytes (at least the smaller tiers' own).
    explicit ExactTable(std::size_t largest_bytes = solving_bytes);
    // A table of tiers of those sizes in bytes and a near tier of that many, each at least 16
    // (tests make small ones, where keys meet in every slot).
    ExactTable(const std::array<std::size_t, tier_count>& tier_bytes, std::size_t near_tier_bytes);
    // A table for a search beside those of `shared`, on another thread: its largest tier is
    // shared's (the only one this table's searches read and write there, from their first
    // positions on), its near tier its own. prepare() needs shared prepared for the same size
    // first, and forget() and prepare() leave shared's tier as it is.
    struct Sharing {};
    ExactTable(Sharing, ExactTable& shared);
    ~ExactTable();
    ExactTable(const ExactTable&) = delete;
    ExactTable& operator=(const ExactTable&) = delete;

    // Gets the table ready for positions of that size (fits(size)), allocating its memory the first
    // time, and forgetting what it knew of another size.
    void prepare(Size size);
    // Allocates the table's memory if it is not yet and takes all of it from the system now,
    // rather than page by page as searches first write it, forgetting what it knew: for a program
    // whose searches' figures should leave that out.
    void reserve();
    bool allocated() const { return memory_ != nullptr; }
    // Forgets everything (the tiers written since the last time are cleared).
    void forget();
    // The bytes taken at most once every tier is written.
    std::size_t bytes() const { return reserved_; }

    // One tier as a search reads and writes it: slots of 8 bytes (narrow, boards of at most 63
    // cells and 15 columns: the check above 16 bits holding the column and the bounds where it fits
    // 48 bits, above 12 holding only the bounds where it fits 52) or of 16 (wide, checks of at
    // most 96 bits).
    struct Tier {
        void* start = nullptr;  // its first slot; none: this tier cannot hold the board's keys exactly
        int log2 = 0;           // 2^log2 slots
        bool wide = false;
        int below = 16;           // narrow: the bits below the check (16 with the column, 12 without)
        std::uint64_t until = 0;  // a search moves past it once it has searched this many positions
        // Narrow, where the slot has room above the check: slots in pairs (a key in either of its
        // pair's, `away` above the check marking the other), each with a figure of the work its
        // search took, of work_bits bits (none: one slot a key).
        int work_bits = 0;
        int work_scale = 0;           // the figure: the bits of the positions searched, shifted down by this
        std::uint64_t keyed = ~0ull;  // the check's bits and away's, above `below`
        std::uint64_t away = 0;
    };
    // The tier a search uses once it has searched that many positions (marking it written), from
    // the tier it was in (an index, updated): moving up, what the lower tier knew is carried up.
    const Tier& tier_for(std::uint64_t nodes, int& current) {
        int t = current < 0 ? 0 : current;
        while (t + 1 < tier_count && nodes >= tiers_[t].until) ++t;
        if (t != current) {
            if (current >= 0) carry(current, t);
            current = t;
        }
        (t == tier_count - 1 && shared_ ? *shared_ : *this).mark_written(t);
        return tiers_[t];
    }
    // The near tier (marking it written).
    const Tier& near() {
        mark_written(tier_count);
        return tiers_[tier_count];
    }

    // ---- Within a tier, by key. Keys are of the size prepared for, in words of 64 or 128 bits.

    // The slot's index and the key's check in that tier.
    struct Place {
        std::uint64_t index;
        Bits check;
    };
    template <typename Word>
    Place place(const Tier& tier, Word key) const {
        if constexpr (sizeof(Word) == 8) {
            std::uint64_t x = key;
            x ^= x >> shift_;
            x = (x * 0x9E3779B97F4A7C15ull) & key_mask_;
            x ^= x >> shift_;
            return {x & ((std::uint64_t{1} << tier.log2) - 1), Bits{x >> tier.log2}};
        } else {
            if (key_bits_ <= 64) return place(tier, static_cast<std::uint64_t>(key));
            std::uint64_t x = static_cast<std::uint64_t>(key);
            const std::uint64_t high = static_cast<std::uint64_t>(key >> 64);
            x ^= x >> 32;
            x *= 0x9E3779B97F4A7C15ull;
            x ^= high * 0xC2B2AE3D27D4EB4Full;
            x ^= x >> 29;
            x *= 0xBF58476D1CE4E5B9ull;
            x ^= x >> 32;
            return {x & ((std::uint64_t{1} << tier.log2) - 1), (Bits{high} << (64 - tier.log2)) | (x >> tier.log2)};
        }
    }
    void prefetch(const Tier& tier, const Place& place) const {
        if (tier.start) __builtin_prefetch(slot_address(tier, place.index));
    }
    // What the tier knows of the key of that place; bounds that say nothing (from the lowest to the
    // highest score on the board, no column) when nothing.
    Found find(const Tier& tier, const Place& place) const {
        Found found{lowest_, highest_, -1};
        if (!tier.start) return found;
        std::uint64_t payload;
        if (!tier.wide) {
            const std::uint64_t check = static_cast<std::uint64_t>(place.check);
            std::uint64_t slot = load(tier, place.index);
            if (((slot >> tier.below) & tier.keyed) != check) {
                if (!tier.work_bits) return found;
                slot = load(tier, place.index ^ 1);
                if (((slot >> tier.below) & tier.keyed) != (check | tier.away)) return found;
            }
            payload = slot;
            found.lower = lowest_ + static_cast<int>((payload >> 6) & 63);
            found.upper = highest_ - static_cast<int>(payload & 63);
            if (tier.below == 16) found.move = static_cast<int>((payload >> 12) & 15) - 1;
        } else {
            const std::uint64_t* slot = static_cast<const std::uint64_t*>(tier.start) + 2 * place.index;
            if (slot[0] != static_cast<std::uint64_t>(place.check) || (slot[1] >> 32) != static_cast<std::uint64_t>(place.check >> 64))
                return found;
            payload = slot[1];
            found.lower = lowest_ + static_cast<int>((payload >> 12) & 4095);
            found.upper = highest_ - static_cast<int>(payload & 4095);
            found.move = static_cast<int>((payload >> 24) & 255) - 1;
        }
        return found;
    }
    // Stores that lower <= score <= upper for the key of that place, and its best column (-1: none,
    // keeping the one known), found by a search of that many positions, with what the tier knew of
    // the same key; any other key's slot is taken over: in a tier of pairs, the one of the pair
    // whose search took less work (the key's own on a tie).
    void store(const Tier& tier, const Place& place, int lower, int upper, int move, std::uint64_t work = 0) {
        if (!tier.start) return;
        const auto lower_code = static_cast<std::uint64_t>(std::max(lower - lowest_, 0));
        const auto upper_code = static_cast<std::uint64_t>(std::max(highest_ - upper, 0));
        if (!tier.wide) {
            std::uint64_t index = place.index, check = static_cast<std::uint64_t>(place.check);
            std::uint64_t slot = load(tier, index);
            bool same = ((slot >> tier.below) & tier.keyed) == check;
            std::uint64_t w = 0;
            if (tier.work_bits) {
                w = std::min<std::uint64_t>((std::uint64_t{1} << tier.work_bits) - 1, static_cast<std::uint64_t>(std::bit_width(work)) >> tier.work_scale);
                const std::uint64_t other = load(tier, index ^ 1);
                const int work_shift = 64 - tier.work_bits;
                if (!same && (((other >> tier.below) & tier.keyed) == (check | tier.away) || (other >> work_shift) < (slot >> work_shift))) {
                    same = ((other >> tier.below) & tier.keyed) == (check | tier.away);
                    index ^= 1;
                    slot = other;
                    check |= tier.away;
                }
                if (same) w = std::max(w, slot >> work_shift);
                w <<= work_shift;
            }
            std::uint64_t l = lower_code, u = upper_code, m = tier.below == 16 && move >= 0 && move < 15 ? std::uint64_t(move + 1) : 0;
            if (same) {
                l = std::max(l, (slot >> 6) & 63);
                u = std::max(u, slot & 63);
                if (!m && tier.below == 16) m = (slot >> 12) & 15;
            }
            std::atomic_ref(static_cast<std::uint64_t*>(tier.start)[index]).store(w | check << tier.below | m << 12 | l << 6 | u, std::memory_order_relaxed);
        } else {
            std::uint64_t* slot = static_cast<std::uint64_t*>(tier.start) + 2 * place.index;
            const auto low = static_cast<std::uint64_t>(place.check), high = static_cast<std::uint64_t>(place.check >> 64);
            std::uint64_t l = lower_code, u = upper_code, m = move >= 0 && move < 255 ? std::uint64_t(move + 1) : 0;
            if (slot[0] == low && (slot[1] >> 32) == high) {
                l = std::max(l, (slot[1] >> 12) & 4095);
                u = std::max(u, slot[1] & 4095);
                if (!m) m = (slot[1] >> 24) & 255;
            }
            slot[0] = low;
            slot[1] = high << 32 | m << 24 | l << 12 | u;
        }
    }

    // Whether the largest tier's slots, for the size prepared, are read and written as one word
    // each (narrow), so that searches on several threads may share it: each reads what another
    // wrote whole or not at all, and since every bound stored is true, none answers wrongly.
    bool shareable() const { return tiers_[tier_count - 1].start && !tiers_[tier_count - 1].wide; }

    // The scores the bounds are kept between: a bound beyond them says nothing.
    int lowest() const { return lowest_; }
    int highest() const { return highest_; }

private:
    // A narrow slot, read whole even while another search writes it.
    static std::uint64_t load(const Tier& tier, std::uint64_t index) {
        return std::atomic_ref(static_cast<std::uint64_t*>(tier.start)[index]).load(std::memory_order_relaxed);
    }
    void* slot_address(const Tier& tier, std::uint64_t index) const {
        return static_cast<char*>(tier.start) + (tier.wide ? 16 : 8) * index;
    }
    void mark_written(int t) {
        if (!(written_.load(std::memory_order_relaxed) & (1u << t))) written_.fetch_or(1u << t, std::memory_order_relaxed);
    }
    void allocate();
    void clear_written();
    // Stores in tier `to` what tier `from` knows.
    void carry(int from, int to);

    std::array<std::size_t, tier_count + 1> tier_bytes_;  // the near tier's last
    std::size_t reserved_ = 0;
    ExactTable* shared_ = nullptr;  // whose largest tier this one's is
    void* memory_ = nullptr;
    Size size_{0, 0};
    int key_bits_ = 0;
    std::uint64_t key_mask_ = 0;
    int shift_ = 1;
    int lowest_ = 0, highest_ = 0;
    std::atomic<unsigned> written_ = 0;  // the tiers written since the last clear, a bit each
    Tier tiers_[tier_count + 1];
};

}  // namespace engine
