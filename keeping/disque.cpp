#include "keeping/disque.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace disque {

namespace fs = std::filesystem;

std::string raison_systeme(int erreur) {
    switch (erreur) {
        case ENOENT: return "le fichier ou son dossier n'existe pas";
        case ENOTDIR: return "un élément du chemin n'est pas un dossier";
        case EACCES:
        case EPERM: return "l'accès en est refusé";
        case EISDIR: return "c'est un dossier";
        case ENOSPC: return "le disque est plein";
        case EDQUOT: return "le quota de disque est atteint";
        case EROFS: return "le disque est en lecture seule";
        case EIO: return "le disque ne répond pas (erreur d'entrée-sortie)";
        case EFBIG: return "le fichier dépasserait la taille permise";
        case ENAMETOOLONG: return "le nom est trop long";
        case ELOOP: return "les liens symboliques du chemin tournent en rond";
        case EEXIST: return "un fichier porte déjà ce nom";
    }
    return "erreur du système n° " + std::to_string(erreur) + " (" + std::strerror(erreur) + ")";
}

namespace {

// Closes a descriptor when it goes, unless it was closed by hand.
struct Descripteur {
    int fd = -1;
    ~Descripteur() {
        if (fd >= 0) ::close(fd);
    }
    int fermer() {
        const int status = ::close(fd);
        fd = -1;
        return status;
    }
};

// The path a chain of symbolic links ends at (the path itself when it is none); a dangling link
// gives the path it leads to, which is then made.
fs::path au_bout_des_liens(fs::path chemin) {
    for (int liens = 0; liens < 40; ++liens) {
        std::error_code erreur;
        if (!fs::is_symlink(fs::symlink_status(chemin, erreur))) return chemin;
        const fs::path cible = fs::read_symlink(chemin, erreur);
        if (erreur) return chemin;
        chemin = cible.is_absolute() ? cible : chemin.parent_path() / cible;
    }
    return chemin;  // renaming onto it will say what is wrong
}

// The permissions of a new file, as open() would give them: 0666 less the umask. The umask can only
// be read by setting it; nothing else in the program makes files meanwhile.
mode_t permissions_nouvelles() {
    const mode_t masque = ::umask(022);
    ::umask(masque);
    return 0666 & ~masque;
}

// Why a file cannot be made in that folder, which exists.
std::string raison_du_dossier(int erreur) {
    switch (erreur) {
        case ENOENT: return "le dossier ne permet pas d'y créer un fichier";
        case EACCES:
        case EPERM: return "le dossier ne permet pas d'y écrire";
    }
    return raison_systeme(erreur);
}

// Why the regular file there may not be replaced, or nothing when it may.
std::optional<std::string> irremplacable(const fs::path& cible, const struct stat& etat) {
    if (etat.st_uid != ::geteuid()) return "le fichier appartient à un autre utilisateur";
    if ((etat.st_mode & S_IWUSR) == 0) return "le fichier est en lecture seule";
    if (::access(cible.c_str(), W_OK) != 0) return "l'écriture dans le fichier est refusée";
    return std::nullopt;
}

// The temporary files of writes of that name: hidden, beside it, with a mark of their own.
std::string prefixe_provisoire(const fs::path& cible) { return "." + cible.filename().string() + ".provisoire-"; }

// Removes the temporary files of writes of that name that no program is writing any longer: a
// writer holds a lock on its file from its making to its renaming, which goes with its program.
void nettoyer(const fs::path& dossier, const fs::path& cible) {
    const std::string prefixe = prefixe_provisoire(cible);
    DIR* const repertoire = ::opendir(dossier.c_str());
    if (!repertoire) return;
    while (const dirent* entree = ::readdir(repertoire)) {
        const std::string nom = entree->d_name;
        if (nom.size() != prefixe.size() + 6 || nom.compare(0, prefixe.size(), prefixe) != 0) continue;
        const fs::path chemin = dossier / nom;
        Descripteur fichier{::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY)};
        struct stat ouvert {}, nomme {};
        if (fichier.fd < 0 || ::fstat(fichier.fd, &ouvert) != 0 || !S_ISREG(ouvert.st_mode)) continue;
        if (::flock(fichier.fd, LOCK_EX | LOCK_NB) != 0) continue;  // being written
        if (::lstat(chemin.c_str(), &nomme) == 0 && nomme.st_ino == ouvert.st_ino && nomme.st_dev == ouvert.st_dev)
            ::unlink(chemin.c_str());
    }
    ::closedir(repertoire);
}

}  // namespace

