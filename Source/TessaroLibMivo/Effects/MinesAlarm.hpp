#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

#include <cstddef>

// Offsets of the mines alarm's save record (type 25, 8 bytes); bytes 2 and 3 are not written.
namespace MinesAlarmSave {
inline constexpr s32 kType = 0;
inline constexpr s32 kFramesLeft = 4;
} // namespace MinesAlarmSave

// The mines countdown: one timer in frames, shown by the level's meters, beeping every second.
// At zero it sets off the explosion set. Its state is the two globals below.
class MinesAlarm : public BaseGameObject
{
public:
    // Does nothing while a mines alarm exists.
    static void Create_4177F0(s32 frames);
    // Takes the frames left from the record; a record shorter than 8 bytes is fatal. While a mines
    // alarm exists the record changes nothing, as a second create does not.
    static s32 CreateFromSaveState_417740(const u8* pBuffer, std::size_t bytesLeft);

    static constexpr s32 kSaveStateSize = 8;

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
