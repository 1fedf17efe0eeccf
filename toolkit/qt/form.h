// The toolkit on Qt 6 Widgets. Positions given in twips are turned into device-independent pixels
// through the screen's logical DPI (15 twips a pixel at 96 DPI); colours given as 0x00BBGGRR become
// QColors. Message boxes are Qt's standard ones. Assistive tools see the window as a frame holding
// the cells as a table, top row first, which has their focus, and the labels as text; they hear
// the news through a status bar of their own that is never shown (toolkit/qt/accessible.h). The
// cells' marks are painted over their colours as rings; the status bar is a QStatusBar under the
// client area.
#pragma once

#include <QCoreApplication>
#include <QMessageBox>
#include <memory>
#include <string_view>
#include <vector>

#include "toolkit/cell_array.h"
#include "toolkit/toolkit.h"
#include "toolkit/qt/widgets.h"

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

class Form final : public toolkit::Form {
public:
    // Needs a QApplication.
    Form();
    ~Form() override;

    void style(const FormStyle& style) override;
    void caption(std::string_view text) override;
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
    std::optional<std::string> askText(std::string_view title, std::string_view prompt,
                                       std::string_view proposed) override;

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

template <class Work>
inline void Form::guarded(Work work) {
    if (failed_) return;
    QString what;
    try {
        work();
        return;
    } catch (const std::exception& error) {
        what = QString::fromUtf8(error.what());
    } catch (...) {
        what = QStringLiteral("exception inconnue");
    }
    failed_ = true;
    QMessageBox::critical(window_.get(), qtext(style_.caption), QStringLiteral("Erreur d'exécution : %1").arg(what));
    QCoreApplication::exit(1);
}

template <class Handler>
inline void Form::deliver(Handler handler) {
    if (events_) guarded([&] { handler(*events_); });
}

}  // namespace toolkit::qt
