// The protocol's lines: each message read from its one way of being written and written back the
// same, and every other line refused.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "window/protocole.h"

using namespace protocole;

namespace {

// 32 lowercase hexadecimal digits, the only length and case read here for a defi: the refused
// lines below hold one with 31 digits, one with 33 and one with capitals.
const std::string nonce = "0123456789abcdef0123456789abcdef";
// 64 digits, twice the nonce's length, so a preuve with its two values swapped is refused.
const std::string mac = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

// One line and the message it stands for. The pair is used in both directions, so a line belongs
// here only if it is the exact text that ecrire gives back.
struct Read {
    const char* line;
    Message message;
};

// Takes its message by value and returns the changed copy. defi and preuve give version 1 by
// themselves, so this is how the tests reach 27, or the 0 and 1000 that lie just outside the
// range.
Message version(Message m, int v) {
    m.version = v;
    return m;
}

// In a coup, the first number is the count of pieces on the board that follows, and the second is
// the column, 1 to 9. The board is nine columns parted by eight slashes: "////b////r" has b in the
// fifth and r in the ninth, two pieces, hence "coup 2 9".
const Read written[] = {
    {"varlune 1 defi 0123456789abcdef0123456789abcdef", defi(nonce)},
    {"varlune 27 defi 0123456789abcdef0123456789abcdef", version(defi(nonce), 27)},
    {"varlune 1 preuve 00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff "
     "0123456789abcdef0123456789abcdef",
     preuve(mac, nonce)},
    {"bienvenue 00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", bienvenue(mac)},
    {"refus code", refus(Refus::code)},
    {"refus version", refus(Refus::version)},
    {"refus occupe", refus(Refus::occupe)},
    {"coup 1 5 ////b////", coup(1, 5, "////b////")},
    {"coup 2 9 ////b////r", coup(2, 9, "////b////r")},
    {"coup 7 1 brbrbrb////////", coup(7, 1, "brbrbrb////////")},
    {"demande nouvelle", demande(Demande::nouvelle)},
    {"demande annuler 12", demande(Demande::annuler, 12)},
    {"reponse nouvelle oui", reponse(Demande::nouvelle, true)},
    {"reponse nouvelle non", reponse(Demande::nouvelle, false)},
    {"reponse annuler 63 oui", reponse(Demande::annuler, true, 63)},
    {"reponse annuler 3 non", reponse(Demande::annuler, false, 3)},
    {"depart", depart()},
    {"veille", veille()},
};

TEST(Protocol, ReadsEachMessageAsWrittenAndWritesItBack) {
    for (const Read& c : written) {
        SCOPED_TRACE(c.line);
        const auto read = lire(c.line);
        // Stops the test here, since the next line dereferences the optional.
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, c.message);
        EXPECT_EQ(ecrire(c.message), c.line);
    }
}

