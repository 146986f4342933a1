/*
 * Keeps a stack of error records, shows messages in boxes and ends the process on fatal errors.
 * Code that can carry on pushes a record, and a later call shows the records and removes what it
 * showed. The formatted boxes end in Sys_MessageBox, which picks the icon and buttons. Both fatal
 * paths run the hook, report the message, flush and abort; one reports with a box, the other with
 * a log line.
 */
#include "Errors/Errors.hpp"

#include "Logging/Logging.hpp"
#include "Sdl/SdlMessageBox.hpp"
#include "Sys/SysWindowHandle.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <string>

namespace {

Error_Record sErrors_BBC570[kErrorStackSize] = {};
// Both the number of records held and the next free slot, from 0 to kErrorStackSize; the newest
// record is at this index minus 1.
s32 sErrorIndex_BBC564 = 0;
FatalErrorHook sFatalErrorHook = nullptr;

void RunFatalErrorHook(const char* message)
{
    if (sFatalErrorHook)
    {
        // The hook gets an empty string in place of null, so it can read the message without a
        // check.
        sFatalErrorHook(message ? message : "");
    }
}

// What an abort would otherwise lose: the C and C++ stream buffers and the log file.
void FlushBeforeAbort()
{
    Logging::FlushAll();
    std::cout.flush();
    std::fflush(stdout);
    std::fflush(stderr);
}

// Takes a va_list so that the variadic box functions can share it; the caller owns the list and
// ends it.
void ShowFormattedBox(const char* title, s32 line, const char* format, va_list args)
{
    char message[kErrorMessageBufferSize];
    std::vsnprintf(message, sizeof(message), format ? format : "", args);

    char boxTitle[kErrorTitleBufferSize];
    if (line < 0)
    {
        std::snprintf(boxTitle, sizeof(boxTitle), "%s", title ? title : "");
    }
    else
    {
        std::snprintf(boxTitle, sizeof(boxTitle), "%s : %d", title ? title : "", line);
    }

    Sys_MessageBox(Sys_GetHWnd_4F2C70(), message, boxTitle, 0);
}

} // namespace

u8 Sys_MessageBox(SDL_Window* window, const char* message, const char* title, s32 kind)
{
    if (kind == 2)
    {
        // The first value in each row is the id compared with the result below: 1 for "No", 0 for
        // "Yes".
        const Sdl::MessageBoxButton buttons[] = {
            {1, "No", false},
            {0, "Yes", true},
        };
        const s32 chosen = Sdl::ShowMessageBox(window, Sdl::MessageBoxKind::eWarning, title, message, buttons, 2);
        // Closing the box, or not being able to show it, counts as "Yes".
        return chosen == 1 ? 1 : 2;
    }

    const Sdl::MessageBoxButton ok[] = {{0, "OK", true}};
    const Sdl::MessageBoxKind boxKind = kind == 1 ? Sdl::MessageBoxKind::eInformation : Sdl::MessageBoxKind::eError;
    Sdl::ShowMessageBox(window, boxKind, title, message, ok, 1);
    return 0;
}

void SetFatalErrorHook(FatalErrorHook hook)
{
    sFatalErrorHook = hook;
}

void Sys_FatalError(const char* message)
{
    // A hook that throws leaves from here, before the box and the abort. That still fits
    // [[noreturn]], as control does not come back to the caller in the normal way.
    RunFatalErrorHook(message);
    Sys_MessageBox(nullptr, message, "TESSARO Hook fatal error.", 0);
    FlushBeforeAbort();
    std::abort();
}

void HOOK_FATAL(const char* message)
{
    RunFatalErrorHook(message);
    LOG_ERROR((message ? message : ""));
    FlushBeforeAbort();
    std::abort();
}

void Error_PushErrorRecord_4F2920(const char* sourceFile, s32 line, s32 code, const char* message)
{
    if (sErrorIndex_BBC564 >= kErrorStackSize)
    {
        // Moves records 1 to 31 down to 0 to 30, oldest first so that none is overwritten before
        // it is copied. The index then becomes 31, the freed last slot.
        for (s32 i = 1; i < kErrorStackSize; ++i)
        {
            sErrors_BBC570[i - 1] = sErrors_BBC570[i];
        }
        sErrorIndex_BBC564 = kErrorStackSize - 1;
    }

    Error_Record& record = sErrors_BBC570[sErrorIndex_BBC564];
    record.mCode = code;
    std::snprintf(record.mMessage, sizeof(record.mMessage), "%s", message ? message : "");
    record.mLine = line;
    // Only the pointer is kept, unlike the message, which is copied and cut to 255 characters. The
    // file name must therefore outlive the record, as a string literal does.
    record.mFile = sourceFile;
    ++sErrorIndex_BBC564;
}

void Error_ShowErrorStackToUser_4F2A70(bool all)
{
    if (sErrorIndex_BBC564 <= 0)
    {
        return;
    }

    if (all)
    {
        std::string text;
        try
        {
            for (s32 i = sErrorIndex_BBC564 - 1; i >= 0; --i)
            {
                const Error_Record& record = sErrors_BBC570[i];
                char line[sizeof(record.mMessage) + 64];
                std::snprintf(line, sizeof(line), "%4d ", record.mLine);
                text += line;
                text += record.mFile ? record.mFile : "";
                text += ": ";
                text += record.mMessage;
                text += "\n";
            }
        }
        catch (const std::bad_alloc&)
        {
            // Without the text there is nothing to show; the records stay for a later try.
            return;
        }

        // The joined text goes in as an argument to "%s", so a percent sign in a record is printed
        // as it stands.
        Error_DisplayMessageBox_4F2C80("Error", 0, "%s", text.c_str());
        sErrorIndex_BBC564 = 0;
        return;
    }

    const Error_Record& newest = sErrors_BBC570[sErrorIndex_BBC564 - 1];
    // The message is shown as text, never used as a format.
    Error_DisplayMessageBox_4F2C80(newest.mFile, newest.mLine, "%s", newest.mMessage);
    // Popped only after the box, because newest refers to the slot itself and the box text is read
    // from it.
    --sErrorIndex_BBC564;
}

void Error_DisplayMessageBox_4F2C80(const char* title, s32 line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ShowFormattedBox(title, line, format, args);
    va_end(args);
}

void Error_MessageBox_4F2D00(const char* title, s32 line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ShowFormattedBox(title, line, format, args);
    va_end(args);
}

void Error_WarningMessageBox_4F2D80(const char* format, ...)
{
    // Zero-filled so that a null format shows an empty text.
    char message[kErrorMessageBufferSize] = {};
    if (format)
    {
        va_list args;
        va_start(args, format);
        std::vsnprintf(message, sizeof(message), format, args);
        va_end(args);
    }

    Sys_MessageBox(Sys_GetHWnd_4F2C70(), message, "Warning", 0);
}

void Error_NullPrint_4F28D0(const char* text)
{
    LOG_ERROR((text ? text : ""));
}

void Error_NullPrint_4F28C0(const signed char* text)
{
    LOG_ERROR((text ? reinterpret_cast<const char*>(text) : ""));
}

s32 Error_RecordCount()
{
    return sErrorIndex_BBC564;
}

const Error_Record& Error_RecordAt(s32 index)
{
    // Static, so the reference returned for a bad index stays valid after the call; its message is
    // empty and its file null.
    static const Error_Record kNone = {};
    if (index < 0 || index >= sErrorIndex_BBC564)
    {
        return kNone;
    }
    // This refers to the live slot, so a later push may change what the caller sees through it.
    return sErrors_BBC570[index];
}
