#include "framework/rendering_setup.h"

#include <TarvoCore.h>

#include "framework/render_target_words.h"

void setUpRendering(std::int32_t width, std::int32_t height, std::uint32_t targetFirstWord,
                    std::uint32_t targetSecondWord) {
    TvRenderTargetActivate(renderTargetFromWords(targetFirstWord, targetSecondWord));
    TvRenderVsync(0);
    TvSetState(TV_VIEWPORT_WIDTH, width);
    TvSetState(TV_VIEWPORT_HEIGHT, height);
    TvRenderViewport();
    TvSetState(TV_DEPTH_NEAR, -1.0);
    TvSetState(TV_DEPTH_FAR, 1.0);
    TvSetState(TV_TEXTURING, 1);
    TvSetState(TV_CLEAR_COLOUR, 1.0, 1.0, 1.0, 1.0);
    TvSetState(TV_DRAW_COLOUR, 1.0, 1.0, 1.0, 1.0);
    TvSetState(TV_BLENDING, 1);
    TvSetState(TV_BLEND_FACTORS, TV_BLEND_SOURCE_ALPHA, TV_BLEND_ONE_MINUS_SOURCE_ALPHA);
    TvSetState(TV_CLEAR_MASK, TV_CLEAR_COLOUR_AND_DEPTH);
}
