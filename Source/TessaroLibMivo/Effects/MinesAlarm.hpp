#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

// The mines countdown: one timer in frames, shown by the level's meters, beeping every second.
// At zero it sets off the explosion set. Its state is the two globals below.
class MinesAlarm : public BaseGameObject
{
public:
    // Does nothing while a mines alarm exists.
    static void Create_4177F0(s32 frames);

    ~MinesAlarm() override;

    void ctor_417870(s32 frames);
    void vUpdate() override { vUpdate_417910(); }
    void vScreenChanged() override { vScreenChanged_417A20(); }
    s32 vGetSaveState(u8* buffer) override;

    void vUpdate_417910();
    void vScreenChanged_417A20();
};

// Frames left, and whether a mines alarm exists.
extern s32 sTimerValue_5C1BFC;
extern s32 bCreated_5BC030;
