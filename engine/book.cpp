#include "engine/book.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr Size book_board{9, 7};

// Found by scripts/find-mistakes in difficile's lost games against moyen and the depth-7 player
// (each solve on four threads within two minutes, unless an entry says otherwise), and checked by
// scripts/find-mistakes --check.
constexpr BookEntry entries[] = {
    // Red won with these columns after 19 (three times), 21 and 23 pieces, and played 3, 3, 1, 5
    // and 5; blue after 22, and played 7.
    {"5546563244555424432", 2, 1, ""},
    {"5546564432555424432", 2, 1, ""},
    {"5564546678558988795", 3, 1, ""},
    {"554654664452224566656", 4, 1, ""},
    {"55645644665888356644456", 8, 1, ""},
    {"5556676658958965645977", 9, 1, ""},
    // Blue wins after 22 pieces only with column 7, by zugzwang at the end of the game; a proof
    // of it takes some three seconds on one core.
    {"5546655523363644335662", 7, 1, ""},
    // After 13 pieces, red's columns 5 and 6 were not solved within a minute on three threads.
    {"4555564786676", 0, 0, "4372819"},
    // Red's column 6 after nine pieces: blue's 4 then leaves red lost whatever it plays, each of
    // its nine columns proven to lose (5 and 8, the longest, on six threads in some sixteen and
    // ten minutes: 27 and 18 billion positions).
    {"556456684", 0, 0, "6"},
    // Red's columns after nine pieces but 4: its 8, played in every loss to the depth-7 player,
    // leaves blue's 9 winning (each of red's nine columns after it proven to lose), and each of
    // the others proven to lose within seven minutes on three threads; 4 was not solved within
    // fifteen.
    {"444623475", 0, 0, "85637219"},
};

// The column c of a board of that many columns, seen in a mirror.
int mirrored(int c, int columns) { return columns - 1 - c; }

// The entries' positions and their mirrors, by key, with what the book knows of them.
const std::vector<std::pair<Bits, Booked>>& by_key() {
    static const std::vector<std::pair<Bits, Booked>> keys = [] {
        const int columns = book_board.columns;
        std::vector<std::pair<Bits, Booked>> made;
        for (const BookEntry& entry : entries) {
            Booked booked, mirror;
            if (entry.column > 0) {
                booked.column = entry.column - 1;
                mirror.column = mirrored(entry.column - 1, columns);
            }
            for (const char move : entry.loses) {
                booked.loses |= 1u << (move - '1');
                mirror.loses |= 1u << mirrored(move - '1', columns);
            }
            std::string moves(entry.moves);
            if (const auto position = Position::parse(book_board, moves)) made.emplace_back(position->key(), booked);
            for (char& move : moves) move = static_cast<char>('1' + mirrored(move - '1', columns));
            if (const auto position = Position::parse(book_board, moves)) made.emplace_back(position->key(), mirror);
        }
        std::sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return made;
    }();
    return keys;
}

}  // namespace

std::span<const BookEntry> book_entries() { return entries; }

Booked book_move(const Position& position) {
    if (position.size() != book_board) return {};
    const auto& keys = by_key();
    const Bits key = position.key();
    const auto found = std::lower_bound(keys.begin(), keys.end(), key, [](const auto& entry, Bits k) { return entry.first < k; });
    if (found == keys.end() || found->first != key) return {};
    return found->second;
}

}  // namespace engine
