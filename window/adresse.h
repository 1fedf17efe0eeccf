// What a player types to join a game between two machines: the host, with or without a port
// (192.0.2.7, 192.0.2.7:4729, [2001:db8::7]:4729, 2001:db8::7, pc-de-lea.local:4729), and the code.
#pragma once

#include <optional>
#include <string>

namespace adresse {

// The port a host listens on when it may choose it, and that a guest connects to without one.
inline constexpr int port_par_defaut = 4729;

struct Hote {
    std::string nom;  // an address or a host name, without brackets
    int port;
};

// The host and port typed, or nothing when it is none: an empty host, characters no host name or
// address holds, or a port that is no number from 1 to 65535.
std::optional<Hote> lire(const std::string& texte);
// A port typed: a number from 0 to 65535.
std::optional<int> port(const std::string& texte);
// Whether the code is six digits.
bool code_valide(const std::string& code);

}  // namespace adresse
