// The status bar on real Qt widgets offscreen: under the board, in the desktop's style, drawing
// what the game says; and the smallest the window can be made, where its labels are still read.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include "tests/bounded.h"
#include "tests/board.h"
#include "tests/qt/window.h"

using namespace regles;

namespace {

using namespace std::chrono_literals;

struct Status : QtWindow {
    // The settings stay those of two players for the next test run in this process.
    void TearDown() override { form.writeSetting("partie/adversaire", "deux joueurs"); }

    QString says() { return form.statusText()->text(); }
    // How many pixels of the status bar differ from its own background: what its text draws.
    int ink() {
        QStatusBar& bar = *form.statusBar();
        const QImage image = bar.grab().toImage();
        const QColor background = bar.palette().color(QPalette::Window);
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width() / 2; ++x) drawn += image.pixelColor(x, y) != background;
        return drawn;
    }
};

TEST_F(Status, StandsUnderTheBoardAndShowsWhatTheGameSays) {
    QStatusBar* bar = form.statusBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry(), QRect(0, form.widget().geometry().bottom() + 1, 452, bar->height()));
    EXPECT_EQ(form.window().height(), form.widget().geometry().bottom() + 1 + bar->height());
    EXPECT_EQ(form.widget().size(), QSize(452, 248)) << "the client area lost its designed size";
    EXPECT_EQ(says(), "Deux joueurs");
    const int two_players = ink();
    EXPECT_GT(two_players, 0) << "the bar draws no text";

    // Each text drawn, none moving the board: the client area keeps its size.
    put(form, {".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"});
    press(Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.cherche(); }, 10000)) << "the hint never came";
    EXPECT_EQ(says(), "Indice : colonne 4");
    EXPECT_GT(ink(), 0);
    EXPECT_NE(ink(), two_players) << "the bar still draws the opponent";
    EXPECT_EQ(form.widget().size(), QSize(452, 248));

    window.reglages_du_moteur(tests::never, 7);
    action("Contre l'ordinateur (&moyen)").trigger();
    EXPECT_EQ(says(), QString::fromUtf8("Contre l'ordinateur (moyen) : la partie continue avec les pions de la grille. Scores : vous 0, l'ordinateur 0."));
    QTest::mouseClick(&cell(9), Qt::LeftButton);
    ASSERT_TRUE(window.reflechit());
    EXPECT_EQ(says(), QString::fromUtf8("L'ordinateur réfléchit…"));
    EXPECT_GT(ink(), 0);
    EXPECT_EQ(form.widget().size(), QSize(452, 248));

    action("&Deux joueurs").trigger();
    EXPECT_EQ(says(), QString::fromUtf8("Deux joueurs : la partie continue avec les pions de la grille. Scores : bleu 0, rouge 0."));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(says(), QString::fromUtf8("Coup annulé : bleu, colonne 9."));
    EXPECT_EQ(form.widget().size(), QSize(452, 248));
}

// The window cannot be made smaller than the size at which the labels' text is as large as the
// desktop's: with its 9-point face, three quarters of the designed size. There the turn label still
// fits either of its texts, wrapped, at that size or larger.
TEST_F(Status, SmallestWindowKeepsTheLabelsReadable) {
    const double desktop = QFontInfo(QApplication::font()).pointSizeF();
    ASSERT_EQ(desktop, 9) << "the offscreen desktop's font is not the one this test was measured with";
    const int bars = form.window().height() - form.widget().height();
    form.window().resize(100, 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.widget().size() == QSize(339, 186); }, 10000))
        << form.widget().width() << 'x' << form.widget().height();
    EXPECT_EQ(form.window().size(), QSize(339, 186 + bars));
    for (int move : {0, 1}) {
        if (move) QTest::mouseClick(&cell(1), Qt::LeftButton);
        for (const char* name : {"Label3", "Label2", "text1", "Text2"}) {
            SCOPED_TRACE(std::string(name) + (move ? ", red to move" : ", blue to move"));
            const toolkit::qt::LabelWidget& shown = label(name);
            EXPECT_GE(shown.font().pointSizeF(), desktop - 0.01);
            const QRect needed = QFontMetrics(shown.font()).boundingRect(shown.contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, shown.text());
            EXPECT_LE(needed.height(), shown.contentsRect().height());
            EXPECT_LE(needed.width(), shown.contentsRect().width());
        }
    }
    EXPECT_NEAR(label("Label3").font().pointSizeF(), desktop, 0.5) << "the window could be smaller";
}

}  // namespace
