// What "Jouer en réseau…" asks the player: the games found on the local network, to join one or
// another typed by hand, or to host one; then the host's address and the code to join with. Once
// hosting, the box telling the other player where and how to join.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "toolkit/network.h"
#include "toolkit/toolkit.h"
#include "window/adresse.h"

namespace invitation {

inline constexpr const char* titre = "Jouer en réseau";

struct Choix {
    bool heberger = false;  // else join hote with code
    adresse::Hote hote{};
    std::string code;
};

// Shows the page of the games found, and asks what joining needs; nothing when the player
// cancels. A typed address or code that is none is told in a box and asked again.
std::optional<Choix> demander(toolkit::Form& form, const std::vector<toolkit::HostedGame>& trouvees);

// The box of a host waiting: its addresses, its port and the code.
void annoncer(toolkit::Form& form, const std::vector<std::string>& adresses, int port, const std::string& code);

}  // namespace invitation
