// The journal: where the game notes what it could not do with the files of its data folder, one
// line each time, for the user who looks (the standard error) or for a test.
#pragma once

#include <iosfwd>
#include <string_view>

class Journal {
public:
    // Notes on the standard error. Makes no stream: a program that notes nothing sets up none of
    // the standard streams.
    Journal() = default;
    // Notes in that stream, which must outlive every copy of the journal.
    Journal(std::ostream& flux) : flux_(&flux) {}  // NOLINT(google-explicit-constructor): a stream is a journal

    // Writes that line and ends it, at once, its invisible characters shown (texte::visible).
    void noter(std::string_view ligne) const;

private:
    std::ostream* flux_ = nullptr;
};
