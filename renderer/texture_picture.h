// What a texture shows after a load: the file's picture, or the fallback and a complaint.
#ifndef TEXTURE_PICTURE_H
#define TEXTURE_PICTURE_H

#include "tvt_image.h"

#include <string>

// Fills `image` from the .tvt file `fileName`. On any failure `image` becomes the fallback
// picture and the result is one line without a line break: the file name as given, ": ",
// and the reason ("texture.tvt: cannot open the file"). Empty on success.
std::string loadTexturePicture(const char* fileName, TvtImage& image);

#endif
