// The main task of a program that draws one picture: load it, run the frames, release it.
#ifndef FRAMEWORK_FRAMES_WITH_PICTURE_H
#define FRAMEWORK_FRAMES_WITH_PICTURE_H

#include <TarvoCore.h>

#include "framework/platform.h"

// In this order: TvTextureCreate(&picture); TvTextureLoad(picture, file, 1) (mipmaps on),
// `file` a bare name beside the program (the build makes NAME.tvt of each of its PICTURES);
// `onLoaded`, when given, to read the picture's size or set its parameters; `onFrame`
// installed as the frame loop's callback; runFrameLoop until the loop ends;
// TvTextureDestroy(picture).
void runFramesWithPicture(TextureHandle& picture, const char* file, void (*onFrame)(HWND window),
                          void (*onLoaded)() = nullptr);

#endif
