// The crawling guard's 128-byte save record as a quick load reads it: the guard rebuilt from it in
// the current path, some frames of it, drawn, and its record written back out before a screen
// change.
//
// Input: the record. It is read from a buffer of exactly 128 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 129th byte,
// when there is one, picks the path's record (bit 0 half size, bit 1 awake, bit 2 back after its
// death) and, in bit 3, sets the guard's panic switch; without it the record is at full size,
// asleep. The path holds the guard's record, a death drop and an enemy stopper in the camera's
// cell. The hero stands left of the guard; his files and the guard's are in the resource heap.

#include "CrawlingGroxFuzzWorld.hpp"
#include "FuzzSupport.hpp"

#include "Core/SwitchStates.hpp"
#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"
#include "fixtures/Mivo/CrawlingGroxFiles.hpp"
#include "fixtures/Mivo/GibFiles.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace crawling_grox_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 128;
constexpr s32 kFrames = 24;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({Fixtures::kGroxGibsResourceId});
    const std::vector<u8> bytes = Fixtures::WriteAnimResource(Fixtures::CrawlingGroxAnimation()).bytes;
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim,
                                                             static_cast<u32>(Fixtures::kCrawlingGroxResource),
                                                             static_cast<u32>(bytes.size()));
    if (!handle)
    {
        std::abort();
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<u8> record(kRecordBytes, 0);
    std::memcpy(record.data(), data, std::min(size, kRecordBytes));
    const std::size_t bytesLeft = std::min(size, kRecordBytes);
    const u8 kind = size > kRecordBytes ? data[kRecordBytes] : 0;

    sWorld->Use(Fuzz::CrawlingGroxWorld::Describe(kind));
    SwitchStates_Set_465FF0(Fuzz::CrawlingGroxWorld::kPanicSwitch, (kind & 8) ? 1 : 0);
    Fuzz::RunOneInput([&] {
        Jex* hero = mivo_new<Jex>();
        hero->ctor_44AD10(0, 85, 57);
        sActiveHero_5C1B68 = hero;
        hero->mPosX = FP_FromInteger(Fuzz::CrawlingGroxWorld::kHeroX);
        hero->mPosY = FP_FromInteger(Fuzz::PathWorld::kFloorY);
        hero->mCollisionLine = sWorld->LineAt(0);
        hero->mCurrentMotion = 0;
        hero->mJexFlags = 0;
        sControlledCharacter_5C1B8C = hero;

        CrawlingGrox::CreateFromSaveState_41AE80(record.data(), bytesLeft);
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            Fuzz::PathWorld::StepWithoutHero(hero);
        }
        Fuzz::PathWorld::RenderEveryObject();
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eCrawlingGrox_26, kRecordBytes);
    });
    sWorld->Clear();
    return 0;
}

} // namespace crawling_grox_save_record_fuzzer
