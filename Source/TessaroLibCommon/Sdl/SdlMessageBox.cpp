/*
 * Shows a modal message box through SDL and hands back the id of the button pressed.
 * ShowMessageBox logs the text, asks IsHeadlessVideo whether a box could be seen at all, and only
 * then builds SDL's button list and blocks until the user answers.
 */
#include "Sdl/SdlMessageBox.hpp"

#include "Logging/Logging.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace Sdl {

namespace {
std::string Lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

Uint32 ToSdlBoxFlag(MessageBoxKind kind)
{
    switch (kind)
    {
        case MessageBoxKind::eWarning:
            return SDL_MESSAGEBOX_WARNING;
        case MessageBoxKind::eInformation:
            return SDL_MESSAGEBOX_INFORMATION;
        case MessageBoxKind::eError:
        default:
            return SDL_MESSAGEBOX_ERROR;
    }
}
} // namespace

bool IsHeadlessVideo()
{
    std::string driver;
    // The running driver wins; it is null until video starts, so the requested one is then read
    // from the hint or the environment.
    if (const char* current = SDL_GetCurrentVideoDriver())
    {
        driver = current;
    }
    else if (const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER))
    {
        driver = hint;
    }
    else if (const char* env = std::getenv("SDL_VIDEODRIVER"))
    {
        driver = env;
    }
    // A list of drivers is tried in order; the first one is the one that will be used.
    driver = Lower(driver.substr(0, driver.find(',')));
    // "Dummy,x11" has become "dummy" here; with no driver named anywhere the text is empty and the
    // result false.
    return driver == "dummy" || driver == "offscreen";
}

s32 ShowMessageBox(SDL_Window* parent, MessageBoxKind kind, const char* title, const char* message,
                   const MessageBoxButton* buttons, s32 buttonCount)
{
    title = title ? title : "";
    message = message ? message : "";

    // Logged first, so a run without a screen still shows what the box said.
    LOG_INFO("Message box \"" << title << "\": " << message);

    if (IsHeadlessVideo())
    {
        return -1;
    }

    std::vector<SDL_MessageBoxButtonData> sdlButtons;
    for (s32 i = 0; buttons && i < buttonCount; ++i)
    {
        SDL_MessageBoxButtonData b{};
        b.flags = buttons[i].returnKeyDefault ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        b.buttonid = buttons[i].id;
        b.text = buttons[i].text ? buttons[i].text : "";
        sdlButtons.push_back(b);
    }

    SDL_MessageBoxData box{};
    box.flags = ToSdlBoxFlag(kind) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = parent;
    box.title = title;
    box.message = message;
    box.numbuttons = static_cast<int>(sdlButtons.size());
    // Taken after the last push_back, since growth moves the elements; the vector has to outlive
    // the SDL call.
    box.buttons = sdlButtons.empty() ? nullptr : sdlButtons.data();
    box.colorScheme = nullptr;

    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0)
    {
        LOG_WARNING("Message box could not be shown: " << SDL_GetError());
        return -1;
    }
    return chosen;
}

} // namespace Sdl
