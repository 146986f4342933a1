// The music trigger's path record (kind 66) as its constructor reads it: the record alone in the
// camera's cell, the trigger built from it, some frames with a controlled character standing at a
// place of the input's choosing, a hero's death in one of them, and screen changes.
//
// Input: bytes 0 and 1 the character's x and y in the camera's cell (0xFF: no character), byte 2
// the frame in which the hero dies (0xFF: never). The rest, at most 16 bytes, is the record's
// payload from offset 16, so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Events/Events.hpp"
#include "Hero/Jex.hpp"
#include "Mechanisms/MusicTrigger.hpp"

namespace music_trigger_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 3;
constexpr std::size_t kMostPayload = 16;
constexpr s32 kFrames = 12;
constexpr u8 kNone = 0xFF;

Fuzz::PathWorld::World* sWorld = nullptr;

class Character : public BaseAnimatedWithPhysicsGameObject
{
public:
    void Make(s32 x, s32 y)
    {
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        mPosX = FP_FromInteger(x);
        mPosY = FP_FromInteger(y);
    }
};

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
    sWorld->Use(Fuzz::PathWorld::Describe(
        {{}, {Fuzz::PathWorld::RecordOfInput(66, 400, 100, 600, 220, data, size, kHeadBytes, kMostPayload)}}));

    Fuzz::RunOneInput([&] {
        auto* trigger = Fuzz::PathWorld::BuildFromRecord(*sWorld, TlvTypes::MusicTrigger_66, &MusicTrigger::ctor_47FE40);
        if (!trigger)
        {
            return;
        }
        if (data[0] != kNone && data[1] != kNone)
        {
            auto* character = mivo_new<Character>();
            character->Make(Fuzz::PathWorld::kCellWidth + data[0] * 2, data[1]);
            sControlledCharacter_5C1B8C = character;
        }
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            if (frame == data[2])
            {
                Event_Broadcast_422BC0(kEventHeroDying, trigger);
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
        // Another path of the level, then another level.
        Fuzz::PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, 2);
        Fuzz::PathWorld::ChangeScreenOfEveryObject(static_cast<s16>(gMap_5C3030.currentLevel + 1), 2);
    });
    sWorld->Clear();
    return 0;
}

} // namespace music_trigger_records_fuzzer
