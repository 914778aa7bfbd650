#include "fallback_picture.h"

TvtImage fallbackPicture() {
    TvtImage image;
    image.width = fallbackSide;
    image.height = fallbackSide;
    image.pixels.reserve(fallbackSide * fallbackSide * 4);
    for (std::uint32_t y = 0; y < fallbackSide; ++y) {
        for (std::uint32_t x = 0; x < fallbackSide; ++x) {
            const bool light = (x / fallbackSquare + y / fallbackSquare) % 2 == 0;
            const std::uint8_t* colour = light ? fallbackLight : fallbackDark;
            image.pixels.insert(image.pixels.end(), colour, colour + 4);
        }
    }
    return image;
}
