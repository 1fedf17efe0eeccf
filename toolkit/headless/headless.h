// An in-memory window: it draws nothing, records every message box it is asked to show together
// with the board (and the cells' marks) at that moment, and answers the boxes from a script; it
// keeps what the status bar says. Events are delivered by the
// test, as a real display would deliver them.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "toolkit/cell_array.h"
#include "toolkit/toolkit.h"

namespace toolkit::headless {

class Cell final : public toolkit::Cell {
public:
    // The window's active control is kept in active.
    Cell(int index, const Rect& place, Colour back, Cell*& active)
        : index_(index), place_(place), back_(back), active_(active) {}

    int Index() const override { return index_; }
    Colour BackColor() const override { return back_; }
    void BackColor(Colour colour) override { back_ = colour; }
    Twips Left() const override { return place_.left; }
    Twips Top() const override { return place_.top; }
    void MousePointer(int shape) override { pointer_ = shape; }
    void SetFocus() override { active_ = this; }
    void Frame(bool shown) override { framed_ = shown; }

    int MousePointer() const { return pointer_; }
    bool framed() const { return framed_; }
    const Rect& place() const { return place_; }

    // ---- Marks on cells
    void Mark(int mark) override;
    // The mark the cell carries (mark::none without one).
    int Mark() const { return mark_; }

private:
    int index_;
    Rect place_;
    Colour back_;
    Cell*& active_;
    int pointer_ = pointer::normal;
    bool framed_ = false;
    int mark_ = mark::none;
};

class Label final : public toolkit::Label {
public:
    Label(const Rect& place, Colour back, Colour fore, Font font, std::string_view caption)
        : place_(place), back_(back), fore_(fore), font_(std::move(font)), caption_(caption) {}

    void Caption(std::string_view text) override { caption_ = text; }
    void ForeColor(Colour colour) override { fore_ = colour; }

    const std::string& Caption() const { return caption_; }
    Colour ForeColor() const { return fore_; }
    Colour BackColor() const { return back_; }
    const Font& font() const { return font_; }
    const Rect& place() const { return place_; }

private:
    Rect place_;
    Colour back_, fore_;
    Font font_;
    std::string caption_;
};

// What assistive tools were told at once: the focus moved to a cell, named so at that moment, or
// stayed on it (moved false), with the news that came along.
struct Announcement {
    int cell;
    bool moved;
    std::string name, news;
    friend bool operator==(const Announcement&, const Announcement&) = default;
};

// A message box as it was shown: its texts and style, the colours of cells 1 to 63 at that moment
// (0 where a cell is missing), and the button it was answered with; and the marks cells 1 to 63
// carried then (mark::none where a cell is missing) and what the status bar said.
struct Box {
    std::string title, prompt;
    int style;
    std::array<Colour, 63> board;
    int answer;
    std::array<int, 63> marks{};
    std::string status{};
};

class Form final : public toolkit::Form {
public:
    void style(const FormStyle& style) override { style_ = style; }
    toolkit::Cell& addCell(int index, const Rect& place, Colour back) override;
    toolkit::Label& addLabel(std::string_view name, const Rect& place, Colour back, Colour fore,
                             const Font& font, std::string_view caption) override;
    void attach(Events& events) override { events_ = &events; }
    int addMenuItem(const MenuItem& item) override;
    void addMenuSeparator(std::string_view menu) override;
    void enableMenuItem(int item, bool enabled) override;
    void checkMenuItem(int item) override;
    void describe(Describer& describer) override { describer_ = &describer; }
    Cell& grille(int index) override;
    Cell* ActiveControl() override { return active_; }
    int MsgBox(std::string_view prompt, int style, std::string_view title) override;
    void announce(int index, std::string_view news) override;
    // Records the page, as shown and closed at once.
    void showPage(std::string_view title, std::string_view text) override;
    void close() override { closed_ = true; }
    // Queues the task, to be run by runPosted().
    void post(std::function<void()> task) override;
    // Settings live in memory, for this window's life.
    std::string readSetting(std::string_view key) override;
    void writeSetting(std::string_view key, std::string_view value) override { settings_[std::string(key)] = value; }

