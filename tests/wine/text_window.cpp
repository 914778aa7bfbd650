// Draws lines of text with TarvoCore's TvTextDraw in a window of its own, for the test that
// reads them back from a screenshot (text_ocr.py):
//   text_window LEFT TOP WIDTH HEIGHT [X Y LINE_HEIGHT TEXT]...
// The window (title and class "TarvoCoreText") has a client area of WIDTH x HEIGHT at
// (LEFT, TOP) of the screen, white, each text black with its top-left corner at (X, Y) of the
// client area. Once its window is shown it prints each text's TvTextWidth, one a line. It
// draws until a close request (exit code 0) or for at most 60 s (exit code 3); 2 for wrong
// usage, 1 when no render target could be made.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <windows.h>

#include "TarvoCore.h"

namespace {

struct Line {
    double x, y, height;  // client-area pixels
    const char* text;
};

bool closing = false;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        closing = true;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || (argc - 5) % 4 != 0) {
        std::fprintf(stderr, "usage: text_window LEFT TOP WIDTH HEIGHT [X Y LINE_HEIGHT TEXT]...\n");
        return 2;
    }
    const int left = std::atoi(argv[1]), top = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    std::vector<Line> lines;
    for (int i = 5; i < argc; i += 4) {
        lines.push_back({std::atof(argv[i]), std::atof(argv[i + 1]), std::atof(argv[i + 2]), argv[i + 3]});
    }

    WNDCLASSA windowClass = {};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "TarvoCoreText";
    RegisterClassA(&windowClass);
    const HWND window =
        CreateWindowExA(0, windowClass.lpszClassName, "TarvoCoreText", WS_POPUP | WS_VISIBLE, left, top,
                        width, height, nullptr, nullptr, windowClass.hInstance, nullptr);

    TvInitiation();
    RenderTargetHandle target;
    if (window == nullptr || TvRenderTargetCreate(&target, window, TV_FORMAT_RGBA_DEPTH, 32, 1, 0) != 1) {
        std::fprintf(stderr, "text_window: no window or render target\n");
        TvClosure();
        return 1;
    }
    TvRenderTargetActivate(target);
    TvRenderVsync(0);
    TvSetState(TV_VIEWPORT_WIDTH, width);
    TvSetState(TV_VIEWPORT_HEIGHT, height);
    TvRenderViewport();
    TvSetState(TV_CLEAR_COLOUR, 1.0, 1.0, 1.0, 1.0);
    TvSetState(TV_DRAW_COLOUR, 0.0, 0.0, 0.0, 1.0);
    TvSetState(TV_CLEAR_MASK, TV_CLEAR_COLOUR_AND_DEPTH);

    for (const Line& line : lines)
        std::printf("%.17g\n", TvTextWidth(line.height, line.text));
    std::fflush(stdout);

    const DWORD start = GetTickCount();
    int code = 3;
    while (GetTickCount() - start < 60000) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        if (closing) {
            code = 0;
            break;
        }
        TvCameraOrtho(0.0, 0.0, width, height, 0.0);
        for (const Line& line : lines)
            TvTextDraw(line.x, line.y, line.height, line.text);
        TvRenderScene(TV_CLEAR_COLOUR_AND_DEPTH);
        Sleep(50);
    }
    TvRenderTargetDestroy(target);
    TvClosure();
    DestroyWindow(window);
    return code;
}
