#pragma once

#include "Core/Types.hpp"

// Recoverable error records (shown later in a box), message boxes, and fatal errors.

struct SDL_Window;

struct Error_Record
{
    s32 mCode;
    char mMessage[256];
    s32 mLine;
    const char* mFile;
};

// The stack keeps the newest records; a push onto a full stack drops the oldest.
inline constexpr s32 kErrorStackSize = 32;
// Formatted box texts and titles longer than these are cut.
inline constexpr s32 kErrorMessageBufferSize = 16384;
inline constexpr s32 kErrorTitleBufferSize = 256;

// Box kinds: 0 error "OK", 1 information "OK", 2 warning "No"/"Yes" (returns 1 for "No", else 2);
// any other kind is an error box with "OK". The window, when given, is the box's parent.
u8 Sys_MessageBox(SDL_Window* window, const char* message, const char* title, s32 kind);

// Error box titled "TESSARO Hook fatal error.", then abort: no clean-up, no destructors.
[[noreturn]] void Sys_FatalError(const char* message);

void Error_PushErrorRecord_4F2920(const char* sourceFile, s32 line, s32 code, const char* message);
// all: every record, newest first, in one box, then the stack is empty; else only the newest, popped.
void Error_ShowErrorStackToUser_4F2A70(bool all);
// Title is "title : line", or the title alone when line is negative.
void Error_DisplayMessageBox_4F2C80(const char* title, s32 line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void Error_MessageBox_4F2D00(const char* title, s32 line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void Error_WarningMessageBox_4F2D80(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Error_NullPrint_4F28D0(const char* text);
void Error_NullPrint_4F28C0(const signed char* text);

// Logs the message at error level and aborts without a box.
[[noreturn]] void HOOK_FATAL(const char* message);

// A harness that feeds malformed input to a reader sets a hook that throws, so that a reader's
// fatal verdict ends one input rather than the process. The hook runs before any box or log; if it
// returns, the fatal error goes on as usual. The engine itself never sets one.
using FatalErrorHook = void (*)(const char* message);
void SetFatalErrorHook(FatalErrorHook hook);

// Read access for tests and the error box.
s32 Error_RecordCount();
const Error_Record& Error_RecordAt(s32 index);
