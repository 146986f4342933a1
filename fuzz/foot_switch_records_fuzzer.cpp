// The foot switch's path record (kind 34) as its constructor reads it: the record alone in the
// camera's cell on the path world's floor, the plate built from it, a hero or a creature (at either
// size) that may already stand on it, steps onto it, leaves it, jumps and dies, some frames of it,
// and screen changes within the path and out of it.
//
// Input: byte 0 the level (modulo 17), byte 1 what every switch reads at first, byte 2 who presses
// (bit 0 the hero, else a creature; bit 1 half size; bit 2 a second creature stands by at the other
// size), byte 3 the presser's x offset from the plate's middle (signed), byte 4 the frame it steps
// on (0: it stands there as the plate is built; 0xFF: never), byte 5 the frame it steps off, byte 6
// the frame it jumps up, byte 7 the frame it dies. The rest, at most 16 bytes, is the record's
// payload from offset 16, so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/ObjectIds.hpp"
#include "Hero/Jex.hpp"
#include "Mechanisms/FootSwitch.hpp"
#include "fixtures/Mivo/FootSwitchFiles.hpp"

namespace foot_switch_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 8;
constexpr s32 kFrames = 16;
constexpr s16 kTop = 176;
constexpr s32 kPlateX = 520;
constexpr s32 kAway = 100;
constexpr s32 kJump = 40;

Fuzz::PathWorld::World* sWorld = nullptr;

// A creature that stands where it is put; its own update does nothing.
class Walker : public BaseZaduzGameObject
{
public:
    void Make(s32 x, s32 y, bool halfSize)
    {
        ctor_408240(0);
        mPosX = FP_FromInteger(x);
        mPosY = FP_FromInteger(y);
        if (halfSize)
        {
            mSpriteScale = FP_FromDouble(0.5);
            mScale = 0;
        }
    }
};

BaseZaduzGameObject* MakePresser(bool hero, bool halfSize, s32 x)
{
    if (!hero)
    {
        auto* walker = mivo_new<Walker>();
        walker->Make(x, Fuzz::PathWorld::kFloorY, halfSize);
        return walker;
    }
    Jex* jex = Fuzz::PathWorld::MakeHero();
    jex->mPosX = FP_FromInteger(x);
    jex->mPosY = FP_FromInteger(Fuzz::PathWorld::kFloorY);
    if (halfSize)
    {
        jex->mSpriteScale = FP_FromDouble(0.5);
        jex->mScale = 0;
    }
    sControlledCharacter_5C1B8C = jex;
    return jex;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kFootSwitchResourceId, Fixtures::FootSwitchAnimation());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    Fuzz::PulledSwitchWorld::UseRecordOfInput(*sWorld, 34, kTop, Fuzz::PathWorld::kFloorY, data, size, kHeadBytes);

    Fuzz::RunOneInput([&] {
        const bool hero = data[2] & 0x1;
        const bool halfSize = data[2] & 0x2;
        const s32 x = kPlateX + static_cast<s8>(data[3]);
        s32 presserId = -1;
        BaseGameObject* heroObj = nullptr;
        auto stepOn = [&] {
            BaseZaduzGameObject* presser = MakePresser(hero, halfSize, x);
            presserId = presser->mObjectId;
            if (hero)
            {
                heroObj = presser;
            }
        };
        if (data[4] == 0)
        {
            stepOn();
        }
        if (data[2] & 0x4)
        {
            auto* bystander = mivo_new<Walker>();
            bystander->Make(kPlateX, Fuzz::PathWorld::kFloorY, !halfSize);
        }

        auto* plate = Fuzz::PulledSwitchWorld::BuildFromRecord(*sWorld, TlvTypes::FootSwitch_34,
                                                               &FootSwitch::ctor_4DE090);
        if (!plate)
        {
            return;
        }
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            if (frame > 0 && frame == data[4] && presserId == -1)
            {
                stepOn();
            }
            auto* presser = static_cast<BaseZaduzGameObject*>(sObjectIds_5C1B70.Find_449CF0(presserId));
            if (presser)
            {
                if (frame == data[5])
                {
                    presser->mPosX = FP_FromInteger(x + kAway);
                }
                if (frame == data[6])
                {
                    presser->mPosY = FP_FromInteger(Fuzz::PathWorld::kFloorY - kJump);
                }
                if (frame == data[7])
                {
                    presser->mFlags.Set(BaseGameObject::kDead);
                    if (presser == heroObj)
                    {
                        heroObj = nullptr;
                        sActiveHero_5C1B68 = spJex_554D5C;
                        sControlledCharacter_5C1B8C = nullptr;
                    }
                }
            }
            Fuzz::PathWorld::StepWithoutHero(heroObj);
        }
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    return 0;
}

} // namespace foot_switch_records_fuzzer