Contenu lire(const fs::path& chemin, std::size_t limite) {
    // Non-blocking, so that a named pipe is refused instead of waiting for a writer.
    Descripteur fichier{::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    if (fichier.fd < 0) {
        const int erreur = errno;
        return {std::nullopt, erreur == ENOENT ? "le fichier n'existe pas" : raison_systeme(erreur)};
    }
    struct stat etat {};
    if (::fstat(fichier.fd, &etat) != 0) return {std::nullopt, raison_systeme(errno)};
    if (S_ISDIR(etat.st_mode)) return {std::nullopt, "c'est un dossier, pas un fichier"};
    if (!S_ISREG(etat.st_mode)) return {std::nullopt, "ce n'est pas un fichier ordinaire"};
    const auto trop_gros = [&](std::uintmax_t taille) {
        return Contenu{std::nullopt, "le fichier est trop gros (" + std::to_string(taille) + " octets, pour " +
                                         std::to_string(limite) + " au plus)"};
    };
    if (static_cast<std::uintmax_t>(etat.st_size) > limite) return trop_gros(static_cast<std::uintmax_t>(etat.st_size));

    // One byte more than the limit is asked for, to see a file that grew since.
    std::string octets(limite + 1, '\0');
    std::size_t lus = 0;
    while (lus < octets.size()) {
        const ssize_t n = ::read(fichier.fd, octets.data() + lus, octets.size() - lus);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {std::nullopt, "la lecture a échoué : " + raison_systeme(errno)};
        if (n == 0) break;
        lus += static_cast<std::size_t>(n);
    }
    if (lus > limite) return trop_gros(lus);
    octets.resize(lus);
    return {std::move(octets), {}};
}

std::optional<std::string> ecrire(const fs::path& chemin, std::string_view octets) {
    const fs::path cible = au_bout_des_liens(chemin);
    fs::path dossier = cible.parent_path();
    if (dossier.empty()) dossier = ".";
    if (cible.filename().empty()) return "le chemin ne nomme aucun fichier";

    struct stat etat {};
    if (::stat(dossier.c_str(), &etat) != 0) {
        const int erreur = errno;
        return erreur == ENOENT || erreur == ENOTDIR ? "le dossier n'existe pas" : raison_systeme(erreur);
    }
    if (!S_ISDIR(etat.st_mode)) return "le dossier n'existe pas";
    mode_t permissions = permissions_nouvelles();
    const bool existe = ::lstat(cible.c_str(), &etat) == 0;
    if (existe && S_ISDIR(etat.st_mode)) return "c'est un dossier";
    if (existe && !S_ISREG(etat.st_mode)) return "ce n'est pas un fichier ordinaire, il n'est pas remplacé";
    if (::access(dossier.c_str(), W_OK | X_OK) != 0) return raison_du_dossier(errno);
    if (existe) {
        if (const auto raison = irremplacable(cible, etat)) return raison;
        permissions = etat.st_mode & 07777;
    }
    nettoyer(dossier, cible);

    // A hidden name beside the file's, unique, made by this call alone and locked until it is
    // renamed. A cleaner of another program may remove it between its making and its locking: it
    // is then made again.
    std::string provisoire;
    Descripteur fichier;
    for (int essais = 0; fichier.fd < 0; ++essais) {
        provisoire = (dossier / (prefixe_provisoire(cible) + "XXXXXX")).string();
        fichier.fd = ::mkostemp(provisoire.data(), O_CLOEXEC);
        if (fichier.fd < 0) return raison_du_dossier(errno);
        struct stat fait {};
        if (::flock(fichier.fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fichier.fd, &fait) == 0 && fait.st_nlink > 0) break;
        fichier.fermer();
        if (essais == 10) return "le fichier provisoire est sans cesse enlevé";
    }
    const auto echec = [&](std::string raison) -> std::optional<std::string> {
        if (fichier.fd >= 0) fichier.fermer();
        ::unlink(provisoire.c_str());
        return raison;
    };

    if (::fchmod(fichier.fd, permissions) != 0) return echec(raison_systeme(errno));
    for (std::size_t ecrits = 0; ecrits < octets.size();) {
        const ssize_t n = ::write(fichier.fd, octets.data() + ecrits, octets.size() - ecrits);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return echec(raison_systeme(errno));
        ecrits += static_cast<std::size_t>(n);
    }
    // A disk that fills up may say so only when the data is flushed, or when the file is closed.
    if (::fsync(fichier.fd) != 0) return echec(raison_systeme(errno));
    if (::rename(provisoire.c_str(), cible.c_str()) != 0) return echec(raison_systeme(errno));
    // Closed once renamed: its lock kept cleaners off it until then.
    if (fichier.fermer() != 0) return raison_systeme(errno);

    // The new name itself on the disk; a folder that cannot be flushed still holds the whole file.
    Descripteur repertoire{::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (repertoire.fd >= 0) ::fsync(repertoire.fd);
    return std::nullopt;
}

std::optional<fs::path> mettre_de_cote(const fs::path& chemin, std::string_view suffixe) {
    fs::path ailleurs = chemin;
    ailleurs += std::string(suffixe);
    if (::rename(chemin.c_str(), ailleurs.c_str()) != 0) return std::nullopt;
    return ailleurs;
}

std::optional<std::string> faire_dossier(const fs::path& dossier) {
    if (dossier.empty()) return "le chemin ne nomme aucun dossier";
    struct stat etat {};
    if (::stat(dossier.c_str(), &etat) == 0)
        return S_ISDIR(etat.st_mode) ? std::nullopt
                                     : std::optional<std::string>("« " + dossier.string() + " » n'est pas un dossier");
    if (errno != ENOENT && errno != ENOTDIR) return raison_systeme(errno);
    if (dossier.has_parent_path() && dossier.parent_path() != dossier)
        if (auto raison = faire_dossier(dossier.parent_path())) return raison;
    if (::mkdir(dossier.c_str(), 0700) != 0 && errno != EEXIST) {
        const int erreur = errno;
        return "le dossier « " + dossier.string() + " » ne peut être fait : " + raison_systeme(erreur);
    }
    return std::nullopt;
}

std::optional<std::string> renommer(const fs::path& de, const fs::path& vers) {
    if (::rename(de.c_str(), vers.c_str()) == 0) return std::nullopt;
    return errno == ENOENT ? "le fichier n'existe pas" : raison_systeme(errno);
}

void enlever(const fs::path& chemin) { ::unlink(chemin.c_str()); }

std::optional<Verrou> Verrou::prendre(const fs::path& chemin, bool attendre, std::string& raison) {
    Descripteur fichier{::open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600)};
    struct stat etat {};
    if (fichier.fd < 0 || ::fstat(fichier.fd, &etat) != 0) {
        raison = raison_systeme(errno);
        return std::nullopt;
    }
    if (!S_ISREG(etat.st_mode)) {
        raison = "ce n'est pas un fichier ordinaire";
        return std::nullopt;
    }
    int pris;
    while ((pris = ::flock(fichier.fd, attendre ? LOCK_EX : LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (pris != 0) {
        raison = errno == EWOULDBLOCK ? deja_pris : raison_systeme(errno);
        return std::nullopt;
    }
    Verrou verrou(fichier.fd);
    fichier.fd = -1;
    return verrou;
}

Verrou& Verrou::operator=(Verrou&& autre) noexcept {
    if (this != &autre) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = autre.fd_;
        autre.fd_ = -1;
    }
    return *this;
}

Verrou::~Verrou() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace disque
