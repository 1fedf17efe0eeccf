// The real program as Orca, the screen reader, speaks it with its default settings: what a person
// playing by keys hears, read back from Orca's own log.
#include <gtest/gtest.h>

#include "tests/e2e/desktop.h"
#include "tests/e2e/orca.h"

namespace {

using e2e::Orca;
using e2e::Program;

TEST(Orca, HearsTheGameStart) {
    Orca orca;
    const std::size_t start = orca.said().size();
    Program game{VARLUNE_EXECUTABLE};
    EXPECT_GE(orca.awaitWords(start, "Nouvelle partie. La main est au joueur bleu."), 0) << orca.transcript(start);
    std::cerr << orca.transcript();
}

}  // namespace
