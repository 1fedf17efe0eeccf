// The link of a game between two machines against a scripted other end, on the headless network:
// the greeting and the proof of the code both ways, the keep-alive, and every fault.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/headless/network.h"
#include "window/liaison.h"

using namespace std::chrono_literals;
using Fin = Liaison::Fin;

namespace {

// Shared by the Liaison under test and by mac's default argument: the proofs of the scripted end
// are accepted because both sides key their hash with this same text.
const std::string code = "314159";
// The challenges the headless network draws, in order: the first two.
const std::string premier_defi = "00000000000000000000000000000001";
// Seen when a second connection is greeted on the same network. A caller refused as "occupe" in
// between draws no challenge, or the next greeting would carry a later number.
const std::string second_defi = "00000000000000000000000000000002";
// The challenge the scripted end sets. It differs from the two the network draws, so a proof
// computed over the wrong side's challenge would not match.
const std::string defi_du_test = "abcdefabcdefabcdefabcdefabcdefab";

// Records what the link tells its owner, in order of arrival. The tests compare whole vectors, so
// an event told twice fails as surely as one that is missing.
struct Notes : Liaison::Evenements {
    std::vector<std::string> ouvertes;
    std::vector<protocole::Message> recus;
    std::vector<Fin> fins;
    std::vector<std::string> textes;
    void ouverte(const std::string& adversaire) override { ouvertes.push_back(adversaire); }
    void recu(const protocole::Message& message) override { recus.push_back(message); }
    // Both vectors grow together, so fins[i] and textes[i] describe the same ending.
    void finie(Fin fin, const std::string& texte) override {
        fins.push_back(fin);
        textes.push_back(texte);
    }
};

// Each test gets a fresh network, recorder and link, so its first challenge is premier_defi. The
// helpers bring the link to a known stage of the greeting, and check each line on the way.
class Link : public testing::Test {
protected:
    // The proof of the code that end gives for that challenge.
    std::string mac(const char* qui, const std::string& defi, const std::string& avec = code) {
        // The hashed text names the end that proves, "varlune invite ..." or "varlune hote ...",
        // so for one challenge the guest's proof and the host's differ and neither can stand for
        // the other.
        return network.keyedHash(avec, std::string("varlune ") + qui + " " + defi);
    }
    // Hosts, and has a guest of that address connect and prove the code: the game open.
    toolkit::headless::Peer& ouvrir_en_hote(const std::string& adresse = "192.0.2.9") {
        std::string erreur;
        EXPECT_TRUE(liaison.heberger({}, 0, erreur)) << erreur;
        toolkit::headless::Peer& invite = network.dial(adresse);
        // heard() hands over the lines that came since its last call, so each check here sees just
        // the answer to the step before it.
        EXPECT_EQ(invite.heard(), std::vector<std::string>{"varlune 1 defi " + premier_defi});
        // The guest's line does two things: it proves the code over the host's challenge, then
        // sets a challenge of its own, which the host must prove in "bienvenue".
        invite.say("varlune 1 preuve " + mac("invite", premier_defi) + " " + defi_du_test);
        EXPECT_EQ(invite.heard(), std::vector<std::string>{"bienvenue " + mac("hote", defi_du_test)});
        EXPECT_EQ(notes.ouvertes, std::vector<std::string>{adresse});
        return invite;
    }
    // Joins, the scripted host greeting: the answer to its challenge heard.
    toolkit::headless::Peer& saluer_en_invite() {
        liaison.rejoindre("hote.example", 4000);
        toolkit::headless::Peer& hote = network.answer("192.0.2.7");
        hote.say("varlune 1 defi " + defi_du_test);
        // The guest answers the host's challenge and adds its own. That one is the first this
        // network draws, hence premier_defi, and the host's "bienvenue" must be proved over it.
        EXPECT_EQ(hote.heard(), std::vector<std::string>{"varlune 1 preuve " + mac("invite", defi_du_test) + " " +
                                                         premier_defi});
        return hote;
    }

