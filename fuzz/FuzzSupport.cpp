/*
 * Turns fatal errors into exceptions that end a single input, silences logging, and provides a
 * scratch folder and a headless renderer. Init installs the hook whose throw RunOneInput catches,
 * so it has to run before the first input. Failed file writes and video start-up abort instead, so
 * they never pass for a rejected input.
 */
#include "FuzzSupport.hpp"

#include "Psx/Psx.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/IRenderer.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"

#include <easylogging++.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace Fuzz {

namespace {

[[noreturn]] void ThrowRejected(const char* message)
{
    throw RejectedInput{message};
}

} // namespace

void Init()
{
    SetFatalErrorHook(&ThrowRejected);

    el::Configurations off;
    off.setToDefault();
    off.setGlobally(el::ConfigurationType::Enabled, "false");
    off.setGlobally(el::ConfigurationType::ToFile, "false");
    // The defaults cover loggers registered later; the next call covers those that already exist.
    el::Loggers::setDefaultConfigurations(off, true);
    el::Loggers::reconfigureAllLoggers(off);
}

const std::string& ScratchFolder()
{
    static const std::string folder = [] {
        // Readers that open files see a new file per input; memory-backed storage keeps that cheap.
        std::error_code error;
        // With the error code, a missing /dev/shm yields false instead of throwing.
        const bool shm = !std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm", error) &&
                         ::access("/dev/shm", W_OK) == 0;
        const std::filesystem::path base = shm ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        // The process id keeps fuzzers running in parallel out of each other's folders.
        std::filesystem::path path = base / ("vantir-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    // Registered after folder is built, so the handler runs before that string is destroyed.
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return true;
    }();
    (void)removedAtExit;
    return folder;
}

std::string WriteScratchFile(const char* name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = ScratchFolder() + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
    {
        std::abort();
    }
    // An empty input still leaves an empty file.
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
    {
        std::abort();
    }
    std::fclose(file);
    return path;
}

void InitVideoAndRenderer()
{
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (PSX_EMU_SetDispType_4F9960(2) != 0)
    {
        std::abort();
    }
    PSX_EMU_Init_4F9CD0(false);
    if (PSX_EMU_VideoAlloc_4F9D70() != 0)
    {
        std::abort();
    }
    IRenderer::CreateRenderer(IRenderer::Renderers::Software);
    if (!IRenderer::GetRenderer())
    {
        std::abort();
    }
}

} // namespace Fuzz
