#include "Sound/MidiVars.hpp"

#include "Errors/Errors.hpp"

namespace {
// Constant-initialised, so that a game's implementation may be installed before main.
constinit IMidiVars* sActiveMidiVars = nullptr;
} // namespace

IMidiVars& GetMidiVars()
{
    if (!sActiveMidiVars)
    {
        Sys_FatalError("No game has installed its sound-layer variables");
    }
    return *sActiveMidiVars;
}

void SetMidiApiVars(IMidiVars* vars)
{
    sActiveMidiVars = vars;
}
