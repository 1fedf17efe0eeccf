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
// the machine stops half-way. A symbolic link is followed: the file it leads to is replaced, when
// it is a regular file; nothing else (a device, a named pipe, a socket) is ever replaced. The new
// file keeps the old one's permissions (a new one gets the usual ones, 0666 less the umask). A
// file that its user may not write, or that another user owns (replacing it would make it ours),
// is refused. Temporary files of earlier writes of that name that were never finished (their
// program killed) are removed first; one being written by another program is left alone.
// Returns nothing once written; else why not (the folder does not exist or cannot be written,
// the disk is full or read-only, ...), with the old file unchanged and no new file left behind.
std::optional<std::string> ecrire(const std::filesystem::path& chemin, std::string_view octets);

// Makes the folder and the missing ones above it (only their owner's). Returns nothing when it is
// there, else why it cannot be: a file where a folder should be, a disk that may not be written...
std::optional<std::string> faire_dossier(const std::filesystem::path& dossier);

// Renames the file in one step, replacing what had the new name. Returns nothing once renamed,
// else why not ("le fichier n'existe pas" when another took it first).
std::optional<std::string> renommer(const std::filesystem::path& de, const std::filesystem::path& vers);

// Removes the file, if it is there.
void enlever(const std::filesystem::path& chemin);

// A lock on a file of its own, which the other programs taking it see (the file is made when it
// is not there, and stays): held until the object goes, or the program ends however it ends.
class Verrou {
public:
    // The reason given when another holds the lock and it was not waited for.
    static constexpr const char* deja_pris = "un autre programme le tient";
    // Takes the lock: waiting for another program to let it go when attendre, else at once or not
    // at all. Nothing when it could not be taken, with why in raison (deja_pris when another holds
    // it).
    static std::optional<Verrou> prendre(const std::filesystem::path& chemin, bool attendre, std::string& raison);

    Verrou(Verrou&& autre) noexcept : fd_(autre.fd_) { autre.fd_ = -1; }
    Verrou& operator=(Verrou&& autre) noexcept;
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;
    ~Verrou();

private:
    explicit Verrou(int fd) : fd_(fd) {}
    int fd_;
};

// Moves the file aside, to its name with the suffix added ("partie.varlune" to
// "partie.varlune.illisible"), replacing what was set aside there before. Returns the path it
// now has, or nothing when it could not be moved (it is then left where it was).
std::optional<std::filesystem::path> mettre_de_cote(const std::filesystem::path& chemin, std::string_view suffixe);

// A system error as a reason: the usual ones in words, any other with the system's own text.
std::string raison_systeme(int erreur);

}  // namespace disque
