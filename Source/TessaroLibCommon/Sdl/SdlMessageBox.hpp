#pragma once

// Modal message boxes, only logged when the video driver shows nothing.

#include "Core/Types.hpp"

struct SDL_Window;

namespace Sdl {

enum class MessageBoxKind
{
    eError,
    eWarning,
    eInformation,
};
struct MessageBoxButton
{
    s32 id;
    const char* text;
    bool returnKeyDefault;
};
// True when the video driver in use (or, before video starts, the one asked for) shows nothing:
// "dummy" or "offscreen".
bool IsHeadlessVideo();
// Shows a modal box; returns the id of the chosen button, or -1 when the box could not be shown
// or was closed without a choice. Headless (no video device), the box is not shown, its text is
// logged, and -1 is returned.
s32 ShowMessageBox(SDL_Window* parent, MessageBoxKind kind, const char* title, const char* message,
                   const MessageBoxButton* buttons, s32 buttonCount);

} // namespace Sdl
