// The throwable inventory's 4-byte save record as a quick load reads it: the inventory rebuilt from
// it on a rock path, a change to a meat path and the frame after it, the record written back out,
// and the removal of what it counted.
//
// Input: the record. It is read from a buffer of exactly 4 bytes, padded with zero bytes; a shorter
// input is read with only its own length left, as at the end of a save file. The hero's pick-up and
// throw animations and the rock's are in the heap; the meat's are not, and there is no loader.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Hazards/ThrowableArray.hpp"
#include "Map/PathTables.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace throwable_array_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 4;
constexpr s16 kRockOverlay = 4;
constexpr s16 kMeatOverlay = 40;
constexpr s32 kFrames = 2;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce(std::vector<s32>{12, 14});
    for (const u32 type : {ResourceManager::Resource_Anim, ResourceManager::Resource_Palt})
    {
        if (!ResourceManager::Alloc_New_Resource_49BED0(type, 350, 16))
        {
            std::abort();
        }
    }
    Path_Get_Level_Record(LevelIds::eMenu_0)->blyRecords[1].overlayWord = kRockOverlay;
    Path_Get_Level_Record(LevelIds::eLevel1_1)->blyRecords[1].overlayWord = kMeatOverlay;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<u8> record(kRecordBytes, 0);
    std::memcpy(record.data(), data, std::min(size, kRecordBytes));
    const std::size_t bytesLeft = std::min(size, kRecordBytes);

    sWorld->Use(Fuzz::PathWorld::Describe({}));
    gMap_5C3030.overlayId = kRockOverlay;
    gpThrowableArray_5D1E2C = nullptr;
    Fuzz::RunOneInput([&] {
        ThrowableArray::CreateFromSaveState_49B200(record.data(), bytesLeft);
        ThrowableArray* stock = gpThrowableArray_5D1E2C;
        if (!stock)
        {
            return;
        }
        gMap_5C3030.nextLevel = 1;
        gMap_5C3030.nextPath = 1;
        stock->vScreenChanged();
        stock->vScreenChanged();
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
        if (gpThrowableArray_5D1E2C == stock)
        {
            std::vector<u8> out(kRecordBytes, 0);
            stock->vGetSaveState(out.data());
            stock->Remove_49AA00(stock->mCount);
        }
    });
    sWorld->Clear();
    gpThrowableArray_5D1E2C = nullptr;
    return 0;
}

} // namespace throwable_array_save_record_fuzzer
