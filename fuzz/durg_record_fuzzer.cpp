// The guard dog's path record (kind 16) as its constructor reads it: the record in the camera's
// cell over the path world's floor beside an enemy stopper and a death drop, the dog's files in the
// heap, the dog built (its constructor runs one update), a few frames run and drawn with the hero
// near or far, then its record written out and screen changes within the path and out of it.
//
// Input: byte 0 the frames to run (modulo 48), byte 1 the hero's distance from the dog (signed,
// times 8), byte 2 bit 0 the dog's anger switch (7, also the stopper's) on, then at most 20 bytes of
// the record's payload from offset 16, so that a short input makes a record too short for its
// fields.

#include "DurgFuzzWorld.hpp"
#include "FuzzSupport.hpp"

#include "Core/SwitchStates.hpp"
#include "Creatures/Durg/Durg.hpp"
#include "Hero/Jex.hpp"

#include <cstring>
#include <vector>

namespace durg_record_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 3;
constexpr std::size_t kMostPayload = 20;
constexpr s16 kSwitch = 7;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    Fuzz::DurgWorld::PutFilesInHeap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const s16 left = Fuzz::DurgWorld::kDurgX;
    const s16 top = Fuzz::PathWorld::kFloorY - 10;
    const Fixtures::PathRecordDesc dog =
        Fuzz::PathWorld::RecordOfInput(16, left, top, left + 20, top + 10, data, size, kHeadBytes, kMostPayload);
    sWorld->Use(Fuzz::PathWorld::Describe({{}, {dog, Fixtures::EnemyStopperRecordWithSwitch(600, 150, 610, 230, 1, kSwitch)}}));
    const s32 frames = data[0] % 48;
    const s32 heroOffset = static_cast<s8>(data[1]) * 8;
    const SwitchStates savedSwitches = sSwitchStates_5C1A28;
    const s16 savedCount = sDurgCount_BAF7F2;
    if (data[2] & 1)
    {
        SwitchStates_Do_Operation_465F00(kSwitch, SwitchOp::eSetTrue_0);
    }

    Fuzz::RunOneInput([&] {
        Jex* hero = Fuzz::PathWorld::MakeHero();
        hero->mPosX = FP_FromInteger(left + heroOffset);
        hero->mPosY = FP_FromInteger(Fuzz::PathWorld::kFloorY);
        hero->mSpriteScale = FP_FromInteger(1);
        hero->mCollisionLine = sWorld->LineAt(0);
        sControlledCharacter_5C1B8C = hero;

        auto* built = Fuzz::PathWorld::BuildFromRecord(*sWorld, TlvTypes::Durg_16, &Durg::ctor_4C42E0);
        if (!built)
        {
            return;
        }
        for (s32 frame = 0; frame < frames; frame++)
        {
            Fuzz::PathWorld::StepWithoutHero(hero);
            Fuzz::PathWorld::RenderEveryObject();
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eDurg_126, Durg::kSaveStateSize);
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    sSwitchStates_5C1A28 = savedSwitches;
    sDurgCount_BAF7F2 = savedCount;
    return 0;
}

} // namespace durg_record_fuzzer
