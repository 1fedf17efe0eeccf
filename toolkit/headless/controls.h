// The in-memory window's controls and records (headless.h): its cells and labels, which keep what
// they are given, what assistive tools were told, and a message box as it was shown.
#pragma once

#include <array>
#include <string>
#include <string_view>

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

// What assistive tools were told at once: of a cell, the one the next move would fill, named as it
// was when announced, that they came to or were on already (moved false), with the news that came
// along. A screen reader says the news, or without news the cell's name.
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

}  // namespace toolkit::headless
