#include "engine/solver.h"

#include <cassert>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include "engine/exact.h"

namespace engine {

// The search for any processor is built here; the one for a processor counting bits itself in
// solver_fast.cpp.
template struct Solving<false>;
extern template struct Solving<true>;

bool counts_bits_itself() {
#if defined(__x86_64__) || defined(__i386__)
    // Asked of the processor itself (CPUID leaf 1, ECX bit 23), not through
    // __builtin_cpu_supports, whose run-time library sets up its table of features in a
    // constructor of its own at every start of the program, search or none.
    static const bool has = [] {
        unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
        return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_POPCNT) != 0;
    }();
    return has;
#else
    return true;
#endif
}

namespace {

// Calls ask with the questions of the search built for this processor (Solving<true> where it
// counts bits itself, Solving<false> otherwise).
template <typename Ask>
auto on_this_processor(Ask ask) {
    return counts_bits_itself() ? ask(Solving<true>{}) : ask(Solving<false>{});
}

}  // namespace

Crew& Solver::alone() {
    // One helperless crew serves every solver made without its own; it is static, so the reference
    // stays valid.
    static Crew none;
    return none;
}

Solved Solver::narrow(const Position& position, bool weak) {
    assert(!position.has_four(position.current() ^ position.mask()));
    const int cells = position.cells();
    const int played = position.moves();
    if (position.full()) return {0};
    if (position.can_win_now()) return {weak ? 1 : (cells + 1 - played) / 2};
    if (weak) {
        const int sign = negamax(position, -1, 1);
        if (limits_.stopped) return {};
        return {sign > 0 ? 1 : sign < 0 ? -1 : 0};
    }
    return on_this_processor([&](auto solving) { return solving.narrow(table_, limits_, crew_, position); });
}

int Solver::negamax(const Position& position, int alpha, int beta) {
    assert(alpha < beta);
    assert(!position.can_win_now());
    return on_this_processor([&](auto solving) { return solving.negamax(table_, limits_, crew_, position, alpha, beta); });
}

std::optional<int> Solver::score(const Position& position) {
    assert(!position.can_win_now());
    return on_this_processor([&](auto solving) { return solving.score(table_, limits_, crew_, position); });
}

std::optional<int> Solver::keeping(const Position& position, int score, bool weak) {
    assert(!position.can_win_now());
    assert(!weak || (score >= -1 && score <= 1));
    return on_this_processor([&](auto solving) { return solving.keeping(table_, limits_, crew_, position, score, weak); });
}

}  // namespace engine
