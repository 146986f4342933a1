#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

// Music control. Not built yet: no controller is ever created.
class MusicController : public BaseGameObject
{
public:
    // The music kinds that objects ask for.
    enum class MusicTypes : s16
    {
        eNone_0 = 0,
        eAmbientOnly_1 = 1,
        eSilence_2 = 2,
        eRandomSting_3 = 3,
        ePatrol_4 = 4,
        eCreatureIdle_5 = 5,
        eCreatureAlert_6 = 6,
        eCreatureChase_7 = 7,
        eChase_8 = 8,
        ePossessed_9 = 9,
        eSting_10 = 10,
        eDeath_11 = 11,
        eLoudSting_12 = 12,
        eSoftSting_13 = 13,
    };

    // Returns 1 when it created the controller, 0 otherwise (here: always 0).
    static s32 Create_47FC40();
    // Asks the controller, when it exists, to play a kind for an owner; no controller exists yet,
    // so nothing plays.
    static void PlayMusic_47FD60(MusicTypes kind, const BaseGameObject* owner, s16 arg3, s8 arg4);
};

extern MusicController* pMusicController_5C3020;
