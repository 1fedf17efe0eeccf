// The game's window on real Qt widgets, on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "tests/board.h"
#include "tests/qt/boxes.h"
#include "tests/qt/window.h"

using namespace regles;

namespace {

using toolkit::qt::CellWidget;
using toolkit::qt::LabelWidget;

using Window = QtWindow;

TEST_F(Window, IsLaidOutInPixelsAtNinetySixDpi) {
    // The positions below are pixel counts at 96 DPI, where a pixel is 15 twips (1440 / 96). Under
    // another density they would all be off, so the test stops here.
    ASSERT_EQ(form.widget().logicalDpiX(), 96);
    EXPECT_EQ(form.window().windowTitle(), "Varlune");
    EXPECT_EQ(form.widget().size(), QSize(452, 248));

    // In pixels and in twips, by column from the left and by row from the bottom.
    const int xs[] = {8, 40, 72, 104, 136, 168, 200, 232, 264}, ys[] = {208, 176, 144, 112, 80, 48, 16};
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 9; ++column) {
            // Cells are numbered from 1 at the bottom left, row by row upwards: row 1, column 4
            // gives 9 * 1 + 4 + 1 = 14, expected at x 136, y 176.
            const int index = 9 * row + column + 1;
            // Cells are 33 pixels wide but stand 32 apart, so neighbours share a line of pixels:
            // the first covers x 8 to 40 and the second begins at 40.
            EXPECT_EQ(cell(index).geometry(), QRect(xs[column], ys[row], 33, 33)) << index;
            // Left and Top still read the twips the rules compare with their thresholds.
            EXPECT_EQ(cell(index).Left(), cell_lefts[column]) << index;
            EXPECT_EQ(cell(index).Top(), cell_tops[row]) << index;
        }
    EXPECT_EQ(label("Label3").geometry(), QRect(312, 48, 129, 49));
    EXPECT_EQ(label("Label2").geometry(), QRect(312, 144, 129, 33));
    EXPECT_EQ(label("text1").geometry(), QRect(312, 176, 65, 33));
    EXPECT_EQ(label("Text2").geometry(), QRect(376, 176, 65, 33));
}

TEST_F(Window, ShowsItsColoursCaptionsAndFonts) {
    EXPECT_EQ(form.widget().palette().color(QPalette::Window), QColor(255, 192, 128));
    EXPECT_EQ(drawn(cell(32)), QColor(255, 224, 192));

    struct Expected {
        const char* name;
        QColor back, fore;
        QString caption;
        double points;
    };
    // This colour belongs to the desktop's palette, so it is read at run time instead of being
    // written as a constant.
    const QColor highlighted = QApplication::palette().color(QPalette::HighlightedText);
    const Expected labels[] = {
        {"Label3", QColor(255, 192, 128), QColor(0, 0, 255), "La main est au joueur bleu", 12},
        {"Label2", QColor(255, 128, 0), QColor(255, 192, 128), "Scores", 14.25},
        {"text1", QColor(0, 0, 255), highlighted, "", 14.25},
        {"Text2", QColor(255, 0, 0), highlighted, "", 14.25},
    };
    for (const auto& expected : labels) {
        SCOPED_TRACE(expected.name);
        LabelWidget& shown = label(expected.name);
        EXPECT_EQ(shown.palette().color(QPalette::Window), expected.back);
        EXPECT_EQ(shown.palette().color(QPalette::WindowText), expected.fore);
        EXPECT_EQ(shown.text(), expected.caption);
        EXPECT_EQ(shown.font().pointSizeF(), expected.points);
        // QFontInfo describes the font Qt really found, whereas font() gives only what was asked
        // for; hence the two families accepted.
        const QFontInfo font(shown.font());
        EXPECT_TRUE(font.bold());
        EXPECT_TRUE(font.family() == "Comic Sans MS" || font.family() == "Comic Neue") << font.family().toStdString();
        // With a caption, the centre pixel could fall on a letter, so only the empty labels have
        // their drawn background checked.
        if (expected.caption.isEmpty()) {
            EXPECT_EQ(drawn(shown), expected.back);
        }
    }
}

