#include "toolkit/qt/application.h"

#include <QApplication>
#include <QLocale>
#include <optional>

#include "toolkit/qt/ending.h"
#include "toolkit/qt/fonts_ahead.h"
#include "toolkit/qt/form.h"
#include "toolkit/qt/french.h"
#include "toolkit/qt/game_style.h"
#include "toolkit/qt/placement.h"
#include "toolkit/qt/starting.h"

namespace toolkit::qt {

namespace {

// Qt 6.4 reads the desktop's accessibility status once, as it starts, and reaches assistive tools
// only when it was on then: a screen reader started later would not find the game. So the game
// reaches them whenever the desktop's accessibility bus is there, as GTK programs do, unless the
// desktop says not to (NO_AT_BRIDGE=1, GTK's own switch). Needs to run before Qt starts.
bool reach_assistive_tools() {
    if (qEnvironmentVariable("NO_AT_BRIDGE") == QLatin1String("1")) return false;
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    return true;
}

}  // namespace

struct Application::Parts {
    Parts(int& argc, char** argv) : starting(argc, argv), app(argc, argv) {
        starting.done();
        QApplication::setStyle(game_style(QApplication::style()));  // which it takes over
        // The game speaks French whatever the desktop's language, Qt's own buttons included.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCoreApplication::installTranslator(&french);
        // The icon of every window, and the desktop entry the desktop matches them to.
        QApplication::setWindowIcon(game_icon());
        QGuiApplication::setDesktopFileName(QString::fromLatin1(desktop_id));
    }

    FontsAhead fonts;  // first, to run beside all the rest
    bool assistive = reach_assistive_tools();  // before app, which reads it
    Starting starting;  // before the application, which it watches start
    QApplication app;
    FrenchLater french;
    std::optional<Form> window;  // made on first use, once Qt runs
};

Application::Application(int& argc, char** argv) : parts_(std::make_unique<Parts>(argc, argv)) {}

Application::~Application() = default;

toolkit::Form& Application::form() {
    if (!parts_->window) {
        parts_->fonts.wait();  // the window measures its texts as it is laid out
        parts_->window.emplace();
    }
    return *parts_->window;
}

int Application::run() {
    Form& window = static_cast<Form&>(form());
    window.load();
    if (window.failed()) return 1;
    Placement placement(window.window());
    placement.restore();
    window.window().show();
    window.window().activateWindow();  // so that the keys reach it at once, even with no window manager
    // A signal to end closes the window as the user would, and then ends the program.
    const SignalEnding ending([&window] { window.window().close(); });
    return QApplication::exec();
}

}  // namespace toolkit::qt
