#include "keeping/journal.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "keeping/texte.h"

void Journal::noter(std::string_view brute) const {
    // Paths and reasons may hold what a terminal would take for its own controls.
    const std::string ligne = texte::visible(brute);
    if (flux_) {
        *flux_ << ligne << '\n' << std::flush;
        return;
    }
    std::fwrite(ligne.data(), 1, ligne.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