TEST_F(Window, PointerShowsWhereAPieceMayGo) {
    moveOver(cell(5));
    EXPECT_EQ(cell(5).cursor().shape(), Qt::CrossCursor);
    // Cell 14 lies just above cell 5 (5 + 9), so a piece there would float while 5 is empty.
    moveOver(cell(14));
    EXPECT_EQ(cell(14).cursor().shape(), Qt::ForbiddenCursor);
    // The piece is put there without playing a turn. The moves that follow must judge the board as
    // it now stands: 5 is taken, and 14 has a support.
    cell(5).BackColor(bleu);
    moveOver(cell(5));
    EXPECT_EQ(cell(5).cursor().shape(), Qt::ForbiddenCursor);
    moveOver(cell(14));
    EXPECT_EQ(cell(14).cursor().shape(), Qt::CrossCursor);
}

TEST_F(Window, ClickPlaysAPiece) {
    QTest::mouseClick(&cell(3), Qt::LeftButton);
    EXPECT_EQ(cell(3).BackColor(), bleu);
    EXPECT_EQ(drawn(cell(3)), QColor(0, 0, 255));
    EXPECT_EQ(label("Label3").text(), "La main est au joueur rouge");
    EXPECT_EQ(label("Label3").palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Cell 12 rests on cell 3, so the move is legal, and its red shows that the turn really
    // passed.
    QTest::mouseClick(&cell(12), Qt::LeftButton);
    EXPECT_EQ(drawn(cell(12)), QColor(255, 0, 0));
}

TEST_F(Window, PressAndReleaseMustBeOnTheSameCell) {
    QTest::mousePress(&cell(1), Qt::LeftButton);
    QTest::mouseRelease(&cell(1), Qt::LeftButton, {}, QPoint(-20, 16));  // let go over the window
    QTest::mouseClick(&cell(2), Qt::RightButton);
    EXPECT_EQ(text_of(form), text_of(empty_board));
}

// A double click comes as a press, a release, a second press, the double click and a release.
TEST_F(Window, DoubleClickIsOneClick) {
    QTest::mouseClick(&cell(1), Qt::LeftButton);
    // Were this second press and its release taken for a click, red would be playing on blue's
    // piece, which the rules refuse with a box.
    QTest::mousePress(&cell(1), Qt::LeftButton);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(16, 16), cell(1).mapToGlobal(QPointF(16, 16)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&cell(1), &twice);
    QTest::mouseRelease(&cell(1), Qt::LeftButton);
    EXPECT_EQ(cell(1).BackColor(), bleu);
    EXPECT_TRUE(window.jeu().tour);  // one move, and no refusal box was waited on
}

TEST_F(Window, ShowsEachKindOfBox) {
    struct Case {
        const char* name;
        Board board;
        int click;
        QString title, text;
        QMessageBox::Icon icon;
    };
    // Boards are written top row first. Blue completes the bottom row's first four cells at 4. At
    // 63 blue fills the last gap without a line, its neighbours being blue on the left, then red,
    // and red below and on the diagonal.
    const Case kinds[] = {
        {"refusal", empty_board, 10, "Eh oh", "Ce ne sont pas des pions volants!!!.", QMessageBox::NoIcon},
        {"victory", {".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"}, 4,
         "Hourra", "Le joueur BLEU a gagné!!!!!!", QMessageBox::Warning},
        {"draw", {"RRRBRBRB.", "BBBRBRBRR", "BBBRBRBRR", "RRRBRBRBB", "RRRBRBRBB", "BBBRBRBRR", "BBBRBRBRR"}, 63,
         "C'est quoi ce boulot???", "La partie est terminée, match nul, match pourri", QMessageBox::Information},
    };
    for (const auto& c : kinds) {
        SCOPED_TRACE(c.name);
        put(form, c.board);
        // The cases share one window and an accepted move passes the turn, so blue is given the
        // move again each time.
        window.jeu().tour = false;
        // The answer must be ready before the click: the box runs its own event loop, and the
        // click does not return until it is closed.
        Answerer answer("OK");
        QTest::mouseClick(&cell(c.click), Qt::LeftButton);
        if (auto seen = answer.seen()) {
            EXPECT_EQ(seen->title, c.title);
            EXPECT_EQ(seen->text, c.text);
            EXPECT_STREQ(icon_name(seen->icon), icon_name(c.icon));
            EXPECT_EQ(seen->buttons, QStringList{"OK"});
        }
    }
    // Scores add up over the three cases: the victory alone counts, the refusal and the draw leave
    // them as they are.
    EXPECT_EQ(label("text1").text(), "1");
    EXPECT_EQ(label("Text2").text(), "0");
}

TEST_F(Window, VictoryBoardStaysPaintedWhileTheBoxShows) {
    put(form, {".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"});
    QColor during;
    // Queued before the click, this runs in the box's event loop, while the box is still open.
    // Cell 63 is far from the winning line, so blue there means that the whole board was
    // repainted, not just the four pieces.
    QTimer::singleShot(0, [&] { during = drawn(cell(63)); });
    Answerer answer("OK");
    QTest::mouseClick(&cell(4), Qt::LeftButton);
    EXPECT_TRUE(answer.seen());
    EXPECT_EQ(during, QColor(0, 0, 255));
    EXPECT_EQ(drawn(cell(63)), QColor(255, 224, 192));
}

TEST_F(Window, QuestionAnswersInFrench) {
    put(form, {".........", ".........", ".........", ".........", ".........", ".........", "B........"});
    struct Case {
        QString press;  // empty: Escape
        bool emptied;
    };
    // The board is set only once, so the answers that keep it come first and Oui, which empties
    // it, comes last.
    for (const Case& c : {Case{"Non", false}, Case{"", false}, Case{"Oui", true}}) {
        SCOPED_TRACE(c.press.toStdString());
        Answerer answer(c.press);
        window.nouvelle_partie();
        if (auto seen = answer.seen()) {
            EXPECT_EQ(seen->title, "Question:");
            EXPECT_EQ(seen->text, "Etes vous sûr de vouloir effacer la grille???");
            EXPECT_STREQ(icon_name(seen->icon), "question");
            EXPECT_EQ(seen->buttons.size(), 2);
            // The order of the buttons is left out of the check, as Qt arranges them after the
            // platform's habits.
            EXPECT_TRUE(seen->buttons.contains("Oui") && seen->buttons.contains("Non"));
        }
        EXPECT_EQ(cell(1).BackColor(), c.emptied ? vide : bleu);
    }
}

// A handler's error is reported in a box and stops further events, instead of ending in a crash.
TEST(Errors, AreReportedAndEndTheProgram) {
    struct Failing : toolkit::Events {
        int clicks = 0;
        void Form_Load() override {}
        void grille_Click(int) override {
            // Counted before the throw, so that the failing click itself is included in the total
            // checked at the end.
            ++clicks;
            throw toolkit::Error("no cell of index 99");
        }
        void grille_MouseMove(int, int, int, toolkit::Twips, toolkit::Twips) override {}
    } failing;
    // Declared after failing and so destroyed before it: the handlers outlive the form that calls
    // them.
    toolkit::qt::Form form;
    // Sizes are in twips, 6780 / 15 = 452 by 3720 / 15 = 248 pixels. The colour has red in its
    // lowest byte: 0x0080C0FF is red 255, green 192, blue 128.
    form.style({"Varlune", 6780, 3720, 0x0080C0FF, 0, {"Comic Sans MS", 8.25, 400}});
    auto& only = static_cast<CellWidget&>(form.addCell(1, {120, 3120, 495, 495}, vide));
    form.attach(failing);
    form.window().show();

    Answerer answer("OK");
    // Clicked in the program's event loop, which the failure ends, with status 1 (99: it did not).
    QTimer::singleShot(0, &only, [&only] { QTest::mouseClick(&only, Qt::LeftButton); });
    // Keeps the test from hanging if the error does not end the loop. Tied to the cell, the timer
    // dies with it, and cannot end the event loop of a later test in this process.
    QTimer::singleShot(5000, &only, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 1);
    if (auto seen = answer.seen()) {
        EXPECT_STREQ(icon_name(seen->icon), "critical");
        EXPECT_TRUE(seen->text.contains("no cell of index 99"));
    }
    EXPECT_TRUE(form.failed());
    // After the failure, a click must no longer reach the handler, so the count stays at 1.
    QTest::mouseClick(&only, Qt::LeftButton);
    EXPECT_EQ(failing.clicks, 1);
}

}  // namespace
