// The cells of a window by index, for the backends: indices from 1, each taken once.
#pragma once

#include <string>
#include <vector>

#include "toolkit/toolkit.h"

namespace toolkit {

// Pointer is what holds a cell: a std::unique_ptr when the array owns its cells, a plain pointer
// when something else does.
template <class Pointer>
class CellArray {
public:
    // The most cells a window holds, by index from 1.
    static constexpr int most = 63;

    // The empty slot for a new cell of that index; throws Error when the index is outside 1 to 63
    // or taken.
    Pointer& place(int index) {
        if (index < 1 || index > most) throw Error("cell index " + std::to_string(index) + " is not 1 to 63");
        if (static_cast<std::size_t>(index) >= cells_.size()) cells_.resize(index + 1);
        if (cells_[index]) throw Error("cell " + std::to_string(index) + " exists already");
        return cells_[index];
    }
    bool has(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < cells_.size() && cells_[index];
    }
    // The cell of that index; throws Error when there is none.
    auto& at(int index) const {
        if (!has(index)) throw Error("no cell of index " + std::to_string(index));
        return *cells_[index];
    }
    // Every slot, empty ones included, by index.
    const std::vector<Pointer>& all() const { return cells_; }

private:
    std::vector<Pointer> cells_;
};

}  // namespace toolkit
