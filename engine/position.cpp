#include "engine/position.h"

#include <stdexcept>

namespace engine {

using detail::down;

Position::Position(Size size) : size_(size) {
    if (!fits(size)) throw std::invalid_argument("no board of that size fits");
    for (int column = 0; column < size.columns; ++column) {
        bottom_ |= bottom_of(column);
        board_ |= column_mask(column);
    }
}

std::optional<Position> Position::parse(Size size, std::string_view moves) {
    Position position(size);
    for (const char move : moves) {
        const int column = move - '1';
        if (column < 0 || column >= max_parsed_columns || !position.can_play(column) || position.wins(column)) return std::nullopt;
        position.play(column);
    }
    return position;
}

std::optional<Position> Position::from_rows(Size size, std::span<const std::string_view> rows, char first, char second) {
    if (!fits(size) || static_cast<int>(rows.size()) != size.rows) return std::nullopt;
    Position position(size);
    Bits firsts = 0, seconds = 0;
    for (int column = 0; column < size.columns; ++column) {
        bool empty_below = false;
        for (int row = 0; row < size.rows; ++row) {
            const std::string_view line = rows[static_cast<std::size_t>(size.rows - 1 - row)];
            if (static_cast<int>(line.size()) != size.columns) return std::nullopt;
            const char piece = line[static_cast<std::size_t>(column)];
            const Bits cell = Bits{1} << (column * (size.rows + 1) + row);
            if (piece == '.') {
                empty_below = true;
                continue;
            }
            if ((piece != first && piece != second) || empty_below) return std::nullopt;
            (piece == first ? firsts : seconds) |= cell;
            ++position.moves_;
        }
    }
    const int difference = count(firsts) - count(seconds);
    if (difference != 0 && difference != 1) return std::nullopt;
    if (position.has_four(firsts) || position.has_four(seconds)) return std::nullopt;
    position.mask_ = firsts | seconds;
    position.current_ = difference == 0 ? firsts : seconds;
    return position;
}

bool Position::has_four(Bits pieces) const {
    const int h = size_.rows;
    for (const int step : {1, h + 1, h, h + 2}) {
        const Bits pair = pieces & down(pieces, step);
        if (pair & down(pair, 2 * step)) return true;
    }
    return false;
}

}  // namespace engine
