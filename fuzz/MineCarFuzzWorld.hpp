#pragma once

// The path the mine car targets drive cars through, shared with their seed writers so that the
// seeds' record references name the records of that path: in the camera's cell a floor with its
// track up to a wall with its track up the wall's face, a ceiling with its track, and the same at
// half size; the car's record first in the cell and a trap door's after it. The car's file and
// those it keeps are in the heap for the whole run; the hero has no files of his own.

#include "PathWorldFuzz.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Input/Input.hpp"
#include "Input/InputObject.hpp"
#include "fixtures/Mivo/MineCarFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <vector>

namespace Fuzz::MineCarWorld {

inline constexpr s16 kCarX = 512;
// Within the car's reach of both floors.
inline constexpr s16 kCarY = 180;
inline constexpr s16 kHalfFloorY = 195;
inline constexpr s16 kWallX = 695;
inline constexpr s16 kTrackX = 690;
inline constexpr s16 kCeilingY = 60;
inline constexpr std::size_t kCarCell = 1;
inline constexpr std::size_t kCarIndex = 0;
inline constexpr std::size_t kTrapDoorIndex = 1;

inline Fixtures::PathLineDesc Line(s16 x1, s16 y1, s16 x2, s16 y2, u8 type)
{
    Fixtures::PathLineDesc line;
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    line.type = type;
    line.length = static_cast<s16>(x2 - x1 + y2 - y1);
    return line;
}

// The lines of both sizes; tracks lie two above their floor and two below their ceiling.
inline std::vector<Fixtures::PathLineDesc> Lines()
{
    using Fixtures::MineCarTrack;
    using Fixtures::MineCarTrackLine;
    std::vector<Fixtures::PathLineDesc> lines;
    for (const bool half : {false, true})
    {
        const s16 floor = half ? kHalfFloorY : PathWorld::kFloorY;
        const u8 plane = half ? 4 : 0;
        lines.push_back(Line(0, floor, 1125, floor, plane));
        lines.push_back(MineCarTrackLine(MineCarTrack::eFloor, 0, static_cast<s16>(floor - 2), kTrackX,
                                         static_cast<s16>(floor - 2), half));
        lines.push_back(Line(kWallX, 0, kWallX, floor, static_cast<u8>(plane + 1)));
        lines.push_back(MineCarTrackLine(MineCarTrack::eWall, kTrackX, 0, kTrackX, floor, half));
        lines.push_back(Line(400, kCeilingY, kWallX, kCeilingY, static_cast<u8>(plane + 3)));
        lines.push_back(MineCarTrackLine(MineCarTrack::eCeiling, 400, kCeilingY + 2, kTrackX, kCeilingY + 2, half));
    }
    return lines;
}

// The path with the car's record (from the caller) first in the camera's cell.
inline Fixtures::PathResourceDesc Describe(const Fixtures::PathRecordDesc& car)
{
    Fixtures::PathResourceDesc desc = PathWorld::Describe(
        {{}, {car, Fixtures::TrapDoorRecord(600, 170, 640, 200, 3, 1, 0)}});
    desc.lines = Lines();
    return desc;
}

inline Fixtures::PathRecordDesc CarRecord(s16 scale)
{
    return Fixtures::MineCarRecord(kCarX, kCarY, kCarX + 20, kCarY + 20, scale);
}

inline PathWorld::World& InitOnce()
{
    PathWorld::World& world = PathWorld::InitOnce(Fixtures::MineCarOtherResourceIds());
    static Fixtures::MineCarResourceInHeap car;
    return world;
}

// A living thing the car may run over; its own update does nothing.
class Bystander : public BaseZaduzGameObject
{
public:
    void Make(s32 x, s32 y, bool halfSize, MivoTypes type)
    {
        ctor_408240(0);
        SetType(type);
        mPosX = FP_FromInteger(x);
        mPosY = FP_FromInteger(y);
        if (halfSize)
        {
            mSpriteScale = FP_FromDouble(0.5);
            mScale = 0;
        }
    }
};

// The hero without files, sitting in a car (motion 117) inside the car's box (without files his
// rectangle is his position), and the living things
// of bits 0 to 2 of who (full size, half size, a guard dog at half size) along the floor.
inline Jex* Populate(u8 who)
{
    Jex* hero = PathWorld::MakeHero();
    hero->mPosX = FP_FromInteger(kCarX);
    hero->mPosY = FP_FromInteger(PathWorld::kFloorY - 10);
    hero->mCurrentMotion = 117;
    sControlledCharacter_5C1B8C = hero;
    const struct
    {
        u8 bit;
        bool half;
        MivoTypes type;
        s32 x;
    } kBystanders[] = {
        {0x1, false, MivoTypes::eTallek_110, 560},
        {0x2, true, MivoTypes::eTallek_110, 470},
        {0x4, true, MivoTypes::eDurg_126, 590},
    };
    for (const auto& b : kBystanders)
    {
        if (who & b.bit)
        {
            mivo_new<Bystander>()->Make(b.x, b.half ? kHalfFloorY : PathWorld::kFloorY, b.half, b.type);
        }
    }
    return hero;
}

// The hero takes the first car's size, so that he fits in it.
inline void HeroToCarSize(Jex* hero)
{
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj->Type() == MivoTypes::eMineCar_89)
        {
            const auto* car = static_cast<const BaseZaduzGameObject*>(obj);
            hero->mSpriteScale = car->mSpriteScale;
            hero->mScale = car->mScale;
            return;
        }
    }
}

// One frame of pad commands from a script byte: bits 0 to 3 the directions, bit 4 action, bit 5
// throw (the car's "no direction"), bit 6 the hero leaves the car, bit 7 he sits in it again.
inline void Pad(Jex* hero, u8 script)
{
    u32 held = script & 0xF;
    if (script & 0x10)
    {
        held |= 0x20;
    }
    if (script & 0x20)
    {
        held |= 0x80;
    }
    sInputObject_5BD4E0.mPads[0].mHeld = held;
    sCurrentControllerIndex_5C1BBE = 0;
    if (script & 0x40)
    {
        hero->mCurrentMotion = 0;
    }
    if (script & 0x80)
    {
        hero->mCurrentMotion = 117;
    }
}

// The hero takes the car's size, then frames without him in which script(n), for n from 0, drives
// the car for two frames each (see Pad).
template <class Script>
inline void Drive(Jex* hero, s32 frames, Script&& script)
{
    HeroToCarSize(hero);
    for (s32 frame = 0; frame < frames; ++frame)
    {
        Pad(hero, script(frame / 2));
        PathWorld::StepWithoutHero(hero);
    }
}

} // namespace Fuzz::MineCarWorld
