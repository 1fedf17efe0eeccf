// The Qt backend's widgets: the top-level window, its client area, the board, the cells and the
// labels, and the status bar's text; with the conversions of the game's units and texts to Qt's.
// Each widget belongs to the Form (form.h) that made it, which it tells of the input it gets.
#pragma once

#include <QLabel>
#include <QWidget>
#include <string_view>

#include "toolkit/toolkit.h"

namespace toolkit::qt {

class Form;

// A text in UTF-8 as Qt's.
QString qtext(std::string_view utf8);
// The key:: shift bits of Qt's modifiers.
int shift_state(Qt::KeyboardModifiers keys);
// A length in pixels to the nearest whole pixel, halves away from zero. Worked out here rather than
// by the C library's lround, whose page of code the start-up would otherwise bring in for it alone.
constexpr int rounded(double pixels) { return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5); }
// The colour a 0x00BBGGRR value (or a system colour) stands for.
QColor toQColor(Colour colour);
// The font closest to the one asked for among those installed.
QFont toQFont(const Font& font);

// The top-level window, holding the menu bar above the client area. Assistive tools see it as a
// frame, named by its caption.
class FrameWidget final : public QWidget {
    Q_OBJECT
public:
    explicit FrameWidget(Form& form) : form_(form) {}
    Form& form() const { return form_; }

protected:
    // Closed, the window tells the program it is ending.
    void closeEvent(QCloseEvent* event) override;

private:
    Form& form_;
};

// The window's client area, below its menu bar; every control is a child of it. It can be resized:
// the layout stays in twips, and everything is drawn larger or smaller together, keeping its
// proportions, centred.
class FormWidget final : public QWidget {
    Q_OBJECT
public:
    FormWidget(Form& form, QWidget* window);
    // Device-independent pixels per twip at the current size.
    double scale() const { return dpi_scale() * zoom_; }
    // How much larger than its designed size the window is drawn.
    double zoom() const { return zoom_; }
    // The pixel rectangle of a rectangle in twips, such that rectangles sharing an edge in twips
    // share it in pixels.
    QRect toPixels(const Rect& twips) const;
    // The client area's size in pixels when drawn at its designed size.
    QSize designedSize() const;
    Form& form() const { return form_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    double dpi_scale() const { return logicalDpiX() / 1440.0; }
    // Whether the keyboard repeats the key pressed, held down.
    bool repeated(const QKeyEvent& press) const;

    Form& form_;
    double zoom_ = 1;
    QPoint offset_;  // where the drawing starts, to centre it
    int released_key_ = 0;  // the last key let go, and when
    quint64 released_at_ = 0;
};

// What holds the cells, over the whole client area beneath the labels; it draws nothing and takes
// no input of its own. Assistive tools see it as the table of the cells.
class BoardWidget final : public QWidget {
    Q_OBJECT
public:
    explicit BoardWidget(Form& form, QWidget* parent);
    Form& form() const { return form_; }

private:
    Form& form_;
};

class CellWidget final : public QWidget, public toolkit::Cell {
    Q_OBJECT
public:
    CellWidget(Form& form, int index, const Rect& place, Colour back);

    int Index() const override { return index_; }
    Colour BackColor() const override { return back_; }
    void BackColor(Colour colour) override;
    Twips Left() const override { return place_.left; }
    Twips Top() const override { return place_.top; }
    void MousePointer(int shape) override;
    void SetFocus() override;
    void Frame(bool shown) override;

    int MousePointer() const { return pointer_; }
    bool framed() const { return framed_; }
    const Rect& place() const { return place_; }
    Form& form() const { return form_; }

    // ---- Marks on cells: drawn as rings over the colour (see paintEvent).
    void Mark(int mark) override;
    int Mark() const { return mark_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Form& form_;
    int index_;
    Rect place_;
    Colour back_;
    int pointer_ = pointer::normal;
    bool pressed_ = false;  // the left button went down on this cell and is still down
    bool box_between_ = false;  // a box was shown between the last press and the one before
    bool framed_ = false;
    int mark_ = mark::none;
};

class LabelWidget final : public QLabel, public toolkit::Label {
    Q_OBJECT
public:
    LabelWidget(Form& form, const Rect& place, Colour back, Colour fore, const Font& font,
                std::string_view caption);

    void Caption(std::string_view text) override;
    void ForeColor(Colour colour) override;

    const Rect& place() const { return place_; }
    Form& form() const { return form_; }
    // Places and sizes the label for the window's current zoom.
    void fit();
    // The smallest zoom at which its text is drawn at least that large, in points: the font asked
    // for scaled by the zoom, as much smaller as fitting its text at its last fit needed.
    double zoomFor(double points) const;

private:
    // The label's font at the window's zoom, or smaller where the face found needs it for the
    // text to fit the label.
    void fitText();

    Form& form_;
    Rect place_;
    Font font_;
    // What the font was last fitted to: the label's size and the window's zoom.
    QSize fitted_size_;
    double fitted_zoom_ = 0;
    double shrunk_ = 1;  // the font fitted, over the font asked for at that zoom
};

// The status bar's text: a label whose text, when the bar is too narrow for it, is cut short with
// an ellipsis (assistive tools still read it whole).
class StatusText final : public QLabel {
public:
    explicit StatusText(QWidget* parent) : QLabel(parent) {}

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace toolkit::qt
