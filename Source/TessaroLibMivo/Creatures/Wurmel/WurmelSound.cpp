// The crawler's sounds, panned by where it is from the active camera.
#include "Creatures/Wurmel/Wurmel.hpp"

#include "Logging/Logging.hpp"
#include "Sound/Sound.hpp"

// All in the level's first bank.
const SfxDefinition sWurmelSounds[kWurmelSoundCount] = {
    {0, 6, 50, 30, -127, 127},
    {0, 6, 49, 127, 0, 0},
    {0, 6, 54, 127, 0, 0},
    {0, 1, 36, 35, 0, 0},
    {0, 1, 37, 35, 0, 0},
    {0, 6, 52, 100, 0, 0},
    {0, 6, 50, 30, -127, 0},
    {0, 6, 50, 40, 500, 600},
    {0, 6, 50, 30, 300, 400},
    {0, 3, 59, 100, 256, 384},
    {0, 4, 65, 80, 0, 0},
    {0, 4, 65, 55, 0, 0},
    {0, 4, 65, 85, 0, 0},
    {0, 4, 65, 100, 127, 127},
    {0, 6, 61, 70, -127, 127},
    {0, 6, 62, 70, -127, 127},
    {0, 6, 63, 70, -127, 127},
};

s32 Wurmel::Sound_430520(WurmelSound /*soundId*/)
{
    NOT_IMPLEMENTED();
    return 0;
}
