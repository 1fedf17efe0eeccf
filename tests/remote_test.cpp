// A game between two machines on the headless window, the other machine played by the test line by
// line: hosting and joining, moves both ways, new games and moves taken back asked and answered, a
// click out of turn, and every fault, each ending the game between two machines with its box while
// the game stays on the board, to be played on by two people here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/board.h"
#include "tests/game.h"
#include "toolkit/headless/network.h"
#include "window/Form1.h"

using namespace std::chrono_literals;

namespace {

const std::string defi_du_test = "abcdefabcdefabcdefabcdefabcdefab";
constexpr const char* titre = "Jouer en réseau";
const std::string fin = "La partie en réseau est finie : ";
const std::string reste = "\nLa partie reste sur le plateau, à deux sur cette machine.";

// The window with a network, hosting or joining as the command line asks, and the other machine.
class Remote : public testing::Test {
protected:
    // Hosts, and has the test's guest join with the code shown: the game on, this machine blue.
    void heberger() {
        window.heberger_au_chargement(0, {"127.0.0.1"}, [&](int p, const std::string& c) { port = p, code = c; },
                                      [](const std::string& erreur) { ADD_FAILURE() << erreur; });
        form.load();
        form.runPosted();
        ASSERT_EQ(code.size(), 6u);
        EXPECT_EQ(form.status(), "En attente d'un adversaire : port 49152, code " + code);
        peer = &network.dial("192.0.2.9");
        const std::vector<std::string> greeting = peer->heard();
        ASSERT_EQ(greeting.size(), 1u);
        const std::string defi = greeting[0].substr(std::string("varlune 1 defi ").size());
        peer->say("varlune 1 preuve " + network.keyedHash(code, "varlune invite " + defi) + " " + defi_du_test);
        EXPECT_EQ(peer->heard(), std::vector<std::string>{"bienvenue " + network.keyedHash(code, "varlune hote " + defi_du_test)});
    }
    // Joins the test's host with that code: the game on, this machine red.
    void rejoindre() {
        window.rejoindre_au_chargement("192.0.2.7", 4729, "271828");
        form.load();
        form.runPosted();
        EXPECT_EQ(network.dialled(), std::vector<std::string>{"192.0.2.7 4729"});
        EXPECT_EQ(form.status(), "Connexion à 192.0.2.7…");
        peer = &network.answer("192.0.2.7");
        peer->say("varlune 1 defi " + defi_du_test);
        const std::vector<std::string> proof = peer->heard();
        ASSERT_EQ(proof.size(), 1u);
        const std::string nonce = proof[0].substr(proof[0].rfind(' ') + 1);
        peer->say("bienvenue " + network.keyedHash("271828", "varlune hote " + nonce));
    }
    // The test's move, as the other machine sends it.
    void say(const std::string& line) {
        peer->say(line);
        form.runPosted();
    }
    std::vector<std::string> heard() { return peer->heard(); }
    std::string board() { return text_of(form); }

    toolkit::headless::Form form;
    toolkit::headless::Network network;
    Form1 window{form, &network};
    toolkit::headless::Peer* peer = nullptr;
    int port = 0;
    std::string code;
};

TEST_F(Remote, TheHostPlaysBlueAndTheMovesGoBothWays) {
    heberger();
    EXPECT_EQ(form.status(), "En réseau avec 192.0.2.9 — À vous");
    form.click(5);
    EXPECT_EQ(heard(), std::vector<std::string>{"coup 1 5 ////b////"});
    EXPECT_EQ(form.status(), "En réseau avec 192.0.2.9 — L'adversaire réfléchit…");
    form.mouseMove(14);
    EXPECT_EQ(form.grille(14).MousePointer(), toolkit::pointer::busy);
    // A click while the other plays is no move.
    form.click(6);
    EXPECT_TRUE(heard().empty());
    say("coup 2 5 ////br////");
    EXPECT_EQ(board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                     "....R....", "....B...."}));
    EXPECT_EQ(form.grille(14).Mark(), toolkit::mark::last_piece);
    EXPECT_EQ(form.status(), "En réseau avec 192.0.2.9 — À vous");
    EXPECT_TRUE(form.boxes().empty());
}

