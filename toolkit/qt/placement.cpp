#include "toolkit/qt/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <algorithm>

#include "toolkit/qt/settings.h"

namespace toolkit::qt {

namespace {

// What QWidget::saveGeometry gave on a display server that tells places; before it, a rectangle.
const QString geometry = QStringLiteral("window/geometry");
// Where the display server places the window itself: the size it was left at, and whether it was
// maximized. Dropped at the next close where the place is known.
const QString size_alone = QStringLiteral("window/size");
const QString maximized = QStringLiteral("window/maximized");

// Whether the display server keeps windows' places to itself (Wayland, which gives a window no
// place of its own and ignores the one it asks for).
bool places_unknown() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// The window on the screen under its middle (or the first screen), at most that screen's size and
// wholly on it.
void keep_on_screen(QWidget& window) {
    const QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize size = window.size().boundedTo(area.size());
    QPoint at = window.pos();
    at.setX(std::clamp(at.x(), area.left(), area.right() + 1 - size.width()));
    at.setY(std::clamp(at.y(), area.top(), area.bottom() + 1 - size.height()));
    window.setGeometry(QRect(at, size));
}

}  // namespace

Placement::Placement(QWidget& window) : window_(window) { window.installEventFilter(this); }

void Placement::restore() {
    const auto kept = openSettings();
    QSettings& settings = *kept;
    const QVariant left = settings.value(geometry);
    bool placed = false;
    if (left.typeId() == QMetaType::QRect) {
        // As an earlier version kept it: the size, and the place only on a screen that is still
        // there (else the desktop places it).
        const QRect rectangle = left.toRect();
        if (rectangle.isValid()) {
            placed = QGuiApplication::screenAt(rectangle.center()) != nullptr;
            if (placed)
                window_.setGeometry(rectangle);
            else
                window_.resize(rectangle.size());
        }
    } else if (left.isValid()) {
        placed = window_.restoreGeometry(left.toByteArray());
    }
    // A size left where no place is known, on the place kept before (Qt's restoreGeometry keeps a
    // place of its own on a screen, but a size given after it may take the window off).
    const QSize size = settings.value(size_alone).toSize();
    if (size.isValid()) window_.resize(size);
    if (placed && (size.isValid() || left.typeId() == QMetaType::QRect)) keep_on_screen(window_);
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        window_.resize(window_.size().boundedTo(screen->availableGeometry().size()));
    found_ = window_.geometry();
    if ((left.typeId() == QMetaType::QRect || settings.contains(size_alone)) && settings.value(maximized).toBool())
        window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
    found_maximized_ = window_.windowState().testFlag(Qt::WindowMaximized);
}

bool Placement::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::Close) return false;
    const auto settings = openSettings();
    if (places_unknown()) {
        const QSize size = (window_.isMaximized() ? window_.normalGeometry() : window_.geometry()).size();
        // Left as it was found: the file stays as it is, unwritten.
        if (settings->value(size_alone).toSize() == size && settings->contains(maximized) &&
            settings->value(maximized).toBool() == window_.isMaximized())
            return false;
        settings->setValue(size_alone, size);
        settings->setValue(maximized, window_.isMaximized());
    } else {
        // Left where restore() put it (which Qt may have moved from the place kept, to show its
        // title bar): the file stays as it is, unwritten.
        const QRect left = window_.isMaximized() ? window_.normalGeometry() : window_.geometry();
        if (settings->value(geometry).typeId() == QMetaType::QByteArray && left == found_ &&
            window_.isMaximized() == found_maximized_ && !settings->contains(size_alone))
            return false;
        settings->setValue(geometry, window_.saveGeometry());
        settings->remove(size_alone);
        settings->remove(maximized);
    }
    saveSettings(*settings);
    return false;
}

}  // namespace toolkit::qt
