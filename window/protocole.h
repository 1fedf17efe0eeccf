// The protocol of a game between two machines: text lines over TCP, each at most longueur_max
// bytes of printable ASCII, ended by a line feed (which is not part of the line read or written
// here). The host greets with the version and a challenge; the guest proves it knows the code,
// and challenges the host in turn; then the moves, the requests and their answers, leaving and the
// keep-alive. The README shows the whole exchange.
//
// lire accepts exactly the lines ecrire writes: one message, one way to write it (no leading zero,
// one space between words, lower-case hexadecimal), so that a line is never understood in a way
// its sender did not mean. Plain C++, for both ends and the fuzzer alike.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace protocole {

// The version this program speaks, told in the greeting and the proof.
inline constexpr int version_courante = 1;
// The longest line either side may send, without its line feed.
inline constexpr std::size_t longueur_max = 200;
// The challenge's length in hexadecimal digits (16 random bytes), and the proof's (HMAC-SHA256).
inline constexpr std::size_t longueur_defi = 32;
inline constexpr std::size_t longueur_preuve = 64;

enum class Genre {
    defi,       // host: "varlune V defi NONCE", the greeting
    preuve,     // guest: "varlune V preuve MAC NONCE", the proof of the code and its own challenge
    bienvenue,  // host: "bienvenue MAC", the host's proof: the game begins
    refus,      // either: "refus code|version|occupe", then the connection closes
    coup,       // "coup N C CONTROLE": the move N of the game, in column C (1 to 9)
    demande,    // "demande nouvelle" or "demande annuler N": a new game, taking move N back
    reponse,    // "reponse nouvelle oui|non" or "reponse annuler N oui|non"
    depart,     // "depart": the player leaves, the connection closes
    veille,     // "veille": the keep-alive, sent every few seconds
};

enum class Refus { code, version, occupe };
enum class Demande { nouvelle, annuler };

// One message. Only the fields of its kind count; the others stay as they start.
struct Message {
    Genre genre = Genre::veille;
    int version = 0;         // defi, preuve: 1 to 999
    std::string defi;        // defi, preuve: longueur_defi hexadecimal digits
    std::string preuve;      // preuve, bienvenue: longueur_preuve hexadecimal digits
    Refus refus = Refus::code;
    Demande demande = Demande::nouvelle;
    int numero = 0;          // coup: 1 to 63, the pieces on the board once it is played;
                             // demande, reponse annuler: the same of the move taken back
    int colonne = 0;         // coup: 1 to 9, from the left
    std::string controle;    // coup: the board once the move is played (see controle_valide)
    bool oui = false;        // reponse

    friend bool operator==(const Message&, const Message&) = default;
};

// The board's check: its nine columns from the left, separated by '/', each its pieces from the
// bottom up, 'b' blue and 'r' red, at most seven (an empty column is an empty text):
// "/b/r//////" after blue's first piece in column 2 and red's in 3. Valid when it is that shape and
// holds as many pieces as numero says.
bool controle_valide(std::string_view controle, int numero);

// The message the line holds, or nothing when it is none: too long, an unknown word, a field out
// of its range, or written otherwise than ecrire writes it.
std::optional<Message> lire(std::string_view ligne);

// The line of the message, for which lire gives the message back. Throws std::invalid_argument for
// a message whose fields lire would not accept.
std::string ecrire(const Message& message);

// The messages, made whole.
Message defi(std::string nonce);
Message preuve(std::string mac, std::string nonce);
Message bienvenue(std::string mac);
Message refus(Refus pourquoi);
Message coup(int numero, int colonne, std::string controle);
Message demande(Demande quoi, int numero = 0);
Message reponse(Demande quoi, bool oui, int numero = 0);
Message depart();
Message veille();

}  // namespace protocole
