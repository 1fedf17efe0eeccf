/*
 * Runs a private D-Bus session with an accessibility client on it and records what that client is
 * told. The first call to get() starts the display, the bus and the listener, in that order.
 * Accessibility events then wait in the GLib main context until pump() dispatches them to hear(),
 * which appends to the two lists that callers read. Since no thread runs that loop, tests must
 * wait through eventually() or listen(), not a plain sleep, for new events to be recorded.
 */
#include "tests/e2e/assistive.h"

#include <atspi/atspi.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "tests/e2e/desktop.h"

namespace e2e {

namespace {

// Takes a string libatspi hands over, freeing it; empty on an error.
std::string taken(gchar* text, GError* error) {
    if (error) g_error_free(error);
    if (!text) return "";
    std::string result(text);
    g_free(text);
    return result;
}

std::string name_of(AtspiAccessible* object) {
    GError* error = nullptr;
    gchar* name = atspi_accessible_get_name(object, &error);
    return taken(name, error);
}

std::string role_of(AtspiAccessible* object) {
    GError* error = nullptr;
    gchar* role = atspi_accessible_get_role_name(object, &error);
    return taken(role, error);
}

// The shape of a table, if the object is one.
bool shape(AtspiAccessible* object, Focus& focus) {
    // A non-null interface is a reference of our own, so it is released below. For other objects
    // focus keeps its -1 by -1.
    AtspiTable* table = atspi_accessible_get_table_iface(object);
    if (!table) return false;
    focus.rows = atspi_table_get_n_rows(table, nullptr);
    focus.columns = atspi_table_get_n_columns(table, nullptr);
    g_object_unref(table);
    return true;
}

}  // namespace

void hear(AtspiEvent* event, void* self) {
    auto& assistive = *static_cast<Assistive*>(self);
    // One callback serves both registered event types, so whatever is not "showing" is a focus
    // change. detail1 is 1 when the state is gained and 0 when it is lost; losses are dropped.
    const bool shown = std::string_view(event->type) == "object:state-changed:showing";
    if (shown && event->detail1 == 1 && event->source && role_of(event->source) == "notification") {
        assistive.notifications_.push_back(name_of(event->source));
    } else if (!shown && event->detail1 == 1 && event->source) {
        AtspiAccessible* source = event->source;
        Focus focus{role_of(source), name_of(source), "", "", "", -1, -1};
        GError* error = nullptr;
        gchar* description = atspi_accessible_get_description(source, &error);
        focus.description = taken(description, error);
        if (AtspiText* text = atspi_accessible_get_text_iface(source)) {
            // taken() has already freed any earlier error, and GLib wants the pointer null before
            // it is passed again.
            error = nullptr;
            focus.text = taken(atspi_text_get_text(text, 0, -1, &error), error);
            g_object_unref(text);
        }
        // The object's own shape wins: a focused cell in a 6 by 7 table gets 6 and 7 from its
        // parent, while a focused table is never overwritten by what contains it.
        const bool table = shape(source, focus);
        if (AtspiAccessible* parent = atspi_accessible_get_parent(source, nullptr)) {
            focus.parent_role = role_of(parent);
            if (!table) shape(parent, focus);
            g_object_unref(parent);
        }
        assistive.focuses_.push_back(std::move(focus));
    }
    // The callback owns the event, so it is freed on every path, ignored events included.
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

Assistive& Assistive::get() {
    static Assistive assistive;
    return assistive;
}

Assistive::Assistive() {
    Screen::get();  // its DISPLAY goes to the bus, and from it to the accessibility bus it starts
    // With --fork the command returns while the daemon lives on; its printed pid is what the
    // destructor later kills.
    const std::optional<std::string> started = shell("dbus-daemon --session --fork --print-address=1 --print-pid=1");
    std::istringstream lines(started.value_or(""));
    std::string address;
    lines >> address >> session_;
    if (address.empty() || session_ <= 0) throw std::runtime_error("no D-Bus session bus started");
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    // An inherited address would take libatspi to another accessibility bus than this session's.
    unsetenv("AT_SPI_BUS_ADDRESS");
    // 0 means started and 1 already initialised, so only higher values are failures.
    if (atspi_init() > 1) throw std::runtime_error("AT-SPI did not start");
    listener_ = atspi_event_listener_new(&hear, this, nullptr);
    GError* error = nullptr;
    for (const char* events : {"object:state-changed:focused", "object:state-changed:showing"})
        if (!atspi_event_listener_register(static_cast<AtspiEventListener*>(listener_), events, &error))
            throw std::runtime_error(std::string("cannot listen to ") + events + ": " + taken(nullptr, error));
}

Assistive::~Assistive() {
    if (listener_) g_object_unref(listener_);
    atspi_exit();
    // The accessibility bus and its registry go with the session bus they were started from.
    if (session_ > 0) kill(session_, SIGTERM);
}

void Assistive::pump() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

bool Assistive::eventually(const std::function<bool()>& test, std::chrono::milliseconds patience) {
    return e2e::eventually(
        [&] {
            // Pumping comes first so that the test sees events already waiting.
            pump();
            return test();
        },
        patience);
}

void Assistive::listen(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool Assistive::openMenu(Program& program, const std::string& keys) {
    return program.openMenu(keys, [&](std::chrono::milliseconds patience) {
        // Counted anew at each wait, so an older menu item cannot pass: with 3 events heard, a
        // fourth must arrive and the latest be a menu item.
        const std::size_t from = focuses_.size();
        return eventually([&] { return focuses_.size() > from && focuses_.back().role == "menu item"; }, patience);
    });
}

bool Assistive::onDesktop(const std::string& program) {
    AtspiAccessible* desktop = atspi_get_desktop(0);
    bool found = false;
    // An error gives -1, which skips the loop and answers false.
    const int count = atspi_accessible_get_child_count(desktop, nullptr);
    for (int i = 0; i < count && !found; ++i) {
        if (AtspiAccessible* application = atspi_accessible_get_child_at_index(desktop, i, nullptr)) {
            found = name_of(application) == program;
            g_object_unref(application);
        }
    }
    g_object_unref(desktop);
    return found;
}

bool Assistive::setEnabled(bool enabled) {
    return shell(std::string("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "
                             "org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:") +
                 (enabled ? "true" : "false") + " >/dev/null")
        .has_value();
}

bool Assistive::hideFromX() { return shell("xprop -root -remove AT_SPI_BUS").has_value(); }

}  // namespace e2e
