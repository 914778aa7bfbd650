#include "tests/support/drawing_window.h"

HWND makeDrawingWindow(const char* name, int width, int height) {
    WNDCLASSA windowClass = {};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
    const HWND window = CreateWindowExA(0, name, name, WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                                        nullptr, windowClass.hInstance, nullptr);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    return window;
}
