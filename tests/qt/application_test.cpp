// What the program's Qt application gives every window, whichever part of it is made only when
// first needed: the game's icon, Qt's own texts in French, and the style's icon on the button a menu
// bar shows when its menus do not fit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <memory>

namespace {

// The icon every window carries is the one drawn in the images installed for the desktop, at each
// size a window shows it at 1x and 2x, pixel for pixel.
TEST(Application, WindowsCarryTheIconsImagesAtEachSize) {
    const QIcon icon = QApplication::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {96, 96}}));
    for (const int size : {16, 32, 48, 64, 96}) {
        SCOPED_TRACE(size);
        const QImage drawn(QStringLiteral(VARLUNE_ICONS_DIR "/varlune-%1.png").arg(size));
        ASSERT_FALSE(drawn.isNull());
        const QImage shown = icon.pixmap(QSize(size, size), 1.0).toImage();
        ASSERT_EQ(shown.size(), QSize(size, size));
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

TEST(Application, QtsOwnTextsAreFrenchWrittenLeftToRight) {
    EXPECT_EQ(QKeySequence(Qt::SHIFT | Qt::Key_F2).toString(QKeySequence::NativeText), QStringLiteral("Maj+F2"));
    EXPECT_EQ(QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText), QStringLiteral("Suppr"));
    EXPECT_EQ(QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText), QStringLiteral("Espace"));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(QWidget().layoutDirection(), Qt::LeftToRight);
}

TEST(Application, MenuBarTooNarrowShowsTheStylesIconOnItsButton) {
    QWidget window;
    auto* bar = new QMenuBar(&window);
    for (const char* title : {"&Partie", "A&dversaire", "&Aide", "&Fenêtre", "&Affichage", "&Outils"}) bar->addMenu(title);
    bar->setGeometry(0, 0, 120, bar->sizeHint().height());
    window.resize(120, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(more->isVisible());  // the menus do not all fit

    ASSERT_FALSE(more->icon().isNull());
    // The style the application chose, made afresh: its own icon for that button.
    const std::unique_ptr<QStyle> fresh(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fresh, nullptr);
    const QIcon expected = fresh->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, more);
    for (const int size : {8, 16, 32}) {
        SCOPED_TRACE(size);
        const QImage shown = more->icon().pixmap(QSize(size, size)).toImage();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown, expected.pixmap(QSize(size, size)).toImage());
        EXPECT_EQ(more->icon().actualSize(QSize(size, size)), expected.actualSize(QSize(size, size)));
    }
    EXPECT_EQ(more->icon().availableSizes(), expected.availableSizes());
    // Drawn on the button: some of its pixels are not the button's background.
    const QImage button = more->grab().toImage();
    const QRgb corner = button.pixel(0, 0);
    bool drawn = false;
    for (int y = 0; y < button.height() && !drawn; ++y)
        for (int x = 0; x < button.width() && !drawn; ++x) drawn = qGray(button.pixel(x, y)) < qGray(corner) - 60;
    EXPECT_TRUE(drawn);
}

}  // namespace
