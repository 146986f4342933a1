#pragma once

// What the slap_lock_records, slap_lock_save_record and slap_lock_whirl_wind_save_record targets
// share, with their seed writers: the path world with the hero's files and the lock's in the heap
// for the whole run, one input run in it, the lock's record of the save target (a lock and a door of
// the path in the camera's cell, another door in the cell below), the hero standing a block left of
// the lock as the input sets him, and the frames in which he may punch, die or leave the camera.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Hero/Jex.hpp"
#include "Mechanisms/SlapLock.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/SlapLockFiles.hpp"

#include <cstring>

namespace Fuzz::SlapLockWorld {

inline constexpr u16 kToggleSwitch = 40;
inline constexpr u16 kOrbSwitch = 41;
inline constexpr s16 kDoorId = 7;
inline constexpr std::size_t kCell = 1;
inline constexpr std::size_t kLockIndex = 0;
inline constexpr std::size_t kDoorIndex = 1;
inline constexpr s16 kLockLeft = 500;
inline constexpr s16 kLockRight = 520;
inline constexpr s16 kLockTop = 150;
inline constexpr s16 kLockBottom = 190;
inline constexpr s32 kHeroX = 487;
inline constexpr s32 kPunchMotion = 62;
inline constexpr u8 kNever = 0xFF;

inline Fixtures::PathRecordDesc Door(s16 left, s16 top, s16 right, s16 bottom, s16 id, s16 scale)
{
    Fixtures::DoorFields f;
    f.doorNumber = id;
    f.scale = scale;
    return Fixtures::DoorRecord(left, top, right, bottom, f);
}

// The doors of the path: one of the lock's door id in the camera's cell after the lock's record
// (half size with bit 0 of doors), one of id doors >> 1 in the cell below.
inline std::vector<std::vector<Fixtures::PathRecordDesc>> Cells(const Fixtures::PathRecordDesc& lock, u8 doors)
{
    std::vector<std::vector<Fixtures::PathRecordDesc>> cells(9);
    cells[kCell] = {lock, Door(600, 120, 640, 190, kDoorId, static_cast<s16>(doors & 1))};
    cells[4] = {Door(500, 300, 540, 380, static_cast<s16>(doors >> 1), 0)};
    return cells;
}

// The scene byte's bits for the save target's lock record: bit 0 half size, bit 1 it holds an orb,
// bit 2 it gives the power, bit 3 it holds an orb of value 2 (shakes, releases none).
inline Fixtures::PathResourceDesc Describe(u8 scene)
{
    Fixtures::SlapLockFields f;
    f.scale = (scene & 0x1) ? 1 : 0;
    f.targetDoorId = kDoorId;
    f.orbSwitchId = kOrbSwitch;
    f.hasOrb = (scene & 0x8) ? 2 : ((scene & 0x2) ? 1 : 0);
    f.giveInvisibility = (scene & 0x4) ? 1 : 0;
    f.invisibilityDuration = 300;
    f.toggleSwitchId = kToggleSwitch;
    return PathWorld::Describe(Cells(Fixtures::SlapLockRecord(kLockLeft, kLockTop, kLockRight, kLockBottom, f), 0));
}

// The world of the run, once InitOnceWithFiles has made it.
inline PathWorld::World*& RunWorld()
{
    static PathWorld::World* world = nullptr;
    return world;
}

// The world of the run, with the hero's files and the lock's in the heap for the whole run: once,
// from LLVMFuzzerInitialize.
inline PathWorld::World& InitOnceWithFiles()
{
    PathWorld::World& world = PathWorld::InitOnce({42});
    PulledSwitchWorld::KeepInHeap(Fixtures::kSlapLockResourceId, Fixtures::SlapLockAnimation());
    RunWorld() = &world;
    return world;
}

// One input in the world of the run: the path of the description current, every switch reading
// the byte given at first, then the body with the world, as one input (one a reader rejects is a
// normal outcome); every object goes afterwards, and the path.
template <class Body>
int RunInput(const Fixtures::PathResourceDesc& scene, u8 switches, Body&& body)
{
    PathWorld::World& world = *RunWorld();
    world.Use(scene);
    std::memset(&sSwitchStates_5C1A28, static_cast<s8>(switches), sizeof(sSwitchStates_5C1A28));
    Fuzz::RunOneInput([&] { body(world); });
    world.Clear();
    return 0;
}

// The hero's bits: bit 0 invisible, bit 1 holding a power, bit 2 in another camera, bit 3 half
// size, bit 4 no hero at all.
inline Jex* MakeHero(PathWorld::World& world, u8 bits)
{
    if (bits & 0x10)
    {
        return nullptr;
    }
    Jex* hero = mivo_new<Jex>();
    hero->ctor_44AD10(0, 85, 57);
    sActiveHero_5C1B68 = hero;
    sControlledCharacter_5C1B8C = hero;
    hero->mPosX = FP_FromInteger((bits & 0x4) ? 100 : kHeroX);
    hero->mPosY = FP_FromInteger(PathWorld::kFloorY);
    hero->mCollisionLine = world.LineAt(0);
    hero->mCurrentMotion = 0;
    hero->mJexFlags = 0;
    if (bits & 0x1)
    {
        hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
    }
    if (bits & 0x2)
    {
        hero->mPowerExpiryFrame = 5000;
    }
    if (bits & 0x8)
    {
        hero->mSpriteScale = FP_FromDouble(0.5);
        hero->mScale = 0;
    }
    return hero;
}

// The first listed lock, or none.
inline SlapLock* FirstLock()
{
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj->Type() == MivoTypes::eSlapLock_61 && !obj->mFlags.Get(BaseGameObject::kDead))
        {
            return static_cast<SlapLock*>(obj);
        }
    }
    return nullptr;
}

// Frames without the hero's own update: in frame punchFrame the hero punches the lock, in
// deathFrame the lock tells of a hero's death, in screenFrame every object hears of a camera change
// within the path (kNever: none of them).
inline void RunFrames(Jex* hero, s32 frames, u8 punchFrame, u8 deathFrame, u8 screenFrame)
{
    for (s32 frame = 0; frame < frames; ++frame)
    {
        SlapLock* lock = FirstLock();
        if (lock && frame == punchFrame)
        {
            BaseGameObject* attacker = hero;
            if (hero)
            {
                hero->mCurrentMotion = kPunchMotion;
            }
            lock->vTakeDamage(attacker);
        }
        if (lock && frame == deathFrame)
        {
            Event_Broadcast_422BC0(kEventDeathReset, lock);
        }
        if (frame == screenFrame)
        {
            PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, gMap_5C3030.currentPath);
        }
        PathWorld::StepWithoutHero(hero);
    }
}

// What a quick save asks of every lock and whirlwind still listed, then a change of path.
inline void SaveAndLeavePath()
{
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && (obj->Type() == MivoTypes::eSlapLock_61 || obj->Type() == MivoTypes::eSlapLockWhirlWind_60))
        {
            std::vector<u8> out(SlapLock::kSaveStateSize, 0);
            obj->vGetSaveState(out.data());
        }
    }
    PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, 2);
}

} // namespace Fuzz::SlapLockWorld
