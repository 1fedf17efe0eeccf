// The marks on the cells as the screen shows them, on real Qt widgets offscreen: drawn over blue
// and red at the screen's pixel ratio and at twice it, scaled with the cell, leaving most of the
// cell in its colour, and gone once taken off; and as the game moves them.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "tests/board.h"
#include "tests/qt/boxes.h"
#include "tests/qt/window.h"

using namespace regles;

namespace {

namespace mark = toolkit::mark;
using toolkit::qt::CellWidget;

// What a picture of a cell shows inside its one-pixel border.
struct Look {
    double fill = 0;         // the share of it in the cell's colour
    int white = 0, gold = 0;  // how many of its pixels are the last piece's mark's, the winning one's
    bool centre = false;     // its centre pixel is in the cell's colour
    double reach = 0;        // how far from the centre a pixel of either mark lies, over the side
};

Look look(const QImage& image, const QColor& fill) {
    const int border = static_cast<int>(std::lround(image.devicePixelRatio()));
    const int side = image.width() - 2 * border;
    const double middle = image.width() / 2.0;
    Look seen;
    int filled = 0;
    for (int y = border; y < image.height() - border; ++y)
        for (int x = border; x < image.width() - border; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const bool white = pixel.red() >= 250 && pixel.green() >= 250 && pixel.blue() >= 250;
            const bool gold = pixel.red() >= 250 && pixel.green() >= 195 && pixel.green() <= 215 && pixel.blue() <= 10;
            filled += pixel == fill;
            seen.white += white;
            seen.gold += gold;
            if (white || gold)
                seen.reach = std::max(seen.reach, std::hypot(x + 0.5 - middle, y + 0.5 - middle) / side);
        }
    seen.fill = static_cast<double>(filled) / (side * side);
    seen.centre = image.pixelColor(image.width() / 2, image.height() / 2) == fill;
    return seen;
}

// The cell as the screen shows it, and as it draws on a device with twice as many pixels.
QImage on_screen(CellWidget& cell) { return cell.grab().toImage(); }
QImage twice_as_fine(CellWidget& cell) {
    QImage image(cell.size() * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    cell.render(&image);
    return image;
}

using Marks = QtWindow;

TEST_F(Marks, AreDrawnOverBlueAndRedAtEachPixelRatio) {
    // The ratio this run's screen has: 1, or the scale factor it was started with (QT_SCALE_FACTOR).
    const double ratio = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1;
    ASSERT_EQ(cell(30).devicePixelRatioF(), ratio);
    struct Case {
        const char* name;
        toolkit::Colour colour;
        QColor fill;
        int mark;
    };
    const Case table[] = {
        {"last piece on blue", bleu, QColor(0, 0, 255), mark::last_piece},
        {"last piece on red", rouge, QColor(255, 0, 0), mark::last_piece},
        {"winning on blue", bleu, QColor(0, 0, 255), mark::winning},
        {"winning on red", rouge, QColor(255, 0, 0), mark::winning},
    };
    for (const Case& c : table) {
        for (bool twice : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (twice ? ", twice as fine" : ", on screen"));
            CellWidget& piece = cell(30);
            piece.BackColor(c.colour);
            piece.Mark(c.mark);
            const QImage image = twice ? twice_as_fine(piece) : on_screen(piece);
            EXPECT_EQ(image.width(), static_cast<int>(33 * (twice ? 2 : ratio)));
            const Look marked = look(image, c.fill);
            EXPECT_GT(marked.fill, 0.6) << "the mark hides the cell's colour";
            EXPECT_TRUE(marked.centre) << "the mark covers the cell's centre";
            const int pixels = image.width() * image.height();
            if (c.mark == mark::last_piece) {
                EXPECT_GT(marked.white, pixels / 50) << "no white ring";
                EXPECT_EQ(marked.gold, 0);
                EXPECT_LT(marked.reach, 0.3) << "the last piece's ring is as large as a winning one";
            } else {
                EXPECT_GT(marked.gold, pixels / 50) << "no golden ring";
                EXPECT_EQ(marked.white, 0);
                EXPECT_GT(marked.reach, 0.3);
            }
            EXPECT_LT(marked.reach, 0.45) << "the mark reaches the frame's bands";

            piece.Mark(mark::none);
            const Look plain = look(twice ? twice_as_fine(piece) : on_screen(piece), c.fill);
            EXPECT_EQ(plain.fill, 1.0) << "the mark is still drawn once taken off";
            EXPECT_EQ(plain.white + plain.gold, 0);
        }
    }
}

TEST_F(Marks, GrowWithTheCell) {
    cell(1).BackColor(bleu);
    cell(1).Mark(mark::last_piece);
    cell(2).BackColor(rouge);
    cell(2).Mark(mark::winning);
    const Look small_last = look(on_screen(cell(1)), QColor(0, 0, 255));
    const Look small_winning = look(on_screen(cell(2)), QColor(255, 0, 0));
    const int bars = form.window().height() - form.widget().height();
    form.window().resize(904, 496 + bars);
    ASSERT_EQ(cell(1).width(), 66);
    const Look large_last = look(on_screen(cell(1)), QColor(0, 0, 255));
    const Look large_winning = look(on_screen(cell(2)), QColor(255, 0, 0));
    // As large for the cell: as far out, and about four times as many pixels.
    EXPECT_NEAR(large_last.reach, small_last.reach, 0.04);
    EXPECT_NEAR(large_winning.reach, small_winning.reach, 0.04);
    EXPECT_GT(large_last.white, 3 * small_last.white);
    EXPECT_GT(large_winning.gold, 3 * small_winning.gold);
    EXPECT_GT(large_winning.fill, 0.6);
}

TEST_F(Marks, FollowTheGame) {
    QTest::mouseClick(&cell(3), Qt::LeftButton);
    EXPECT_GT(look(on_screen(cell(3)), QColor(0, 0, 255)).white, 0) << "blue's piece carries no mark";
    QTest::mouseClick(&cell(12), Qt::LeftButton);
    EXPECT_GT(look(on_screen(cell(12)), QColor(255, 0, 0)).white, 0) << "red's piece carries no mark";
    EXPECT_EQ(look(on_screen(cell(3)), QColor(0, 0, 255)).fill, 1.0) << "the mark stayed on blue's piece";
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_GT(look(on_screen(cell(3)), QColor(0, 0, 255)).white, 0) << "the mark did not go back";
    EXPECT_EQ(look(on_screen(cell(12)), QColor(255, 224, 192)).fill, 1.0) << "the emptied cell is still marked";
}

// While the box is up, the line's cells show the winning mark over the winner's colour, and no
// other cell; once it is answered, the board is empty and unmarked.
TEST_F(Marks, WinningLineShowsWhileTheBoxIsUp) {
    put(form, {".........", ".........", ".........", ".........", ".........", "RR.RR....", "BB.BB...."});
    std::vector<Look> during;
    QTimer::singleShot(0, [&] {
        for (int index = 1; index <= cases; ++index) during.push_back(look(on_screen(cell(index)), QColor(0, 0, 255)));
    });
    Answerer answer("OK");
    QTest::mouseClick(&cell(3), Qt::LeftButton);
    ASSERT_TRUE(answer.seen());
    ASSERT_EQ(during.size(), 63u);
    for (int index = 1; index <= cases; ++index) {
        SCOPED_TRACE(index);
        const Look& seen = during[static_cast<std::size_t>(index - 1)];
        EXPECT_EQ(seen.gold > 0, index <= 5);
        EXPECT_EQ(seen.white, 0);
        EXPECT_TRUE(seen.centre);
    }
    for (int index = 1; index <= cases; ++index)
        EXPECT_EQ(look(on_screen(cell(index)), QColor(255, 224, 192)).fill, 1.0) << index;
}

}  // namespace