TEST_F(Remote, AWholeGameToAVictoryOnBothSides) {
    heberger();
    // Blue down column 1, red down column 2: blue's fourth wins.
    for (int coup = 0; coup < 3; ++coup) {
        form.click(1 + 9 * coup);
        heard();
        const std::string rouges(static_cast<std::size_t>(coup + 1), 'r'), bleus(static_cast<std::size_t>(coup + 1), 'b');
        say("coup " + std::to_string(2 * coup + 2) + " 2 " + bleus + "/" + rouges + "///////");
    }
    form.click(28);
    EXPECT_EQ(heard(), std::vector<std::string>{"coup 7 1 bbbb/rrr///////"});
    EXPECT_EQ(shown(form), std::vector<Shown>{blue_wins_box});
    EXPECT_EQ(form.label("text1").Caption(), "1");
    // Red, who did not make the last move, opens the next game.
    EXPECT_EQ(form.status(), "En réseau avec 192.0.2.9 — L'adversaire réfléchit…");
    say("coup 1 9 ////////r");
    EXPECT_EQ(board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                     ".........", "........R"}));
    // The victory counts under "En réseau", not as two people's.
    form.menu(menu_item(form, "&Statistiques"));
    const auto& rows = form.tablePages().back().table.rows;
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Deux joueurs", "0", "0", "0", "0"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"En réseau", "1", "1", "0", "0"}));
}

TEST_F(Remote, TheGuestPlaysRedAndWaitsForBlue) {
    rejoindre();
    EXPECT_EQ(form.status(), "En réseau avec 192.0.2.7 — L'adversaire réfléchit…");
    form.click(1);
    EXPECT_TRUE(heard().empty());
    say("coup 1 1 b////////");
    form.click(2);
    EXPECT_EQ(heard(), std::vector<std::string>{"coup 2 2 b/r///////"});
}

TEST_F(Remote, ANewGameIsAskedOfTheOtherAndBegunUponItsYes) {
    heberger();
    form.click(1);
    heard();
    form.menu(menu_item(form, "&Nouvelle partie"));
    EXPECT_EQ(heard(), std::vector<std::string>{"demande nouvelle"});
    EXPECT_TRUE(form.boxes().empty());  // not the question of two people at one machine
    EXPECT_EQ(form.status(), "En réseau avec 192.0.2.9 — en attente de sa réponse…");
    say("reponse nouvelle oui");
    EXPECT_EQ(board(), text_of(empty_board));
    // The turn as it stands: red's.
    say("coup 1 3 //r//////");
    EXPECT_EQ(heard(), std::vector<std::string>{});
    EXPECT_TRUE(form.boxes().empty());
}

TEST_F(Remote, TheOthersRequestsAreAskedHere) {
    heberger();
    form.click(1);
    say("coup 2 2 b/r///////");
    form.answer(toolkit::box::no);
    say("demande nouvelle");
    EXPECT_EQ(shown(form), (std::vector<Shown>{{titre, "L'adversaire propose une nouvelle partie. L'accepter ?", 36}}));
    EXPECT_EQ(heard(), (std::vector<std::string>{"coup 1 1 b////////", "reponse nouvelle non"}));
    form.clearBoxes();
    form.answer(toolkit::box::yes);
    say("demande annuler 2");
    EXPECT_EQ(shown(form), (std::vector<Shown>{{titre, "L'adversaire demande à annuler son dernier coup. L'accepter ?", 36}}));
    EXPECT_EQ(heard(), std::vector<std::string>{"reponse annuler 2 oui"});
    EXPECT_EQ(board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                     ".........", "B........"}));
    // A request for a move no longer the last is refused without a question.
    form.clearBoxes();
    say("demande annuler 5");
    EXPECT_TRUE(form.boxes().empty());
    EXPECT_EQ(heard(), std::vector<std::string>{"reponse annuler 5 non"});
}

