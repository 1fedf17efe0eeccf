/*
 * Gives the game's windows their icon, put together from the pixel arrays of icon_images(), and
 * wraps Qt's style so that the icons of two tool bar buttons are looked up late. GameStyle answers
 * with a QIcon whose engine, StyleIconLater, keeps only what was asked for. The first call that
 * paints, measures or names that icon goes through icon(), which asks the wrapped style and keeps
 * the answer for the calls after it.
 */
#include "toolkit/qt/game_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>

#include "toolkit/qt/icon_images.h"

namespace toolkit::qt {

namespace {

// An icon of the style's, asked of the style only once it is first drawn or measured.
class StyleIconLater final : public QIconEngine {
public:
    StyleIconLater(const QStyle& style, QStyle::StandardPixmap which, const QWidget* widget)
        : style_(&style), which_(which), widget_(widget) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // The size asked is in device pixels, while this pixmap() takes a logical size beside the
        // ratio: 32 by 32 at scale 2 is asked as 16 by 16 at ratio 2.
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return icon().availableSizes(mode, state); }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return false; }  // the style has an icon for each of its standard pixmaps
    QIconEngine* clone() const override { return new StyleIconLater(*this); }
    void virtual_hook(int id, void* data) override {
        if (id == ScaledPixmapHook) {
            auto& asked = *static_cast<ScaledPixmapArgument*>(data);
            asked.pixmap = scaledPixmap(asked.size, asked.mode, asked.state, asked.scale);
        } else if (id == IsNullHook) {
            *static_cast<bool*>(data) = isNull();
        } else {
            QIconEngine::virtual_hook(id, data);
        }
    }

private:
    // The flag, not the icon, tells whether the style was asked, so a null answer is kept too and
    // not looked up again.
    const QIcon& icon() {
        if (!asked_) {
            // The style, or the application's if it has been replaced since.
            icon_ = (style_ ? style_.data() : QApplication::style())->standardIcon(which_, nullptr, widget_);
            asked_ = true;
        }
        return icon_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<const QWidget> widget_;  // the one it is for, if it said
    QIcon icon_;
    bool asked_ = false;
};

class GameStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        const bool extension = which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton;
        // The late icon is given the wrapped style, not this one, which would answer with yet
        // another late icon. A call with an option is answered at once, as the engine keeps none
        // and passes null later.
        if (extension && !option) return QIcon(new StyleIconLater(*baseStyle(), which, widget));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

QIcon game_icon() {
    QIcon icon;
    for (const IconImage& image : icon_images()) {
        // The array is wrapped where it lies, without a copy; its rows follow each other unpadded,
        // at four bytes a pixel.
        const QImage pixels(reinterpret_cast<const uchar*>(image.pixels), image.size, image.size,
                            QImage::Format_ARGB32_Premultiplied);  // which Qt reads, never writes
        icon.addPixmap(QPixmap::fromImage(pixels));
    }
    return icon;
}

QStyle* game_style(QStyle* base) { return new GameStyle(base); }

}  // namespace toolkit::qt
