#include "Sys/ProcessExit.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Logging/Logging.hpp"
#include "Sound/SoundApi.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {
ExitObserver sExitObserver = nullptr;
} // namespace

void Game_SetExitObserverForTests(ExitObserver observer)
{
    sExitObserver = observer;
}

void ExitProcessWithoutTearDown()
{
    if (sExitObserver)
    {
        sExitObserver();
    }
    // The recording's last records are still buffered without "-flush"; closing it here reports
    // a failed write, where the flush of every stream below would lose it in silence.
    if (BaseGameAutoPlayer* autoPlayer = GetGameAutoPlayer())
    {
        autoPlayer->CloseFiles();
    }
    // The audio device stops first, so that its thread is not cut off in the middle of a buffer.
    GetSoundAPI().mSsQuit();
    Logging::FlushAll();
    std::cout.flush();
    std::fflush(nullptr);
    // No static destructors or exit handlers: the game is mid-run and nothing is torn down.
    std::_Exit(0);
}
