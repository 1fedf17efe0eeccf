#include "engine/table.h"

#include <algorithm>

namespace engine {

void Table::reserve() {
    if (!slots_) slots_ = std::make_unique<Entry[]>(entries);
}

void Table::forget() {
    if (++age_ == 0) {
        if (slots_) std::fill_n(slots_.get(), entries, Entry{});
        age_ = 1;
    }
}

}  // namespace engine
