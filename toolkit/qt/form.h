// The toolkit on Qt 6 Widgets. Positions given in twips are turned into device-independent pixels
// through the screen's logical DPI (15 twips a pixel at 96 DPI); colours given as 0x00BBGGRR become
// QColors. Message boxes are Qt's standard ones.
#pragma once

#include <QLabel>
#include <QWidget>
#include <memory>
#include <string_view>
#include <vector>

#include "toolkit/cell_array.h"
#include "toolkit/toolkit.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace toolkit::qt {

class Form;

// The desktop entry's name, which also names the program's settings.
inline constexpr const char* desktop_id = "io.github.varlune.Varlune";

// The colour a 0x00BBGGRR value (or a system colour) stands for.
QColor toQColor(Colour colour);
// The font closest to the one asked for among those installed.
QFont toQFont(const Font& font);

// The window's client area, below its menu bar; every control is a child of it. It can be resized:
// the layout stays in twips, and everything is drawn larger or smaller together, keeping its
// proportions, centred.
class FormWidget final : public QWidget {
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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double dpi_scale() const { return logicalDpiX() / 1440.0; }

    Form& form_;
    double zoom_ = 1;
    QPoint offset_;  // where the drawing starts, to centre it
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
    void SetFocus() override;
    void Frame(bool shown) override;

    int MousePointer() const { return pointer_; }
    bool framed() const { return framed_; }
    const Rect& place() const { return place_; }
    Form& form() const { return form_; }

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
    bool framed_ = false;
};

class LabelWidget final : public QLabel, public toolkit::Label {
public:
    LabelWidget(Form& form, const Rect& place, Colour back, Colour fore, const Font& font,
                std::string_view caption);

    void Caption(std::string_view text) override;
    void ForeColor(Colour colour) override;

    const Rect& place() const { return place_; }
    Form& form() const { return form_; }
    // Places and sizes the label for the window's current zoom.
    void fit();

private:
    // The label's font at the window's zoom, or smaller where the face found needs it for the
    // text to fit the label.
    void fitText();

    Form& form_;
    Rect place_;
    Font font_;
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
    int addMenuItem(const MenuItem& item) override;
    void addMenuSeparator(std::string_view menu) override;
    void enableMenuItem(int item, bool enabled) override;
    void checkMenuItem(int item) override;
    void describe(Describer& describer) override { describer_ = &describer; }
    CellWidget& grille(int index) override;
    CellWidget* ActiveControl() override { return active_; }
    int MsgBox(std::string_view prompt, int style, std::string_view title) override;
    void showPage(std::string_view title, std::string_view text) override;
    void close() override;
    // Through a queued call on the window, run by the event loop.
    void post(std::function<void()> task) override;
    // In the settings of the desktop id (QSettings).
    std::string readSetting(std::string_view key) override;
    void writeSetting(std::string_view key, std::string_view value) override;

    // The action of a menu item, as the menus show it.
    QAction& menuAction(int item);

    // Delivers the window's load to the handlers.
    void load();
    // Whether a handler has failed, which ends the program.
    bool failed() const { return failed_; }
    // The client area, and the top-level window holding it below the menu bar.
    FormWidget& widget() { return *client_; }
    QWidget& window() { return *window_; }
    // Gives the window its designed size: the client area's, with the menu bar above it.
    void showDesignedSize();
    const FormStyle& formStyle() const { return style_; }

    // What describes the controls to assistive tools, if anything does.
    Describer* describer() const { return describer_; }

    // Called by the widgets as the display reports the mouse and the keys.
    void clicked(CellWidget& cell);
    void moved(CellWidget& cell, QPoint position);
    void keyed(int code, int shift);
    void activate(CellWidget& cell) { active_ = &cell; }
    // Lays every control out again for the window's current size.
    void fit();

private:
    // Runs a handler. An error escaping it is reported in a box and ends the program with status 1;
    // from then on no more events are delivered.
    template <class Handler>
    void deliver(Handler handler);

    // The menu bar's menu of that name, added at its end (with the bar) if it has none yet.
    QMenu& barMenu(std::string_view name);
    // How tall the menu bar is in a window of that width; 0 when there is none in the window.
    int barHeight(int width) const;

    FormStyle style_{};
    std::unique_ptr<QWidget> window_;  // owns the menu bar and the client area, and so every control
    FormWidget* client_;
    QMenuBar* bar_ = nullptr;
    CellArray<CellWidget*> cells_;
    std::vector<LabelWidget*> labels_;
    Events* events_ = nullptr;
    Describer* describer_ = nullptr;
    std::vector<QAction*> actions_;  // the menu items', by number
    std::vector<std::pair<std::string, QActionGroup*>> groups_;
    CellWidget* active_ = nullptr;
    bool failed_ = false;
};

}  // namespace toolkit::qt
