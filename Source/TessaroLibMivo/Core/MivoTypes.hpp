#pragma once

#include "Core/Types.hpp"

// Object type ids of the second game. Each object family adds its entry when it is built.
enum class MivoTypes : u16
{
    eNone_0 = 0,
    eAlarm_1 = 1,
    eScreenManager_6 = 6,
    eDebugHelper_19 = 19,
    eVoxcall_38 = 38,
    eResourceManager_79 = 79,
    eParticle_134 = 134,
};