    // Delivers the window's load. Needs attach().
    void load();
    // Makes the cell the active control and delivers its click, as the display does. Needs attach();
    // throws Error for an index with no cell.
    void click(int index);
    // Delivers a mouse move over the cell, at its centre, with no button down.
    void mouseMove(int index);
    // Delivers a key, as the menu item it is a shortcut of when it is one.
    void key(int code, int shift = 0);
    // Delivers the key again, as the keyboard repeats a key held down: a shortcut chooses nothing.
    void keyRepeat(int code, int shift = 0);
    // Delivers the choice of a menu item; throws Error when there is no such item, and does nothing
    // for a greyed one, as a menu does.
    void menu(int item);

    // The tasks posted so far, run in order on the calling thread as the event loop runs them (each
    // one posted meanwhile waits for the next call); returns how many ran.
    int runPosted();
    // Waits until a task is waiting to run, at most that long; tells whether one is.
    bool waitPosted(std::chrono::milliseconds patience);

    // The menu items by number, and the menu bar: each menu with its entries in order, an item by
    // its number and a separator as separator.
    const std::vector<MenuItem>& menuItems() const { return menu_; }
    static constexpr int separator = -1;
    struct Menu {
        std::string name;
        std::vector<int> entries;
    };
    const std::vector<Menu>& menuBar() const { return bar_; }
    // Whether an item is choosable (not greyed out), and whether it bears the check mark.
    bool enabled(int item) const { return state(item).enabled; }
    bool checked(int item) const { return state(item).checked; }
    // The pages shown so far, in order, and whether the window has been closed.
    struct Page {
        std::string title, text;
    };
    const std::vector<Page>& pages() const { return pages_; }
    bool closed() const { return closed_; }
    // What a screen reader would say of a cell or a label; throws Error with no describer.
    std::string cellName(int index);
    std::string labelName(const std::string& label);

    // Every announcement made so far, and the cell assistive tools are on (0 before any).
    const std::vector<Announcement>& announcements() const { return announcements_; }
    int focused() const { return focused_; }

    // The next boxes are answered with these buttons, in order. Once the script runs out, a box is
    // answered as if dismissed: OK, or No for a question.
    void answer(int button) { script_.push_back(button); }
    const std::vector<Box>& boxes() const { return boxes_; }
    void clearBoxes() { boxes_.clear(); }

    // The label made under that name; throws Error when there is none.
    Label& label(const std::string& name);
    const FormStyle& style() const { return style_; }

    // ---- The status bar
    void status(std::string_view text) override;
    // What the status bar says now (empty before any), and every text it has said, in order, each
    // one that differed from the one before it.
    const std::string& status() const { return status_; }
    const std::vector<std::string>& statuses() const { return statuses_; }

private:
    struct ItemState {
        bool enabled = true, checked = false;
    };
    Events& events();
    const ItemState& state(int item) const;
    // The menu bar's menu of that name, added at its end if it has none yet.
    Menu& barMenu(std::string_view name);
    // The menu item the key is a shortcut of, or -1.
    int shortcutOf(int code, int shift) const;

    FormStyle style_{};
    CellArray<std::unique_ptr<Cell>> cells_;
    std::map<std::string, std::unique_ptr<Label>, std::less<>> labels_;
    Events* events_ = nullptr;
    Cell* active_ = nullptr;
    std::vector<MenuItem> menu_;
    std::vector<ItemState> states_;
    std::vector<Menu> bar_;
    std::vector<Page> pages_;
    bool closed_ = false;
    Describer* describer_ = nullptr;
    std::deque<int> script_;
    std::vector<Box> boxes_;
    std::vector<Announcement> announcements_;
    int focused_ = 0;
    std::map<std::string, std::string, std::less<>> settings_;
    std::mutex posting_;  // guards posted_
    std::condition_variable waiting_;
    std::vector<std::function<void()>> posted_;
    std::string status_;
    std::vector<std::string> statuses_;
};

}  // namespace toolkit::headless
