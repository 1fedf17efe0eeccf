// Files on disk as the game keeps them: read whole up to a size, written whole or not at all, and
// set aside when they cannot be used. Every failure comes back as a reason in French (a clause
// starting in lower case, with no full stop), never as an exception.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace disque {

// A file's bytes, or why they could not be read.
struct Contenu {
    std::optional<std::string> octets;
    std::string raison;  // empty when octets are there
};

// The bytes of a regular file (through symbolic links), read whole when it holds at most limite of
// them. Reasons: it does not exist, its folder does not, reading it is refused, it is a folder or
// no regular file, the disk fails, it holds more than limite bytes (found without reading them all).
Contenu lire(const std::filesystem::path& chemin, std::size_t limite);

// Replaces the file with those bytes, or makes it: they are written to a new file in the same
// folder, flushed to the disk, and that file then takes the name in one step, so that the name
// always stands for either the old file, untouched, or the whole new one, even if the program or
// the machine stops half-way. A symbolic link is followed: the file it leads to is replaced. The
// new file keeps the old one's permissions (a new one gets the usual ones, 0666 less the umask).
// Returns nothing once written; else why not (the folder does not exist or cannot be written,
// the disk is full or read-only, ...), with the old file unchanged and no new file left behind.
std::optional<std::string> ecrire(const std::filesystem::path& chemin, std::string_view octets);

// Moves the file aside, to its name with the suffix added ("partie.varlune" to
// "partie.varlune.illisible"), replacing what was set aside there before. Returns the path it
// now has, or nothing when it could not be moved (it is then left where it was).
std::optional<std::filesystem::path> mettre_de_cote(const std::filesystem::path& chemin, std::string_view suffixe);

// A system error as a reason: the usual ones in words, any other with the system's own text.
std::string raison_systeme(int erreur);

}  // namespace disque
