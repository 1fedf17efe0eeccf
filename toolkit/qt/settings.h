// The program's settings, in the QSettings of its desktop id ($XDG_CONFIG_HOME, ~/.config by
// default, /io.github.varlune.Varlune.conf), made to fail loudly and to stay small. The file is
// checked once a run, before its first use: one that is no regular file (a named pipe, a socket, a
// link to a device: never opened, never replaced), one that Qt cannot parse, or one far larger than
// any the program writes (over 64 KiB), is moved aside (a link itself, not what it leads to), to
// its name with ".illisible", with one line on standard error, and the defaults are used from then
// on. A relative $XDG_CONFIG_HOME is ignored; without a home the settings hold for the run alone. Settings that cannot be written are
// told in one line on standard error, once a run.
#pragma once

#include <QSettings>
#include <memory>

namespace toolkit::qt {

// The settings, checked as above on the first call of the run. Needs a QCoreApplication.
std::unique_ptr<QSettings> openSettings();

// Writes what was set to the file at once; when it cannot be written, says so (the first time).
void saveSettings(QSettings& settings);

}  // namespace toolkit::qt
