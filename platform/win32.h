// The part of the Win32 API that the framework uses, declared for hosts without Windows.
// Written from the API's documented types, numeric values and record layouts; the functions
// are implemented by the simulation in this folder (simulation.h drives it from tests).
// Only framework/platform.h includes this file.
#ifndef PLATFORM_WIN32_H
#define PLATFORM_WIN32_H

#include <cstdint>

// Calling conventions exist only on 32-bit Windows.
#define WINAPI
#define CALLBACK

// Scalar types, at their Windows widths.
typedef int BOOL;
typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef unsigned int UINT;
typedef WORD ATOM;
typedef DWORD COLORREF;
typedef char CHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;

// Handles: distinct opaque pointer types, never dereferenced.
struct HWND__;
struct HINSTANCE__;
struct HICON__;
struct HBRUSH__;
struct HMENU__;
typedef HWND__* HWND;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef HICON__* HICON;
typedef HICON HCURSOR;
typedef HBRUSH__* HBRUSH;
typedef HMENU__* HMENU;

#define TRUE 1
#define FALSE 0

// A resource named by number instead of text.
#define MAKEINTRESOURCEA(id) (reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id))))
#define IDC_ARROW MAKEINTRESOURCEA(32512)

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

// Only the 64-bit count is used.
struct LARGE_INTEGER {
    std::int64_t QuadPart;  // counts
};

struct POINT {
    LONG x;  // pixels
    LONG y;  // pixels
};

struct RECT {
    LONG left;    // pixels
    LONG top;     // pixels
    LONG right;   // pixels, one past the last column
    LONG bottom;  // pixels, one past the last row
};

struct MSG {
    HWND hwnd;      // target window, null for a thread message
    UINT message;   // message number
    WPARAM wParam;  // message-specific
    LPARAM lParam;  // message-specific
    DWORD time;     // milliseconds of the tick count when posted
    POINT pt;       // screen pixels: cursor when posted
};

struct WNDCLASSA {
    UINT style;            // CS_ flags
    WNDPROC lpfnWndProc;   // the class's window procedure
    int cbClsExtra;        // bytes
    int cbWndExtra;        // bytes
    HINSTANCE hInstance;   // owning module
    HICON hIcon;           // class icon, may be null
    HCURSOR hCursor;       // class cursor, may be null
    HBRUSH hbrBackground;  // background brush, may be null
    LPCSTR lpszMenuName;   // may be null
    LPCSTR lpszClassName;  // the class name
};

// Full-size ANSI notification icon record (508 bytes on 32-bit Windows, 528 on 64-bit).
struct NOTIFYICONDATAA {
    DWORD cbSize;           // bytes: size of this record
    HWND hWnd;              // window that receives the callback message
    UINT uID;               // the icon's identifier
    UINT uFlags;            // NIF_ flags: which fields are valid
    UINT uCallbackMessage;  // message number sent to hWnd
    HICON hIcon;            // the icon shown
    CHAR szTip[128];        // tooltip text, zero-terminated
    BYTE unusedTail[356];   // balloon and state fields, unused by the framework
};

// ANSI display-mode record (156 bytes); only the display fields are named.
struct DEVMODEA {
    BYTE dmDeviceName[32];        // text
    WORD dmSpecVersion;           // version of the record
    WORD dmDriverVersion;         // driver's version
    WORD dmSize;                  // bytes: size of this record
    WORD dmDriverExtra;           // bytes of driver data after the record
    DWORD dmFields;               // DM_ flags: which fields are valid
    BYTE printerAndPosition[26];  // printer settings or display position, unused
    BYTE dmFormName[32];          // text
    WORD dmLogPixels;             // pixels per inch
    DWORD dmBitsPerPel;           // bits per pixel
    DWORD dmPelsWidth;            // pixels
    DWORD dmPelsHeight;           // pixels
    DWORD dmDisplayFlags;         // DM_ display flags
    DWORD dmDisplayFrequency;     // hertz
    BYTE unusedTail[32];          // colour management and panning, unused
};

