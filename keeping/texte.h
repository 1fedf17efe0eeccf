// Text from outside the program (a file's name, its contents, a setting) as the program shows it,
// in a box, a page or a line of the journal: never markup (the boxes show plain text), and never
// able to change what is around it or hide what it holds.
#pragma once

#include <string>
#include <string_view>

namespace texte {

// The bytes as UTF-8 to show, each character that shows nothing, or changes how the rest shows,
// written out visibly: a C0 control character as its Unicode picture (a tab ␉, a line feed ␊,
// ESC ␛, DEL ␡), a C1 control, a direction mark, embedding, override or isolate, and the other
// invisible format characters (zero widths, the word joiner, the byte order mark) as "<U+202E>";
// a byte that is no part of well-formed UTF-8 as "<0xFF>". Text with none of them is unchanged.
std::string visible(std::string_view octets);

// The same, isolated from the text around it (between U+2068 FIRST STRONG ISOLATE and U+2069 POP
// DIRECTIONAL ISOLATE), so that a name written right to left, or one that starts with a digit,
// leaves the order of the rest of a sentence as it is: a name shown within a sentence.
std::string isole(std::string_view octets);

}  // namespace texte
