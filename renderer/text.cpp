// Text: the built-in font's glyphs drawn from one atlas texture per render target, in the
// drawing colour and blended, with the caller's states put back afterwards.
#include <cstdint>
#include <new>
#include <vector>

#include "library.h"
#include "text_layout.h"

namespace {

// The atlas and its mipmap levels down to 1 x 1, each the average of 2 x 2 texels of the
// level above: small text stays smooth instead of losing strokes between samples. Made once,
// on the first text drawn; the levels are the same for every context.
const std::vector<std::vector<std::uint8_t>>& atlasLevels() {
    static const std::vector<std::vector<std::uint8_t>> levels = [] {
        std::vector<std::vector<std::uint8_t>> made;
        made.emplace_back(font::atlasCoverage, font::atlasCoverage + font::atlasWidth * font::atlasHeight);
        int width = font::atlasWidth;
        int height = font::atlasHeight;
        while (width > 1 || height > 1) {
            const std::vector<std::uint8_t>& above = made.back();
            const int nextWidth = width > 1 ? width / 2 : 1;
            const int nextHeight = height > 1 ? height / 2 : 1;
            std::vector<std::uint8_t> level(static_cast<std::size_t>(nextWidth) * nextHeight);
            for (int y = 0; y < nextHeight; ++y) {
                for (int x = 0; x < nextWidth; ++x) {
                    const int x0 = x * width / nextWidth, x1 = width > 1 ? x0 + 1 : x0;
                    const int y0 = y * height / nextHeight, y1 = height > 1 ? y0 + 1 : y0;
                    const int sum = above[y0 * width + x0] + above[y0 * width + x1] + above[y1 * width + x0] +
                                    above[y1 * width + x1];
                    level[static_cast<std::size_t>(y) * nextWidth + x] =
                        static_cast<std::uint8_t>((sum + 2) / 4);
                }
            }
            made.push_back(std::move(level));
            width = nextWidth;
            height = nextHeight;
        }
        return made;
    }();
    return levels;
}

// The atlas texture of the active render target's context, made on first need (and bound
// then); 0 when the driver refuses it.
GLuint fontTexture(RenderTarget& target) {
    if (target.fontTexture != 0) return target.fontTexture;
    const std::vector<std::vector<std::uint8_t>>& levels = atlasLevels();
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) return 0;
    for (int flag = 0; flag < 8 && glGetError() != GL_NO_ERROR; ++flag) {}
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int width = font::atlasWidth;
    int height = font::atlasHeight;
    for (std::size_t level = 0; level < levels.size(); ++level) {
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_ALPHA8, width, height, 0, GL_ALPHA,
                     GL_UNSIGNED_BYTE, levels[level].data());
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glClampToEdge);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glClampToEdge);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return 0;
    }
    target.fontTexture = name;
    return name;
}

}  // namespace

extern "C" {

// The glyphs are textured quadrilaterals: the texture's alpha (coverage) times the drawing
// colour's alpha says how much of the drawing colour covers what is there. Texturing,
// blending, its factors and the bound texture are the caller's again afterwards.
void TvTextDraw(double x, double y, double height, const char* text) {
    Library& lib = library();
    RenderTarget* target = Library::active();
    if (target == nullptr || lib.inPrimitive || text == nullptr || !(height > 0.0)) return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    try {
        if (fontTexture(*target) == 0) return;
    } catch (const std::bad_alloc&) {
        return;  // no memory for the mipmap levels: no text, nothing else changed
    }
    clearIfPending();
    glBindTexture(GL_TEXTURE_2D, target->fontTexture);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Glyphs go to the batch a chunk at a time, in the drawing colour (white times it).
    TvQuad glyphs[64];
    int gathered = 0;
    layOutText(x, y, height, text, [&glyphs, &gathered](const GlyphQuad& quad) {
        const auto left = static_cast<float>(quad.left), right = static_cast<float>(quad.right);
        const auto top = static_cast<float>(quad.top), bottom = static_cast<float>(quad.bottom);
        const auto s0 = static_cast<float>(quad.s0), s1 = static_cast<float>(quad.s1);
        const auto t0 = static_cast<float>(quad.t0), t1 = static_cast<float>(quad.t1);
        glyphs[gathered++] = TvQuad{
            {{left, top, s0, t0}, {right, top, s1, t0}, {right, bottom, s1, t1}, {left, bottom, s0, t1}},
            1.0f,
            1.0f,
            1.0f,
            1.0f};
        if (gathered == 64) {
            drawQuads(glyphs, gathered);
            gathered = 0;
        }
    });
    drawQuads(glyphs, gathered);

    const RenderState& state = lib.state;
    if (!state.texturing) glDisable(GL_TEXTURE_2D);
    if (!state.blending) glDisable(GL_BLEND);
    glBlendFunc(state.blendSource, state.blendDestination);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

double TvTextWidth(double height, const char* text) {
    return textWidth(height, text);
}

}  // extern "C"
