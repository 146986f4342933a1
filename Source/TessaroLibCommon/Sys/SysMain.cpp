/*
 * Logs both SDL versions and then starts the SDL subsystems, so the versions are in the log even
 * if the start fails.
 */
#include "Sys/SysMain.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Sdl/SdlSystem.hpp"

void PrintSDLVersions()
{
    const Sdl::Version compiled = Sdl::CompiledVersion();
    LOG_INFO("Compiled with SDL2 ver " << compiled.major << "." << compiled.minor << "." << compiled.micro);

    const s32 v = Sdl::RuntimeVersionNumber();
    // The number packs three decimal fields: 2028005 is logged as 2.28.5.
    LOG_INFO("Runtime SDL2 ver " << v / 1000000 << "." << (v / 1000) % 1000 << "." << v % 1000);
}

void Sys_Main_Common()
{
    PrintSDLVersions();

    if (!Sdl::Init(Sdl::kInitVideo | Sdl::kInitJoystick | Sdl::kInitHaptic | Sdl::kInitGamepad | Sdl::kInitEvents))
    {
        const std::string error = Sdl::LastError();
        LOG_ERROR(error);
        Sys_FatalError(error.c_str());
    }
}
