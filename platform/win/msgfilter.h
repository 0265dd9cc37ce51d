// The message-filter hook of a thread. The layer's dialog key handling offers every
// key message of a dialog to the hooks (code MSGF_DIALOGBOX) before the dialog handles
// it; a hook returning non-zero keeps the message from the dialog. The messages are
// made from the toolkit's keys: WM_KEYDOWN/WM_SYSKEYDOWN, WM_KEYUP/WM_SYSKEYUP with the
// virtual key in wParam, WM_CHAR/WM_SYSCHAR with the Windows-1252 character, and in
// lParam the repeat count (bits 0-15) and bit 29 while Alt is held.
#pragma once

#include "platform/win/wintypes.h"

struct HHOOK__;
using HHOOK = HHOOK__*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

inline constexpr int WH_MSGFILTER = -1;
inline constexpr int MSGF_DIALOGBOX = 0;

inline constexpr UINT WM_KEYDOWN = 0x100;
inline constexpr UINT WM_KEYUP = 0x101;
inline constexpr UINT WM_CHAR = 0x102;
inline constexpr UINT WM_SYSKEYDOWN = 0x104;
inline constexpr UINT WM_SYSKEYUP = 0x105;
inline constexpr UINT WM_SYSCHAR = 0x106;

inline constexpr LPARAM KF_ALTDOWN_BIT = LPARAM(1) << 29;

// Virtual keys; letters and digits are their upper-case ASCII codes.
inline constexpr WPARAM VK_BACK = 0x08;
inline constexpr WPARAM VK_TAB = 0x09;
inline constexpr WPARAM VK_RETURN = 0x0D;
inline constexpr WPARAM VK_SHIFT = 0x10;
inline constexpr WPARAM VK_CONTROL = 0x11;
inline constexpr WPARAM VK_MENU = 0x12;   // Alt
inline constexpr WPARAM VK_ESCAPE = 0x1B;
inline constexpr WPARAM VK_SPACE = 0x20;
inline constexpr WPARAM VK_PRIOR = 0x21;
inline constexpr WPARAM VK_NEXT = 0x22;
inline constexpr WPARAM VK_END = 0x23;
inline constexpr WPARAM VK_HOME = 0x24;
inline constexpr WPARAM VK_LEFT = 0x25;
inline constexpr WPARAM VK_UP = 0x26;
inline constexpr WPARAM VK_RIGHT = 0x27;
inline constexpr WPARAM VK_DOWN = 0x28;
inline constexpr WPARAM VK_INSERT = 0x2D;
inline constexpr WPARAM VK_DELETE = 0x2E;
inline constexpr WPARAM VK_NUMPAD0 = 0x60;
inline constexpr WPARAM VK_MULTIPLY = 0x6A;
inline constexpr WPARAM VK_ADD = 0x6B;
inline constexpr WPARAM VK_SUBTRACT = 0x6D;
inline constexpr WPARAM VK_DECIMAL = 0x6E;
inline constexpr WPARAM VK_DIVIDE = 0x6F;
inline constexpr WPARAM VK_F1 = 0x70;

// Installs a hook for the thread (0: the calling thread). Only WH_MSGFILTER exists
// here; any other kind, or no procedure, gives null. The newest hook is called first.
HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
// Calls the hook after `hook` in the chain of the calling thread; 0 when there is none.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
// Removes a hook (also from inside its own procedure); FALSE for an unknown handle.
BOOL UnhookWindowsHookEx(HHOOK hook);
DWORD GetCurrentThreadId();

// Offers a message to the newest message-filter hook of the calling thread (which may
// pass it on with CallNextHookEx); TRUE when a hook took it.
BOOL CallMsgFilterA(MSG* msg, int code);
// True when the calling thread has a message-filter hook.
bool HasMsgFilterHook();
