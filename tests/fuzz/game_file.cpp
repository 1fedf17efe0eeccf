// Fuzzed bytes read as a game file: whatever the bytes, the reader gives a game or a reason, never
// both, never neither; and a game it gives is one to keep, which the writer writes and the reader
// reads back as that very game, the writer then writing the same text again. A file read
// otherwise is printed and aborts the run, which the fuzzer reports as a crash with the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "keeping/fichier.h"

namespace {

[[noreturn]] void broken(std::string_view bytes, const char* why) {
    std::fprintf(stderr, "broken rule: a file of %zu bytes was read, but %s\n", bytes.size(), why);
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fputc('\n', stderr);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fichier::Lu lu = fichier::lire(bytes);
    if (lu.partie.has_value() == !lu.raison.empty()) broken(bytes, "it gave both a game and a reason, or neither");
    if (!lu.partie) return 0;
    if (const auto defaut = fichier::defaut(*lu.partie)) broken(bytes, "its game is none to keep");
    std::string written;
    try {
        written = fichier::ecrire(*lu.partie);
    } catch (const std::invalid_argument&) {
        broken(bytes, "the writer refuses its game");
    }
    const fichier::Lu again = fichier::lire(written);
    if (!again.partie) broken(bytes, "what the writer wrote of its game is refused");
    if (!(*again.partie == *lu.partie)) broken(bytes, "what the writer wrote reads back as another game");
    if (fichier::ecrire(*again.partie) != written) broken(bytes, "the game read back is written otherwise");
    return 0;
}
