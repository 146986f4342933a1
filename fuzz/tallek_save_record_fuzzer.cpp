// The worker's 136-byte save record as a quick load reads it: the worker rebuilt from it in the
// current path, some frames of it and of all it made, and its record written back out.
//
// Input: the record. It is read from a buffer of exactly 136 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 137th byte,
// when there is one, picks the path's worker record (bit 0 half size, bit 1 a scrubber, bit 2 a
// ring giver, bit 3 sick) and the frames to run (the rest of its bits). The path holds the worker's
// record beside an enemy stopper; the hero, without his files, stands left of the worker, and the
// hero's and the workers' files are in the resource heap.

#include "FuzzSupport.hpp"
#include "TallekSaveFuzzWorld.hpp"

#include "Creatures/Tallek/Tallek.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tallek_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = Tallek::kSaveStateSize;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce(Fuzz::TallekSaveWorld::ResourceIds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<u8> record(kRecordBytes, 0);
    std::memcpy(record.data(), data, std::min(size, kRecordBytes));
    const std::size_t bytesLeft = std::min(size, kRecordBytes);
    const u8 kind = size > kRecordBytes ? data[kRecordBytes] : 0;
    const s32 frames = 4 + (kind >> 4);

    sWorld->Use(Fuzz::TallekSaveWorld::Describe(kind));
    sAlertedQelCount_5C3010 = 0;
    sGoingToBirdPortalQelCount_5C3012 = 0;
    sIsQelStandingUp_5C3018 = 0;
    Fuzz::RunOneInput([&] {
        Jex* hero = Fuzz::PathWorld::MakeHero();
        hero->mPosX = FP_FromInteger(Fuzz::TallekSaveWorld::kHeroX);
        hero->mPosY = FP_FromInteger(Fuzz::PathWorld::kFloorY);
        hero->mHealth = FP_FromInteger(1);
        hero->mCollisionLine = sWorld->LineAt(0);
        sControlledCharacter_5C1B8C = hero;

        Tallek::CreateFromSaveState_4717C0(record.data(), bytesLeft);
        for (s32 frame = 0; frame < frames; ++frame)
        {
            Fuzz::PathWorld::StepWithoutHero(hero);
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eTallek_110, kRecordBytes);
    });
    sWorld->Clear();
    sControlledCharacter_5C1B8C = nullptr;
    sActiveHero_5C1B68 = nullptr;
    return 0;
}

} // namespace tallek_save_record_fuzzer
