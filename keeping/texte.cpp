/*
 * Turns arbitrary bytes into text fit to show, one character at a time. The front of the input is
 * decoded and checked, then copied, replaced by a picture or written out as a code. Each turn
 * consumes at least one byte, so the loop ends. The isolating marks are added after this escaping,
 * so an isolate mark inside the input is already spelled out and cannot close the outer pair.
 */
#include "keeping/texte.h"

#include <cstdint>
#include <cstdio>

namespace texte {

namespace {

// The well-formed UTF-8 character at the start of the bytes, and its length; 0 for none.
std::size_t caractere(std::string_view octets, std::uint32_t& point) {
    // Reads the first byte unchecked, so the view must not be empty; the loop in visible ensures
    // it.
    const auto c = static_cast<unsigned char>(octets[0]);
    if (c < 0x80) {
        point = c;
        return 1;
    }
    std::size_t suite = 0;
    std::uint32_t plus_petit = 0;
    if ((c & 0xE0) == 0xC0) suite = 1, point = c & 0x1F, plus_petit = 0x80;
    else if ((c & 0xF0) == 0xE0) suite = 2, point = c & 0x0F, plus_petit = 0x800;
    else if ((c & 0xF8) == 0xF0) suite = 3, point = c & 0x07, plus_petit = 0x10000;
    else return 0;
    if (suite >= octets.size()) return 0;
    for (std::size_t k = 1; k <= suite; ++k) {
        const auto octet = static_cast<unsigned char>(octets[k]);
        if ((octet & 0xC0) != 0x80) return 0;
        point = (point << 6) | (octet & 0x3F);
    }
    // Refuses overlong forms, surrogates and values beyond Unicode: C0 AF decodes to 0x2F, under
    // the 0x80 that two bytes must reach.
    if (point < plus_petit || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return suite + 1;
}

// Whether the character shows nothing of itself or changes how the text around it shows.
bool invisible(std::uint32_t point) {
    return (point >= 0x80 && point <= 0x9F) || point == 0x061C || (point >= 0x200B && point <= 0x200F) ||
           (point >= 0x202A && point <= 0x202E) || (point >= 0x2060 && point <= 0x2069) || point == 0xFEFF;
}

// Writes two or three bytes only, so the point must lie from 0x80 to 0xFFFF: 0x2409 gives E2 90
// 89.
void utf8(std::uint32_t point, std::string& dans) {
    if (point < 0x800) {
        dans += static_cast<char>(0xC0 | (point >> 6));
    } else {
        dans += static_cast<char>(0xE0 | (point >> 12));
        dans += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    }
    dans += static_cast<char>(0x80 | (point & 0x3F));
}

}  // namespace

std::string visible(std::string_view octets) {
    std::string montre;
    montre.reserve(octets.size());
    char nom[16];
    while (!octets.empty()) {
        std::uint32_t point = 0;
        const std::size_t longueur = caractere(octets, point);
        if (longueur == 0) {
            std::snprintf(nom, sizeof nom, "<0x%02X>", static_cast<unsigned char>(octets[0]));
            montre += nom;
            // Drops one byte only, so that decoding resumes right after it: E2 41 shows as
            // "<0xE2>A".
            octets.remove_prefix(1);
            continue;
        }
        if (point < 0x20) utf8(0x2400 + point, montre);  // the control pictures, ␀ to ␟
        else if (point == 0x7F) utf8(0x2421, montre);    // ␡
        else if (invisible(point)) {
            std::snprintf(nom, sizeof nom, "<U+%04X>", static_cast<unsigned>(point));
            montre += nom;
        } else montre.append(octets.substr(0, longueur));
        octets.remove_prefix(longueur);
    }
    return montre;
}

std::string isole(std::string_view octets) { return "\u2068" + visible(octets) + "\u2069"; }

}  // namespace texte
