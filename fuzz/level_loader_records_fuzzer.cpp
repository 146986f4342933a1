// The level loader's path record (kind 86) as its constructor reads it: the record alone in the
// camera's cell, the loader built from it, frames in which its switch turns on, its fade is drawn
// (or taken away), perhaps a hero's death and a camera change within the path, and screen changes
// within the path and out of it.
//
// Input: byte 0 the level (modulo 17), byte 1 what every switch reads at first, byte 2 the frame in
// which every switch turns on (0xFF: never), byte 3 the frame of a hero's death (0xFF: never), byte
// 4 the frame in which the fade is taken away (0xFF: never), byte 5 the frame of a camera change
// within the path (0xFF: never). The rest, at most 16 bytes, is the record's payload from offset 16,
// so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "PulledSwitchFuzzWorld.hpp"
#include "SpawnersFuzzWorld.hpp"

#include "Effects/DeathFadeOut.hpp"
#include "Mechanisms/LevelLoader.hpp"

#include <cstring>

namespace level_loader_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 6;
constexpr s32 kFrames = 24;

Fuzz::PathWorld::World* sWorld = nullptr;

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
    Fuzz::PulledSwitchWorld::UseRecordOfInput(*sWorld, 86, 100, 140, data, size, kHeadBytes);
    gMap_5C3030.changeState = 0;
    sIsFadingOut_5BC204 = 0;

    Fuzz::RunOneInput([&] {
        if (!Fuzz::PathWorld::BuildFromRecord(*sWorld, TlvTypes::LevelLoader_86, &LevelLoader::ctor_4DD330))
        {
            return;
        }
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            if (frame == data[2])
            {
                std::memset(&sSwitchStates_5C1A28, 1, sizeof(sSwitchStates_5C1A28));
            }
            if (frame == data[4])
            {
                for (DeathFadeOut* fade : Fixtures::ObjectsOfType<DeathFadeOut>(MivoTypes::eDeathFadeOut_116))
                {
                    fade->mFlags.Set(BaseGameObject::kDead);
                }
            }
            Fuzz::SpawnersWorld::RunFrames(MivoTypes::eNone_0, 0, 1, frame == data[3] ? 0 : Fuzz::SpawnersWorld::kNever,
                                           frame == data[5] ? 0 : Fuzz::SpawnersWorld::kNever);
        }
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    gMap_5C3030.changeState = 0;
    sMap_bDoPurpleLightEffect_5C311C = 0;
    return 0;
}

} // namespace level_loader_records_fuzzer
