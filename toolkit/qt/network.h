// The network on Qt Network: TCP links carrying lines, listening on the addresses asked for, Qt's
// timers, HMAC-SHA256 through QMessageAuthenticationCode and the system's random numbers; the
// games of the local network through Avahi's client library (discovery.cpp). Holds no Qt header,
// so that the start-up needs none to make it.
#pragma once

#include <memory>

#include "toolkit/network.h"

namespace toolkit::qt {

// The network, for the application's event loop (made after it, gone before it ends).
std::unique_ptr<toolkit::Network> makeNetwork();

// Discovery through the Avahi daemon: publishing a game and browsing for them; nothing where no
// daemon answers. Used by the network above.
std::unique_ptr<toolkit::Running> publishGame(std::string_view name, int port);
std::unique_ptr<toolkit::Running> browseGames(std::function<void(const std::vector<HostedGame>&)> task);

}  // namespace toolkit::qt
