// A guard for tests of work that must end (a stopped search, a budget spent): the work runs on a
// thread of its own and the test waits for it, so that work that never ends fails the test within
// the bound, well inside its TIMEOUT, rather than hanging it. The bound decides no verdict: work
// that ends, however slowly within it, is judged on what it returns.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <utility>

namespace tests {

// The bound for work that ends at once or within a short budget, on any machine however loaded:
// far beyond any such wait, and shorter than any TIMEOUT of the tests that use it.
inline constexpr std::chrono::seconds ends_within{10};

// A search's budget that no test reaches by chance: a search given it ends when it is stopped.
inline constexpr std::chrono::hours never{1};

// What the work returns, once it has ended. Past the bound the work cannot be left behind (it
// holds the caller's objects), so the process ends at once, failing, saying what did not end.
template <class Work>
auto ended(const char* what, Work work, std::chrono::seconds bound = ends_within) {
    std::packaged_task<decltype(work())()> task(std::move(work));
    auto result = task.get_future();
    std::thread runner(std::move(task));
    if (result.wait_for(bound) != std::future_status::ready) {
        std::fprintf(stderr, "%s did not end within %lld s\n", what, static_cast<long long>(bound.count()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    runner.join();
    return result.get();
}

}  // namespace tests
