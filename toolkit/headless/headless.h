// An in-memory window: it draws nothing, records every message box it is asked to show together
// with the board (and the cells' marks) at that moment, and answers the boxes from a script; it
// keeps what the status bar says. Events are delivered by the test, as a real display would
// deliver them, and posted tasks run when the test says.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "toolkit/cell_array.h"
#include "toolkit/headless/controls.h"
#include "toolkit/toolkit.h"

namespace toolkit::headless {

class Form final : public toolkit::Form {
public:
    void style(const FormStyle& style) override { style_ = style; }
    void caption(std::string_view text) override { style_.caption = text; }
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
    // Records the box and answers it from the script, as shown and closed at once (running the
    // tasks posted so far while it is open, with runPostedInBoxes).
    int MsgBox(std::string_view prompt, int style, std::string_view title) override;
    void announce(int index, std::string_view news) override;
    // Records the page, as shown and closed at once (running the tasks posted so far while it is
    // open, with runPostedInBoxes).
    void showPage(std::string_view title, std::string_view text) override;
    // Marks the window closed, delivering Form_Unload first (once, with handlers attached), as
    // the display does.
    void close() override;
    // Queues the task, to be run by runPosted().
    void post(std::function<void()> task) override;
    // Keeps the task until the window's clock (advance()) reaches its time, then queues it.
    void postAfter(std::chrono::milliseconds delay, std::function<void()> task) override;
    // Settings live in memory, for this window's life.
    std::string readSetting(std::string_view key) override;
    void writeSetting(std::string_view key, std::string_view value) override;
    // Answered from the script of answerFile(), and recorded.
    std::optional<std::string> chooseFile(const FileChoice& choice) override;
    // The folder the test gave, or empty.
    std::string dataFolder() override { return data_folder_; }
    // Answered from the script of answerTable(), and recorded.
    int showTable(const Table& table, const std::vector<std::string>& actions) override;
    // Records the question and answers it from answerText's script (nothing, as Cancel, without).
    std::optional<std::string> askText(std::string_view title, std::string_view prompt,
                                       std::string_view proposed) override;
    struct TextAsked {
        std::string title, prompt, proposed;
        std::optional<std::string> answer;
    };
    void answerText(std::optional<std::string> text) { text_script_.push_back(std::move(text)); }
    const std::vector<TextAsked>& textsAsked() const { return texts_asked_; }

    // Events are delivered to the handlers attached, dropped before attach() and after a failure:
    // an exception out of a handler or a task, which is let out of the call that delivered it.
    // Delivers the window's load.
    void load();
    // Makes the cell the active control and delivers its click, as the display does; throws Error
    // for an index with no cell.
    void click(int index);
    // Delivers a mouse move over the cell, at its centre, with no button down.
    void mouseMove(int index);
    // Delivers a key, as the menu item it is a shortcut of when it is one (Menu_Greyed when the item
    // is greyed out).
    void key(int code, int shift = 0);
    // Delivers the key again, as the keyboard repeats a key held down: a shortcut chooses nothing.
    void keyRepeat(int code, int shift = 0);
    // Delivers the choice of a menu item; throws Error when there is no such item, and does nothing
    // for a greyed one, as a menu does.
    void menu(int item);

    // Ends the program as the window's close button or a signal does: delivers Form_Unload (once)
    // and marks the window closed.
    void end() { close(); }
    // Whether Form_Unload has been delivered.
    bool unloaded() const { return unloaded_; }

    // The tasks posted so far, run in order on the calling thread as the event loop runs them (each
    // one posted meanwhile waits for the next call); returns how many ran. None run after a failure.
    int runPosted();
    // Waits until a task is waiting to run, at most that long; tells whether one is.
    bool waitPosted(std::chrono::milliseconds patience);
    // From now on (or no more), each box and page runs the tasks posted so far while it is open, as
    // a real event loop runs them inside a modal box. Off at first: tasks then run only in
    // runPosted().
    void runPostedInBoxes(bool run) { posted_in_boxes_ = run; }
    // The window's own clock, for the tasks given a delay: it starts at 0 and moves only when the
    // test moves it on, by that much, queueing (for runPosted) the tasks that have come due, those
    // due earlier first. No real time passes.
    void advance(std::chrono::milliseconds by);
    std::chrono::milliseconds now() const { return now_; }
    // How many tasks given a delay have not yet come due.
    std::size_t timed() const { return timed_.size(); }
    // Whether a handler or a task has failed, which ends the program: nothing is delivered since.
    bool failed() const { return failed_; }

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

