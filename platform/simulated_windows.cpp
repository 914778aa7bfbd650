// Window classes, windows, the display mode, screen metrics, the cursor and the tray icon,
// all kept in memory.
#include <cstring>
#include <string>

#include "platform/simulation_state.h"
#include "platform/win32.h"

using simulation::hex;
using simulation::hexNumber;
using simulation::joined;
using simulation::record;
using simulation::state;
using simulation::text;

namespace {

simulation::WindowRecord* findWindow(HWND window) {
    const auto found = state().windows.find(window);
    return found == state().windows.end() ? nullptr : &found->second;
}

}  // namespace

int WINAPI GetSystemMetrics(int index) {
    record("GetSystemMetrics", std::to_string(index));
    if (index == SM_CXSCREEN) return state().screenWidth;
    if (index == SM_CYSCREEN) return state().screenHeight;
    return 0;
}

BOOL WINAPI GetCursorPos(POINT* point) {
    record("GetCursorPos", "");
    *point = state().cursor;
    return TRUE;
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    record("LoadIconA", joined({hex(instance), simulation::resourceName(name)}));
    return simulation::iconHandle();
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    record("LoadCursorA", joined({hex(instance), simulation::resourceName(name)}));
    return simulation::arrowCursor();
}

ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass) {
    const WNDCLASSA& c = *windowClass;
    record("RegisterClassA",
           "{style=" + hexNumber(c.style) +
               ", lpfnWndProc=" + hex(reinterpret_cast<const void*>(c.lpfnWndProc)) + ", cbClsExtra=" +
               std::to_string(c.cbClsExtra) + ", cbWndExtra=" + std::to_string(c.cbWndExtra) +
               ", hInstance=" + hex(c.hInstance) + ", hIcon=" + hex(c.hIcon) + ", hCursor=" + hex(c.hCursor) +
               ", hbrBackground=" + hex(c.hbrBackground) + ", lpszMenuName=" + text(c.lpszMenuName) +
               ", lpszClassName=" + text(c.lpszClassName) + "}");
    simulation::State& s = state();
    if (s.registerClassFails || !c.lpszClassName || s.classes.count(c.lpszClassName)) return 0;
    simulation::ClassRecord& added = s.classes[c.lpszClassName];
    added.name = c.lpszClassName;
    added.declaration = c;
    added.declaration.lpszClassName = added.name.c_str();
    return s.nextAtom++;
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    record("UnregisterClassA", joined({text(className), hex(instance)}));
    simulation::State& s = state();
    if (!className) return FALSE;
    const auto found = s.classes.find(className);
    if (found == s.classes.end() || found->second.declaration.hInstance != instance) return FALSE;
    // A class still used by a window stays registered.
    for (const auto& entry : s.windows) {
        if (entry.second.className == className) return FALSE;
    }
    s.classes.erase(found);
    return TRUE;
}

LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
    const std::string described = mode ? "{dmSize=" + std::to_string(mode->dmSize) +
                                             ", dmFields=" + hexNumber(mode->dmFields) +
                                             ", dmBitsPerPel=" + std::to_string(mode->dmBitsPerPel) +
                                             ", dmPelsWidth=" + std::to_string(mode->dmPelsWidth) +
                                             ", dmPelsHeight=" + std::to_string(mode->dmPelsHeight) + "}"
                                       : "null";
    record("ChangeDisplaySettingsA", joined({described, hexNumber(flags)}));
    return state().displayChangeResult;
}

