// The labels on a desktop without the game's face: run with a fontconfig set-up offering only
// DejaVu (see tests/CMakeLists.txt), the turn label's text still fits its box, wrapped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QTest>

#include "tests/qt/window.h"

namespace {

using OnlyDejaVu = QtWindow;
using toolkit::qt::LabelWidget;

// The rows of the label's picture where its text draws, on the window's background.
std::vector<int> inked_rows(QWidget& label) {
    const QImage image = label.grab().toImage();
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(255, 192, 128)) {
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST_F(OnlyDejaVu, TurnLabelsTextFitsItsBox) {
    LabelWidget& turn = label("Label3");
    ASSERT_EQ(QFontInfo(turn.font()).family(), "DejaVu Sans") << "the set-up offers more than DejaVu";
    for (int move : {0, 1}) {
        if (move) QTest::mouseClick(&cell(1), Qt::LeftButton);
        const QString text = move ? "La main est au joueur rouge" : "La main est au joueur bleu";
        ASSERT_EQ(turn.text(), text);
        SCOPED_TRACE(text.toStdString());
        // Its wrapped lines, as Qt lays them out in the label's font, within the box.
        const QRect needed = QFontMetrics(turn.font()).boundingRect(turn.contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, text);
        EXPECT_LE(needed.height(), 49);
        EXPECT_LE(needed.width(), 129);
        // And drawn so: ink, but none on the box's top and bottom rows, where cut lines would reach.
        const std::vector<int> rows = inked_rows(turn);
        ASSERT_FALSE(rows.empty()) << "the label draws nothing";
        EXPECT_GT(rows.front(), 0);
        EXPECT_LT(rows.back(), 48);
        // Still a readable size.
        EXPECT_GE(turn.font().pointSizeF(), 8.0);
    }
}

// At the smallest the window can be made, the turn label's text, in the face standing in for the
// game's, is still as large as the desktop's own and fits its box.
TEST_F(OnlyDejaVu, TurnLabelIsReadAtTheSmallestSize) {
    const double desktop = QFontInfo(QApplication::font()).pointSizeF();
    form.window().resize(100, 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.widget().width() < 452; }, 10000));
    LabelWidget& turn = label("Label3");
    for (int move : {0, 1}) {
        if (move) QTest::mouseClick(&cell(1), Qt::LeftButton);
        SCOPED_TRACE(turn.text().toStdString());
        EXPECT_GE(turn.font().pointSizeF(), desktop - 0.01);
        const QRect needed = QFontMetrics(turn.font()).boundingRect(turn.contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, turn.text());
        EXPECT_LE(needed.height(), turn.contentsRect().height());
        EXPECT_LE(needed.width(), turn.contentsRect().width());
    }
}

}  // namespace
