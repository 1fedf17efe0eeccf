// The toolkit on Qt 6 Widgets. Positions given in twips are turned into device-independent pixels
// through the screen's logical DPI (15 twips a pixel at 96 DPI); colours given as 0x00BBGGRR become
// QColors. Message boxes are Qt's standard ones. Assistive tools see the window as a frame holding
// the cells as a table, top row first, which has their focus, and the labels as text; they hear
// the news through a status bar of their own that is never shown (toolkit/qt/accessible.h). The
// cells' marks are painted over their colours as rings; the status bar is a QStatusBar under the
// client area.
#pragma once

#include <QLabel>
#include <QMessageBox>
#include <QWidget>
#include <memory>
#include <string_view>
#include <vector>

#include "toolkit/cell_array.h"
#include "toolkit/toolkit.h"

class QAction;
class QActionGroup;
class QDialog;
class QKeySequence;
class QMenu;
class QMenuBar;
class QStatusBar;

namespace toolkit::qt {

class Form;
class NewsBar;

// The desktop entry's name, which also names the program's settings.
inline constexpr const char* desktop_id = "io.github.varlune.Varlune";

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
    void announce(int index, std::string_view news) override;
    // Through a queued call on the window, run by the event loop.
    void post(std::function<void()> task) override;
    void postAfter(std::chrono::milliseconds delay, std::function<void()> task) override;
    // In the settings of the desktop id (QSettings).
    std::string readSetting(std::string_view key) override;
    void writeSetting(std::string_view key, std::string_view value) override;
    // QFileDialog, the desktop's own where its platform theme gives one.
    std::optional<std::string> chooseFile(const FileChoice& choice) override;
    // The desktop id's folder in the user's data folder (QStandardPaths' generic one: XDG_DATA_HOME,
    // ~/.local/share by default).
    std::string dataFolder() override;
    // A dialog holding a QTableWidget, which assistive tools read as a table, and its buttons.
    int showTable(const Table& table, const std::vector<std::string>& actions) override;

    // The action of a menu item, as the menus show it.
    QAction& menuAction(int item);
    // Whether those keys are a shortcut of a menu item.
    bool isShortcut(const QKeySequence& keys) const;
    // Those keys, a shortcut of a menu item, came to the window rather than to the item's action:
    // held down, or the item is greyed out, which is told to the handlers when they are pressed
    // afresh.
    void shortcutPressed(const QKeySequence& keys, bool repeated);

    // Delivers the window's load to the handlers.
    void load();
    // Tells the handlers the program is ending (Form_Unload), unless it has been told already.
    void unload();
    // Whether a handler has failed, which ends the program.
    bool failed() const { return failed_; }
    // The client area, and the top-level window holding it below the menu bar.
    FormWidget& widget() { return *client_; }
    QWidget& window() { return *window_; }
    // Gives the window its designed size: the client area's, with the menu bar above it.
    void showDesignedSize();
    BoardWidget& board() { return *board_; }
    const FormStyle& formStyle() const { return style_; }

    // ---- The status bar: a QStatusBar holding one text, under the client area, made on the first
    // status() call; null until then.
    void status(std::string_view text) override;
    QStatusBar* statusBar() const { return status_bar_; }
    StatusText* statusText() const { return status_text_; }
    // The smallest the client area can be made: as much smaller than its designed size as leaves
    // every label's text at least as large as the desktop's own (the application's font), and
    // never under half of it, nor over it.
    QSize smallestSize() const;

    // What describes the controls to assistive tools, if anything does.
    Describer* describer() const { return describer_; }
    // The cell last announced, while the window is active and no box is open (assistive tools'
    // focus is then on the board), else null.
    CellWidget* readerFocus() const;

    // The cells as a table, the way they are placed: rows from the top, columns from the left.
    int rowCount() const;
    int columnCount() const;
    int rowOf(const CellWidget& cell) const;
    int columnOf(const CellWidget& cell) const;
    // The cell at that row and column, or null.
    CellWidget* cellAt(int row, int column) const;
    // Every cell, row after row.
    std::vector<CellWidget*> inRows() const;
    // Where the cells are on the screen, all of them together: what a box must not cover.
    QRect cellsOnScreen() const;

    // Called by the widgets as the display reports the mouse and the keys.
    void clicked(CellWidget& cell);
    void moved(CellWidget& cell, QPoint position);
    void keyed(int code, int shift, bool repeated);
    // A left press on a cell; tells whether a box was shown since the press before it.
    bool pressed();
    // The window has the keyboard's focus again.
    void focusedIn();
    void activate(CellWidget& cell) { active_ = &cell; }
    // Lays every control out again for the window's current size.
    void fit();

private:
    // Runs the work (a handler, a posted task). An error escaping it is reported in a box and ends
    // the program with status 1; from then on no more events are delivered and no task runs.
    template <class Work>
    void guarded(Work work);
    // Runs a handler on the handlers attached, if any, guarded.
    template <class Handler>
    void deliver(Handler handler);
    // Shows the box (or another dialog) until it is answered, and then gives the keys and
    // assistive tools back to the window.
    void showModal(QDialog& box);
    // Tells assistive tools the board's focus, if not told yet, then the news not told yet, in the
    // order it came, when the window is active and no box is open.
    void tell();
    // Tells them soon, once what the event loop holds (the window's own focus) has gone first.
    void tellSoon();
    // Assistive tools have begun to listen, which may be after the window has shown (Qt reaches
    // the accessibility bus as the program starts): tells them soon of the board's focus, with the
    // last news, what they could not hear before.
    void listening();
    // The distinct Tops, or Lefts, of the cells, in increasing order.
    std::vector<Twips> places(Twips (CellWidget::*place)() const) const;

    // The menu bar's menu of that name, added at its end (with the bar) if it has none yet.
    QMenu& barMenu(std::string_view name);
    // How tall the menu bar is in a window of that width; 0 when there is none in the window.
    int barHeight(int width) const;
    // How tall the status bar is; 0 before there is one.
    int statusHeight() const;

    FormStyle style_{};
    std::unique_ptr<FrameWidget> window_;  // owns the menu bar and the client area, and so every control
    FormWidget* client_;
    QMenuBar* bar_ = nullptr;
    BoardWidget* board_;               // the cells' parent
    CellArray<CellWidget*> cells_;
    std::vector<LabelWidget*> labels_;
    Events* events_ = nullptr;
    Describer* describer_ = nullptr;
    std::vector<QAction*> actions_;  // the menu items', by number
    std::vector<std::pair<std::string, QActionGroup*>> groups_;
    CellWidget* active_ = nullptr;
    bool failed_ = false;
    bool unloaded_ = false;
    // The cell last announced; whether assistive tools have yet to be told that their focus is on
    // the board; and the news they have not been told yet, oldest first.
    CellWidget* focus_ = nullptr;
    bool focus_untold_ = false;
    std::vector<QString> untold_;
    NewsBar* news_bar_;
    QString last_told_;  // the words told last
    class Listening;
    std::unique_ptr<Listening> listening_;  // calls listening()
    int boxes_shown_ = 0, boxes_at_press_ = 0;
    QStatusBar* status_bar_ = nullptr;
    StatusText* status_text_ = nullptr;
};

}  // namespace toolkit::qt