BOOL WINAPI AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    record("AdjustWindowRectEx",
           joined({"{" +
                       joined({std::to_string(rect->left), std::to_string(rect->top),
                               std::to_string(rect->right), std::to_string(rect->bottom)}) +
                       "}",
                   hexNumber(style), std::to_string(menu), hexNumber(exStyle)}));
    return TRUE;
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                            LPVOID parameter) {
    record("CreateWindowExA",
           joined({hexNumber(exStyle), text(className), text(windowName), hexNumber(style), std::to_string(x),
                   std::to_string(y), std::to_string(width), std::to_string(height), hex(parent), hex(menu),
                   hex(instance), hex(parameter)}));
    simulation::State& s = state();
    if (s.createWindowFails || !className || !s.classes.count(className)) return nullptr;
    const HWND handle = reinterpret_cast<HWND>(s.nextWindow++);
    simulation::WindowRecord& created = s.windows[handle];
    created = {};
    created.handle = handle;
    created.className = className;
    created.title = windowName ? windowName : "";
    created.style = style;
    created.exStyle = exStyle;
    created.x = x;
    created.y = y;
    created.width = width;
    created.height = height;
    created.instance = instance;
    return handle;
}

BOOL WINAPI DestroyWindow(HWND window) {
    record("DestroyWindow", hex(window));
    simulation::State& s = state();
    if (!s.windows.erase(window)) return FALSE;
    if (s.focus == window) s.focus = nullptr;
    if (s.active == window) s.active = nullptr;
    return TRUE;
}

LONG WINAPI SetWindowLongA(HWND window, int index, LONG value) {
    record("SetWindowLongA",
           joined({hex(window), std::to_string(index), hexNumber(static_cast<std::uint32_t>(value))}));
    simulation::WindowRecord* target = findWindow(window);
    if (!target || index != GWL_EXSTYLE) return 0;
    const LONG previous = static_cast<LONG>(target->exStyle);
    target->exStyle = static_cast<DWORD>(value);
    return previous;
}

BOOL WINAPI SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags) {
    record("SetLayeredWindowAttributes",
           joined({hex(window), hexNumber(key), std::to_string(alpha), hexNumber(flags)}));
    simulation::WindowRecord* target = findWindow(window);
    // As on Windows, only a window with the layered extended style takes the attributes.
    if (!target || !(target->exStyle & WS_EX_LAYERED)) return FALSE;
    target->layered = true;
    target->layeredKey = key;
    target->layeredAlpha = alpha;
    target->layeredFlags = flags;
    return TRUE;
}

BOOL WINAPI ShowWindow(HWND window, int command) {
    record("ShowWindow", joined({hex(window), std::to_string(command)}));
    simulation::WindowRecord* target = findWindow(window);
    if (!target) return FALSE;
    const bool wasShown = target->shown;
    target->shown = command != SW_HIDE;
    return wasShown ? TRUE : FALSE;
}

BOOL WINAPI SetForegroundWindow(HWND window) {
    record("SetForegroundWindow", hex(window));
    return findWindow(window) ? TRUE : FALSE;
}

HWND WINAPI SetFocus(HWND window) {
    record("SetFocus", hex(window));
    const HWND previous = state().focus;
    if (!window || findWindow(window)) state().focus = window;
    return previous;
}

HWND WINAPI SetActiveWindow(HWND window) {
    record("SetActiveWindow", hex(window));
    const HWND previous = state().active;
    if (findWindow(window)) state().active = window;
    return previous;
}

BOOL WINAPI Shell_NotifyIconA(DWORD command, NOTIFYICONDATAA* data) {
    char tip[sizeof data->szTip + 1] = {};
    std::memcpy(tip, data->szTip, sizeof data->szTip);  // shown even if unterminated
    record("Shell_NotifyIconA",
           joined({hexNumber(command),
                   "{cbSize=" + std::to_string(data->cbSize) + ", hWnd=" + hex(data->hWnd) +
                       ", uID=" + std::to_string(data->uID) + ", uFlags=" + hexNumber(data->uFlags) +
                       ", uCallbackMessage=" + hexNumber(data->uCallbackMessage) +
                       ", hIcon=" + hex(data->hIcon) + ", szTip=" + text(tip) + "}"}));
    return TRUE;
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    record("MessageBoxA",
           joined({hex(owner), simulation::text(text), simulation::text(caption), hexNumber(type)}));
    return IDOK;
}
