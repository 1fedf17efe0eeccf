// The game's icon for its windows, as the pixels Qt shows: made at build time from the icon's PNG
// images (drawn from data/varlune.svg by scripts/make-icons), so that the program starts without
// decoding a PNG, nor loading the libraries that do.
#pragma once

#include <cstdint>
#include <span>

namespace toolkit::qt {

struct IconImage {
    int size;                        // width and height, in pixels
    const std::uint32_t* pixels;     // size * size of them, row after row, premultiplied 0xAARRGGBB
};

// Each size the windows show the icon at, at 1x and 2x, smallest first.
std::span<const IconImage> icon_images();

}  // namespace toolkit::qt
