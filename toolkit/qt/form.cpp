#include "toolkit/qt/form.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace toolkit::qt {

namespace {

QString qstring(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// Faces the game asks for that a Linux desktop seldom has, each with the installed faces closest to it.
QStringList families(const std::string& face) {
    QStringList list{QString::fromStdString(face)};
    if (face == "Comic Sans MS") list << "Comic Neue" << "Comic Relief";
    if (face == "MS Sans Serif") list << "DejaVu Sans" << "Sans Serif";
    return list;
}

}  // namespace

QColor toQColor(Colour colour) {
    if (colour == system_highlight_text) return QPalette().color(QPalette::HighlightedText);
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QFont toQFont(const Font& font) {
    QFont result;
    result.setFamilies(families(font.face));
    result.setPointSizeF(font.points);
    result.setWeight(static_cast<QFont::Weight>(font.weight));
    return result;
}

// ---- FormWidget

FormWidget::FormWidget(Form& form) : form_(form) {}

double FormWidget::scale() const { return logicalDpiX() / 1440.0; }

QRect FormWidget::toPixels(const Rect& twips) const {
    const double s = scale();
    const int left = static_cast<int>(std::lround(twips.left * s));
    const int top = static_cast<int>(std::lround(twips.top * s));
    const int right = static_cast<int>(std::lround((twips.left + twips.width) * s));
    const int bottom = static_cast<int>(std::lround((twips.top + twips.height) * s));
    return QRect(left, top, right - left, bottom - top);
}

// ---- CellWidget

CellWidget::CellWidget(Form& form, int index, const Rect& place, Colour back)
    : QWidget(&form.widget()), form_(form), index_(index), place_(place), back_(back) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(form.widget().toPixels(place));
}

void CellWidget::BackColor(Colour colour) {
    if (colour == back_) return;
    back_ = colour;
    update();
}

void CellWidget::MousePointer(int shape) {
    pointer_ = shape;
    switch (shape) {
        case pointer::crosshair: setCursor(Qt::CrossCursor); break;
        case pointer::no_drop: setCursor(Qt::ForbiddenCursor); break;
        default: unsetCursor(); break;
    }
}

void CellWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(back_));
    painter.setPen(QColor(96, 72, 48));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CellWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void CellWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) form_.clicked(*this);
}

// The second press of a double click is not a click of its own: its release finds no press.
void CellWidget::mouseDoubleClickEvent(QMouseEvent*) { pressed_ = false; }

void CellWidget::mouseMoveEvent(QMouseEvent* event) { form_.moved(*this, event->position().toPoint()); }

// ---- LabelWidget

LabelWidget::LabelWidget(QWidget* parent, const Rect& place, Colour back, Colour fore,
                         const Font& font, std::string_view caption)
    : QLabel(qstring(caption), parent), place_(place) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(back));
    colours.setColor(QPalette::WindowText, toQColor(fore));
    setPalette(colours);
    setFont(toQFont(font));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
}

void LabelWidget::Caption(std::string_view caption) { setText(qstring(caption)); }

void LabelWidget::ForeColor(Colour colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, toQColor(colour));
    setPalette(colours);
}

// ---- Form

Form::Form() : window_(std::make_unique<FormWidget>(*this)) {}

Form::~Form() = default;

void Form::style(const FormStyle& style) {
    style_ = style;
    window_->setWindowTitle(qstring(style.caption));
    window_->setFixedSize(window_->toPixels({0, 0, style.width, style.height}).size());
    QPalette colours = window_->palette();
    colours.setColor(QPalette::Window, toQColor(style.back));
    colours.setColor(QPalette::WindowText, toQColor(style.fore));
    window_->setPalette(colours);
    window_->setAutoFillBackground(true);
    window_->setFont(toQFont(style.font));
}

