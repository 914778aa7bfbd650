// 5,000 pictured discs a frame drawn by TarvoCore under Wine (or on Windows) both ways: one
// immediate primitive of four texture coordinates and four vertices a disc, as pile drew them
// before, and one TvQuadsDraw of the whole list (gathered each frame, as pile does now).
// Frames alternate between the ways in rounds, so that the machine's load falls on both; the
// medians per frame of the drawing calls alone and of the calls until the driver has drawn
// them (glFinish) are printed, with their ratios.
//
//     disc_drawing.exe [FRAMES_PER_ROUND [ROUNDS]]     (default 60 and 9)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include <windows.h>
#include <GL/gl.h>

#include "TarvoCore.h"
#include "framework/shapes.h"
#include "tests/support/drawing_window.h"
#include "tvt_image.h"

namespace {

constexpr int windowWidth = 960;   // pixels, pile's window
constexpr int windowHeight = 540;  // pixels
constexpr int discCount = 5000;

struct Disc {
    double x, y, radius;  // world units (window pixels)
};

// A white disc on transparency, 32 x 32, as pile's disc picture is drawn.
TvtImage discPicture() {
    TvtImage image;
    image.width = 32;
    image.height = 32;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const double dx = x + 0.5 - 16.0, dy = y + 0.5 - 16.0;
            const std::uint8_t alpha = dx * dx + dy * dy <= 256.0 ? 255 : 0;
            image.pixels.insert(image.pixels.end(), {255, 255, 255, alpha});
        }
    }
    return image;
}

// As pile drew its bodies before: every disc's square in one primitive, corner by corner.
void drawImmediate(const std::vector<Disc>& discs) {
    TvPrimitiveBegin(TV_QUADS);
    for (const Disc& d : discs)
        putRectangle(d.x - d.radius, d.y - d.radius, d.x + d.radius, d.y + d.radius);
    TvPrimitiveEnd();
}

// As pile draws them now: the list gathered afresh each frame, then one call.
void drawBatched(const std::vector<Disc>& discs) {
    static std::vector<TvQuad> quads;
    quads.clear();
    for (const Disc& d : discs)
        addDiscPicture(quads, d.x, d.y, d.radius);
    TvQuadsDraw(quads.data(), static_cast<int>(quads.size()));
}

double secondsNow() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Times {
    std::vector<double> calls;     // seconds per frame of the drawing calls
    std::vector<double> finished;  // seconds per frame until the driver has drawn them
};

template <typename Draw>
void timeFrames(Draw draw, const std::vector<Disc>& discs, int frames, Times& times) {
    for (int frame = 0; frame < frames; ++frame) {
        const double start = secondsNow();
        draw(discs);
        const double called = secondsNow();
        glFinish();
        const double finished = secondsNow();
        times.calls.push_back(called - start);
        times.finished.push_back(finished - start);
        TvRenderScene(TV_CLEAR_COLOUR_AND_DEPTH);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int framesPerRound = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;

    const HWND window = makeDrawingWindow("DiscDrawing", windowWidth, windowHeight);

    TvInitiation();
    RenderTargetHandle target;
    if (window == nullptr || TvRenderTargetCreate(&target, window, TV_FORMAT_RGBA_DEPTH, 32, 1, 0) != 1) {
        std::fprintf(stderr, "disc_drawing: no window or render target\n");
        return 1;
    }
    TvRenderTargetActivate(target);
    TvRenderVsync(0);
    TvSetState(TV_VIEWPORT_WIDTH, windowWidth);
    TvSetState(TV_VIEWPORT_HEIGHT, windowHeight);
    TvRenderViewport();
    TvSetState(TV_TEXTURING, 1);
    TvSetState(TV_BLENDING, 1);
    TvSetState(TV_BLEND_FACTORS, TV_BLEND_SOURCE_ALPHA, TV_BLEND_ONE_MINUS_SOURCE_ALPHA);
    TvSetState(TV_CLEAR_COLOUR, 1.0, 1.0, 1.0, 1.0);
    TvCameraOrtho(0.0, 0.0, windowWidth, windowHeight, 0.0);
    TvtImage::writeFile("disc_drawing.tvt", discPicture());
    TextureHandle picture;
    TvTextureCreate(&picture);
    TvTextureLoad(picture, "disc_drawing.tvt", 1);
    DeleteFileA("disc_drawing.tvt");
    TvTextureActivate(picture);

    std::mt19937 random(5000);
    std::uniform_real_distribution<double> x(0.0, windowWidth), y(0.0, windowHeight), radius(4.0, 12.0);
    std::vector<Disc> discs;
    for (int i = 0; i < discCount; ++i)
        discs.push_back({x(random), y(random), radius(random)});

    Times immediate, batched;
    timeFrames(drawImmediate, discs, 5, immediate);  // warm up both paths, untimed
    timeFrames(drawBatched, discs, 5, batched);
    immediate = {};
    batched = {};
    for (int round = 0; round < rounds; ++round) {
        timeFrames(drawImmediate, discs, framesPerRound, immediate);
        timeFrames(drawBatched, discs, framesPerRound, batched);
    }

    const double callsImmediate = median(immediate.calls), callsBatched = median(batched.calls);
    const double finishedImmediate = median(immediate.finished), finishedBatched = median(batched.finished);
    std::printf("%d discs, %d frames each way in %d rounds, medians per frame:\n", discCount,
                framesPerRound * rounds, rounds);
    std::printf("  drawing calls:     immediate %.3f ms, batched %.3f ms, ratio %.1f\n", callsImmediate * 1e3,
                callsBatched * 1e3, callsImmediate / callsBatched);
    std::printf("  until drawn:       immediate %.3f ms, batched %.3f ms, ratio %.1f\n",
                finishedImmediate * 1e3, finishedBatched * 1e3, finishedImmediate / finishedBatched);

    TvTextureDestroy(picture);
    TvRenderTargetDestroy(target);
    TvClosure();
    DestroyWindow(window);
    return 0;
}