    toolkit::headless::Network network;
    Notes notes;
    // Declared after network and notes because it is built from them: members are made in order of
    // declaration and destroyed in reverse, so both outlive the link.
    Liaison liaison{network, code, notes};
};

TEST_F(Link, TheHostOpensOnceTheGuestProvesTheCode) {
    toolkit::headless::Peer& invite = ouvrir_en_hote();
    EXPECT_TRUE(liaison.ouverte());
    EXPECT_EQ(network.listenedOn(), (std::vector<std::string>{"192.0.2.7", "127.0.0.1"}));
    invite.say("coup 1 5 ////b////");
    invite.say("veille");
    invite.say("demande annuler 1");
    // Three lines were said but two messages are passed on: "veille" is taken by the link itself
    // and does not reach the owner.
    ASSERT_EQ(notes.recus.size(), 2u);
    EXPECT_EQ(notes.recus[0], protocole::coup(1, 5, "////b////"));
    EXPECT_EQ(notes.recus[1], protocole::demande(protocole::Demande::annuler, 1));
    liaison.envoyer(protocole::reponse(protocole::Demande::annuler, false, 1));
    EXPECT_EQ(invite.heard(), std::vector<std::string>{"reponse annuler 1 non"});
    // A second opponent is refused at once.
    toolkit::headless::Peer& autre = network.dial("192.0.2.10");
    EXPECT_EQ(autre.heard(), std::vector<std::string>{"refus occupe"});
    EXPECT_TRUE(autre.closedByProgram());
}

TEST_F(Link, KeepsAliveAndTakesTheOtherForGoneAfter15Silent) {
    toolkit::headless::Peer& invite = ouvrir_en_hote();
    network.advance(5s);
    EXPECT_EQ(invite.heard(), std::vector<std::string>{"veille"});
    network.advance(9s);
    invite.say("veille");  // 14 s: the 15 start again
    // The guest last spoke at 5 + 9 = 14 s, so the silence runs out at 29 s. This step stops at
    // 28.999 s and the next millisecond reaches it.
    network.advance(14999ms);
    EXPECT_TRUE(notes.fins.empty());
    EXPECT_EQ(invite.heard().size(), 4u);  // a keep-alive every 5 s meanwhile: at 10, 15, 20 and 25 s
    network.advance(1ms);
    EXPECT_EQ(notes.fins, std::vector<Fin>{Fin::muette});
    EXPECT_EQ(notes.textes[0], "L'adversaire ne répond plus depuis 15 secondes.");
    EXPECT_FALSE(network.listening());  // the host listens no more once the game is over
    EXPECT_TRUE(invite.closedByProgram());
}

TEST_F(Link, AWrongCodeIsAnsweredLateAndMeanwhileNoOtherMayTry) {
    std::string erreur;
    ASSERT_TRUE(liaison.heberger({"127.0.0.1"}, 0, erreur));
    toolkit::headless::Peer& devin = network.dial();
    // Takes the greeting away, so that the empty check below means no answer yet to the proof.
    devin.heard();
    // The proof is well formed and made over the right challenge; the code "000000" is all that is
    // wrong with it.
    devin.say("varlune 1 preuve " + mac("invite", premier_defi, "000000") + " " + defi_du_test);
    network.advance(2999ms);
    EXPECT_TRUE(devin.heard().empty());
    toolkit::headless::Peer& presse = network.dial();
    // The guest whose answer is pending still holds the one place, so another caller is turned
    // away as during a game.
    EXPECT_EQ(presse.heard(), std::vector<std::string>{"refus occupe"});
    // 2999 + 1 ms: the refusal comes at exactly 3 seconds.
    network.advance(1ms);
    EXPECT_EQ(devin.heard(), std::vector<std::string>{"refus code"});
    EXPECT_TRUE(devin.closedByProgram());
    // The next may try, with a challenge of its own.
    toolkit::headless::Peer& suivant = network.dial();
    EXPECT_EQ(suivant.heard(), std::vector<std::string>{"varlune 1 defi " + second_defi});
    EXPECT_TRUE(notes.fins.empty());
    EXPECT_TRUE(network.listening());
}

TEST_F(Link, HangingUpAfterAWrongCodeDoesNotShortenItsDelay) {
    std::string erreur;
    ASSERT_TRUE(liaison.heberger({"127.0.0.1"}, 0, erreur));
    toolkit::headless::Peer& devin = network.dial();
    devin.say("varlune 1 preuve " + mac("invite", premier_defi, "000000") + " " + defi_du_test);
    devin.hangUp();
    network.advance(2999ms);
    // The place stays taken though the guest is gone: the delay belongs to the host, not to the
    // connection. At 3 seconds the next caller is greeted.
    EXPECT_EQ(network.dial().heard(), std::vector<std::string>{"refus occupe"});
    network.advance(1ms);
    EXPECT_EQ(network.dial().heard(), std::vector<std::string>{"varlune 1 defi " + second_defi});
}

TEST_F(Link, TheHostDropsAGuestThatDoesNotProveAndWaitsForAnother) {
    struct Case {
        const char* name;
        std::string line;  // empty: nothing for ten seconds
        std::vector<std::string> answer;
    };
    const Case cases[] = {
        {"another version", "varlune 2 preuve " + mac("invite", premier_defi) + " " + defi_du_test, {"refus version"}},
        {"no proof", "veille", {}},
        {"no message", "GET / HTTP/1.0", {}},
        {"too long", std::string(300, 'x'), {}},
        {"silent", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new network for each case starts its challenges again at premier_defi, the one the
        // table's proof is made over.
        toolkit::headless::Network reseau;
        Notes vues;
        Liaison hote(reseau, code, vues);
        std::string erreur;
        ASSERT_TRUE(hote.heberger({}, 0, erreur));
        toolkit::headless::Peer& invite = reseau.dial();
        invite.heard();
        if (c.line.empty()) reseau.advance(Liaison::poignee_en);
        else invite.say(c.line);
        // Another version is told why; in the other cases the guest is dropped without a word.
        EXPECT_EQ(invite.heard(), c.answer);
        EXPECT_FALSE(invite.open());
        // A guest lost before the game opens costs the host nothing: it goes on listening and
        // reports no ending, unlike a fault once the game is open.
        EXPECT_TRUE(reseau.listening());
        EXPECT_TRUE(vues.fins.empty());
        EXPECT_EQ(reseau.dial().heard().size(), 1u);  // greeted
    }
}

TEST_F(Link, EndsAnOpenGameOnEveryFault) {
    struct Case {
        const char* name;
        std::string line;  // empty: the other end hangs up
        Fin fin;
    };
    // "inconnu" is a line that cannot be read as a message, such as "coup 1 5" without its board;
    // "hors_propos" is a well-formed message that has no place in an open game. The too long line
    // has 255 characters.
    const Case cases[] = {
        {"leaving", "depart", Fin::depart},
        {"hung up", "", Fin::fermee},
        {"too long", "coup " + std::string(250, '1'), Fin::trop_longue},
        {"unknown", "coup 1 5", Fin::inconnu},
        {"out of place", "varlune 1 defi " + defi_du_test, Fin::hors_propos},
        {"a refusal", "refus code", Fin::hors_propos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toolkit::headless::Network reseau;
        Notes vues;
        Liaison hote(reseau, code, vues);
        std::string erreur;
        ASSERT_TRUE(hote.heberger({}, 0, erreur));
        toolkit::headless::Peer& invite = reseau.dial();
        invite.say("varlune 1 preuve " + reseau.keyedHash(code, "varlune invite " + premier_defi) + " " + defi_du_test);
        // The faults below count as endings because the game is open; before that the host would
        // drop the guest and wait for another.
        ASSERT_TRUE(hote.ouverte());
        if (c.line.empty()) invite.hangUp();
        else invite.say(c.line);
        EXPECT_EQ(vues.fins, std::vector<Fin>{c.fin});
        EXPECT_EQ(vues.textes, std::vector<std::string>{Liaison::texte(c.fin)});
        EXPECT_FALSE(invite.open());
        EXPECT_FALSE(reseau.listening());
    }
}

TEST_F(Link, TheGuestOpensOnceTheHostProvesTheCodeToo) {
    toolkit::headless::Peer& hote = saluer_en_invite();
    EXPECT_EQ(network.dialled(), std::vector<std::string>{"hote.example 4000"});
    EXPECT_FALSE(liaison.ouverte());
    liaison.envoyer(protocole::demande(protocole::Demande::nouvelle));  // not before it is open
    hote.say("bienvenue " + mac("hote", premier_defi));
    // The opponent is reported by the address that answered, not by the name dialled,
    // "hote.example".
    EXPECT_EQ(notes.ouvertes, std::vector<std::string>{"192.0.2.7"});
    liaison.envoyer(protocole::demande(protocole::Demande::nouvelle));
    // One line, not two: the request sent before the opening was dropped, not kept for later.
    EXPECT_EQ(hote.heard(), std::vector<std::string>{"demande nouvelle"});
    liaison.quitter();
    EXPECT_EQ(hote.heard(), std::vector<std::string>{"depart"});
    EXPECT_TRUE(hote.closedByProgram());
    EXPECT_TRUE(notes.fins.empty());  // leaving tells nothing
}

TEST_F(Link, TheGuestEndsOnEveryRefusal) {
    struct Case {
        const char* name;
        std::string line;
        Fin fin;
        std::vector<std::string> answer;
    };
    // The greeting is over and the guest awaits "bienvenue". The 64 letters stand where the host's
    // proof should be and do not match it, which ends as hote_sans_code and not as a wrong code of
    // the guest's.
    const Case cases[] = {
        {"wrong code", "refus code", Fin::code, {}},
        {"taken", "refus occupe", Fin::occupee, {}},
        {"another version", "refus version", Fin::version, {}},
        {"a host without the code", "bienvenue " + std::string(64, 'a'), Fin::hote_sans_code, {}},
        {"a move first", "coup 1 5 ////b////", Fin::hors_propos, {}},
        {"no message", "bonjour", Fin::inconnu, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toolkit::headless::Network reseau;
        Notes vues;
        Liaison invite(reseau, code, vues);
        invite.rejoindre("127.0.0.1", 4000);
        toolkit::headless::Peer& hote = reseau.answer();
        hote.say("varlune 1 defi " + defi_du_test);
        hote.heard();
        hote.say(c.line);
        EXPECT_EQ(vues.fins, std::vector<Fin>{c.fin});
        // The guest closes without a word in all these cases; it does answer a greeting of another
        // version, as the next test shows.
        EXPECT_EQ(hote.heard(), c.answer);
        EXPECT_FALSE(hote.open());
    }
}

TEST_F(Link, TheGuestRefusesAnotherVersionAndGivesUpOnASilentHost) {
    liaison.rejoindre("127.0.0.1", 4000);
    toolkit::headless::Peer& hote = network.answer();
    hote.say("varlune 2 defi " + defi_du_test);
    EXPECT_EQ(hote.heard(), std::vector<std::string>{"refus version"});
    EXPECT_EQ(notes.fins, std::vector<Fin>{Fin::version});

    Notes vues;
    Liaison patient(network, code, vues);
    patient.rejoindre("127.0.0.1", 4001);
    // The host picks up but says nothing, so the wait runs out on the greeting and not on the
    // connection: delai, where an unreachable host gives injoignable.
    network.answer();
    network.advance(Liaison::poignee_en - 1ms);
    EXPECT_TRUE(vues.fins.empty());
    network.advance(1ms);
    EXPECT_EQ(vues.fins, std::vector<Fin>{Fin::delai});

    Notes perdues;
    Liaison perdu(network, code, perdues);
    perdu.rejoindre("nulle-part.example", 4000);
    network.unreachable();
    EXPECT_EQ(perdues.fins, std::vector<Fin>{Fin::injoignable});
}

TEST_F(Link, TheOwnerRefusesAMoveWithItsReason) {
    toolkit::headless::Peer& invite = ouvrir_en_hote();
    liaison.refuser("L'adversaire a joué hors de son tour.");
    EXPECT_EQ(notes.fins, std::vector<Fin>{Fin::refusee});
    // The owner's own sentence comes back unchanged, where the other faults give the fixed text of
    // Liaison::texte.
    EXPECT_EQ(notes.textes, std::vector<std::string>{"L'adversaire a joué hors de son tour."});
    EXPECT_TRUE(invite.closedByProgram());
}

TEST_F(Link, AHostCannotListenOnAPortTaken) {
    network.portTaken(4000);
    std::string erreur;
    // Failure to listen is told by the return value and the text put in erreur.
    EXPECT_FALSE(liaison.heberger({}, 4000, erreur));
    EXPECT_EQ(erreur, "adresse déjà utilisée");
}

}  // namespace