TEST_F(Remote, ATakeBackRefusedIsToldAndTheMoveStays) {
    heberger();
    const int annuler = menu_item(form, "&Annuler le coup");
    EXPECT_FALSE(form.enabled(annuler));
    form.click(1);
    heard();
    EXPECT_TRUE(form.enabled(annuler));  // one's own last move
    form.menu(annuler);
    EXPECT_EQ(heard(), std::vector<std::string>{"demande annuler 1"});
    say("reponse annuler 1 non");
    EXPECT_EQ(shown(form), (std::vector<Shown>{{titre, "L'adversaire refuse d'annuler le coup.", 64}}));
    EXPECT_EQ(form.grille(1).BackColor(), regles::bleu);
    form.clearBoxes();
    form.menu(annuler);
    heard();
    say("reponse annuler 1 oui");
    EXPECT_EQ(board(), text_of(empty_board));
    EXPECT_EQ(form.status(), "Coup annulé : bleu, colonne 1.");  // as between two people, until the next move
    form.click(3);
    EXPECT_EQ(heard(), std::vector<std::string>{"coup 1 3 //b//////"});
}

TEST_F(Remote, RequestsAskedOfEachOtherAtOnce) {
    heberger();
    form.menu(menu_item(form, "&Nouvelle partie"));
    heard();
    say("demande nouvelle");  // both want one: agreed, no box
    EXPECT_TRUE(form.boxes().empty());
    EXPECT_EQ(heard(), std::vector<std::string>{"reponse nouvelle oui"});
    say("reponse nouvelle oui");  // the other's agreement to ours, which was agreed already
    form.click(1);
    EXPECT_EQ(heard(), std::vector<std::string>{"coup 1 1 b////////"});
}

