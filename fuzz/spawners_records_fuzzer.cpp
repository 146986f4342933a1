// The guard spawner's (kind 37) and the dog spawner's (kind 68) path records as their constructors
// read them: the record alone in the camera's cell, the spawner built from it, frames in which the
// input turns switches on and off, the guards it makes may live, the dogs alive may be at or over
// its limit, perhaps a hero's death and a camera change within the path, its save record written
// out, and screen changes within the path and out of it.
//
// Input: byte 0 picks the kind (even: the guard spawner, odd: the dog spawner), byte 1 what every
// switch reads at first, byte 2 the record's state byte, byte 3 the frame counter's low byte (it
// starts just below the signed limit), bytes 4 to 6 24 bits of switch toggles (bit f turns the
// switches 2 + (f mod 8) + 8k over in frame f), byte 7 the frame of a hero's death (0xFF: never),
// byte 8 the random seed, byte 9 the scene: its low four bits the dogs alive, bit 4 every guard made
// lives, bit 5 a camera change within the path halfway. The rest, at most 64 bytes, is the
// record's payload from offset 16, so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "SpawnersFuzzWorld.hpp"

#include "Creatures/Durg/Durg.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/DurgSpawner.hpp"
#include "Mechanisms/GroxSpawner.hpp"

#include <cstring>
#include <vector>

namespace spawners_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 10;
constexpr std::size_t kMostPayload = 64;
constexpr s32 kFrames = 40;

Fuzz::PathWorld::World* sWorld = nullptr;

namespace World = Fuzz::SpawnersWorld;

// The guards the spawners made live, as built ones would.
void ReviveGuards()
{
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (auto* guard = dynamic_cast<BaseZaduzGameObject*>(obj); guard && guard->Type() == MivoTypes::eGrox_125)
        {
            guard->mFlags.Clear(BaseGameObject::kDead);
            guard->mHealth = FP_FromInteger(1);
        }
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
    const bool dogs = data[0] & 0x1;
    const TlvTypes kind = dogs ? TlvTypes::DurgSpawner_68 : TlvTypes::GroxSpawner_37;
    const MivoTypes type = dogs ? MivoTypes::eNone_0 : MivoTypes::eGroxSpawner_2;
    const u32 toggles = data[4] | (static_cast<u32>(data[5]) << 8) | (static_cast<u32>(data[6]) << 16);
    const u8 scene = data[9];

    Fixtures::PathRecordDesc record = Fuzz::PathWorld::RecordOfInput(static_cast<u16>(kind), 500, 120, 525, 200, data,
                                                                     size, kHeadBytes, kMostPayload);
    record.state = data[2];
    sWorld->Use(Fuzz::PathWorld::Describe({{}, {record}}));
    std::memset(&sSwitchStates_5C1A28, static_cast<s8>(data[1]), sizeof(sSwitchStates_5C1A28));
    sGnFrame_5C1B84 = 0x7FFFFF00u + data[3];
    sRandomSeed_5D1E10 = data[8];
    sDurgCount_BAF7F2 = static_cast<s16>(scene & 0xF);

    Fuzz::RunOneInput([&] {
        if (dogs)
        {
            Fuzz::PathWorld::BuildFromRecord(*sWorld, kind, &DurgSpawner::ctor_4C7FF0);
        }
        else
        {
            Fuzz::PathWorld::BuildFromRecord(*sWorld, kind, &GroxSpawner::ctor_409740);
        }
        const s32 screenFrame = (scene & 0x20) ? kFrames / 2 : World::kNever;
        for (s32 half = 0; half < 2; ++half)
        {
            const s32 first = half * kFrames / 2;
            World::RunFrames(type, toggles >> first, kFrames / 2, data[7] - first, screenFrame - first);
            if (scene & 0x10)
            {
                ReviveGuards();
            }
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eGroxSpawner_2, GroxSpawner::kSaveStateSize);
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    sDurgCount_BAF7F2 = 0;
    return 0;
}

} // namespace spawners_records_fuzzer
