#include "toolkit/qt/application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <optional>

#include "toolkit/qt/form.h"

namespace toolkit::qt {

struct Application::Parts {
    Parts(int& argc, char** argv) : app(argc, argv) {
        // The game speaks French whatever the desktop's language, Qt's own buttons included.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        if (french.load(QLocale(QLocale::French), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&french);
        // The icon of every window, and the desktop entry the desktop matches them to.
        QIcon icon;
        for (int size : {16, 32, 48})
            icon.addFile(QStringLiteral(":/icons/varlune-%1.png").arg(size), QSize(size, size));
        QApplication::setWindowIcon(icon);
        QGuiApplication::setDesktopFileName(QStringLiteral("io.github.varlune.Varlune"));
    }

    QApplication app;
    QTranslator french;
    std::optional<Form> window;  // made on first use, once Qt runs
};

Application::Application(int& argc, char** argv) : parts_(std::make_unique<Parts>(argc, argv)) {}

Application::~Application() = default;

toolkit::Form& Application::form() {
    if (!parts_->window) parts_->window.emplace();
    return *parts_->window;
}

int Application::run() {
    Form& window = static_cast<Form&>(form());
    window.load();
    if (window.failed()) return 1;
    window.window().show();
    window.window().activateWindow();  // so that the keys reach it at once, even with no window manager
    return QApplication::exec();
}

}  // namespace toolkit::qt