toolkit::Cell& Form::addCell(int index, const Rect& place, Colour back) {
    if (index < 1) throw Error("cell index " + std::to_string(index) + " is not 1 or more");
    if (static_cast<std::size_t>(index) >= cells_.size()) cells_.resize(index + 1, nullptr);
    if (cells_[index]) throw Error("cell " + std::to_string(index) + " exists already");
    cells_[index] = new CellWidget(*this, index, place, back);
    return *cells_[index];
}

toolkit::Label& Form::addLabel(std::string_view name, const Rect& place, Colour back, Colour fore,
                               const Font& font, std::string_view caption) {
    auto* label = new LabelWidget(window_.get(), place, back, fore, font, caption);
    label->setObjectName(qstring(name));
    label->setGeometry(window_->toPixels(place));
    return *label;
}

CellWidget& Form::grille(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= cells_.size() || !cells_[index])
        throw Error("no cell of index " + std::to_string(index));
    return *cells_[index];
}

int Form::MsgBox(std::string_view prompt, int style, std::string_view title) {
    QMessageBox box(window_.get());
    box.setWindowTitle(qstring(title));
    box.setText(qstring(prompt));
    switch (style & 0x70) {
        case 0: box.setIcon(QMessageBox::NoIcon); break;
        case 16: box.setIcon(QMessageBox::Critical); break;
        case box::question: box.setIcon(QMessageBox::Question); break;
        case box::exclamation: box.setIcon(QMessageBox::Warning); break;
        case box::information: box.setIcon(QMessageBox::Information); break;
        default: throw Error("no icon for message box style " + std::to_string(style));
    }
    // The box's buttons by style, each with the number it answers.
    using B = QMessageBox::StandardButton;
    static const std::vector<std::pair<B, int>> buttons[] = {
        {{B::Ok, 1}},
        {{B::Ok, 1}, {B::Cancel, 2}},
        {{B::Abort, 3}, {B::Retry, 4}, {B::Ignore, 5}},
        {{B::Yes, 6}, {B::No, 7}, {B::Cancel, 2}},
        {{B::Yes, 6}, {B::No, 7}},
        {{B::Retry, 4}, {B::Cancel, 2}},
    };
    const int set = style & 7;
    if (set >= static_cast<int>(std::size(buttons)) || (style & ~0x77) != 0)
        throw Error("no buttons for message box style " + std::to_string(style));
    for (const auto& [button, number] : buttons[set]) box.addButton(button);

    box.exec();
    const B pressed = box.standardButton(box.clickedButton());
    for (const auto& [button, number] : buttons[set])
        if (button == pressed) return number;
    return box::dismissed(style);
}

template <class Handler>
void Form::deliver(Handler handler) {
    if (failed_ || !events_) return;
    try {
        handler(*events_);
    } catch (const std::exception& error) {
        failed_ = true;
        QMessageBox::critical(window_.get(), qstring(style_.caption),
                              QStringLiteral("Erreur d'exécution : %1").arg(QString::fromUtf8(error.what())));
        QCoreApplication::exit(1);
    }
}

void Form::load() {
    deliver([](Events& events) { events.Form_Load(); });
}

void Form::clicked(CellWidget& cell) {
    active_ = &cell;
    deliver([&cell](Events& events) { events.grille_Click(cell.Index()); });
}

void Form::moved(CellWidget& cell, QPoint position) {
    const double s = window_->scale();
    const auto x = static_cast<Twips>(position.x() / s), y = static_cast<Twips>(position.y() / s);
    Qt::MouseButtons down = QGuiApplication::mouseButtons();
    const int button = (down & Qt::LeftButton ? 1 : 0) | (down & Qt::RightButton ? 2 : 0) |
                       (down & Qt::MiddleButton ? 4 : 0);
    Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
    const int shift = (keys & Qt::ShiftModifier ? 1 : 0) | (keys & Qt::ControlModifier ? 2 : 0) |
                      (keys & Qt::AltModifier ? 4 : 0);
    deliver([&](Events& events) { events.grille_MouseMove(cell.Index(), button, shift, x, y); });
}

}  // namespace toolkit::qt
