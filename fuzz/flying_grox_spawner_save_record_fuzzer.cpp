// The flying-guard spawner's 16-byte save record as a quick load reads it: the spawner rebuilt from
// it in the current path, perhaps with a flying guard that carries the saved key, frames of it in
// which its switch turns on and off and its guard may die, and its record written back out before a
// screen change.
//
// Input: the record. It is read from a buffer of exactly 16 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. The 17th byte
// sets the scene: bit 0 a flying guard built from the spawner's record carries the saved key, bit 1
// the spawner's switch is on at first, bit 2 that guard dies halfway, bit 3 a hero's death halfway,
// bit 4 a camera change within the path halfway, bit 5 the screen change goes to another path. The
// 18th to 20th are 24 bits of switch toggles (bit f turns the switches 2 + (f mod 8) + 8k over in
// frame f; the spawner's switch 40 in frames 6, 14 and 22).

#include "FlyingGroxSaveFuzzWorld.hpp"
#include "FuzzSupport.hpp"
#include "SpawnersFuzzWorld.hpp"

#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Creatures/FlyingGroxSpawner.hpp"

#include <cstring>

namespace flying_grox_spawner_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 16;
constexpr std::size_t kGuardKeyOffset = 12;
constexpr s32 kFrames = 24;

Fuzz::PathWorld::World* sWorld = nullptr;

namespace World = Fuzz::FlyingGroxSaveWorld;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    World::PutGuardFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput in(data, size, kRecordBytes);
    const u8 scene = in.After(0);
    const u32 toggles = in.After(1) | (static_cast<u32>(in.After(2)) << 8) | (static_cast<u32>(in.After(3)) << 16);

    sWorld->Use(World::Describe());
    std::memset(&sSwitchStates_5C1A28, 0, sizeof(sSwitchStates_5C1A28));
    SwitchStates_Set_465FF0(World::kSpawnSwitch, (scene & 0x2) ? 1 : 0);
    sGnFrame_5C1B84 = 1000;
    Fuzz::RunOneInput([&] {
        s32 guardId = -1;
        if (scene & 0x1)
        {
            s32 key = 0;
            std::memcpy(&key, in.record.data() + kGuardKeyOffset, sizeof(key));
            auto* guard = mivo_new<FlyingGrox>();
            guard->ctor_4342B0(sWorld->CameraRecord(World::kSpawnerIndex), key);
            guardId = guard->mObjectId;
        }
        FlyingGroxSpawner::CreateFromSaveState_43B690(in.record.data(), in.bytesLeft);
        const s32 half = kFrames / 2;
        const s32 death = (scene & 0x8) ? half : Fuzz::SpawnersWorld::kNever;
        const s32 screen = (scene & 0x10) ? half : Fuzz::SpawnersWorld::kNever;
        Fuzz::SpawnersWorld::RunFrames(MivoTypes::eFlyingGroxSpawner_55, toggles, half, death, screen);
        if (BaseGameObject* guard = sObjectIds_5C1B70.Find_449CF0(guardId); guard && (scene & 0x4))
        {
            guard->mFlags.Set(BaseGameObject::kDead);
        }
        Fuzz::SpawnersWorld::RunFrames(MivoTypes::eFlyingGroxSpawner_55, toggles >> half, half, death - half,
                                       screen - half);
        Fuzz::PathWorld::SaveAndChangePath(MivoTypes::eFlyingGroxSpawner_55, kRecordBytes, scene & 0x20);
    });
    sWorld->Clear();
    return 0;
}

} // namespace flying_grox_spawner_save_record_fuzzer
