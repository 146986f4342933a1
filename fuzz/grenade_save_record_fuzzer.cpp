// The grenade's 60-byte save record as a quick load reads it: the grenade rebuilt from it in a path
// with a floor at each size, some frames of it falling, rolling, bouncing, beeping or going off,
// and its record written back out before a change of path.
//
// Input: the record. It is read from a buffer of exactly 60 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 61st byte,
// when there is one, sets the scene: bit 0 a death drop under the camera's middle, bit 1 a
// throwable target of each size there, bit 3 a death reset halfway, bit 4 a change of camera
// halfway, bit 5 the platform under it gives way halfway (there is none: nothing changes).

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"
#include "ThrowableFuzzWorld.hpp"

#include "Hazards/Grenade.hpp"
#include "fixtures/Mivo/GrenadeFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <vector>

namespace grenade_save_record_fuzzer {

namespace {

namespace World = Fuzz::ThrowableWorld;

constexpr std::size_t kRecordBytes = 60;
constexpr s32 kFlightAnim = 775;
constexpr u8 kDeathDrop = 0x1;

Fuzz::PathWorld::World* sWorld = nullptr;
u8** sAnim = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    sAnim = World::KeepAnimInHeap(Fixtures::GrenadeAnimation(), Fixtures::kGrenadeResourceId);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput in(data, size, kRecordBytes);
    const u8 scene = in.After(0);

    std::vector<std::vector<Fixtures::PathRecordDesc>> records(Fuzz::PathWorld::kCellsAcross *
                                                               Fuzz::PathWorld::kCellsDown);
    if (scene & kDeathDrop)
    {
        records[Fuzz::PathWorld::kCameraCellX].push_back(
            Fixtures::DeathDropRecord(World::kMiddleX - 20, 150, World::kMiddleX + 20, 195));
    }
    World::RunSaveRecord<Grenade>(
        *sWorld, Fuzz::PathWorld::Describe(records), in, scene, MivoTypes::eGrenade_65, kRecordBytes,
        [&] { World::MakeTargets(scene, sAnim, kFlightAnim, MivoTypes::eNone_0); },
        &Grenade::CreateFromSaveState_449410);
    return 0;
}

} // namespace grenade_save_record_fuzzer
