#include "keeping/journal.h"

#include <cstdio>
#include <ostream>

void Journal::noter(std::string_view ligne) const {
    if (flux_) {
        *flux_ << ligne << '\n' << std::flush;
        return;
    }
    std::fwrite(ligne.data(), 1, ligne.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
