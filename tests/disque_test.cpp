// Files written whole or not at all: a new file, one replaced, one through a link; and every way a
// write can fail (no folder, a folder where the file should be, the write cut short, a full disk, a
// read-only one, a folder that may not be written), each with its reason, the old file unchanged
// and nothing left beside it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "tests/e2e/temp_folder.h"
#include "tests/unprivileged.h"
#include "keeping/disque.h"

namespace {

namespace fs = std::filesystem;



mode_t mode_of(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

TEST(WholeFile, MakesANewFileWithTheUsualPermissions) {
    const TempFolder folder;
    const std::string path = folder.path + "/partie.varlune";
    const mode_t before = umask(027);
    EXPECT_EQ(disque::ecrire(path, "varlune-partie 1\n"), std::nullopt);
    umask(before);
    EXPECT_EQ(contents(path), "varlune-partie 1\n");
    EXPECT_EQ(mode_of(path), 0640u);
    EXPECT_EQ(names_in(folder.path), "partie.varlune");
}

TEST(WholeFile, ReplacesAFileKeepingItsPermissions) {
    const TempFolder folder;
    const std::string path = folder.path + "/partie.varlune";
    std::ofstream(path) << "l'ancienne partie, plus longue que la nouvelle\n";
    chmod(path.c_str(), 0600);
    EXPECT_EQ(disque::ecrire(path, "la nouvelle\n"), std::nullopt);
    EXPECT_EQ(contents(path), "la nouvelle\n");
    EXPECT_EQ(mode_of(path), 0600u);
    EXPECT_EQ(names_in(folder.path), "partie.varlune");
}

TEST(WholeFile, WritesThroughASymbolicLink) {
    const TempFolder folder;
    fs::create_directory(folder.path + "/parties");
    std::ofstream(folder.path + "/parties/vraie.varlune") << "l'ancienne\n";
    fs::create_symlink("parties/vraie.varlune", folder.path + "/lien.varlune");
    EXPECT_EQ(disque::ecrire(folder.path + "/lien.varlune", "la nouvelle\n"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(folder.path + "/lien.varlune"));
    EXPECT_EQ(contents(folder.path + "/parties/vraie.varlune"), "la nouvelle\n");
    EXPECT_EQ(names_in(folder.path + "/parties"), "vraie.varlune");
}

// ---- Failures.

// Where a failing write is tried: the file's folder, and the old file in it when there is one.
struct Failure {
    const char* name;
    std::string folder, file;  // the file's name in the folder
    std::optional<std::string> old;  // the old file's contents, if it is there
    std::string reason;
};

// Tries to write a file much larger than the old one, then checks that the reason is the one
// expected, the old file is as it was and nothing was left beside it. (Reports through the
// returned text, so that it can run in a child process.)
std::string try_failing_write(const Failure& failure) {
    std::string found;
    const std::string path = failure.folder + "/" + failure.file;
    const std::string names_before = fs::is_directory(failure.folder) ? names_in(failure.folder) : "";
    const std::optional<std::string> reason = disque::ecrire(path, std::string(64 * 1024, 'x'));
    if (reason != failure.reason) found += "reason: " + reason.value_or("(none)") + "; ";
    if (failure.old && contents(path) != *failure.old) found += "the old file changed; ";
    if (fs::is_directory(failure.folder) && names_in(failure.folder) != names_before)
        found += "the folder now holds: " + names_in(failure.folder) + "; ";
    return found;
}

TEST(WholeFile, AFolderThatDoesNotExist) {
    const TempFolder folder;
    EXPECT_EQ(try_failing_write({"", folder.path + "/nulle-part", "partie.varlune", std::nullopt, "le dossier n'existe pas"}),
              "");
    EXPECT_FALSE(fs::exists(folder.path + "/nulle-part"));
}

TEST(WholeFile, AFolderWhereTheFileShouldBe) {
    const TempFolder folder;
    fs::create_directory(folder.path + "/partie.varlune");
    EXPECT_EQ(try_failing_write({"", folder.path, "partie.varlune", std::nullopt, "c'est un dossier"}), "");
}

TEST(WholeFile, AWriteCutShortLeavesTheOldFile) {
    const TempFolder folder;
    std::ofstream(folder.path + "/partie.varlune") << "l'ancienne\n";
    // The system stops the write at 1000 bytes (EFBIG), as it does a file past the size allowed.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit small{1000, before.rlim_max};
    auto* const previous = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const std::string found = try_failing_write(
        {"", folder.path, "partie.varlune", "l'ancienne\n", "le fichier dépasserait la taille permise"});
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(found, "");
}

// For a user who may not write it (root may write any folder).
TEST(WholeFile, AFolderThatMayNotBeWritten) {
    const TempFolder folder;
    std::ofstream(folder.path + "/partie.varlune") << "l'ancienne\n";
    chmod((folder.path + "/partie.varlune").c_str(), 0666);
    chmod(folder.path.c_str(), 0555);
    const std::string found = unprivileged([&] {
        return try_failing_write({"", folder.path, "partie.varlune", "l'ancienne\n", "le dossier ne permet pas d'y écrire"});
    });
    chmod(folder.path.c_str(), 0755);
    EXPECT_EQ(found, "");
}

// Runs the check in a child process with a mount namespace of its own, on a 16 KiB memory disk
// holding the old file, mounted read-only when asked; returns what the check found, or nothing
// when the system lets no such disk be made.
std::optional<std::string> on_a_small_disk(bool read_only, const std::function<std::string(const std::string&)>& check) {
    const TempFolder mount_point;
    const ChildReport report = in_a_child([&] {
        using Said = std::pair<std::string, int>;
        const Said no_such_disk{"", 77};
        // Root makes the namespace itself; anyone else within a user namespace of their own.
        if (unshare(CLONE_NEWNS) != 0) {
            const uid_t uid = geteuid();
            const gid_t gid = getegid();
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return no_such_disk;
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return no_such_disk;
        if (mount("varlune-test", mount_point.path.c_str(), "tmpfs", 0, "size=16k,mode=0755") != 0) return no_such_disk;
        std::ofstream(mount_point.path + "/partie.varlune") << "l'ancienne\n";
        if (read_only &&
            mount(nullptr, mount_point.path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return no_such_disk;
        return Said(check(mount_point.path), 0);
    });
    if (report.status == 77) return std::nullopt;
    if (report.status != 0) return "the child process failed";
    return report.said;
}

TEST(WholeFile, AFullDiskLeavesTheOldFile) {
    const auto found = on_a_small_disk(false, [](const std::string& folder) {
        return try_failing_write({"", folder, "partie.varlune", "l'ancienne\n", "le disque est plein"});
    });
    if (!found) GTEST_SKIP() << "the system lets no memory disk be mounted here";
    EXPECT_EQ(*found, "");
}

TEST(WholeFile, AReadOnlyDiskLeavesTheOldFile) {
    const auto found = on_a_small_disk(true, [](const std::string& folder) {
        return try_failing_write({"", folder, "partie.varlune", "l'ancienne\n", "le disque est en lecture seule"});
    });
    if (!found) GTEST_SKIP() << "the system lets no memory disk be mounted here";
    EXPECT_EQ(*found, "");
}

// ---- Reading, and setting aside.

TEST(WholeFile, ReadsUpToTheLimitAndNoFurther) {
    const TempFolder folder;
    const std::string path = folder.path + "/f";
    std::ofstream(path) << std::string(100, 'a');
    EXPECT_EQ(disque::lire(path, 100).octets, std::string(100, 'a'));
    EXPECT_EQ(disque::lire(path, 99).raison, "le fichier est trop gros (100 octets, pour 99 au plus)");
}

TEST(WholeFile, SetsAFileAsideReplacingTheOneSetAsideBefore) {
    const TempFolder folder;
    const std::string path = folder.path + "/partie.varlune";
    std::ofstream(path + ".illisible") << "la première\n";
    std::ofstream(path) << "la seconde\n";
    EXPECT_EQ(disque::mettre_de_cote(path, ".illisible"), fs::path(path + ".illisible"));
    EXPECT_EQ(names_in(folder.path), "partie.varlune.illisible");
    EXPECT_EQ(contents(path + ".illisible"), "la seconde\n");
    EXPECT_EQ(disque::mettre_de_cote(path, ".illisible"), std::nullopt);  // nothing there any more
}

// ---- What is never replaced, and what is refused with its reason.

// Makes a socket at that path, as a program listening there would.
void make_socket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    close(fd);
}

TEST(WholeFile, ReplacesNothingButARegularFileAndRefusesOneItsUserMayNotWrite) {
    struct Target {
        const char* name;
        std::function<void(const std::string& folder)> make;  // makes folder/partie.varlune
        std::string reason;
        std::function<bool(const std::string& path)> untouched;
    };
    const auto kind = [](auto test) { return [test](const std::string& path) { return test(fs::status(path)); }; };
    const Target targets[] = {
        {"a named pipe", [](const std::string& folder) { mkfifo((folder + "/partie.varlune").c_str(), 0644); },
         "ce n'est pas un fichier ordinaire, il n'est pas remplacé", kind([](fs::file_status s) { return fs::is_fifo(s); })},
        {"a link to a named pipe",
         [](const std::string& folder) {
             mkfifo((folder + "/tube").c_str(), 0644);
             fs::create_symlink("tube", folder + "/partie.varlune");
         },
         "ce n'est pas un fichier ordinaire, il n'est pas remplacé", kind([](fs::file_status s) { return fs::is_fifo(s); })},
        {"a link to a socket",
         [](const std::string& folder) {
             make_socket(folder + "/prise");
             fs::create_symlink(folder + "/prise", folder + "/partie.varlune");
         },
         "ce n'est pas un fichier ordinaire, il n'est pas remplacé", kind([](fs::file_status s) { return fs::is_socket(s); })},
        {"a file of mode 0444",
         [](const std::string& folder) {
             std::ofstream(folder + "/partie.varlune") << "l'ancienne\n";
             chmod((folder + "/partie.varlune").c_str(), 0444);
         },
         "le fichier est en lecture seule", [](const std::string& path) { return contents(path) == "l'ancienne\n"; }},
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        const TempFolder folder;
        target.make(folder.path);
        const std::string path = folder.path + "/partie.varlune";
        const std::string before = names_in(folder.path);
        EXPECT_EQ(disque::ecrire(path, "la nouvelle\n"), target.reason);
        EXPECT_TRUE(target.untouched(path));
        EXPECT_EQ(names_in(folder.path), before);
    }
}

// Replacing another user's file, even in a folder one may write, would make it one's own.
TEST(WholeFile, RefusesAFileAnotherUserOwns) {
    const TempFolder folder;
    const std::string path = folder.path + "/partie.varlune";
    std::ofstream(path) << "l'ancienne\n";
    chmod(path.c_str(), 0666);
    chmod(folder.path.c_str(), 0777);
    // Only root may give a file to another user: it gives it to nobody.
    if (chown(path.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "no file can be given to another user here";
    const std::string found =
        try_failing_write({"", folder.path, "partie.varlune", "l'ancienne\n", "le fichier appartient à un autre utilisateur"});
    chmod(folder.path.c_str(), 0700);
    EXPECT_EQ(found, "");
}

TEST(WholeFile, SaysWhatIsWrongWhereTheSystemMakesNoFile) {
    struct Place {
        const char* path;
        std::string reason;
    };
    const Place places[] = {
        {"/proc/self/status", "le dossier ne permet pas d'y écrire"},
        {"/proc/partie.varlune", "le dossier ne permet pas d'y créer un fichier"},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.path);
        EXPECT_EQ(disque::ecrire(place.path, "la nouvelle\n"), place.reason);
    }
}

// ---- Temporary files left by a program killed during a write.

// The hidden temporary files beside the file, by their names.
std::string temporary_files(const std::string& folder) {
    std::istringstream all(names_in(folder));
    std::string names;
    for (std::string name; all >> name;)
        if (name.rfind(".partie.varlune.", 0) == 0) names += (names.empty() ? "" : " ") + name;
    return names;
}

TEST(WholeFile, AWriteRemovesTheTemporaryFilesOfWritesKilledHalfWay) {
    const TempFolder folder;
    const std::string path = folder.path + "/partie.varlune";
    // Three writes, each killed by the signal that a file past the size allowed brings.
    for (int kill = 0; kill < 3; ++kill) {
        const ChildReport report = in_a_child([&] {
            const rlimit small{1000, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &small);
            signal(SIGXFSZ, SIG_DFL);
            (void)disque::ecrire(path, std::string(64 * 1024, 'x'));
            return std::pair<std::string, int>("the write was not killed", 0);
        });
        ASSERT_EQ(report.status, -1) << report.said;
    }
    ASSERT_NE(temporary_files(folder.path), "") << "no write left its temporary file";
    // One being written by another program (its lock held), and a file of the user's own.
    const std::string writing = folder.path + "/.partie.varlune.provisoire-Ab12Cd";
    std::ofstream(writing) << "x";
    const int held = open(writing.c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    std::ofstream(folder.path + "/.partie.varlune.backup") << "à garder\n";

    EXPECT_EQ(disque::ecrire(path, "la nouvelle\n"), std::nullopt);
    EXPECT_EQ(contents(path), "la nouvelle\n");
    EXPECT_EQ(temporary_files(folder.path), ".partie.varlune.backup .partie.varlune.provisoire-Ab12Cd");
    close(held);
}

// ---- Folders and locks.

TEST(Folder, IsMadeWithTheOnesAboveItOrSaysWhyNot) {
    const TempFolder folder;
    EXPECT_EQ(disque::faire_dossier(folder.path + "/a/b/c"), std::nullopt);
    EXPECT_TRUE(fs::is_directory(folder.path + "/a/b/c"));
    EXPECT_EQ(mode_of(folder.path + "/a/b/c"), 0700u);
    EXPECT_EQ(disque::faire_dossier(folder.path + "/a/b/c"), std::nullopt);  // there already
    std::ofstream(folder.path + "/fichier") << "x";
    EXPECT_EQ(disque::faire_dossier(folder.path + "/fichier/dossier"),
              "« " + folder.path + "/fichier » n'est pas un dossier");
}

TEST(Lock, IsHeldByOneAtATimeUntilItGoes) {
    const TempFolder folder;
    const std::string path = folder.path + "/verrou";
    std::string reason;
    std::optional<disque::Verrou> first = disque::Verrou::prendre(path, false, reason);
    ASSERT_TRUE(first) << reason;
    EXPECT_FALSE(disque::Verrou::prendre(path, false, reason));
    EXPECT_EQ(reason, disque::Verrou::deja_pris);
    first.reset();
    EXPECT_TRUE(disque::Verrou::prendre(path, false, reason));
    mkfifo((folder.path + "/tube").c_str(), 0600);
    EXPECT_FALSE(disque::Verrou::prendre(folder.path + "/tube", false, reason));
    EXPECT_EQ(reason, "ce n'est pas un fichier ordinaire");
}

}  // namespace
