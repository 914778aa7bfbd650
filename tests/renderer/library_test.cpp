// The rendering library in a real window under Wine: pixels drawn at a known place, turned
// and scaled, read back with glReadPixels; the fallback picture and its one line, also for
// files too big to read or to hold; calls that a primitive cannot take; handles that are
// empty, foreign or gone; directions. Each test runs in a process of its own (CTest starts
// one per test) with a window and render target of its own.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <windows.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "TarvoCore.h"
#include "direction_cases.h"
#include "tests/support/case_name.h"
#include "tests/support/drawing_window.h"
#include "tvt_image.h"

namespace {

constexpr int windowWidth = 200;   // pixels
constexpr int windowHeight = 160;  // pixels

struct Colour {
    int r, g, b;  // 0..255
};

const Colour white{255, 255, 255};
const Colour red{255, 0, 0};
const Colour green{0, 255, 0};
const Colour blue{0, 0, 255};
const Colour yellow{255, 255, 0};
const Colour black{0, 0, 0};
const Colour magenta{255, 0, 255};

// Reads one pixel of the frame being drawn; (x, y) from the window's top left.
Colour pixelAt(int x, int y) {
    unsigned char rgba[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(x, windowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

testing::AssertionResult pixelIs(int x, int y, Colour expected, int tolerance = 0) {
    const Colour got = pixelAt(x, y);
    if (std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
        std::abs(got.b - expected.b) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g << ", " << got.b
           << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// A pixel the frame must show: at (x, y) from the window's top left, within tolerance per channel.
struct ExpectedPixel {
    int x, y;
    Colour colour;
    const char* what;
    int tolerance = 0;
};

void expectPixels(std::initializer_list<ExpectedPixel> pixels) {
    for (const ExpectedPixel& pixel : pixels) {
        EXPECT_TRUE(pixelIs(pixel.x, pixel.y, pixel.colour, pixel.tolerance)) << pixel.what;
    }
}

// A 16 x 16 picture of four 8 x 8 quadrants: red top left, green top right, blue bottom
// left, yellow bottom right.
TvtImage quadrants() {
    TvtImage image;
    image.width = 16;
    image.height = 16;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Colour c = y < 8 ? (x < 8 ? red : green) : (x < 8 ? blue : yellow);
            image.pixels.insert(image.pixels.end(),
                                {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                 static_cast<std::uint8_t>(c.b), 255});
        }
    }
    return image;
}

TvtImage solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    TvtImage image;
    image.width = 4;
    image.height = 4;
    for (int i = 0; i < 16; ++i)
        image.pixels.insert(image.pixels.end(), {r, g, b, a});
    return image;
}

// The demo's way of drawing a sprite: a quadrilateral of the texture's size from (0, 0).
void drawQuad(TextureHandle texture, double width, double height) {
    TvTextureActivate(texture);
    TvPrimitiveBegin(9);
    TvPutTexvertex(0.0, 0.0);
    TvPutVertex(0.0, 0.0, 0.0);
    TvPutTexvertex(1.0, 0.0);
    TvPutVertex(width, 0.0, 0.0);
    TvPutTexvertex(1.0, 1.0);
    TvPutVertex(width, height, 0.0);
    TvPutTexvertex(0.0, 1.0);
    TvPutVertex(0.0, height, 0.0);
    TvPrimitiveEnd();
}

// The same quadrilateral with its top-left corner at (left, top).
void drawQuadAt(TextureHandle texture, double left, double top, double width, double height) {
    TvMatrixPush();
    TvMatrixTranslate(left, top, 0.0);
    drawQuad(texture, width, height);
    TvMatrixPop();
}

// Runs `load` with standard error sent to a file, and returns what was written there.
template <typename Load>
std::string capturedErrors(Load load) {
    const char* file = "library_test_stderr.txt";
    const HANDLE saved = GetStdHandle(STD_ERROR_HANDLE);
    const HANDLE capture = CreateFileA(file, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    SetStdHandle(STD_ERROR_HANDLE, capture);
    load();
    SetStdHandle(STD_ERROR_HANDLE, saved);
    CloseHandle(capture);
    std::string text;
    if (std::FILE* in = std::fopen(file, "rb")) {
        char buffer[512];
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, in);
        text.assign(buffer, got);
        std::fclose(in);
    }
    DeleteFileA(file);
    return text;
}

void demoStates() {
    TvSetState(78, windowWidth);
    TvSetState(79, windowHeight);
    TvRenderViewport();
    TvSetState(81, -1.0);
    TvSetState(82, 1.0);
    TvSetState(100, 1);
    TvSetState(236, 1.0, 1.0, 1.0, 1.0);
    TvSetState(237, 1.0, 1.0, 1.0, 1.0);
    TvSetState(146, 1);
    TvSetState(147, 156, 157);
    TvSetState(92, 35);
}

// A file of `size` bytes that starts with `leading`, made long without writing (sparse).
void bigFile(const char* name, const void* leading, DWORD leadingBytes, LONGLONG size) {
    const HANDLE file =
        CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, leading, leadingBytes, &written, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = size;
    SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
    CloseHandle(file);
}

// Reserves the process's address space in 16 MiB pieces until none is left, then gives
// back 64 MiB: small blocks still come, one of 256 MiB cannot, as in a crowded 32-bit
// program.
std::vector<void*> squeezeAddressSpace() {
    constexpr SIZE_T piece = 16u << 20;
    std::vector<void*> pieces;
    pieces.reserve(512);
    while (pieces.size() < 512) {
        void* at = VirtualAlloc(nullptr, piece, MEM_RESERVE, PAGE_NOACCESS);
        if (at == nullptr) break;
        pieces.push_back(at);
    }
    for (int i = 0; i < 4 && !pieces.empty(); ++i) {
        VirtualFree(pieces.back(), 0, MEM_RELEASE);
        pieces.pop_back();
    }
    return pieces;
}

void clearGlErrors() {
    for (int flag = 0; flag < 8 && glGetError() != GL_NO_ERROR; ++flag) {}
}

void untexturedQuad(double left, double top) {
    TvPutVertex(left, top, 0.0);
    TvPutVertex(left + 20.0, top, 0.0);
    TvPutVertex(left + 20.0, top + 20.0, 0.0);
    TvPutVertex(left, top + 20.0, 0.0);
}

// TvInitiation and TvClosure around each test, with the pictures the tests load written to
// the working folder.
class RenderingLibraryStarted : public testing::Test {
protected:
    void SetUp() override {
        TvtImage::writeFile("quadrants.tvt", quadrants());
        TvtImage::writeFile("half_blue.tvt", solid(0, 0, 255, 128));
        if (std::FILE* text = std::fopen("not_a_picture.tvt", "wb")) {
            std::fputs("this is text, long enough to hold a header", text);
            std::fclose(text);
        }
        TvInitiation();
    }

    void TearDown() override {
        TvClosure();
        DeleteFileA("quadrants.tvt");
        DeleteFileA("half_blue.tvt");
        DeleteFileA("not_a_picture.tvt");
    }
};

// An active render target in the demo's states, viewed with a camera of the window's size.
// The window is the suite's: Wine takes seconds to destroy one.
class RenderingLibrary : public RenderingLibraryStarted {
protected:
    static void SetUpTestSuite() {
        window = makeDrawingWindow("TarvoCoreLibraryTest", windowWidth, windowHeight);
    }
    static void TearDownTestSuite() {
        if (window != nullptr) DestroyWindow(window);
        window = nullptr;
    }

    void SetUp() override {
        RenderingLibraryStarted::SetUp();
        ASSERT_NE(window, nullptr) << "no window";
        ASSERT_EQ(TvRenderTargetCreate(&target, window, 68, 32, 1, 0), 1) << "render target created";
        ASSERT_EQ(target.empty, 0) << "the render target handle is filled";
        TvRenderTargetActivate(target);
        TvRenderVsync(0);
        demoStates();
        TvCameraOrtho(0.0, 0.0, windowWidth, windowHeight, 0.0);
    }

    void TearDown() override {
        TvRenderTargetDestroy(target);
        RenderingLibraryStarted::TearDown();
    }

    TextureHandle loadedTexture(const char* file) {
        TextureHandle texture;
        TvTextureCreate(&texture);
        EXPECT_EQ(TvTextureLoad(texture, file, 1), 1) << file << " loads";
        return texture;
    }

    static HWND window;
    RenderTargetHandle target;
};

HWND RenderingLibrary::window = nullptr;

TEST_F(RenderingLibraryStarted, HandlesThatNameNothingAreIgnored) {
    RenderTargetHandle noTarget;
    TextureHandle noTexture;
    TextureHandle foreign;
    foreign.empty = 0;
    foreign.kind = 'X';
    foreign.id = 1;
    TextureHandle unknown;
    unknown.empty = 0;
    unknown.kind = 'T';
    unknown.id = 999;

    // Start-up's failure path destroys a target that was never made.
    TvRenderTargetDestroy(noTarget);
    TvRenderTargetActivate(noTarget);
    for (const TextureHandle& texture : {noTexture, foreign, unknown}) {
        SCOPED_TRACE(testing::Message() << "kind " << int(texture.kind) << " id " << texture.id);
        TvTextureActivate(texture);
        TvTextureDestroy(texture);
        EXPECT_EQ(TvTextureLoad(texture, "quadrants.tvt", 1), 0)
            << "loading into a handle that names nothing";
        const int* width = TvTextureGet(texture, 234);
        ASSERT_NE(width, nullptr);
        EXPECT_EQ(*width, 0) << "the width of a handle that names nothing";
    }
    // Without an active target drawing calls do nothing.
    TvCameraOrtho(0.0, 0.0, 10.0, 10.0, 0.0);
    TvMatrixPush();
    TvMatrixRotate(10.0, 0.0, 0.0, 1.0);
    TvMatrixPop();
    TvPrimitiveBegin(9);
    TvPutVertex(1.0, 1.0, 0.0);
    TvPrimitiveEnd();
    TvRenderScene(35);

    RenderTargetHandle target;
    EXPECT_EQ(TvRenderTargetCreate(&target, nullptr, 68, 32, 1, 0), 0) << "a render target on no window";
    EXPECT_EQ(target.empty, 1) << "stays empty";
    EXPECT_EQ(TvRenderTargetCreate(nullptr, nullptr, 68, 32, 1, 0), 0) << "no handle to fill";
}

TEST_F(RenderingLibrary, AnUnknownFormatFailsAndLeavesTheHandleEmpty) {
    RenderTargetHandle fresh;
    EXPECT_EQ(TvRenderTargetCreate(&fresh, window, 5, 32, 1, 0), 0);
    EXPECT_EQ(fresh.empty, 1);

    RenderTargetHandle refilled = target;
    EXPECT_EQ(TvRenderTargetCreate(&refilled, window, 5, 32, 1, 0), 0);
    EXPECT_TRUE(refilled.empty == 1 && refilled.kind == 0 && refilled.spare == 0 && refilled.id == 0)
        << "a failed create leaves a handle that was filled the empty default";
}

TEST_F(RenderingLibrary, EachTextureGetsAHandleOfItsOwn) {
    TextureHandle textures[5];
    for (TextureHandle& texture : textures) {
        TvTextureCreate(&texture);
        EXPECT_EQ(texture.empty, 0) << "the texture handle is filled";
    }
    EXPECT_NE(textures[0].id, textures[1].id);
}

TEST_F(RenderingLibrary, TheFirstFrameStartsCleared) {
    // Even before any frame was shown.
    TvPrimitiveBegin(9);
    TvPrimitiveEnd();
    EXPECT_TRUE(pixelIs(150, 150, white));
}

// Picture point (u, v) lands at screen (100 - 2v, 60 + 2u).
void drawTurnedAndScaled(TextureHandle texture) {
    TvMatrixPush();
    TvMatrixTranslate(100.0, 60.0, 0.0);
    // Straight down the screen is 90 degrees, and the rotation takes it unchanged: the
    // picture's +x then points down and its +y to the left.
    TvMatrixRotate(TvDirectionAlpha(5.0, 5.0, 0.0, 5.0, 50.0, 0.0), 0.0, 0.0, 1.0);
    TvMatrixScale(2.0, 2.0, 1.0);
    drawQuad(texture, 16.0, 16.0);
    TvMatrixPop();
}

TEST_F(RenderingLibrary, DrawsTurnedAndScaled) {
    const TextureHandle texture = loadedTexture("quadrants.tvt");
    TvTextureParameter(213, 219.0f);
    TvTextureParameter(214, 219.0f);
    EXPECT_EQ(*TvTextureGet(texture, 234), 16) << "TvTextureGet gives the picture's width";
    EXPECT_EQ(*TvTextureGet(texture, 235), 16) << "and height";
    EXPECT_EQ(*TvTextureGet(texture, 7), 0) << "an unknown query gives 0";

    drawTurnedAndScaled(texture);
    expectPixels({
        {96, 64, red, "top-left quadrant, next to the pivot"},
        {88, 72, red, "top-left quadrant"},
        {96, 88, green, "top-right quadrant, down the screen"},
        {72, 64, blue, "bottom-left quadrant, left on the screen"},
        {72, 88, yellow, "bottom-right quadrant"},
        {102, 70, white, "right of the pivot"},
        {90, 57, white, "above the pivot"},
        {64, 70, white, "beyond the scaled height"},
        {90, 94, white, "beyond the scaled width"},
    });

    // The matrix popped back: the same quadrilateral now lies unturned at the origin.
    drawQuad(texture, 16.0, 16.0);
    expectPixels({
        {2, 2, red, "unturned red at the origin"},
        {13, 2, green, "unturned green to the right"},
        {2, 13, blue, "unturned blue below"},
    });
}

TEST_F(RenderingLibrary, BlendsAndColours) {
    const TextureHandle halfBlue = loadedTexture("half_blue.tvt");
    drawQuadAt(halfBlue, 140.0, 20.0, 20.0, 20.0);
    // Alpha 128 of blue over white with source alpha / one minus source alpha.
    EXPECT_TRUE(pixelIs(150, 30, {127, 127, 255}, 2)) << "half-transparent blue over white";

    // Texturing off: the quadrilateral takes the drawing colour.
    TvSetState(100, 0);
    TvSetState(237, 0.0, 0.0, 0.0, 1.0);
    drawQuadAt(halfBlue, 140.0, 100.0, 20.0, 20.0);
    EXPECT_TRUE(pixelIs(150, 110, black)) << "untextured quadrilateral in the drawing colour";
    TvSetState(100, 1);
    TvSetState(237, 1.0, 1.0, 1.0, 1.0);

    // Unknown ids change nothing: the next quadrilateral still blends and is textured.
    TvSetState(4242, 1);
    TvSetState(147, 1, 2);
    TvTextureParameter(213, 5.0f);
    TvPrimitiveBegin(4);  // an unknown mode: ignored up to its end
    TvPutVertex(0.0, 0.0, 0.0);
    TvPutVertex(200.0, 0.0, 0.0);
    TvPutVertex(200.0, 160.0, 0.0);
    TvPutVertex(0.0, 160.0, 0.0);
    TvPrimitiveEnd();
    EXPECT_TRUE(pixelIs(180, 150, white)) << "a primitive of an unknown mode draws nothing";
    drawQuadAt(halfBlue, 170.0, 20.0, 20.0, 20.0);
    EXPECT_TRUE(pixelIs(180, 30, {127, 127, 255}, 2)) << "still blending after unknown ids";
}

// The whole frame being drawn, bottom row first.
std::vector<unsigned char> framePixels() {
    std::vector<unsigned char> rgba(windowWidth * windowHeight * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, windowWidth, windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// 300 quads (more than the library draws per array) of 7.25 x 6.5 world units at fractional
// places, overlapping, each in a colour of its own and a quarter of them half transparent.
std::vector<TvQuad> quadScene() {
    std::vector<TvQuad> quads;
    for (int i = 0; i < 300; ++i) {
        const float left = -60.0f + static_cast<float>(i % 25) * 5.125f;
        const float top = -40.0f + static_cast<float>(i / 25) * 6.375f;
        const float right = left + 7.25f, bottom = top + 6.5f;
        quads.push_back(TvQuad{{{left, top, 0.0f, 0.0f},
                                {right, top, 1.0f, 0.0f},
                                {right, bottom, 1.0f, 1.0f},
                                {left, bottom, 0.0f, 1.0f}},
                               static_cast<float>(i % 5) / 4.0f,
                               static_cast<float>(i % 7) / 6.0f,
                               static_cast<float>(i % 3) / 2.0f,
                               i % 4 == 0 ? 0.5f : 1.0f});
    }
    return quads;
}

// The scene as the demo draws: one primitive and one drawing colour a quad.
void drawSingly(const std::vector<TvQuad>& quads) {
    for (const TvQuad& quad : quads) {
        TvSetState(237, double{quad.red}, double{quad.green}, double{quad.blue}, double{quad.alpha});
        TvPrimitiveBegin(9);
        for (const TvQuadCorner& corner : quad.corners) {
            TvPutTexvertex(corner.s, corner.t);
            TvPutVertex(corner.x, corner.y, 0.0);
        }
        TvPrimitiveEnd();
    }
    TvSetState(237, 1.0, 1.0, 1.0, 1.0);
}

// Textured and blended, then untextured, all through a turned and scaled model matrix.
template <typename Draw>
std::vector<unsigned char> sceneDrawn(TextureHandle texture, Draw draw) {
    const std::vector<TvQuad> quads = quadScene();
    TvTextureActivate(texture);
    TvMatrixPush();
    TvMatrixTranslate(100.0, 80.0, 0.0);
    TvMatrixRotate(30.0, 0.0, 0.0, 1.0);
    TvMatrixScale(1.25, 1.5, 1.0);
    draw(quads);
    TvSetState(100, 0);
    TvMatrixTranslate(20.0, 10.0, 0.0);
    draw(std::vector<TvQuad>(quads.begin(), quads.begin() + 40));
    TvSetState(100, 1);
    TvMatrixPop();
    std::vector<unsigned char> pixels = framePixels();
    TvRenderScene(35);  // the next scene starts from the cleared frame
    return pixels;
}

TEST_F(RenderingLibrary, BatchedQuadsDrawTheSamePixelsAsSingleQuads) {
    const TextureHandle texture = loadedTexture("quadrants.tvt");
    const std::vector<unsigned char> single = sceneDrawn(texture, drawSingly);
    const std::vector<unsigned char> batched = sceneDrawn(texture, [](const std::vector<TvQuad>& quads) {
        TvQuadsDraw(quads.data(), static_cast<int>(quads.size()));
    });

    ASSERT_EQ(single.size(), batched.size());
    std::size_t differing = 0, inked = 0;
    for (std::size_t i = 0; i < single.size(); i += 4) {
        if (!std::equal(&single[i], &single[i] + 3, &batched[i])) ++differing;
        if (single[i] != 255 || single[i + 1] != 255 || single[i + 2] != 255) ++inked;
    }
    EXPECT_EQ(differing, 0u) << "pixels that differ between the two ways";
    EXPECT_GT(inked, single.size() / 4 / 4) << "the scene covers a good part of the window";
}

// Each quad's colour times the drawing colour; the single calls keep the drawing colour after a
// batch, and a batch is refused inside a primitive, for a null list and for no quads.
TEST_F(RenderingLibrary, BatchedQuadsTakeTheirColourTimesTheDrawingColour) {
    TvSetState(100, 0);
    TvSetState(146, 0);
    TvSetState(237, 1.0, 0.5, 1.0, 1.0);
    const TvQuad quad{{{10.0f, 10.0f, 0.0f, 0.0f},
                       {30.0f, 10.0f, 1.0f, 0.0f},
                       {30.0f, 30.0f, 1.0f, 1.0f},
                       {10.0f, 30.0f, 0.0f, 1.0f}},
                      0.0f,
                      1.0f,
                      1.0f,
                      1.0f};
    TvQuadsDraw(&quad, 1);
    TvPrimitiveBegin(9);
    untexturedQuad(40.0, 10.0);
    TvPrimitiveEnd();
    TvPrimitiveBegin(9);
    const TvQuad moved{{{70.0f, 10.0f, 0.0f, 0.0f},
                        {90.0f, 10.0f, 1.0f, 0.0f},
                        {90.0f, 30.0f, 1.0f, 1.0f},
                        {70.0f, 30.0f, 0.0f, 1.0f}},
                       0.0f,
                       0.0f,
                       0.0f,
                       1.0f};
    TvQuadsDraw(&moved, 1);
    TvPrimitiveEnd();
    TvQuadsDraw(nullptr, 5);
    TvQuadsDraw(&moved, 0);
    TvQuadsDraw(&moved, -1);
    expectPixels({
        {20, 20, {0, 128, 255}, "the quad's colour times the drawing colour", 1},
        {50, 20, {255, 128, 255}, "a single quad after it in the drawing colour", 1},
        {80, 20, white, "no batch inside a primitive"},
    });
}

TEST_F(RenderingLibrary, TheFrameAfterAShownOneStartsCleared) {
    const TextureHandle quadrantTexture = loadedTexture("quadrants.tvt");
    const TextureHandle halfBlue = loadedTexture("half_blue.tvt");
    drawTurnedAndScaled(quadrantTexture);
    drawQuadAt(halfBlue, 140.0, 20.0, 20.0, 20.0);
    ASSERT_TRUE(pixelIs(90, 72, red)) << "drawn before the frame is shown";
    ASSERT_TRUE(pixelIs(150, 30, {127, 127, 255}, 2)) << "drawn before the frame is shown";

    TvRenderScene(35);
    EXPECT_TRUE(pixelIs(90, 72, white));
    EXPECT_TRUE(pixelIs(150, 30, white));
}

TEST_F(RenderingLibrary, AMissingOrMalformedFileGivesTheFallbackAndOneLine) {
    TextureHandle missing, malformed;
    TvTextureCreate(&missing);
    TvTextureCreate(&malformed);
    int loaded = -1;
    const std::string missingLine =
        capturedErrors([&] { loaded = TvTextureLoad(missing, "no_such_texture.tvt", 1); });
    EXPECT_EQ(loaded, 0) << "a missing file does not count as loaded";
    EXPECT_EQ(missingLine, "no_such_texture.tvt: cannot open the file\n");
    EXPECT_EQ(*TvTextureGet(missing, 234), 64) << "the fallback picture is 64 x 64";
    EXPECT_EQ(*TvTextureGet(missing, 235), 64) << "the fallback picture is 64 x 64";

    const std::string malformedLine =
        capturedErrors([&] { loaded = TvTextureLoad(malformed, "not_a_picture.tvt", 1); });
    EXPECT_EQ(loaded, 0) << "a malformed file does not count as loaded";
    EXPECT_EQ(malformedLine, "not_a_picture.tvt: not a .tvt file (the first four bytes are not \"TVTF\")\n");

    drawQuadAt(missing, 20.0, 20.0, 64.0, 64.0);
    expectPixels({
        {24, 24, magenta, "fallback: light square at the corner"},
        {32, 24, black, "fallback: dark square next to it"},
        {36, 36, magenta, "fallback: light square on the diagonal"},
        {24, 80, black, "fallback: the last row starts dark"},
        {80, 80, magenta, "fallback: the far corner is light"},
        {86, 24, white, "fallback ends after 64 pixels"},
    });
}

// What OpenGL refuses between begin and end is ignored there, without losing the primitive.
TEST_F(RenderingLibrary, PrimitivesIgnoreWhatTheyCannotTake) {
    TvSetState(100, 0);
    TvSetState(237, 1.0, 0.0, 0.0, 1.0);
    clearGlErrors();

    // An activation inside: the quadrilateral still gets its last two corners.
    TvPrimitiveBegin(9);
    TvPutVertex(10.0, 10.0, 0.0);
    TvPutVertex(30.0, 10.0, 0.0);
    TvRenderTargetActivate(target);
    TvPutVertex(30.0, 30.0, 0.0);
    TvPutVertex(10.0, 30.0, 0.0);
    TvPrimitiveEnd();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "after an activation inside a primitive";
    EXPECT_TRUE(pixelIs(20, 20, red)) << "the quadrilateral around an activation is drawn";

    // A second begin: what came before it is drawn, the vertices after it are not, and the
    // next end closes the primitive, so the state that follows takes effect.
    TvPrimitiveBegin(9);
    untexturedQuad(50.0, 10.0);
    TvPrimitiveBegin(9);
    untexturedQuad(90.0, 10.0);
    TvPrimitiveEnd();
    TvSetState(237, 0.0, 0.0, 1.0, 1.0);
    TvPrimitiveBegin(9);
    untexturedQuad(130.0, 10.0);
    TvPrimitiveEnd();
    TvPrimitiveEnd();  // a stray end does nothing
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "after a begin inside a primitive";
    expectPixels({
        {60, 20, red, "the quadrilateral before a second begin is drawn"},
        {100, 20, white, "the vertices after a second begin are dropped"},
        {140, 20, blue, "the colour set after that end takes effect"},
    });
}

TEST_F(RenderingLibrary, AFileTooBigToReadGivesTheFallback) {
    TextureHandle texture;
    TvTextureCreate(&texture);
    // Random bytes: refused after the header, however long the file.
    bigFile("big_random.tvt", "\x8b\x1f\x03\x77", 4, 300ll << 20);
    int loaded = -1;
    const std::string randomLine =
        capturedErrors([&] { loaded = TvTextureLoad(texture, "big_random.tvt", 1); });
    DeleteFileA("big_random.tvt");
    EXPECT_EQ(loaded, 0) << "a 300 MB file of random bytes is not loaded";
    EXPECT_EQ(randomLine, "big_random.tvt: not a .tvt file (the first four bytes are not \"TVTF\")\n");
    EXPECT_EQ(*TvTextureGet(texture, 234), 64) << "the 300 MB file gives the fallback picture";
}

// A valid 8192 x 8192 picture without room for its pixels: the fallback, not the end.
TEST_F(RenderingLibrary, APictureWithoutRoomForItsPixelsGivesTheFallback) {
    if (sizeof(void*) > 4) GTEST_SKIP() << "only a 32-bit address space can be filled up";
    TextureHandle texture;
    TvTextureCreate(&texture);
    int loaded = -1;
    const unsigned char header[20] = {'T', 'V', 'T', 'F',  1, 0, 0, 0, 0, 0x20,
                                      0,   0,   0,   0x20, 0, 0, 1, 0, 0, 0};
    bigFile("big_picture.tvt", header, sizeof header, 20 + (256ll << 20));
    std::vector<void*> pieces = squeezeAddressSpace();
    const std::string pictureLine =
        capturedErrors([&] { loaded = TvTextureLoad(texture, "big_picture.tvt", 1); });
    for (void* piece : pieces)
        VirtualFree(piece, 0, MEM_RELEASE);
    DeleteFileA("big_picture.tvt");
    EXPECT_GT(pieces.size(), 16u) << "the address space was taken";
    EXPECT_EQ(loaded, 0) << "a picture without room for its pixels is not loaded";
    EXPECT_EQ(pictureLine, "big_picture.tvt: not enough memory for 8192 x 8192 pixels\n");
    EXPECT_EQ(*TvTextureGet(texture, 234), 64) << "a picture without room gives the fallback picture";
    EXPECT_EQ(*TvTextureGet(texture, 235), 64) << "a picture without room gives the fallback picture";

    drawQuadAt(texture, 20.0, 60.0, 64.0, 64.0);
    expectPixels({
        {24, 64, magenta, "the fallback of the picture without room is drawn"},
        {32, 64, black, "the fallback of the picture without room is drawn"},
    });
}

TEST_F(RenderingLibrary, DestroyedThingsAreGone) {
    const TextureHandle texture = loadedTexture("quadrants.tvt");
    TvTextureDestroy(texture);
    TvTextureDestroy(texture);
    EXPECT_EQ(*TvTextureGet(texture, 234), 0) << "a destroyed texture has no size";
    TvTextureActivate(texture);
    TvRenderTargetDestroy(target);
    TvRenderTargetDestroy(target);
    TvRenderTargetActivate(target);
    TvRenderScene(35);
    TvPrimitiveBegin(9);
    TvPrimitiveEnd();
}

// The box of the pixels that differ from white in the frame being drawn, and how many.
struct Ink {
    int left = windowWidth, top = windowHeight, right = -1, bottom = -1;  // pixels, inclusive
    int count = 0;
};

Ink inkOnWhite() {
    std::vector<unsigned char> rgba(windowWidth * windowHeight * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, windowWidth, windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    Ink ink;
    for (int row = 0; row < windowHeight; ++row) {
        for (int x = 0; x < windowWidth; ++x) {
            const unsigned char* p = &rgba[(row * windowWidth + x) * 4];
            if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
            const int y = windowHeight - 1 - row;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ++ink.count;
        }
    }
    return ink;
}

// The colour of the most covered pixel of the ink: the drawing colour where a stroke covers a
// whole pixel.
Colour darkestInk() {
    Colour darkest = white;
    for (int y = 0; y < windowHeight; ++y) {
        for (int x = 0; x < windowWidth; ++x) {
            const Colour c = pixelAt(x, y);
            if (c.r + c.g + c.b < darkest.r + darkest.g + darkest.b) darkest = c;
        }
    }
    return darkest;
}

// The line's box in the demo's camera: from (x, y), TvTextWidth wide and `height` high; glyphs
// may overhang it by a pixel.
void expectInkInBox(const Ink& ink, double x, double y, double height, const char* text) {
    const double width = TvTextWidth(height, text);
    EXPECT_GT(ink.count, 0) << text;
    EXPECT_GE(ink.left, static_cast<int>(x) - 1) << text;
    EXPECT_LE(ink.right, static_cast<int>(x + width) + 1) << text;
    EXPECT_GE(ink.top, static_cast<int>(y) - 1) << text;
    EXPECT_LE(ink.bottom, static_cast<int>(y + height) + 1) << text;
    // Wide and tall as the line: the ink reaches most of the width and the capitals' height.
    EXPECT_GT(ink.right - ink.left, width * 0.8) << text;
    EXPECT_GT(ink.bottom - ink.top, height * 0.5) << text;
}

TEST_F(RenderingLibrary, TextIsDrawnInTheDrawingColourWithinItsBox) {
    TvSetState(237, 1.0, 0.0, 0.0, 1.0);
    TvTextDraw(20.0, 30.0, 40.0, "HIT 8");
    expectInkInBox(inkOnWhite(), 20.0, 30.0, 40.0, "HIT 8");
    EXPECT_TRUE(pixelIs(20 + 5, 30 + 20, red, 12)) << "the H's stem, two pixels in from its bearing";
    const Colour darkest = darkestInk();
    EXPECT_TRUE(darkest.r >= 243 && darkest.g <= 12 && darkest.b <= 12)
        << "strokes in the drawing colour: (" << darkest.r << ", " << darkest.g << ", " << darkest.b << ")";
}

TEST_F(RenderingLibrary, TextOfEverySizeStaysInItsBox) {
    for (double height : {12.0, 16.0, 24.0, 48.0, 64.0}) {
        SCOPED_TRACE(testing::Message() << height << " pixels");
        TvSetState(237, 0.0, 0.0, 0.0, 1.0);
        TvTextDraw(10.0, 8.0, height, "Wy42");
        expectInkInBox(inkOnWhite(), 10.0, 8.0, height, "Wy42");
        TvRenderScene(35);
    }
}

TEST_F(RenderingLibrary, TextGoesThroughTheModelMatrix) {
    TvSetState(237, 0.0, 0.0, 0.0, 1.0);
    TvTextDraw(10.0, 10.0, 24.0, "FPS");
    const Ink here = inkOnWhite();
    TvRenderScene(35);
    TvMatrixPush();
    TvMatrixTranslate(60.0, 50.0, 0.0);
    TvTextDraw(10.0, 10.0, 24.0, "FPS");
    TvMatrixPop();
    const Ink there = inkOnWhite();
    EXPECT_EQ(there.left, here.left + 60);
    EXPECT_EQ(there.top, here.top + 50);
    EXPECT_EQ(there.right, here.right + 60);
    EXPECT_EQ(there.bottom, here.bottom + 50);
    EXPECT_EQ(there.count, here.count);
}

TEST_F(RenderingLibrary, BytesOutsidePrintableAsciiAreOneVisibleGlyph) {
    TvSetState(237, 0.0, 0.0, 0.0, 1.0);
    TvTextDraw(10.0, 10.0, 32.0, "\x01");
    const Ink control = inkOnWhite();
    expectInkInBox(control, 10.0, 10.0, 32.0, "\x01");
    for (const char* other : {"\x7f", "\x80", "\xff", "\t"}) {
        TvRenderScene(35);
        TvTextDraw(10.0, 10.0, 32.0, other);
        const Ink ink = inkOnWhite();
        EXPECT_EQ(ink.count, control.count)
            << "the same glyph for byte " << int(static_cast<unsigned char>(*other));
        EXPECT_EQ(ink.left, control.left);
        EXPECT_EQ(ink.bottom, control.bottom);
    }
    EXPECT_EQ(TvTextWidth(32.0, "\x01\xff"), 2 * TvTextWidth(32.0, "\x80"));
}

TEST_F(RenderingLibrary, NoTextNoHeightOrAnOpenPrimitiveDrawNothing) {
    TvSetState(237, 0.0, 0.0, 0.0, 1.0);
    TvTextDraw(10.0, 10.0, 32.0, nullptr);
    TvTextDraw(10.0, 10.0, 32.0, "");
    TvTextDraw(10.0, 10.0, 32.0, "   ");
    TvTextDraw(10.0, 10.0, 0.0, "SCORE");
    TvTextDraw(10.0, 10.0, -32.0, "SCORE");
    TvPrimitiveBegin(9);
    TvTextDraw(10.0, 10.0, 32.0, "SCORE");
    TvPrimitiveEnd();
    EXPECT_EQ(inkOnWhite().count, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Text blends and textures with its own atlas; the caller's states and bound texture are
// there again afterwards.
TEST_F(RenderingLibrary, TextLeavesTheStatesAsTheyWere) {
    const TextureHandle quadrantTexture = loadedTexture("quadrants.tvt");
    TvTextureActivate(quadrantTexture);
    TvTextDraw(100.0, 100.0, 24.0, "ok");
    drawQuadAt(quadrantTexture, 10.0, 10.0, 16.0, 16.0);
    expectPixels({{12, 12, red, "the caller's texture is bound again"}, {22, 22, yellow, "and drawn whole"}});

    TvSetState(100, 0);
    TvSetState(146, 0);
    TvTextDraw(100.0, 100.0, 24.0, "ok");
    TvSetState(237, 0.0, 0.0, 1.0, 0.5);
    TvPrimitiveBegin(9);
    untexturedQuad(40.0, 10.0);
    TvPrimitiveEnd();
    EXPECT_TRUE(pixelIs(50, 20, blue)) << "untextured and unblended after text, as set";

    TvSetState(146, 1);
    TvTextDraw(100.0, 100.0, 24.0, "ok");
    TvPrimitiveBegin(9);
    untexturedQuad(70.0, 10.0);
    TvPrimitiveEnd();
    EXPECT_TRUE(pixelIs(80, 20, {127, 127, 255}, 2)) << "blended by the caller's factors after text";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(RenderingLibraryStarted, TextWithoutARenderTargetDrawsNothingAndMeasures) {
    TvTextDraw(10.0, 10.0, 32.0, "SCORE 42");
    EXPECT_GT(TvTextWidth(32.0, "SCORE 42"), 0.0);
    EXPECT_EQ(TvTextWidth(32.0, nullptr), 0.0);
}

class Directions : public testing::TestWithParam<DirectionCase> {};

TEST_P(Directions, DegreesFromTheFirstPointToTheSecondAsOnTheHost) {
    const DirectionCase& c = GetParam();
    expectDirection(c, TvDirectionAlpha(c.x1, c.y1, 0.0, c.x2, c.y2, 0.0));
}

INSTANTIATE_TEST_SUITE_P(HostCases, Directions, testing::ValuesIn(directionCases), NamedCase());

// -1e-17 and -2e-16 round to -180 in double, the latter only after the x87 unit's extra
// precision is gone: both are the direction of 180, exactly.
TEST(Directions, JustBelowMinus180AlongMinusXIsExactly180) {
    EXPECT_EQ(TvDirectionAlpha(0.0, 0.0, 0.0, -1.0, -1e-17, 0.0), 180.0) << "a hair upward along -x";
    EXPECT_EQ(TvDirectionAlpha(0.0, 0.0, 0.0, -1.0, -2e-16, 0.0), 180.0) << "just within rounding to -180";
}

}  // namespace
