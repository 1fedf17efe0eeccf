// Where the message boxes stand: beside the board, covering none of its cells, on the window's
// screen, whatever the window's size; run again on a screen of two device pixels a pixel.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include "tests/board.h"
#include "tests/qt/boxes.h"
#include "tests/qt/window.h"
#include "toolkit/qt/box_place.h"

namespace {

using toolkit::qt::beside_board;
using toolkit::qt::box_gap;
using toolkit::qt::widest_beside;

// Where a box stands given the board, the window and the screen, worked out on paper.
TEST(BesideTheBoard, TakesTheFirstSideWithRoom) {
    const QRect screen(0, 0, 1000, 600);
    struct Case {
        const char* name;
        QSize box;
        QRect board, window;
        std::optional<QPoint> at;
    };
    const Case cases[] = {
        // Board 100..399 across and 100..299 down, in a window 90..699: the labels' room right of
        // the board, 406..699, holds a box 200 wide, centred there (47 on each side), and down the
        // board's middle (199).
        {"over the labels", {200, 80}, {100, 100, 300, 200}, {90, 60, 610, 300}, QPoint(406 + 47, 159)},
        // 400 wide: more than the labels' room, so it starts right of the board and sticks out.
        {"out of the window", {400, 80}, {100, 100, 300, 200}, {90, 60, 610, 300}, QPoint(406, 159)},
        // The board near the screen's right edge: below it, centred across it.
        {"below", {400, 80}, {500, 100, 300, 200}, {490, 60, 510, 300}, QPoint(449, 306)},
        // Near the right and bottom edges: left of it.
        {"left", {300, 80}, {500, 400, 300, 200}, {490, 360, 510, 240}, QPoint(500 - box_gap - 300, 459)},
        // Right and bottom edges, and too little room left: above it.
        {"above", {480, 80}, {450, 400, 450, 200}, {440, 360, 560, 240}, QPoint(434, 400 - box_gap - 80)},
        // Down the board, but kept on the screen: a tall box beside a board near the top.
        {"kept on the screen", {200, 300}, {100, 10, 300, 100}, {90, 0, 610, 150}, QPoint(406 + 47, 0)},
        // No side has room.
        {"nowhere", {600, 300}, {200, 150, 600, 300}, {190, 110, 620, 350}, std::nullopt},
        {"larger than the screen", {1200, 80}, {100, 100, 300, 200}, {90, 60, 610, 300}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(beside_board(c.box, c.board, c.window, screen), c.at);
        if (c.at) {
            EXPECT_FALSE(QRect(*c.at, c.box).intersects(c.board));
        }
    }
    // One that fits nowhere: against the edge where it covers least of the board, the bottom (50
    // of the board's rows, as the top would; the right edge, 400 of its columns all down the box).
    EXPECT_EQ(toolkit::qt::least_covering({600, 200}, {200, 150, 600, 300}, screen), QPoint(199, 400));
    // Right of the board the room is 999 - 799 - 6, left of it 200 - 6; then 294 right, 94 left.
    EXPECT_EQ(widest_beside({200, 150, 600, 300}, screen), 194);
    EXPECT_EQ(widest_beside({100, 150, 600, 300}, screen), 294);
}

struct BoxesBesideTheBoard : QtWindow {
    // Where each cell is on the screen.
    std::vector<QRect> cells() {
        std::vector<QRect> places;
        for (int index = 1; index <= 63; ++index)
            places.push_back(QRect(cell(index).mapToGlobal(QPoint(0, 0)), cell(index).size()));
        return places;
    }
};

// The four boxes of the game, each at four sizes and places of the window: designed, in the middle
// of the screen; at its smallest, against the screen's right edge, then its bottom right corner;
// and maximised.
TEST_F(BoxesBesideTheBoard, CoverNoCellAtAnySizeOfTheWindow) {
    QWidget& frame = form.window();
    const QRect screen = frame.screen()->availableGeometry();
    SCOPED_TRACE(testing::Message() << "a screen of " << screen.width() << " by " << screen.height() << " pixels, "
                                    << frame.devicePixelRatio() << " device pixels a pixel");
    struct Place {
        const char* name;
        std::function<void()> set;
    };
    const Place places[] = {
        {"designed, in the middle", [&] { frame.move(screen.center() - QPoint(frame.width(), frame.height()) / 2); }},
        {"smallest, at the right edge",
         [&] {
             frame.resize(frame.minimumSizeHint());
             frame.move(screen.right() - frame.frameGeometry().width() + 1, screen.top() + 40);
         }},
        {"smallest, in the bottom right corner",
         [&] {
             frame.resize(frame.minimumSizeHint());
             frame.move(screen.bottomRight() - QPoint(frame.frameGeometry().width(), frame.frameGeometry().height()) + QPoint(1, 1));
         }},
        {"maximised", [&] { frame.showMaximized(); }},
    };
    struct Box {
        const char* title;
        Board board;
        int click;  // 0: a new game asked for
        QString press;
    };
    const Box boxes[] = {
        {"Eh oh", empty_board, 10, "OK"},
        {"Hourra", {".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"}, 4, "OK"},
        {"C'est quoi ce boulot???",
         {"RRRBRBRB.", "BBBRBRBRR", "BBBRBRBRR", "RRRBRBRBB", "RRRBRBRBB", "BBBRBRBRR", "BBBRBRBRR"}, 63, "OK"},
        {"Question:", {".........", ".........", ".........", ".........", ".........", ".........", "B........"}, 0, "Non"},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        place.set();
        if (std::string(place.name) == "maximised") {
            ASSERT_TRUE(QTest::qWaitFor([&] { return frame.frameGeometry().size() == screen.size(); }, 2000))
                << "not maximised: " << frame.frameGeometry().width() << "x" << frame.frameGeometry().height();
        }
        QCoreApplication::processEvents();
        for (const Box& box : boxes) {
            SCOPED_TRACE(box.title);
            put(form, box.board);
            window.jeu().tour = false;
            Answerer answer(box.press);
            if (box.click) {
                QTest::mouseClick(&cell(box.click), Qt::LeftButton);
            } else {
                window.nouvelle_partie();
            }
            const std::optional<SeenBox> seen = answer.seen();
            ASSERT_TRUE(seen);
            EXPECT_EQ(seen->title, box.title);
            EXPECT_TRUE(screen.contains(seen->frame)) << "off the screen";
            for (const QRect& covered : cells()) {
                EXPECT_FALSE(seen->frame.intersects(covered))
                    << "the box at " << seen->frame.x() << "," << seen->frame.y() << " " << seen->frame.width() << "x"
                    << seen->frame.height() << " covers the cell at " << covered.x() << "," << covered.y();
                if (seen->frame.intersects(covered)) break;
            }
        }
    }
}

}  // namespace
