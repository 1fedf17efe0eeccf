#include "toolkit/qt/form.h"

#include "toolkit/qt/accessible.h"
#include "toolkit/qt/box_place.h"
#include "toolkit/qt/settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStyle>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace toolkit::qt {

// ---- Boxes and pages

int Form::MsgBox(std::string_view prompt, int style, std::string_view title) {
    if (!box::valid(style)) throw Error("no message box of style " + std::to_string(style));
    BoardBox box(window_.get(), [this] { return cellsOnScreen(); });
    box.setWindowTitle(qtext(title));
    box.setTextFormat(Qt::PlainText);  // a file's name or contents in it is never markup
    box.setText(qtext(prompt));
    switch (style & ~7) {
        case box::question: box.setIcon(QMessageBox::Question); break;
        case box::exclamation: box.setIcon(QMessageBox::Warning); break;
        case box::information: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
    }
    // The box's buttons, each with the number it answers.
    using B = QMessageBox::StandardButton;
    const std::vector<std::pair<B, int>> buttons = (style & 7) == box::yes_no
                                                       ? std::vector<std::pair<B, int>>{{B::Yes, box::yes}, {B::No, box::no}}
                                                       : std::vector<std::pair<B, int>>{{B::Ok, box::ok}};
    for (const auto& [button, number] : buttons) box.addButton(button);

    showModal(box);
    const B pressed = box.standardButton(box.clickedButton());
    for (const auto& [button, number] : buttons)
        if (button == pressed) return number;
    return box::dismissed(style);
}

void Form::showPage(std::string_view title, std::string_view text) {
    // Paragraphs, and the lines within one, as rich text.
    QString html;
    for (const QString& paragraph : qtext(text).split(QStringLiteral("\n\n")))
        html += QStringLiteral("<p>%1</p>").arg(paragraph.toHtmlEscaped().replace('\n', QStringLiteral("<br>")));
    QMessageBox box(window_.get());
    box.setWindowTitle(qtext(title));
    box.setTextFormat(Qt::RichText);
    box.setText(html);
    box.setIconPixmap(QApplication::windowIcon().pixmap(48));
    box.setStandardButtons(QMessageBox::Ok);
    readable(box, qtext(text));
    showModal(box);
}

void Form::showModal(QDialog& box) {
    ++boxes_shown_;
    box.exec();
    window_->activateWindow();  // the keys go back to the board, window manager or not
    // Assistive tools went to the box: bring them back once the window is active again.
    focus_untold_ = focus_ != nullptr;
    tellSoon();
}

}  // namespace toolkit::qt
