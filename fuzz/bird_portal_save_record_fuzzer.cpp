// The bird portal's 8-byte saved state as a quick load reads it: the portal rebuilt from it in the
// current path, some frames of it and all it made, and its state written back out.
//
// Input: the record; a shorter input is padded with zero bytes. It is read from a buffer of exactly
// 8 bytes, so that a read past the record is seen; a shorter input is read with only its own length
// left, as at the end of a save file. A ninth byte, when there is one, picks the kind
// of portal the path's record holds (its value modulo 3) and, with bit 2, its half size; without it
// the path holds a destroyer portal at full size. The path holds the portal's record and a
// death drop in the camera's cell, and the portal's exit in the cell to its right. The hero stands
// left of the portal; his files, the portal's and the destroyer portal's are in the resource heap.

#include "BirdPortalFuzzWorld.hpp"
#include "FuzzSupport.hpp"

#include "Psx/VramAllocator.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/PortalFiles.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace bird_portal_save_record_fuzzer {

namespace {

constexpr s32 kFrames = 12;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce(Fuzz::BirdPortalWorld::ResourceIds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<u8> record(sizeof(BirdPortal_State), 0);
    std::memcpy(record.data(), data, std::min<std::size_t>(size, record.size()));
    const std::size_t bytesLeft = std::min<std::size_t>(size, record.size());
    const u8 kind = size > record.size() ? data[record.size()] : Fuzz::BirdPortalWorld::kDefaultKind;

    sWorld->Use(Fuzz::BirdPortalWorld::Describe(kind));
    Fuzz::RunOneInput([&] {
        Jex* hero = mivo_new<Jex>();
        hero->ctor_44AD10(0, 85, 57);
        sActiveHero_5C1B68 = hero;
        hero->mPosX = FP_FromInteger(Fuzz::BirdPortalWorld::kHeroX);
        hero->mPosY = FP_FromInteger(Fuzz::PathWorld::kFloorY);
        hero->mCurrentMotion = 0;

        BirdPortal::CreateFromSaveState_499C90(record.data(), bytesLeft);
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            Fuzz::PathWorld::StepWithoutHero(hero);
        }
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj->Type() == MivoTypes::eBirdPortal_99)
            {
                std::vector<u8> out(sizeof(BirdPortal_State), 0);
                obj->vGetSaveState(out.data());
            }
        }
    });
    sWorld->Clear();
    return 0;
}

} // namespace bird_portal_save_record_fuzzer
