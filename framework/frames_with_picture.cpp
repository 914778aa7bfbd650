#include "framework/frames_with_picture.h"

#include "framework/frame_loop.h"

void runFramesWithPicture(TextureHandle& picture, const char* file, void (*onFrame)(HWND window),
                          void (*onLoaded)()) {
    TvTextureCreate(&picture);
    TvTextureLoad(picture, file, 1);
    if (onLoaded) onLoaded();
    frameLoop().onFrame = onFrame;
    runFrameLoop();
    TvTextureDestroy(picture);
}
