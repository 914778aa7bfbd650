#include "texture_picture.h"

#include "fallback_picture.h"

std::string loadTexturePicture(const char* fileName, TvtImage& image) {
    const TvtError error = TvtImage::readFile(fileName, image);
    if (error == TvtError::ok) return std::string();
    image = fallbackPicture();
    return std::string(fileName != nullptr ? fileName : "(no file name)") + ": " +
           tvtErrorText(error);
}
