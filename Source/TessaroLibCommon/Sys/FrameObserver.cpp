/*
 * Keeps one optional callback and runs it whenever a frame has been shown.
 */
#include "Sys/FrameObserver.hpp"

namespace {
FrameObserver sFrameObserver = nullptr;
} // namespace

void Game_SetFrameObserverForTests(FrameObserver observer)
{
    sFrameObserver = observer;
}

void Game_FrameShownForTests()
{
    if (sFrameObserver)
    {
        sFrameObserver();
    }
}