// Messages.
#define WM_CREATE 0x0001
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCOMMAND 0x0112
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_APP 0x8000

// System commands (wParam of WM_SYSCOMMAND).
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_CLOSE 0xF060
#define SC_KEYMENU 0xF100
#define SC_SCREENSAVE 0xF140
#define SC_MONITORPOWER 0xF170

// Virtual keys.
#define VK_ESCAPE 0x1B

// PeekMessageA.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

// GetSystemMetrics.
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1

// Window classes and windows.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_OWNDC 0x0020
#define WS_POPUP 0x80000000u
#define WS_CLIPSIBLINGS 0x04000000u
#define WS_CLIPCHILDREN 0x02000000u
#define WS_EX_TOOLWINDOW 0x00000080u
#define WS_EX_APPWINDOW 0x00040000u
#define WS_EX_LAYERED 0x00080000u
#define GWL_EXSTYLE (-20)
#define LWA_COLORKEY 0x00000001u
#define LWA_ALPHA 0x00000002u
#define SW_HIDE 0
#define SW_SHOW 5

// Display modes.
#define DM_BITSPERPEL 0x00040000u
#define DM_PELSWIDTH 0x00080000u
#define DM_PELSHEIGHT 0x00100000u
#define CDS_FULLSCREEN 0x00000004u
#define DISP_CHANGE_SUCCESSFUL 0
#define DISP_CHANGE_FAILED (-1)
#define DISP_CHANGE_BADMODE (-2)

// Message boxes.
#define MB_OK 0x00000000u
#define MB_ICONERROR 0x00000010u
#define IDOK 1

// Notification icons.
#define NIM_ADD 0x00000000u
#define NIM_DELETE 0x00000002u
#define NIF_MESSAGE 0x00000001u
#define NIF_ICON 0x00000002u
#define NIF_TIP 0x00000004u

// Kernel: clock, sleeping, modules.
BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency);
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count);
DWORD WINAPI GetTickCount();
void WINAPI Sleep(DWORD milliseconds);
HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);

// Kernel: waitable timers, which the frame pacer sleeps on. A negative due time is relative,
// in 100-nanosecond units.
typedef void* HANDLE;
typedef const wchar_t* LPCWSTR;
struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
typedef void(CALLBACK* PTIMERAPCROUTINE)(LPVOID argument, DWORD timerLow, DWORD timerHigh);
#define TIMER_ALL_ACCESS 0x001F0003u
#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
HANDLE WINAPI CreateWaitableTimerExW(LPSECURITY_ATTRIBUTES attributes, LPCWSTR name, DWORD flags,
                                     DWORD access);
BOOL WINAPI SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* dueTime, LONG period,
                             PTIMERAPCROUTINE completion, LPVOID argument, BOOL resume);
DWORD WINAPI WaitForSingleObject(HANDLE object, DWORD milliseconds);
LPSTR WINAPI GetCommandLineA();
void WINAPI OutputDebugStringA(LPCSTR text);

// User: messages.
BOOL WINAPI PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage);
BOOL WINAPI TranslateMessage(const MSG* message);
LRESULT WINAPI DispatchMessageA(const MSG* message);
BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void WINAPI PostQuitMessage(int exitCode);
LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// User: screen and cursor.
int WINAPI GetSystemMetrics(int index);
BOOL WINAPI GetCursorPos(POINT* point);

// User: classes, windows, display.
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name);
ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass);
BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance);
LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);
BOOL WINAPI AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                            LPVOID parameter);
BOOL WINAPI DestroyWindow(HWND window);
LONG WINAPI SetWindowLongA(HWND window, int index, LONG value);
BOOL WINAPI SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags);
BOOL WINAPI ShowWindow(HWND window, int command);
BOOL WINAPI SetForegroundWindow(HWND window);
HWND WINAPI SetFocus(HWND window);
HWND WINAPI SetActiveWindow(HWND window);

// User: message boxes.
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Shell: notification icons.
BOOL WINAPI Shell_NotifyIconA(DWORD command, NOTIFYICONDATAA* data);

// The program's entry point: declared by the platform, defined by the program.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

#endif
