// The rendering states every program starts from, set once on the window's render target.
#ifndef FRAMEWORK_RENDERING_SETUP_H
#define FRAMEWORK_RENDERING_SETUP_H

#include <cstdint>

// Activates the render target given by its two words (as start-up hands them to a program's
// set-up) and sets, in this order: no waiting for the display's refresh (TvRenderVsync(0));
// the viewport to width by height pixels, applied; the depth range -1 to 1; texturing on; a
// white clear colour; a white draw colour (pictures drawn as they are); blending on by the
// drawn colour's alpha (TV_BLEND_SOURCE_ALPHA, TV_BLEND_ONE_MINUS_SOURCE_ALPHA), so the
// transparent parts of pictures show what is behind; and TvRenderScene clearing colour and
// depth. A program changes what it wants differently afterwards, e.g.
// TvSetState(TV_CLEAR_COLOUR, 0.0, 0.0, 0.0, 1.0) for a black background.
void setUpRendering(std::int32_t width, std::int32_t height, std::uint32_t targetFirstWord,
                    std::uint32_t targetSecondWord);

#endif
