#pragma once

// What the spawners_records, grox_spawner_save_record and level_loader_records targets share with
// the save record's seed writer: the path world of the record targets, the guard spawner's record
// of the save target (a guard spawner and a timer trigger in the camera's cell), a guard that lives
// as a built one would, and frames in which the input turns switches over, a hero dies and the
// camera changes within the path.

#include "DrillFuzzWorld.hpp"
#include "PathWorldFuzz.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Events/Events.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

namespace Fuzz::SpawnersWorld {

inline constexpr std::size_t kCell = 1;
inline constexpr std::size_t kSpawnerIndex = 0;
inline constexpr std::size_t kTriggerIndex = 1;
inline constexpr u16 kGuardSwitch = 40;

// Bit 0 of kind makes the save target's guard spawner repeat.
inline Fixtures::PathResourceDesc Describe(u8 kind)
{
    const s16 repeats = (kind & 0x1) ? 1 : 0;
    return PathWorld::Describe({{},
                                {Fixtures::GroxSpawnerRecord(500, 120, 525, 200, kGuardSwitch, repeats),
                                 Fixtures::TimerTriggerRecord(600, 100, 620, 140, 30, 4, {41, 0, 0, 0})}});
}

// A living object of the guard's type under the identity given; its own update does nothing.
class Guard : public BaseZaduzGameObject
{
public:
    void Make(s32 persistentId)
    {
        ctor_408240(0);
        SetType(MivoTypes::eGrox_125);
        mTlvInfo = persistentId;
        mPosX = FP_FromInteger(510);
        mPosY = FP_FromInteger(200);
    }
};

inline constexpr s32 kNever = 0xFF;

// Frames without the hero: the toggles turn switches over (DrillWorld::ToggleSwitches), in
// deathFrame the first listed object of the type tells of a hero's death, in screenFrame every
// object hears of a camera change within the path, every update runs, and the fades are drawn.
inline void RunFrames(MivoTypes type, u32 toggles, s32 frames, s32 deathFrame, s32 screenFrame)
{
    for (s32 frame = 0; frame < frames; ++frame)
    {
        DrillWorld::ToggleSwitches(toggles, frame);
        for (s32 i = 0; frame == deathFrame && i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj->Type() == type)
            {
                Event_Broadcast_422BC0(kEventDeathReset, obj);
                break;
            }
        }
        if (frame == screenFrame)
        {
            PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, gMap_5C3030.currentPath);
        }
        PathWorld::StepWithoutHero(nullptr);
        DrillWorld::RenderEveryObjectOfType(MivoTypes::eDeathFadeOut_116);
    }
}

} // namespace Fuzz::SpawnersWorld
