// Text from outside the program as it is shown: every character that shows nothing or changes how
// the rest shows written out visibly, and a name isolated from the sentence around it.
#include <gtest/gtest.h>

#include <string>

#include "keeping/texte.h"

namespace {

// Three notations are expected: a picture symbol for ASCII controls (tab, 0x09, becomes U+2409),
// <U+XXXX> for other invisible characters, and <0xXX> for each byte that is not part of valid
// UTF-8.
TEST(Shown, EveryInvisibleCharacterIsWrittenOutAndTheRestIsUnchanged) {
    struct Case {
        const char* name;
        std::string bytes, shown;
    };
    // The row with NUL gives its length, 10 bytes, because a string built from the bare literal
    // would end at the NUL.
    const Case cases[] = {
        {"plain French", "partie été «1».varlune", "partie été «1».varlune"},
        {"markup is text", "<img src=big.png>.varlune", "<img src=big.png>.varlune"},
        {"right to left letters", "\u05e9\u05dc\u05d5\u05dd.varlune", "\u05e9\u05dc\u05d5\u05dd.varlune"},
        {"a tab, a line feed, a carriage return", "a\tb\nc\rd", "a\u2409b\u240ac\u240dd"},
        {"NUL, ESC and DEL", std::string("a\0b\x1b[31mc\x7f", 10), "a\u2400b\u241b[31mc\u2421"},
        {"a right-to-left override", "\u202etxt.exe", "<U+202E>txt.exe"},
        {"marks, embeddings and isolates", "\u200e\u200f\u202a\u202b\u202c\u202d\u2066\u2067\u2068\u2069\u061c",
         "<U+200E><U+200F><U+202A><U+202B><U+202C><U+202D><U+2066><U+2067><U+2068><U+2069><U+061C>"},
        {"zero widths, the word joiner, a byte order mark", "a\u200bb\u200dc\u2060d\ufeff", "a<U+200B>b<U+200D>c<U+2060>d<U+FEFF>"},
        {"a C1 control", "a\u0085b", "a<U+0085>b"},
        {"bytes that are no UTF-8", "caf\xe9 \xff\xc3", "caf<0xE9> <0xFF><0xC3>"},
        {"an overlong form and a surrogate", "\xc0\xaf \xed\xa0\x80", "<0xC0><0xAF> <0xED><0xA0><0x80>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(texte::visible(c.bytes), c.shown);
    }
}

// The name is made visible before the isolating pair U+2068 and U+2069 goes around it; in the
// other order the pair itself would be written out as text. An empty name still gets the pair.
TEST(Shown, ANameIsIsolatedFromTheSentenceAroundIt) {
    EXPECT_EQ(texte::isole("\u202e1.varlune"), "\u2068<U+202E>1.varlune\u2069");
    EXPECT_EQ(texte::isole(""), "\u2068\u2069");
}

}  // namespace
