/*
 * Sends each solving call to one of two builds of the same search, picked at run time by whether
 * the processor counts bits itself. Both work on the solver's own table, limits and crew, so what
 * one call stores can serve the next. narrow() first settles full boards, immediate wins and
 * questions of sign alone; the rest goes on to the search for the exact score.
 */
#include "engine/solver.h"

#include <cassert>

#include "engine/exact.h"

namespace engine {

// The search for any processor is built here; the one for a processor counting bits itself in
// solver_fast.cpp.
template struct Solving<false>;
extern template struct Solving<true>;

namespace {

// Whether the processor counts bits itself (and solver_fast.cpp is built for it).
bool fast() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool has = __builtin_cpu_supports("popcnt");
    return has;
#else
    return true;
#endif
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
    // On 42 cells after 6 moves this gives (43 - 6) / 2 = 18: an earlier win scores higher.
    if (position.can_win_now()) return {weak ? 1 : (cells + 1 - played) / 2};
    if (weak) {
        const int sign = negamax(position, -1, 1);
        // Checked before the sign is read: a stopped search returns 0, which would pass for a
        // draw.
        if (limits_.stopped) return {};
        return {sign > 0 ? 1 : sign < 0 ? -1 : 0};
    }
    return fast() ? Solving<true>::narrow(table_, limits_, crew_, position) : Solving<false>::narrow(table_, limits_, crew_, position);
}

int Solver::negamax(const Position& position, int alpha, int beta) {
    assert(alpha < beta);
    assert(!position.can_win_now());
    return fast() ? Solving<true>::negamax(table_, limits_, crew_, position, alpha, beta)
                  : Solving<false>::negamax(table_, limits_, crew_, position, alpha, beta);
}

std::optional<int> Solver::score(const Position& position) {
    assert(!position.can_win_now());
    return fast() ? Solving<true>::score(table_, limits_, crew_, position) : Solving<false>::score(table_, limits_, crew_, position);
}

std::optional<int> Solver::keeping(const Position& position, int score, bool weak) {
    assert(!position.can_win_now());
    assert(!weak || (score >= -1 && score <= 1));
    return fast() ? Solving<true>::keeping(table_, limits_, crew_, position, score, weak)
                  : Solving<false>::keeping(table_, limits_, crew_, position, score, weak);
}

}  // namespace engine
