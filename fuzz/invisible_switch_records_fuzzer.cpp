// The invisible switch's path record (kind 48) as its constructor reads it: the record alone in
// the camera's cell, the area built from it, a controlled character (a creature, or the hero in a
// motion of the input's choosing) at a place and size of the input's choosing, some frames with a
// hero's death in one of them and a camera change within the path in another, then a change of
// path.
//
// Input: byte 0 the level (modulo 17), byte 1 what every switch reads at first, bytes 2 and 3 the
// character's x and y in the camera's cell (0xFF: no character), byte 4 its size (bits 0-1: 0 full,
// 1 half, 2 three quarters; bit 7: it is the hero), byte 5 the hero's motion, byte 6 the frame in
// which the hero dies (0xFF: never), byte 7 the frame of the camera change. The rest, at most 16
// bytes, is the record's payload from offset 16, so that a short input makes a record too short
// for its fields.

#include "FuzzSupport.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Hero/Jex.hpp"
#include "Mechanisms/InvisibleSwitch.hpp"

namespace invisible_switch_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 8;
constexpr s32 kFrames = 24;
constexpr u8 kNone = 0xFF;
constexpr s16 kTop = 100;
constexpr s16 kBottom = 220;

Fuzz::PathWorld::World* sWorld = nullptr;

class Creature : public BaseZaduzGameObject
{
public:
    void Make() { ctor_408240(0); }
};

FixedPoint SizeOf(u8 choice)
{
    switch (choice & 0x3)
    {
        case 1:
            return FP_FromDouble(0.5);
        case 2:
            return FP_FromDouble(0.75);
        default:
            return FP_FromInteger(1);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    Fuzz::PulledSwitchWorld::UseRecordOfInput(*sWorld, 48, kTop, kBottom, data, size, kHeadBytes);

    Fuzz::RunOneInput([&] {
        auto* area = Fuzz::PulledSwitchWorld::BuildFromRecord(*sWorld, TlvTypes::InvisibleSwitch_48,
                                                              &InvisibleSwitch::ctor_45FA70);
        if (!area)
        {
            return;
        }
        const s32 areaId = area->mObjectId;
        BaseGameObject* hero = nullptr;
        if (data[2] != kNone && data[3] != kNone)
        {
            BaseZaduzGameObject* character = nullptr;
            if (data[4] & 0x80)
            {
                Jex* jex = Fuzz::PathWorld::MakeHero();
                jex->mCurrentMotion = data[5];
                hero = jex;
                character = jex;
            }
            else
            {
                auto* creature = mivo_new<Creature>();
                creature->Make();
                character = creature;
            }
            character->mPosX = FP_FromInteger(Fuzz::PathWorld::kCellWidth + data[2] * 2);
            character->mPosY = FP_FromInteger(data[3]);
            character->mSpriteScale = SizeOf(data[4]);
            sControlledCharacter_5C1B8C = character;
        }
        Fuzz::PathWorld::StepWithDeathAndScreenChange(areaId, kFrames, data[6], data[7], hero);
        // Another path.
        Fuzz::PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, 2);
    });
    sWorld->Clear();
    return 0;
}

} // namespace invisible_switch_records_fuzzer
