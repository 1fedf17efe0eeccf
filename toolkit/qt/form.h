// The toolkit on Qt 6 Widgets. Positions given in twips are turned into device-independent pixels
// through the screen's logical DPI (15 twips a pixel at 96 DPI); colours given as 0x00BBGGRR become
// QColors. Message boxes are Qt's standard ones.
#pragma once

#include <QLabel>
#include <QWidget>
#include <memory>
#include <vector>

#include "toolkit/toolkit.h"

namespace toolkit::qt {

class Form;

// The colour a 0x00BBGGRR value (or a system colour) stands for.
QColor toQColor(Colour colour);
// The font closest to the one asked for among those installed.
QFont toQFont(const Font& font);

// The window's client area; every control is a child of it.
class FormWidget final : public QWidget {
public:
    explicit FormWidget(Form& form);
    // Device-independent pixels per twip.
    double scale() const;
    // The pixel rectangle of a rectangle in twips, such that rectangles sharing an edge in twips
    // share it in pixels.
    QRect toPixels(const Rect& twips) const;

private:
    Form& form_;
};

class CellWidget final : public QWidget, public toolkit::Cell {
public:
    CellWidget(Form& form, int index, const Rect& place, Colour back);

    int Index() const override { return index_; }
    Colour BackColor() const override { return back_; }
    void BackColor(Colour colour) override;
    Twips Left() const override { return place_.left; }
    Twips Top() const override { return place_.top; }
    void MousePointer(int shape) override;

    int MousePointer() const { return pointer_; }
    const Rect& place() const { return place_; }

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
};

class LabelWidget final : public QLabel, public toolkit::Label {
public:
    LabelWidget(QWidget* parent, const Rect& place, Colour back, Colour fore, const Font& font,
                std::string_view caption);

    void Caption(std::string_view text) override;
    void ForeColor(Colour colour) override;

    const Rect& place() const { return place_; }

private:
    Rect place_;
};

class Form final : public toolkit::Form {
public:
    // Needs a QApplication.
    Form();
    ~Form() override;

    void style(const FormStyle& style) override;
    toolkit::Cell& addCell(int index, const Rect& place, Colour back) override;
    toolkit::Label& addLabel(std::string_view name, const Rect& place, Colour back, Colour fore,
                             const Font& font, std::string_view caption) override;
    void attach(Events& events) override { events_ = &events; }
    CellWidget& grille(int index) override;
    CellWidget* ActiveControl() override { return active_; }
    int MsgBox(std::string_view prompt, int style, std::string_view title) override;

    // Delivers the window's load to the handlers.
    void load();
    // Whether a handler has failed, which ends the program.
    bool failed() const { return failed_; }
    FormWidget& widget() { return *window_; }
    const FormStyle& formStyle() const { return style_; }

    // Called by the cells as the display reports the mouse.
    void clicked(CellWidget& cell);
    void moved(CellWidget& cell, QPoint position);

private:
    // Runs a handler. An error escaping it is reported in a box and ends the program with status 1;
    // from then on no more events are delivered.
    template <class Handler>
    void deliver(Handler handler);

    FormStyle style_{};
    std::unique_ptr<FormWidget> window_;  // owns every control as its children
    std::vector<CellWidget*> cells_;  // by index; null where no cell was made
    Events* events_ = nullptr;
    CellWidget* active_ = nullptr;
    bool failed_ = false;
};

}  // namespace toolkit::qt
