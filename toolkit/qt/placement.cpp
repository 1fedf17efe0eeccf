#include "toolkit/qt/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include "toolkit/qt/settings.h"

namespace toolkit::qt {

namespace {

const QString geometry = QStringLiteral("window/geometry");
const QString maximized = QStringLiteral("window/maximized");

}  // namespace

Placement::Placement(QWidget& window) : window_(window) { window.installEventFilter(this); }

void Placement::restore() {
    const auto kept = openSettings();
    QSettings& settings = *kept;
    const QRect left = settings.value(geometry).toRect();
    if (left.isValid()) {
        const QScreen* screen = QGuiApplication::screenAt(left.center());
        const QScreen* sized = screen ? screen : QGuiApplication::primaryScreen();
        const QSize size = sized ? left.size().boundedTo(sized->availableGeometry().size()) : left.size();
        if (screen)
            window_.setGeometry(QRect(left.topLeft(), size));
        else
            window_.resize(size);
    }
    if (settings.value(maximized).toBool()) window_.setWindowState(Qt::WindowMaximized);
}

bool Placement::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Close) {
        const auto settings = openSettings();
        const QRect left = window_.isMaximized() ? window_.normalGeometry() : window_.geometry();
        // Left where it was found: the file stays as it is, unwritten.
        if (settings->value(geometry).toRect() == left && settings->contains(maximized) &&
            settings->value(maximized).toBool() == window_.isMaximized())
            return false;
        settings->setValue(geometry, left);
        settings->setValue(maximized, window_.isMaximized());
        saveSettings(*settings);
    }
    return false;
}

}  // namespace toolkit::qt
