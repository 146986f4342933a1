#pragma once

// What the drill_records, drill_save_record and door_blocker_tortured_tallek_records targets share,
// with the save record's seed writer: the path world with the files of the drill, the door blocker
// and the tortured worker in the heap for the whole run, the drill's record of the save target (a
// drill and a lift mover in the camera's cell), a creature for the drill to hurt, and the switch
// toggles of the input.

#include "PathWorldFuzz.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/SwitchStates.hpp"
#include "fixtures/Mivo/DoorBlockerFiles.hpp"
#include "fixtures/Mivo/DrillFiles.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/TorturedTallekFiles.hpp"

namespace Fuzz::DrillWorld {

inline constexpr u16 kDrillSwitch = 40;
inline constexpr std::size_t kCell = 1;
inline constexpr std::size_t kDrillIndex = 0;
inline constexpr std::size_t kMoverIndex = 1;

// The scene byte's bits for the save target's drill record: bits 0 and 1 the direction (3: one of
// no known kind), bit 2 half size, bits 3 and 4 the behaviour, bit 5 it starts at the far end, bit 6
// it runs while its switch is 0, bit 7 the speeds 250 (a fifth) and an off speed of 3.
inline Fixtures::PathResourceDesc Describe(u8 scene)
{
    Fixtures::DrillFields f;
    f.direction = static_cast<s16>(scene & 0x3);
    f.scale = (scene & 0x4) ? 1 : 0;
    f.behaviour = static_cast<s16>((scene >> 3) & 0x3);
    f.startAtFarEnd = (scene & 0x20) ? 1 : 0;
    f.startState = (scene & 0x40) ? 1 : 0;
    f.onSpeed = (scene & 0x80) ? 250 : 7;
    f.offSpeed = (scene & 0x80) ? 3 : 250;
    f.onPauseMin = 2;
    f.onPauseMax = 4;
    f.offPauseMin = 1;
    f.offPauseMax = 3;
    f.switchId = kDrillSwitch;
    return PathWorld::Describe({{},
                                {Fixtures::DrillRecord(480, 90, 560, 190, f),
                                 Fixtures::LiftMoverRecord(600, 100, 620, 140, 30, 3, 0)}});
}

// What every target of these does once: the record targets' set-up with the three mechanisms' art,
// and the blow-up files the drill takes, in the heap.
inline PathWorld::World& InitOnceWithFiles()
{
    PathWorld::World& world = PathWorld::InitOnce({});
    PulledSwitchWorld::KeepInHeap(Fixtures::kDrillResourceId, Fixtures::DrillAnimation());
    PulledSwitchWorld::KeepInHeap(25, Fixtures::JexAnimResource(25));
    PulledSwitchWorld::KeepInHeap(576, Fixtures::JexAnimResource(576));
    PulledSwitchWorld::KeepInHeap(Fixtures::kDoorBlockerResourceId, Fixtures::DoorBlockerAnimation());
    PulledSwitchWorld::KeepInHeap(Fixtures::kTorturedTallekResourceId, Fixtures::TorturedTallekAnimation());
    PulledSwitchWorld::KeepInHeap(Fixtures::kTearsResourceId, Fixtures::TearsAnimation());
    PulledSwitchWorld::KeepInHeap(Fixtures::kElectricWallResourceId, Fixtures::ElectricWallAnimation());
    return world;
}

// A creature that takes a blow when told to and dies of it; its own update does nothing.
class Victim : public BaseZaduzGameObject
{
public:
    void Make(s32 x, s32 y, bool halfSize, MivoTypes type, s16 motion, bool takesBlows)
    {
        ctor_408240(0);
        SetType(type);
        mPosX = FP_FromInteger(x);
        mPosY = FP_FromInteger(y);
        mCurrentMotion = motion;
        mLivingFlags |= kCanSetOffExplosives;
        mTakesBlows = takesBlows;
        if (halfSize)
        {
            mSpriteScale = FP_FromDouble(0.5);
            mScale = 0;
        }
    }
    s16 vTakeDamage(BaseGameObject* /*pFrom*/) override
    {
        if (!mTakesBlows)
        {
            return 0;
        }
        mHealth = FixedPoint{};
        mFlags.Set(kDead);
        return 1;
    }

    bool mTakesBlows = false;
};

// A set bit f of the toggles turns the switches 2 + (f mod 8) + 8k over (0 to 1, else to 0) in
// frame f.
inline void ToggleSwitches(u32 toggles, s32 frame)
{
    if (frame >= 32 || !(toggles & (1u << frame)))
    {
        return;
    }
    for (s32 id = 2 + frame % 8; id < kSwitchStatesCount; id += 8)
    {
        sSwitchStates_5C1A28.mData[id] = sSwitchStates_5C1A28.mData[id] ? 0 : 1;
    }
}

// Every listed object of the type draws itself into an ordering table of its own.
inline void RenderEveryObjectOfType(MivoTypes type)
{
    static PrimHeader* ot[64] = {};
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj->Type() == type && !obj->mFlags.Get(BaseGameObject::kDead))
        {
            obj->vRender(ot);
        }
    }
}

inline constexpr s32 kNoDeath = -1;

// Frames without the hero in which the toggles turn switches over, in frame deathFrame (kNoDeath:
// none) the first listed object of the type tells of a hero's death, every object updates and
// those of the type are drawn.
inline void RunFrames(MivoTypes type, u32 toggles, s32 frames, s32 deathFrame)
{
    for (s32 frame = 0; frame < frames; ++frame)
    {
        ToggleSwitches(toggles, frame);
        for (s32 i = 0; frame == deathFrame && i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj->Type() == type)
            {
                Event_Broadcast_422BC0(kEventDeathReset, obj);
                break;
            }
        }
        PathWorld::StepWithoutHero(nullptr);
        RenderEveryObjectOfType(type);
    }
}

} // namespace Fuzz::DrillWorld
