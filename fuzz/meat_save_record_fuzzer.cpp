// The meat's 60-byte save record as a quick load reads it: the piece rebuilt from it in a path with
// a floor at each size, some frames of it flying, landing, sliding, resting and rotting away, and
// its record written back out before a change of path.
//
// Input: the record. It is read from a buffer of exactly 60 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 61st byte,
// when there is one, sets the scene: bit 0 the targets are land mines, which meat passes, bit 1 a
// throwable target of each size under the camera's middle, bit 2 a camera swap under way for the
// first half, bit 3 a death reset halfway, bit 4 a change of camera halfway, bit 5 the platform
// under it gives way halfway (there is none: nothing changes).

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"
#include "ThrowableFuzzWorld.hpp"

#include "Game/GameLoop.hpp"
#include "Hazards/Meat.hpp"
#include "fixtures/Mivo/MeatFiles.hpp"

#include <vector>

namespace meat_save_record_fuzzer {

namespace {

namespace World = Fuzz::ThrowableWorld;

constexpr std::size_t kRecordBytes = 60;
constexpr s32 kFlightAnim = 788;
constexpr u8 kMines = 0x1;
constexpr u8 kCameraSwap = 0x4;

Fuzz::PathWorld::World* sWorld = nullptr;
u8** sAnim = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    sAnim = World::KeepAnimInHeap(Fixtures::MeatAnimation(), Fixtures::kMeatResourceId);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput in(data, size, kRecordBytes);
    const u8 scene = in.After(0);
    World::RunSaveRecord<Meat>(
        *sWorld, Fuzz::PathWorld::Describe({}), in, scene, MivoTypes::eMeat_84, kRecordBytes,
        [&] {
            World::MakeTargets(scene, sAnim, kFlightAnim, (scene & kMines) ? MivoTypes::eMine_88 : MivoTypes::eNone_0);
            sNum_CamSwappers_5C1B66 = (scene & kCameraSwap) ? 1 : 0;
        },
        [](const u8* record, std::size_t bytesLeft) {
            Meat::CreateFromSaveState_46A9E0(record, bytesLeft);
            // The swap lasts the first half of the frames.
            for (s32 frame = 0; frame < World::kFrames / 2 && sNum_CamSwappers_5C1B66; ++frame)
            {
                Fuzz::PathWorld::StepWithoutHero(nullptr);
            }
            sNum_CamSwappers_5C1B66 = 0;
        });
    sNum_CamSwappers_5C1B66 = 0;
    return 0;
}

} // namespace meat_save_record_fuzzer
