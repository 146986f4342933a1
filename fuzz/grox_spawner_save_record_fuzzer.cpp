// The guard spawner's 16-byte save record as a quick load reads it: the spawner rebuilt from it in
// the current path, perhaps with a guard that carries the saved identity, frames of it in which its
// switch turns on and off and its guard may die, and its record written back out before a screen
// change.
//
// Input: the record. It is read from a buffer of exactly 16 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. The 17th byte
// sets the scene: bit 0 the spawner's record repeats, bit 1 a guard carries the saved identity, bit
// 2 the switch is on at first, bit 3 that guard dies halfway, bit 4 a hero's death halfway, bit 5 a
// camera change within the path halfway, bit 6 the screen change goes to another path. The 18th to
// 20th are 24 bits of switch toggles (bit f turns the switches 2 + (f mod 8) + 8k over in frame f).

#include "FuzzSupport.hpp"
#include "SpawnersFuzzWorld.hpp"

#include "Core/SwitchStates.hpp"
#include "Mechanisms/GroxSpawner.hpp"

#include <cstring>

namespace grox_spawner_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 16;
constexpr s32 kFrames = 24;

Fuzz::PathWorld::World* sWorld = nullptr;

namespace World = Fuzz::SpawnersWorld;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput in(data, size, kRecordBytes);
    const u8 scene = in.After(0);
    const u32 toggles = in.After(1) | (static_cast<u32>(in.After(2)) << 8) | (static_cast<u32>(in.After(3)) << 16);

    sWorld->Use(World::Describe(scene));
    std::memset(&sSwitchStates_5C1A28, 0, sizeof(sSwitchStates_5C1A28));
    SwitchStates_Set_465FF0(World::kGuardSwitch, (scene & 0x4) ? 1 : 0);
    sGnFrame_5C1B84 = 1000;
    Fuzz::RunOneInput([&] {
        s32 guardId = -1;
        if (scene & 0x2)
        {
            s32 identity = 0;
            std::memcpy(&identity, in.record.data() + 12, sizeof(identity));
            auto* guard = mivo_new<World::Guard>();
            guard->Make(identity);
            guardId = guard->mObjectId;
        }
        GroxSpawner::CreateFromSaveState_409B10(in.record.data(), in.bytesLeft);
        const s32 half = kFrames / 2;
        const s32 death = (scene & 0x10) ? half : World::kNever;
        const s32 screen = (scene & 0x20) ? half : World::kNever;
        World::RunFrames(MivoTypes::eGroxSpawner_2, toggles, half, death, screen);
        if (BaseGameObject* guard = sObjectIds_5C1B70.Find_449CF0(guardId); guard && (scene & 0x8))
        {
            guard->mFlags.Set(BaseGameObject::kDead);
        }
        World::RunFrames(MivoTypes::eGroxSpawner_2, toggles >> half, half, death - half, screen - half);
        Fuzz::PathWorld::SaveAndChangePath(MivoTypes::eGroxSpawner_2, kRecordBytes, scene & 0x40);
    });
    sWorld->Clear();
    return 0;
}

} // namespace grox_spawner_save_record_fuzzer
