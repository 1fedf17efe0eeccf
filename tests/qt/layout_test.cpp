// The window as a player sees it on Qt, offscreen, at its designed size and resized: the labels
// clear of the board, every text they can show drawn whole within them, and the scores readable.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cmath>

#include "tests/board.h"
#include "tests/qt/boxes.h"
#include "tests/qt/window.h"

using namespace regles;

namespace {

using toolkit::qt::LabelWidget;


// The client area's sizes a player may give it, between the menu bar and the status bar: the
// designed one, the smallest the window allows, twice the designed one, and one wider than its
// proportions.
std::vector<QSize> sizes(const QWidget& client) { return {{452, 248}, client.minimumSize(), {904, 496}, {1000, 300}}; }

// The pixels of a widget as drawn that differ from its background: where its text has ink.
struct Ink {
    QRect box;  // the smallest rectangle holding them, empty when there are none
    int at_edge = 0;  // how many lie on the widget's outermost pixels: a text cut off
};
Ink ink_of(QWidget& widget, const QColor& background) {
    const QImage image = widget.grab().toImage();
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == background) continue;
            ink.box |= QRect(x, y, 1, 1);
            if (x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1) ++ink.at_edge;
        }
    return ink;
}

// The contrast between two colours as the accessibility guidelines reckon it, from 1 to 21.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double lighter = std::max(luminance(a), luminance(b)), darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

struct DrawnLayout : QtWindow {
    void resize(const QSize& client) {
        const int bar = form.window().height() - form.widget().height();  // the menu bar's and the status bar's
        form.window().resize(client.width(), client.height() + bar);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.widget().size() == client; }, 10000))
            << "the client area is " << form.widget().width() << "x" << form.widget().height();
    }
};

TEST_F(DrawnLayout, LabelsStandClearOfTheBoardAtEverySize) {
    for (const QSize& size : sizes(form.widget())) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        resize(size);
        for (const char* name : {"Label3", "Label2", "text1", "Text2"}) {
            SCOPED_TRACE(name);
            const QRect shown = label(name).geometry();
            EXPECT_TRUE(form.widget().rect().contains(shown)) << "cut off by the window's edge";
            for (int index = 1; index <= cases; ++index)
                EXPECT_FALSE(shown.intersects(cell(index).geometry())) << "over cell " << index;
        }
    }
}

TEST_F(DrawnLayout, EveryTextALabelShowsIsDrawnWholeWithinIt) {
    const QColor highlighted = QApplication::palette().color(QPalette::HighlightedText);
    struct Case {
        const char* label;
        QColor background;
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        {"Label3", QColor(255, 192, 128), {main_bleu, main_rouge}},
        {"Label2", QColor(255, 128, 0), {"Scores"}},
        {"text1", QColor(0, 0, 255), {"0", "7", "42", "999"}},
        {"Text2", QColor(255, 0, 0), {"0", "7", "42", "999"}},
    };
    ASSERT_NE(highlighted, QColor(0, 0, 255));
    for (const QSize& size : sizes(form.widget())) {
        resize(size);
        for (const Case& c : cases)
            for (const char* text : c.texts) {
                SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << ", " << c.label << ": " << text);
                LabelWidget& shown = label(c.label);
                shown.Caption(text);
                const Ink ink = ink_of(shown, c.background);
                EXPECT_FALSE(ink.box.isEmpty()) << "nothing is drawn";
                EXPECT_EQ(ink.at_edge, 0) << "the text runs to the label's edge, cut off";
            }
    }
}

// After a victory each score shows in the highlight's text colour on its player's colour: large,
// and standing out from it enough to read.
TEST_F(DrawnLayout, ScoresAreReadable) {
    put(form, {".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"});
    window.jeu().tour = false;
    Answerer answer("OK");
    QTest::mouseClick(&cell(4), Qt::LeftButton);
    ASSERT_TRUE(answer.seen());
    const std::pair<const char*, QColor> scores[] = {{"text1", QColor(0, 0, 255)}, {"Text2", QColor(255, 0, 0)}};
    for (const auto& [name, background] : scores) {
        SCOPED_TRACE(name);
        LabelWidget& shown = label(name);
        EXPECT_EQ(shown.text(), name == std::string("text1") ? "1" : "0");
        // Large text (bold, 14 points and more) reads at a contrast of 3 to 1.
        EXPECT_GE(contrast(shown.palette().color(QPalette::WindowText), background), 3.0);
        const Ink ink = ink_of(shown, background);
        EXPECT_GE(ink.box.height(), 10) << "the digit is too small to read";
        EXPECT_EQ(ink.at_edge, 0);
        // The digit stands in the label's middle.
        EXPECT_LE(std::abs(ink.box.center().x() - shown.width() / 2), 3);
        EXPECT_LE(std::abs(ink.box.center().y() - shown.height() / 2), 3);
    }
}

}  // namespace
