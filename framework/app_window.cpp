#include "framework/app_window.h"

#include <cstring>

#include "framework/window_procedure.h"

// The records' sizes are part of the platform's contract. The notification icon record holds
// a window and two icon handles, so it grows from 508 bytes on 32-bit Windows to 528 on 64-bit.
static_assert(sizeof(NOTIFYICONDATAA) == (sizeof(void*) == 4 ? 508 : 528),
              "the full-size ANSI notification icon record is 508 bytes (528 on 64-bit)");
static_assert(sizeof(DEVMODEA) == 156, "the ANSI display mode record is 156 bytes");

namespace {

constexpr UINT classStyle = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
constexpr DWORD windowStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// The alpha byte of the layered window: opacity clamped to 0..1, scaled to 255, truncated.
// An opacity that is not below 1 (also one that is not a number) is opaque.
BYTE alphaByte(float opacity) {
    float clamped = opacity < 1.0f ? opacity : 1.0f;
    clamped = clamped < 0.0f ? 0.0f : clamped;
    return static_cast<BYTE>(static_cast<int>(clamped * 255.0) & 0xFF);
}

}  // namespace

NOTIFYICONDATAA defaultNotifyIcon() {
    NOTIFYICONDATAA icon;
    std::memset(&icon, 0, sizeof icon);
    icon.cbSize = sizeof icon;
    icon.uCallbackMessage = WM_APP;
    return icon;
}

void AppWindow::setTitle(const char* text) {
    delete[] title;
    title = nullptr;
    if (!text) return;
    const std::size_t length = std::strlen(text);
    title = new char[length + 1];
    std::memcpy(title, text, length + 1);
}

bool AppWindow::create() {
    RECT rect = {left, top, left + width, top + height};
    instance = GetModuleHandleA(nullptr);

    WNDCLASSA windowClass;
    std::memset(&windowClass, 0, sizeof windowClass);
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = title;
    if (!RegisterClassA(&windowClass)) return false;

    if (fullscreen) {
        DEVMODEA mode;
        std::memset(&mode, 0, sizeof mode);
        mode.dmSize = sizeof mode;
        mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
        mode.dmBitsPerPel = static_cast<DWORD>(colourDepth);
        mode.dmPelsWidth = static_cast<DWORD>(width);
        mode.dmPelsHeight = static_cast<DWORD>(height);
        if (ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) {
            fullscreen = false;
        }
    }

    const DWORD exStyle = showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    AdjustWindowRectEx(&rect, windowStyle, FALSE, exStyle);
    window = CreateWindowExA(exStyle, title, title, windowStyle, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, nullptr, nullptr, instance, nullptr);
    if (!window) {
        destroy();
        return false;
    }

    if (opacity < 1.0f || useColourKey) {
        SetWindowLongA(window, GWL_EXSTYLE, static_cast<LONG>(exStyle | WS_EX_LAYERED));
        const BYTE alpha = alphaByte(opacity);
        if (opacity < 1.0f) SetLayeredWindowAttributes(window, colourKey, alpha, LWA_ALPHA);
        if (useColourKey) SetLayeredWindowAttributes(window, colourKey, alpha, LWA_COLORKEY);
        if (opacity < 1.0f && useColourKey) {
            SetLayeredWindowAttributes(window, colourKey, alpha, LWA_COLORKEY | LWA_ALPHA);
        }
    }

    if (visible) {
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
        SetFocus(window);
        SetActiveWindow(window);
    }

    if (trayIcon) {
        notifyIcon.uID = static_cast<UINT>(nextTrayIconId);
        nextTrayIconId += 1;
        notifyIcon.hWnd = window;
        notifyIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        notifyIcon.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
        // A long title is cut to fit the tip; the tip always ends in a terminator.
        std::memset(notifyIcon.szTip, 0, sizeof notifyIcon.szTip);
        if (title) std::strncpy(notifyIcon.szTip, title, sizeof notifyIcon.szTip - 1);
        Shell_NotifyIconA(NIM_ADD, &notifyIcon);
    }

    TvRenderTargetCreate(&renderTarget, window, TV_FORMAT_RGBA_DEPTH, colourDepth, TV_FLAG_ACCELERATED, 0);
    return true;
}

void AppWindow::destroy() {
    if (fullscreen) ChangeDisplaySettingsA(nullptr, 0);
    TvRenderTargetDestroy(renderTarget);
    if (trayIcon) {
        notifyIcon.uFlags = 0;
        Shell_NotifyIconA(NIM_DELETE, &notifyIcon);
    }
    DestroyWindow(window);
    window = nullptr;
    UnregisterClassA(title, instance);
    instance = nullptr;
}
