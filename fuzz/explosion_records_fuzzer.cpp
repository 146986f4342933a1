// The armed guard's path record (kind 15) as a blast reads it: the record in the cell where a blast
// goes off over the path world's floors, with the current camera and its neighbours either side,
// creatures at the blast to hurt or to spare, the blast's frames to its end, and screen changes
// within the path and out of it.
//
// Input: byte 0 the blast (bit 0 small, bit 1 half size, bit 2 a creature on it that takes the
// blow, bit 3 one that refuses it, bit 4 the bombardment's flag), byte 1 the record's flags byte,
// byte 2 where it goes off (x = 4 times the byte, y 110). The rest, at most 8 bytes, is the record's
// payload from offset 16, so that a short input makes a record too short for its start state.

#include "DrillFuzzWorld.hpp"
#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Effects/Explosion.hpp"
#include "Hazards/ExplosionSet.hpp"
#include "Map/Camera.hpp"
#include "fixtures/Mivo/ExplosionFiles.hpp"

#include <iterator>
#include <utility>

namespace explosion_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 3;
constexpr std::size_t kMostPayload = 8;
constexpr s32 kFrames = 40;
constexpr s32 kBlastY = 110;

Fuzz::PathWorld::World* sWorld = nullptr;
Camera* sCameras[3] = {};
constexpr std::pair<CameraPos, s16> kSlots[] = {
    {CameraPos::eCamCurrent_0, 1}, {CameraPos::eCamLeft_3, 0}, {CameraPos::eCamRight_4, 2}};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kLargeExplosionResourceId, Fixtures::ExplosionAnimation(false));
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kSmallExplosionResourceId, Fixtures::ExplosionAnimation(true));
    for (std::size_t i = 0; i < std::size(kSlots); ++i)
    {
        sCameras[i] = mivo_new<Camera>();
        sCameras[i]->ctor_480DD0();
        sCameras[i]->cameraCellX = kSlots[i].second;
        sCameras[i]->cameraCellY = 0;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const u8 blast = data[0];
    const s32 x = 4 * data[2];
    const std::size_t cell = static_cast<std::size_t>(x / Fuzz::PathWorld::kCellWidth);
    std::vector<std::vector<Fixtures::PathRecordDesc>> records(cell + 1);
    Fixtures::PathRecordDesc guard = Fuzz::PathWorld::RecordOfInput(
        15, static_cast<s16>(x - 5), kBlastY - 30, static_cast<s16>(x + 25), kBlastY, data, size, kHeadBytes,
        kMostPayload);
    guard.flags = data[1];
    records[cell].push_back(guard);
    sWorld->Use(Fuzz::PathWorld::Describe(records));
    for (std::size_t i = 0; i < std::size(kSlots); ++i)
    {
        gMap_5C3030.cameras[static_cast<s32>(kSlots[i].first)] = sCameras[i];
    }
    bEnabled_5C1BB6 = (blast & 0x10) ? 1 : 0;

    Fuzz::RunOneInput([&] {
        const bool half = blast & 0x2;
        if (blast & 0x4)
        {
            mivo_new<Fuzz::DrillWorld::Victim>()->Make(x, kBlastY, half, MivoTypes::eNone_0, 0, true);
        }
        if (blast & 0x8)
        {
            mivo_new<Fuzz::DrillWorld::Victim>()->Make(x + 20, kBlastY + 10, half, MivoTypes::eNone_0, 0, false);
        }
        if (auto* explosion = mivo_new<Explosion>())
        {
            explosion->ctor_4A1200(FP_FromInteger(x), FP_FromInteger(kBlastY),
                                   half ? FP_FromDouble(0.5) : FP_FromInteger(1), (blast & 0x1) ? 1 : 0);
        }
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    for (const auto& slot : kSlots)
    {
        gMap_5C3030.cameras[static_cast<s32>(slot.first)] = nullptr;
    }
    bEnabled_5C1BB6 = 0;
    return 0;
}

} // namespace explosion_records_fuzzer
