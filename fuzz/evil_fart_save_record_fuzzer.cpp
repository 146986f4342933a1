// The possessable fart's 60-byte save record as a quick load reads it: the fart rebuilt from it
// next to the hero it is made from, some frames of it and of what it made, and the record written
// back out.
//
// Input: the record. It is read from a buffer of exactly 60 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. The hero
// stands on the floor of the current path and is the controlled character until the record says
// otherwise; his files and the fart's (its cloud, the explosion and the blow) are in the heap.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Hero/EvilFart.hpp"
#include "Map/Camera.hpp"
#include "Psx/VramAllocator.hpp"
#include "fixtures/Mivo/JexFiles.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace evil_fart_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 60;
constexpr s32 kHeroX = 500;
constexpr s32 kFrames = 12;

Fuzz::PathWorld::World* sWorld = nullptr;
Camera* sCamera = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce(std::vector<s32>{6017, 25, 301});
    // The current camera, so that the cloud's own sounds are placed.
    sCamera = mivo_new<Camera>();
    sCamera->ctor_480DD0();
    sCamera->cameraCellX = Fuzz::PathWorld::kCameraCellX;
    sCamera->cameraCellY = 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<u8> record(kRecordBytes, 0);
    std::memcpy(record.data(), data, std::min(size, kRecordBytes));
    const std::size_t bytesLeft = std::min(size, kRecordBytes);

    sWorld->Use(Fuzz::PathWorld::Describe({}));
    gMap_5C3030.currentCamera = 4;
    gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = sCamera;
    Fuzz::RunOneInput([&] {
        Jex* hero = mivo_new<Jex>();
        hero->ctor_44AD10(0, 85, 57);
        sActiveHero_5C1B68 = hero;
        hero->mPosX = FP_FromInteger(kHeroX);
        hero->mPosY = FP_FromInteger(Fuzz::PathWorld::kFloorY);
        hero->mCollisionLine = sWorld->LineAt(0);
        hero->mCurrentMotion = 0;
        hero->mJexFlags = 0;
        hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
        hero->vUpdate();
        hero->mAnimation.vDecode();
        sControlledCharacter_5C1B8C = hero;

        EvilFart::CreateFromSaveState_4281C0(record.data(), bytesLeft);
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            Fuzz::PathWorld::StepWithoutHero(hero);
        }
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj->Type() == MivoTypes::eEvilFart_45)
            {
                std::vector<u8> out(kRecordBytes, 0);
                obj->vGetSaveState(out.data());
            }
        }
    });
    gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = nullptr;
    sWorld->Clear();
    return 0;
}

} // namespace evil_fart_save_record_fuzzer
