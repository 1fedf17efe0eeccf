// The interrupted game and the record of results, each on a data folder of the test's own: kept,
// read back by a later run, set aside with one line when unreadable, and nothing kept without a
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/temp_folder.h"
#include "tests/unprivileged.h"
#include "keeping/reprise.h"
#include "keeping/statistiques.h"

namespace {

namespace fs = std::filesystem;
using engine::Level;
using Resultat = Statistiques::Resultat;
using Compte = Statistiques::Compte;



// Both lists hold something and the numbers are not zero, so a member lost between writing and
// reading would not pass for a default value when a test compares the whole game.
const fichier::Partie a_game{Level::moyen, false, {3, 3, 4}, {5}, 2, 70000};

// ---- The interrupted game.

TEST(InterruptedGame, IsKeptAndTakenUpByALaterRun) {
    const TempFolder folder;
    std::ostringstream journal;
    // The object that writes is a temporary, gone at the end of this statement. What `later` reads
    // can therefore come only from the folder, as it would in another run.
    EXPECT_TRUE(PartieInterrompue(folder.path, journal).garder(a_game));
    // The listing is compared whole, so a working file left beside the kept one would fail here
    // too.
    EXPECT_EQ(names_in(folder.path), "partie-interrompue.varlune");
    PartieInterrompue later(folder.path, journal);
    EXPECT_EQ(later.lire(), a_game);
    EXPECT_EQ(later.lire(), a_game);  // reading takes nothing away
    later.oublier();
    // After oublier the answer is the same as for a game never kept: no value and, as the journal
    // check below shows, no complaint.
    EXPECT_EQ(later.lire(), std::nullopt);
    EXPECT_EQ(names_in(folder.path), "");
    EXPECT_EQ(journal.str(), "");
}

TEST(InterruptedGame, ANewOneReplacesTheOneKept) {
    const TempFolder folder;
    PartieInterrompue kept(folder.path);
    ASSERT_TRUE(kept.garder(a_game));
    fichier::Partie other = a_game;
    // One move where the first game had several, and nothing in a_retablir: anything surviving
    // from the longer game would make the comparison fail.
    other.coups = {0};
    other.a_retablir = {};
    ASSERT_TRUE(kept.garder(other));
    EXPECT_EQ(PartieInterrompue(folder.path).lire(), other);
}

TEST(InterruptedGame, NoneKeptIsNone) {
    const TempFolder folder;
    std::ostringstream journal;
    EXPECT_EQ(PartieInterrompue(folder.path, journal).lire(), std::nullopt);
    EXPECT_EQ(journal.str(), "");
}

TEST(InterruptedGame, AnUnreadableOneIsSetAsideWithOneLine) {
    const TempFolder folder;
    const fs::path kept = fs::path(folder.path) / "partie-interrompue.varlune";
    // The first line is a good one and the closing "fin" is absent, so the reason reported is the
    // truncation, not the moves.
    std::ofstream(kept) << "varlune-partie 1\ncoups: 4455\n";
    std::ostringstream journal;
    PartieInterrompue game(folder.path, journal);
    EXPECT_EQ(game.lire(), std::nullopt);
    // The journal is compared from its first character to its last, so a second message would fail
    // as surely as a wrong one.
    EXPECT_EQ(journal.str(), "varlune: la partie interrompue " + kept.string() +
                                 " est illisible (le fichier est tronqué : il manque sa dernière ligne, « fin ») : "
                                 "elle est mise de côté dans " +
                                 kept.string() + ".illisible\n");
    EXPECT_EQ(names_in(folder.path), "partie-interrompue.varlune.illisible");
    // Setting aside renames without loss: the player's bytes are still there under the new name.
    EXPECT_EQ(contents(kept.string() + ".illisible"), "varlune-partie 1\ncoups: 4455\n");
    // Once set aside, it is not told again.
    EXPECT_EQ(game.lire(), std::nullopt);
    const std::string told = journal.str();
    // The second lire finds no file under the usual name, which counts as no game kept, so the
    // journal still holds the one line.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1);
}

TEST(InterruptedGame, OneThatCannotBeWrittenIsToldInOneLineAndTheOldOneStays) {
    const TempFolder folder;
    ASSERT_TRUE(PartieInterrompue(folder.path).garder(a_game));
    // The file itself stays writable by its owner, which leaves the folder's mode as the one
    // obstacle to the write.
    fs::permissions(fs::path(folder.path) / "partie-interrompue.varlune", fs::perms(0644));
    // Without write permission on a folder, no entry can be created, renamed or removed in it,
    // though its files can still be read.
    fs::permissions(folder.path, fs::perms(0555));  // disque_test has the other ways a write fails
    fichier::Partie other = a_game;
    other.coups = {0};
    // Root is not stopped by permission bits, so the attempt has to be made without that privilege
    // or it would succeed.
    const std::string told = unprivileged([&] {
        std::ostringstream journal;
        const bool kept = PartieInterrompue(folder.path, journal).garder(other);
        // The result and the journal travel back in one string: a garder that wrongly returned
        // true would put "kept; " in front and fail the comparison below.
        return (kept ? "kept; " : "") + journal.str();
    });
    // Write permission comes back before anything else, since the folder's contents could not be
    // removed without it.
    fs::permissions(folder.path, fs::perms(0755));
    EXPECT_EQ(told, "varlune: impossible de garder la partie interrompue dans " + folder.path +
                        "/partie-interrompue.varlune : le dossier ne permet pas d'y écrire\n");
    EXPECT_EQ(PartieInterrompue(folder.path).lire(), a_game);
}

TEST(InterruptedGame, WithoutAFolderNothingIsKept) {
    std::ostringstream journal;
    PartieInterrompue nowhere("", journal);
    // An empty path means there is no folder. garder still returns false, but unlike a failed
    // write this is not worth a line in the journal.
    EXPECT_FALSE(nowhere.garder(a_game));
    EXPECT_EQ(nowhere.lire(), std::nullopt);
    EXPECT_EQ(journal.str(), "");
}

// ---- The record of results.

TEST(Record, CountsEachResultForItsOpponentAndKeepsThemAcrossRuns) {
    const TempFolder folder;
    {
        Statistiques record(folder.path);
        record.compter(std::nullopt, Resultat::victoire_bleue);
        record.compter(std::nullopt, Resultat::victoire_bleue);
        record.compter(std::nullopt, Resultat::nul);
        record.compter(Level::facile, Resultat::victoire_rouge);
        record.compter(Level::difficile, Resultat::victoire_rouge);
        record.compter(Level::difficile, Resultat::nul);
        // A Compte reads blue victories, red victories, draws: two blue victories and one draw
        // give 2, 0, 1. The absent level stands for two people playing.
        EXPECT_EQ(record.compte(std::nullopt), (Compte{2, 0, 1}));
    }
    std::ostringstream journal;
    const Statistiques later(folder.path, journal);
    EXPECT_EQ(later.compte(std::nullopt), (Compte{2, 0, 1}));
    EXPECT_EQ(later.compte(Level::facile), (Compte{0, 1, 0}));
    EXPECT_EQ(later.compte(Level::moyen), (Compte{0, 0, 0}));
    EXPECT_EQ(later.compte(Level::difficile), (Compte{0, 1, 1}));
    EXPECT_EQ(later.compte(std::nullopt).parties(), 3);
    EXPECT_EQ(journal.str(), "");
    // Opponents with no result yet are written too, with zeros, and "fin" closes the file so that
    // a truncated one can be recognised.
    EXPECT_EQ(contents(later.chemin()),
              "varlune-statistiques 1\n"
              "# adversaire: victoires du bleu, victoires du rouge, matchs nuls\n"
              "deux joueurs: 2 0 1\n"
              "facile: 0 1 0\n"
              "moyen: 0 0 0\n"
              "difficile: 0 1 1\n"
              "en réseau: 0 0 0\n"
              "fin\n");
}

TEST(Record, CountsOnTopOfAnotherRunsCounts) {
    const TempFolder folder;
    // Both records are opened while the folder is empty, so `other` knows nothing of the result
    // `one` is about to write. If compter added to the counts in memory, the second write would
    // leave 1 in place of 2.
    Statistiques one(folder.path), other(folder.path);
    one.compter(Level::moyen, Resultat::victoire_bleue);
    other.compter(Level::moyen, Resultat::victoire_bleue);
    EXPECT_EQ(Statistiques(folder.path).compte(Level::moyen), (Compte{2, 0, 0}));
}

// Two runs counting at the same moment, each reading the record, adding its result and writing it
// back: the lock makes each count on top of the other's.
TEST(Record, TwoRunsCountingAtOnceLoseNoResult) {
    const TempFolder folder;
    constexpr int each = 500;
    const auto count = [&] {
        return in_a_child([&] {
            Statistiques record(folder.path);
            // Each call is a full cycle of reading, adding and writing, so 500 of them in each
            // child give the two many chances to overlap.
            for (int n = 0; n < each; ++n) record.compter(Level::facile, Resultat::nul);
            return std::pair<std::string, int>("", 0);
        });
    };
    // Both children are started before either is waited for.
    std::thread first([&] { EXPECT_EQ(count().status, 0); });
    std::thread second([&] { EXPECT_EQ(count().status, 0); });
    first.join();
    second.join();
    // Two times 500 makes 1000 draws. A single cycle that read before the other's write and wrote
    // after it would leave fewer.
    EXPECT_EQ(Statistiques(folder.path).compte(Level::facile), (Compte{0, 0, 2 * each}));
}

TEST(Record, IsClearedInTheFileToo) {
    const TempFolder folder;
    Statistiques record(folder.path);
    record.compter(Level::moyen, Resultat::victoire_bleue);
    record.effacer();
    EXPECT_EQ(record.compte(Level::moyen), (Compte{0, 0, 0}));
    // A new object reads the folder again, which shows that the zeros are on disk and not just in
    // the record that was cleared.
    EXPECT_EQ(Statistiques(folder.path).compte(Level::moyen), (Compte{0, 0, 0}));
}

TEST(Record, AnUnreadableOneIsSetAsideWithOneLineAndStartsFromZero) {
    // `bytes` is what the file holds, and `reason` is the part of the message expected between the
    // parentheses.
    struct Bad {
        const char* name;
        std::string bytes, reason;
    };
    // Some cases also fix the order of the checks. The huge file has a wrong first line as well,
    // yet its size is what gets reported. A repeated opponent is refused at its second line,
    // though each line is well formed alone. The count too large is the highest a signed 64-bit
    // integer holds: it could be stored, but one more result would overflow it.
    const Bad files[] = {
        {"another file", "[General]\n", "sa première ligne n'est pas « varlune-statistiques 1 »"},
        {"cut short", "varlune-statistiques 1\nmoyen: 1 2 3\n", "il est tronqué"},
        {"an unknown opponent", "varlune-statistiques 1\nexpert: 1 2 3\nfin\n",
         "la ligne « expert: 1 2 3 » n'est pas celle d'un adversaire"},
        {"an opponent twice", "varlune-statistiques 1\nmoyen: 1 2 3\nmoyen: 1 2 3\nfin\n",
         "la ligne « moyen: 1 2 3 » n'est pas celle d'un adversaire"},
        {"a negative count", "varlune-statistiques 1\nmoyen: 1 -2 3\nfin\n", "les nombres de « moyen » sont illisibles"},
        {"a count in words", "varlune-statistiques 1\nfacile: un 2 3\nfin\n", "les nombres de « facile » sont illisibles"},
        {"a count missing", "varlune-statistiques 1\nfacile: 1 2\nfin\n", "les nombres de « facile » sont illisibles"},
        {"a count too many", "varlune-statistiques 1\nfacile: 1 2 3 4\nfin\n", "les nombres de « facile » sont illisibles"},
        {"a count too large", "varlune-statistiques 1\nfacile: 9223372036854775807 0 0\nfin\n",
         "les nombres de « facile » sont illisibles"},
        {"huge", std::string(5000, '#'), "le fichier est trop gros (5000 octets, pour 4096 au plus)"},
    };
    for (const Bad& bad : files) {
        SCOPED_TRACE(bad.name);
        // A folder for each case, so that no file set aside by one is met by the next.
        const TempFolder folder;
        const fs::path path = fs::path(folder.path) / "statistiques";
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the record opens it.
        std::ofstream(path) << bad.bytes;
        std::ostringstream journal;
        Statistiques record(folder.path, journal);
        // No method has been called yet: the constructor itself reads the file and reports on it,
        // where PartieInterrompue waits for lire.
        EXPECT_EQ(journal.str(), "varlune: les statistiques " + path.string() + " sont illisibles (" + bad.reason +
                                     ") : elles sont mises de côté dans " + path.string() +
                                     ".illisible et reprennent à zéro\n");
        // The truncated file has a well-formed line for this level, 1 2 3, and still yields zeros:
        // an unreadable file is dropped whole, not kept up to its fault.
        EXPECT_EQ(record.compte(Level::moyen), (Compte{0, 0, 0}));
        EXPECT_EQ(contents(path.string() + ".illisible"), bad.bytes);
        // Counting goes on after the bad file has been moved away, and the result reaches a new
        // file that the next record can read.
        record.compter(Level::moyen, Resultat::nul);
        EXPECT_EQ(Statistiques(folder.path).compte(Level::moyen), (Compte{0, 0, 1}));
    }
}

TEST(Record, WithoutAFolderCountsForTheRunOnly) {
    std::ostringstream journal;
    Statistiques record("", journal);
    record.compter(std::nullopt, Resultat::victoire_rouge);
    // The count is held in memory, so it can be asked for during the run even though no file backs
    // it.
    EXPECT_EQ(record.compte(std::nullopt), (Compte{0, 1, 0}));
    EXPECT_EQ(journal.str(), "");
}

}  // namespace