TEST(Protocol, RefusesEveryOtherLine) {
    // A coup that would read well without its 200 trailing spaces, 218 bytes in all.
    const std::string too_long = "coup 1 5 ////b////" + std::string(200, ' ');
    const char* refused[] = {
        "",
        " veille",
        "veille ",
        "veille  ",
        "Veille",
        "veille\r",
        "veille\t",
        "veil\xc3\xa9",
        "veille x",
        "bonjour",
        "varlune",
        "varlune 1",
        "varlune 0 defi 0123456789abcdef0123456789abcdef",
        "varlune 01 defi 0123456789abcdef0123456789abcdef",
        "varlune 1000 defi 0123456789abcdef0123456789abcdef",
        "varlune -1 defi 0123456789abcdef0123456789abcdef",
        "varlune 1 defi 0123456789ABCDEF0123456789abcdef",
        "varlune 1 defi 0123456789abcdef0123456789abcde",
        "varlune 1 defi 0123456789abcdef0123456789abcdef0",
        "varlune 1 defi 0123456789abcdef0123456789abcdeg",
        "varlune 1 preuve 0123456789abcdef0123456789abcdef",
        "varlune 1 preuve 0123456789abcdef0123456789abcdef 00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff",
        "varlune 1 bienvenue 00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff",
        "bienvenue",
        "bienvenue 0011",
        "refus",
        "refus tout",
        "refus code code",
        "coup 0 5 /////////",
        "coup 1 0 ////b////",
        "coup 1 10 ////b////",
        "coup 01 5 ////b////",
        "coup 64 5 ////b////",
        "coup 1 5 ////b///",
        "coup 1 5 ////b/////",
        "coup 2 5 ////b////",
        "coup 1 5 ////x////",
        "coup 8 1 brbrbrbr////////",
        "coup 1 5",
        "coup 1 5 ////b//// x",
        "demande",
        "demande nouvelle 3",
        "demande annuler",
        "demande annuler 0",
        "demande annuler 64",
        "demande partie",
        "reponse nouvelle",
        "reponse nouvelle peut-etre",
        "reponse annuler oui",
        "reponse annuler 3",
        "reponse annuler 3 oui non",
        "depart maintenant",
    };
    for (const char* line : refused) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(lire(line).has_value());
    }
    EXPECT_FALSE(lire(too_long).has_value());
    // The length is given so that the zero byte stays in the string. Built from the bare literal,
    // it would end at six characters and be the valid "veille".
    EXPECT_FALSE(lire(std::string("veille\0", 7)).has_value());
}

TEST(Protocol, TheLongestLineIsAccepted) {
    // The longest message written: a proof, well under the longest line.
    const std::string line = ecrire(preuve(mac, nonce));
    // The proof takes 17 characters up to its first value, then 64, a space and 32: 114 in all, so
    // longueur_max cannot go below that.
    EXPECT_LE(line.size(), longueur_max);
    // A line of exactly the longest, and one byte more, of a message that reads otherwise.
    const std::string longest(longueur_max, 'a'), longer(longueur_max + 1, 'a');
    EXPECT_FALSE(lire(longest).has_value());
    EXPECT_FALSE(lire(longer).has_value());
}

// The functions that build messages must accept these values without throwing, because the array
// is filled outside EXPECT_THROW; the check belongs to ecrire. A number is refused where the
// request takes none, as in nouvelle with 4, and outside 1 to 63 for annuler.
TEST(Protocol, WritesNoMessageItWouldNotRead) {
    const Message malformed[] = {
        defi("0123"),
        version(defi(nonce), 0),
        version(defi(nonce), 1000),
        preuve(mac, "0123"),
        preuve("xyz", nonce),
        bienvenue(nonce),
        coup(0, 5, "/////////"),
        coup(1, 10, "////b////"),
        coup(2, 5, "////b////"),
        coup(1, 5, "////b////" + std::string(" ")),
        demande(Demande::annuler, 0),
        demande(Demande::nouvelle, 4),
        reponse(Demande::annuler, true, 64),
        reponse(Demande::nouvelle, true, 2),
    };
    for (const Message& m : malformed) EXPECT_THROW(ecrire(m), std::invalid_argument);
}

TEST(Protocol, TheBoardsCheck) {
    struct Case {
        const char* check;
        // The count the board is checked against: "b////////" is valid with 1 and not with 0.
        int pieces;
        bool valid;
    };
    // A column holds at most seven pieces, and the slashes must be exactly eight, so seven or nine
    // of them fail even on an empty board. Colours are not weighed against each other: seven b in
    // one column pass.
    const Case cases[] = {
        {"////////", 0, true},       {"b////////", 1, true},         {"////////r", 1, true},
        {"bbbbbbb////////", 7, true}, {"bbbbbbbb////////", 8, false}, {"///////", 0, false},
        {"/////////", 0, false},     {"b////////", 0, false},        {"B////////", 1, false},
        {"b ////////", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        EXPECT_EQ(controle_valide(c.check, c.pieces), c.valid);
    }
}

}  // namespace
