// The guard's 164-byte save record as a quick load reads it: the guard rebuilt from it in the
// current path, some frames of it and of all it made, and its record written back out.
//
// Input: the record. It is read from a buffer of exactly 164 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 165th byte,
// when there is one, picks the path's guard record (bit 0 half size, bit 1 every optional file left
// out) and the frames to run (the rest of its bits). The path holds the guard's record between its
// bounds beside a persist record; the hero, without his files, stands left of the guard, and the
// guard's basic files are in the resource heap.

#include "FuzzSupport.hpp"
#include "GroxSaveFuzzWorld.hpp"

#include "Creatures/Grox/Grox.hpp"
#include "fixtures/Mivo/GroxFiles.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace grox_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = Grox::kSaveStateSize;

Fuzz::PathWorld::World* sWorld = nullptr;

void PutInHeap(s32 resourceId)
{
    const std::vector<u8> bytes = Fixtures::WriteAnimResource(Fixtures::GroxAnimation(resourceId)).bytes;
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim,
                                                             static_cast<u32>(resourceId), static_cast<u32>(bytes.size()));
    if (!handle)
    {
        std::abort();
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    for (const s32 id : {412, 413, 414})
    {
        PutInHeap(id);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<u8> record(kRecordBytes, 0);
    std::memcpy(record.data(), data, std::min(size, kRecordBytes));
    const std::size_t bytesLeft = std::min(size, kRecordBytes);
    const u8 kind = size > kRecordBytes ? data[kRecordBytes] : 0;
    const s32 frames = 4 + (kind >> 2);

    sWorld->Use(Fuzz::GroxSaveWorld::Describe(kind));
    Fuzz::RunOneInput([&] {
        Jex* hero = Fuzz::PathWorld::MakeHero();
        hero->mPosX = FP_FromInteger(Fuzz::GroxSaveWorld::kHeroX);
        hero->mPosY = FP_FromInteger(Fuzz::PathWorld::kFloorY);
        hero->mHealth = FP_FromInteger(1);
        hero->mCollisionLine = sWorld->LineAt(0);
        sControlledCharacter_5C1B8C = hero;

        Grox::CreateFromSaveState_4B3B50(record.data(), bytesLeft);
        for (s32 frame = 0; frame < frames; ++frame)
        {
            Fuzz::PathWorld::StepWithoutHero(hero);
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eGrox_125, kRecordBytes);
    });
    sWorld->Clear();
    return 0;
}

} // namespace grox_save_record_fuzzer
