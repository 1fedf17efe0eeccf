// What a player types to join a game between two machines: the host and its port, and the code.
#include <gtest/gtest.h>

#include "window/adresse.h"

namespace {

// Expects port 4729 when none is typed. Several colons without brackets make the whole text an
// IPv6 host; brackets are what let a port follow one, and are left out of the name read.
TEST(Address, ReadsTheHostAndItsPort) {
    struct Case {
        const char* typed;
        std::optional<adresse::Hote> read;
    };
    // The ports tried sit on both sides of the range's ends: 65535 is read, 0 and 65536 are
    // refused.
    const Case cases[] = {
        {"192.0.2.7", adresse::Hote{"192.0.2.7", 4729}},
        {"192.0.2.7:4000", adresse::Hote{"192.0.2.7", 4000}},
        {"pc-de-lea.local:65535", adresse::Hote{"pc-de-lea.local", 65535}},
        {"2001:db8::7", adresse::Hote{"2001:db8::7", 4729}},
        {"[2001:db8::7]:4000", adresse::Hote{"2001:db8::7", 4000}},
        {"[::1]", adresse::Hote{"::1", 4729}},
        {"", std::nullopt},
        {":4000", std::nullopt},
        {"192.0.2.7:", std::nullopt},
        {"192.0.2.7:0", std::nullopt},
        {"192.0.2.7:65536", std::nullopt},
        {"192.0.2.7:40a", std::nullopt},
        {"[::1]x", std::nullopt},
        {"[::1", std::nullopt},
        {"pc de lea", std::nullopt},
        {"<b>hote</b>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto read = adresse::lire(c.typed);
        // Stops the whole test on a mismatch, since the lines below dereference both values.
        ASSERT_EQ(read.has_value(), c.read.has_value());
        if (!read) continue;
        EXPECT_EQ(read->nom, c.read->nom);
        EXPECT_EQ(read->port, c.read->port);
    }
}

// Five and seven digits bracket the length, and "000000" shows that leading zeros count as digits.
TEST(Address, ACodeIsSixDigits) {
    EXPECT_TRUE(adresse::code_valide("000000"));
    EXPECT_TRUE(adresse::code_valide("314159"));
    EXPECT_FALSE(adresse::code_valide("31415"));
    EXPECT_FALSE(adresse::code_valide("3141592"));
    EXPECT_FALSE(adresse::code_valide("31415a"));
    EXPECT_FALSE(adresse::code_valide(""));
}

}  // namespace