    // What assistive tools were told: the last announcements, oldest first, at most kept of them
    // (a long run keeps no record of them all); how many they were told in all; and the cell they
    // are on (0 before any announcement, and while a box is open: they are on the box).
    static constexpr std::size_t kept = 16;
    const std::vector<Announcement>& announcements() const { return announcements_; }
    std::int64_t told() const { return told_; }
    int focused() const { return open_boxes_ ? 0 : focused_; }

    // The next boxes are answered with these buttons, in order; a button the box does not show (Yes
    // for an OK box) counts as the box dismissed. Once the script runs out, a box is answered as if
    // dismissed: OK, or No for a question.
    void answer(int button) { script_.push_back(button); }
    const std::vector<Box>& boxes() const { return boxes_; }
    void clearBoxes() { boxes_.clear(); }

    // The next file dialogs are answered with these paths, in order, nothing standing for Cancel.
    // Once the script runs out, a dialog is cancelled.
    void answerFile(std::optional<std::string> path) { file_script_.push_back(std::move(path)); }
    // A file dialog as it was shown: what it asked, the colours of cells 1 to 63 meanwhile (0 where
    // a cell is missing), and its answer.
    struct FileDialog {
        FileChoice choice;
        std::array<Colour, 63> board;
        std::optional<std::string> answer;
    };
    const std::vector<FileDialog>& fileDialogs() const { return file_dialogs_; }
    // The next table pages are answered with these actions' numbers, in order, -1 standing for
    // closing the page. Once the script runs out, a page is closed.
    void answerTable(int action) { table_script_.push_back(action); }
    // A table page as it was shown: the table, its actions, and what it was answered.
    struct TablePage {
        Table table;
        std::vector<std::string> actions;
        int answer;
    };
    const std::vector<TablePage>& tablePages() const { return table_pages_; }
    // The folder dataFolder() gives from now on: one of the test's own.
    void dataFolder(std::string path) { data_folder_ = std::move(path); }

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
    // Runs the handler on the handlers attached, if any, unless a failure has ended the program.
    template <class Handler>
    void deliver(Handler handler);
    // Runs the work, noting a failure if an exception escapes it (which goes on up).
    template <class Work>
    void guarded(Work work);
    // A box or a page is open while this lives; it runs the waiting tasks if asked to, and at its
    // end tells assistive tools what was announced meanwhile.
    class Open;
    // Records what assistive tools are told.
    void tell(Announcement announcement);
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
    std::int64_t told_ = 0;
    int focused_ = 0;
    int open_boxes_ = 0;
    // What was announced while a box is open, all of it told, in order, when the last one closes.
    std::vector<Announcement> holding_;
    bool posted_in_boxes_ = false;
    std::deque<std::optional<std::string>> text_script_;
    std::vector<TextAsked> texts_asked_;
    bool failed_ = false;
    std::map<std::string, std::string, std::less<>> settings_;
    bool unloaded_ = false;
    std::deque<std::optional<std::string>> file_script_;
    std::vector<FileDialog> file_dialogs_;
    std::string data_folder_;
    std::deque<int> table_script_;
    std::vector<TablePage> table_pages_;
    std::mutex posting_;  // guards posted_
    std::condition_variable waiting_;
    std::vector<std::function<void()>> posted_;
    std::string status_;
    std::vector<std::string> statuses_;
    std::chrono::milliseconds now_{0};
    std::multimap<std::chrono::milliseconds, std::function<void()>> timed_;  // by their time
};

template <class Work>
inline void Form::guarded(Work work) {
    if (failed_) return;
    try {
        work();
    } catch (...) {
        failed_ = true;
        throw;
    }
}

template <class Handler>
inline void Form::deliver(Handler handler) {
    if (events_) guarded([&] { handler(*events_); });
}

}  // namespace toolkit::headless
