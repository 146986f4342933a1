/*
 * Turns bytes from standard input into console lines and shows the message list.
 * DebugConsole_Update reads what is waiting and passes it to DebugConsole_FeedInput, which gathers
 * bytes until a line feed and has FinishLine run the result. A line may arrive over several reads,
 * so its state lives in file-level variables. Messages age on every update, even when input is
 * refused.
 */
#include "Menus/DebugConsoleInput.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Logging/Logging.hpp"
#include "Menus/DebugConsoleCommands.hpp"
#include "Menus/DebugMsg.hpp"
#include "Renderer/DebugFont.hpp"

#include <poll.h>
#include <unistd.h>

namespace {

std::string sPendingLine;
// Set while the rest of an over-long line is being skipped.
bool sDroppingLine = false;
// Standard input ended or cannot be read: stop asking.
bool sInputClosed = false;
bool sRefusalLogged = false;

constexpr std::size_t kReadChunk = 4096;
// The debug font's box that DebugFont_Init_4DCF40 opens first.
constexpr s32 kDebugBox = 0;

void FinishLine()
{
    std::string line;
    // Empties the pending buffer before the command runs, so the next line starts clean.
    line.swap(sPendingLine);
    if (sDroppingLine)
    {
        sDroppingLine = false;
        return;
    }
    if (!line.empty() && line.back() == '\r')
    {
        line.pop_back();
    }
    LOG_INFO("> " << String_Escape(line));
    DebugConsole_ExecuteLine(line);
}

void ReadStandardInput()
{
    if (sInputClosed)
    {
        return;
    }
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    // A zero timeout makes poll return at once, so the frame never waits for typing.
    while (!sInputClosed && ::poll(&fd, 1, 0) > 0)
    {
        if (fd.revents & POLLNVAL)
        {
            sInputClosed = true;
            return;
        }
        char chunk[kReadChunk];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof(chunk));
        if (got <= 0)
        {
            // End of input, or an error that will not go away.
            sInputClosed = true;
            return;
        }
        DebugConsole_FeedInput(chunk, static_cast<std::size_t>(got));
    }
}

void AgeAndShowMessages()
{
    for (auto it = sDebugConsoleMessages.begin(); it != sDebugConsoleMessages.end();)
    {
        // The timer counts updates: a message with 3 is printed three times and erased on the
        // fourth.
        if (it->mTimer <= 0)
        {
            it = sDebugConsoleMessages.erase(it);
            continue;
        }
        --it->mTimer;
        DebugFont_Printf_4F8B60(kDebugBox, "%s\n", it->mText.c_str());
        ++it;
    }
}

} // namespace

void DebugConsole_FeedInput(const char* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
    {
        const char c = data[i];
        if (c == '\n')
        {
            FinishLine();
            continue;
        }
        if (sDroppingLine)
        {
            continue;
        }
        // A line of 255 bytes passes; one more byte, even a carriage return, drops it.
        if (sPendingLine.size() >= kDebugConsoleMaxLineLength)
        {
            LOG_WARNING("console line longer than " << kDebugConsoleMaxLineLength << " bytes dropped");
            sPendingLine.clear();
            sDroppingLine = true;
            continue;
        }
        sPendingLine += c;
    }
}

void DebugConsole_ResetInput()
{
    sPendingLine.clear();
    sDroppingLine = false;
    sInputClosed = false;
    sRefusalLogged = false;
}

void DebugConsole_Update()
{
    BaseGameAutoPlayer* autoPlayer = GetGameAutoPlayer();
    if (autoPlayer && (autoPlayer->IsRecording() || autoPlayer->IsPlaying()))
    {
        // Logged once, not every frame. Bytes typed meanwhile stay unread in standard input.
        if (!sRefusalLogged)
        {
            LOG_INFO("the console takes no lines while recording or playing back");
            sRefusalLogged = true;
        }
    }
    else
    {
        ReadStandardInput();
    }
    AgeAndShowMessages();
}
