// One game per user, in the desktop's own way: the first run on the session bus owns the desktop
// id's name (io.github.varlune.Varlune) and serves the org.freedesktop.Application interface at
// /io/github/varlune/Varlune, which a menu entry with DBusActivatable=true starts it through; a
// later start (from the menu, a double-click on a game file, `varlune FILE`) hands its file to it
// (Open) or only brings it to the front (Activate), and ends. Without a session bus (neither
// DBUS_SESSION_BUS_ADDRESS nor $XDG_RUNTIME_DIR/bus), or when the running game does not answer,
// each start runs on its own. Holds no Qt header, so the start-up needs none.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/toolkit.h"

namespace toolkit::qt {

class SingleInstance {
public:
    // Needs the Qt application, and its window (toolkit::qt::Application::form()), which must
    // outlive this object.
    explicit SingleInstance(toolkit::Form& window);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the desktop id's name for this run, or, when another run of this user holds it, hands
    // it the file (a path as given, kept byte for byte; none: empty), which it opens, and tells
    // whether it was handed over: this run then ends with 0. False when this run is the one, or
    // there is no bus, or the other did not answer (within 5 s).
    bool handedOver(const std::string& file);

    // Once the window's handlers are there: what a later start hands over. The window comes to
    // the front; each file is then given to open, on the event loop, once no box or dialog is
    // open. Those handed over before are given then.
    void serve(std::function<void(const std::string& file)> open);

    struct Parts;

private:
    std::unique_ptr<Parts> parts_;
};

}  // namespace toolkit::qt