TEST_F(Remote, EveryFaultEndsTheGameBetweenMachinesAndKeepsTheBoard) {
    struct Case {
        const char* name;
        std::string line;  // empty: the other machine hangs up; "silence": 15 s without a line
        std::string why;
        std::string before = {};  // a move of the other's first
    };
    const Case cases[] = {
        {"leaving", "depart", "L'adversaire a quitté la partie."},
        {"hung up", "", "L'adversaire a fermé la connexion."},
        {"silent", "silence", "L'adversaire ne répond plus depuis 15 secondes."},
        {"too long", std::string(201, 'x'), "L'adversaire a envoyé une ligne trop longue."},
        {"unknown", "bonjour", "L'adversaire a envoyé un message que ce programme ne connaît pas."},
        {"out of place", "bienvenue " + std::string(64, '0'), "L'adversaire a envoyé un message hors de propos."},
        {"out of turn", "coup 3 3 b/r/r//////", "L'adversaire a joué hors de son tour.", "coup 2 2 b/r///////"},
        {"not the next", "coup 3 2 bb/r///////", "L'adversaire a joué hors de son tour."},
        {"wrong check", "coup 2 2 b/b///////", "L'adversaire n'a pas le même plateau que celui-ci."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toolkit::headless::Form ecran;
        toolkit::headless::Network reseau;
        Form1 fenetre(ecran, &reseau);
        std::string le_code;
        fenetre.heberger_au_chargement(0, {}, [&](int, const std::string& c2) { le_code = c2; }, [](const std::string&) {});
        ecran.load();
        ecran.runPosted();
        toolkit::headless::Peer& invite = reseau.dial();
        const std::string defi = invite.heard()[0].substr(15);
        invite.say("varlune 1 preuve " + reseau.keyedHash(le_code, "varlune invite " + defi) + " " + defi_du_test);
        ecran.click(1);
        const bool tour = !c.before.empty();
        if (tour) invite.say(c.before);
        if (c.line == "silence") reseau.advance(15s);
        else if (c.line.empty()) invite.hangUp();
        else invite.say(c.line);
        ecran.runPosted();
        EXPECT_EQ(shown(ecran), (std::vector<Shown>{{titre, fin + c.why + reste, 48}}));
        EXPECT_FALSE(invite.open());
        EXPECT_FALSE(reseau.listening());
        // Two people at this machine now, on the board as it stands.
        EXPECT_EQ(ecran.status(), "Deux joueurs");
        ecran.click(tour ? 11 : 2);
        EXPECT_EQ(ecran.grille(tour ? 11 : 2).BackColor(), tour ? regles::bleu : regles::rouge);
    }
}

TEST_F(Remote, AfterTheGameBetweenMachinesTwoPeoplePlayHereWhateverTheOpponentBefore) {
    window.adversaire(engine::Level::facile);
    heberger();
    EXPECT_TRUE(form.checked(menu_item(form, "&Deux joueurs")));
    form.click(1);
    peer->hangUp();
    form.runPosted();
    EXPECT_EQ(form.status(), "Deux joueurs");
    form.click(2);  // red, clicked here: no computer plays it
    EXPECT_EQ(form.grille(2).BackColor(), regles::rouge);
    EXPECT_FALSE(window.reflechit());
}

TEST_F(Remote, AWrongCodeIsToldToTheGuest) {
    window.rejoindre_au_chargement("127.0.0.1", 4000, "000000");
    form.load();
    form.runPosted();
    network.answer().say("refus code");
    form.runPosted();
    EXPECT_EQ(shown(form), (std::vector<Shown>{{titre, fin + "Le code est erroné." + reste, 48}}));
    EXPECT_EQ(form.status(), "Deux joueurs");
}

TEST_F(Remote, WhatComesWhileABoxIsOpenWaitsForIt) {
    heberger();
    form.runPostedInBoxes(true);
    form.click(1);
    heard();
    say("coup 2 1 br////////");
    // Blue's next move opens a refusal box (its own piece); the other's request comes meanwhile,
    // as a task run while the box is open: it waits until the box has closed.
    form.post([&] { peer->say("demande nouvelle"); });
    form.answer(toolkit::box::ok);
    form.answer(toolkit::box::no);
    form.click(1);
    form.runPosted();
    EXPECT_EQ(shown(form), (std::vector<Shown>{own_piece_box, {titre, "L'adversaire propose une nouvelle partie. L'accepter ?", 36}}));
}

TEST_F(Remote, TheMenuHostsAndTellsWhereToJoin) {
    form.load();
    const int item = menu_item(form, "&Jouer en réseau…");
    EXPECT_TRUE(form.enabled(item));
    form.answerTable(0);  // "Héberger une partie"
    form.menu(item);
    ASSERT_TRUE(network.listening());
    EXPECT_EQ(network.port(), 4729);
    EXPECT_EQ(network.published(), std::vector<std::string>{"Varlune 4729"});
    ASSERT_EQ(form.tablePages().size(), 1u);
    EXPECT_EQ(form.tablePages()[0].actions, (std::vector<std::string>{"&Héberger une partie", "&Rejoindre une partie…"}));
    ASSERT_EQ(form.boxes().size(), 1u);
    const std::string& dit = form.boxes()[0].prompt;
    EXPECT_EQ(dit.substr(0, dit.find("Code : ")), "En attente d'un adversaire.\n\nAdresses : 192.0.2.7, 127.0.0.1\nPort : 4729\n");
    const std::string le_code = dit.substr(dit.find("Code : ") + 7, 6);
    EXPECT_EQ(form.status(), "En attente d'un adversaire : port 4729, code " + le_code);
    // The opponent joins: the game is no longer offered.
    toolkit::headless::Peer& invite = network.dial();
    const std::string defi = invite.heard()[0].substr(15);
    invite.say("varlune 1 preuve " + network.keyedHash(le_code, "varlune invite " + defi) + " " + defi_du_test);
    form.runPosted();
    EXPECT_EQ(invite.heard().size(), 1u);  // the welcome
    EXPECT_TRUE(network.published().empty());
    EXPECT_EQ(form.status(), "En réseau avec 127.0.0.1 — À vous");
    EXPECT_EQ(form.style().caption, "Varlune — En réseau avec 127.0.0.1");
    // Leaving from the same item, after a question.
    form.clearBoxes();
    form.answer(toolkit::box::yes);
    form.menu(item);
    EXPECT_EQ(shown(form), (std::vector<Shown>{{titre, "Quitter la partie en réseau ?", 36}}));
    EXPECT_EQ(invite.heard(), std::vector<std::string>{"depart"});
    EXPECT_FALSE(network.listening());
    EXPECT_EQ(form.status(), "Deux joueurs");
    EXPECT_EQ(form.style().caption, "Varlune");
}

TEST_F(Remote, TheMenuHostsOnAnyPortWhenItsOwnIsTaken) {
    network.portTaken(4729);
    form.load();
    form.answerTable(0);
    form.menu(menu_item(form, "&Jouer en réseau…"));
    EXPECT_EQ(network.port(), 49152);
}

TEST_F(Remote, TheMenuJoinsAnAddressTypedOrAGameFound) {
    form.load();
    const int item = menu_item(form, "&Jouer en réseau…");
    // Typed: an address that is none is told and asked again, then the code.
    form.answerTable(1);
    form.answerText("nulle part");
    form.answerText("192.0.2.7:4000");
    form.answerText("12345");
    form.answerText("271828");
    form.menu(item);
    EXPECT_EQ(network.dialled(), std::vector<std::string>{"192.0.2.7 4000"});
    ASSERT_EQ(form.textsAsked().size(), 4u);
    EXPECT_EQ(form.textsAsked()[1].proposed, "nulle part");
    EXPECT_EQ(form.boxes().size(), 2u);  // the address, then the code, refused
    EXPECT_EQ(form.status(), "Connexion à 192.0.2.7…");
    network.unreachable();
    form.runPosted();
    // Found on the local network: the game's own button, and only the code to give.
    network.found({{"Varlune sur pc-de-lea", "192.0.2.8", 4731}});
    form.answerTable(2);
    form.answerText("271828");
    form.menu(item);
    const auto& page = form.tablePages().back();
    EXPECT_EQ(page.table.rows, (std::vector<std::vector<std::string>>{{"Varlune sur pc-de-lea", "192.0.2.8", "4731"}}));
    EXPECT_EQ(page.actions.back(), "Rejoindre « Varlune sur pc-de-lea »");
    EXPECT_EQ(network.dialled().back(), "192.0.2.8 4731");
}

TEST(RemoteWithout, ANetworkTheItemIsGreyed) {
    Game game;
    EXPECT_FALSE(game.form.enabled(menu_item(game.form, "&Jouer en réseau…")));
}

}  // namespace

// The demonstration chosen during a game between two machines is another opponent: the other
// machine is told this one leaves, and the demonstration plays here.
TEST_F(Remote, TheDemonstrationEndsTheGameBetweenMachines) {
    heberger();
    form.click(5);
    ASSERT_EQ(heard(), std::vector<std::string>{"coup 1 5 ////b////"});
    form.menu(menu_item(form, "Démons&tration"));
    EXPECT_EQ(heard(), std::vector<std::string>{"depart"});
    EXPECT_EQ(form.status(), "Démonstration : bleu (difficile) contre rouge (moyen)");
    EXPECT_EQ(board(), text_of(empty_board));
    // Once it ends, the game that was on the board comes back, to be played on by two people here.
    form.click(40);
    EXPECT_EQ(form.status(), "Deux joueurs");
    EXPECT_EQ(board()[text_index(5)], 'B');
}
