#include "toolkit/qt/fonts_ahead.h"

#include <dlfcn.h>

namespace toolkit::qt {

FontsAhead::FontsAhead() {
    // Qt loads fontconfig with itself when it draws text with it; found in the process, not linked,
    // so that a Qt without it starts as before.
    using Init = int (*)();
    const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (init) setting_up_ = std::jthread([init] { init(); });
}

void FontsAhead::wait() {
    if (setting_up_.joinable()) setting_up_.join();
}

}  // namespace toolkit::qt
