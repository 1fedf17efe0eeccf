// Fuzzed bytes read as the protocol's lines, as a link cuts what comes at its line feeds: each line
// the reader accepts must be one the writer writes, byte for byte, of the very message read. A
// line accepted otherwise (a second way of writing a message, a field out of its range) is printed
// and aborts the run, which the fuzzer reports as a crash with the input that led to it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "window/protocole.h"

namespace {

[[noreturn]] void broken(std::string_view line, const char* why) {
    std::fprintf(stderr, "broken rule: the line \"%.*s\" was read, but %s\n", static_cast<int>(line.size()),
                 line.data(), why);
    std::abort();
}

void check(std::string_view line) {
    const auto message = protocole::lire(line);
    if (!message) return;
    std::string written;
    try {
        written = protocole::ecrire(*message);
    } catch (const std::invalid_argument&) {
        broken(line, "the writer refuses to write its message");
    }
    if (written != line) broken(line, "the writer writes its message otherwise");
    if (line.size() > protocole::longueur_max) broken(line, "it is longer than a line may be");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        check(bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return 0;
}
