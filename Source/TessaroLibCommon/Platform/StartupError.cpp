/*
 * Shows the given message in an error box with a single OK button, through the SDL wrapper.
 */
#include "Platform/StartupError.hpp"

#include "Build/BuildInfo.hpp"
#include "Sdl/SdlMessageBox.hpp"

#include <string>

void ShowStartupError(const char* message)
{
    const std::string title = "V.A.N.T.I.R. " + BuildString();
    const Sdl::MessageBoxButton ok[] = {{0, "OK", true}};
    Sdl::ShowMessageBox(nullptr, Sdl::MessageBoxKind::eError, title.c_str(), message, ok, 1);
}
