// The user's own folders as the XDG base directory standard gives them: a variable's value
// when it is an absolute path (a relative one is ignored, as the standard says), else the
// folder under the home folder, $HOME, when that is an absolute path; else none, so that nothing
// is ever written outside a real home (under "/", as a missing HOME would give).
#pragma once

#include <QString>
#include <optional>

namespace toolkit::qt {

// $XDG_DATA_HOME, or $HOME/.local/share.
std::optional<QString> userDataFolder();
// $XDG_CONFIG_HOME, or $HOME/.config.
std::optional<QString> userConfigFolder();

}  // namespace toolkit::qt
