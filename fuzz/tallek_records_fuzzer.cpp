// The worker's path record (kind 49) as its constructor reads it: the record alone in the camera's
// cell over the path world's floors, the steered hero near it or far, the worker built, a few
// frames run and drawn, a palette set, a voice uttered, then screen changes within the path and
// out of it.
//
// Input: byte 0 the level (modulo 17), byte 1 the frames to run (modulo 16), byte 2 the hero's x
// offset from the worker (signed, times 8), byte 3 the emotion whose palette is set (modulo 9),
// byte 4 the voice uttered (modulo 32), then at most 30 bytes of the record's payload from offset
// 16, so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Creatures/Tallek/Tallek.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

namespace tallek_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 5;
constexpr std::size_t kMostPayload = 30;
constexpr s16 kLeft = 500;
constexpr s16 kTop = 120;

Fuzz::PathWorld::World* sWorld = nullptr;
Fuzz::PathWorld::MapView sView;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({511, 510, 514, 517, 512, 11});
    sView = Fuzz::PathWorld::MakeMapView();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const Fixtures::PathRecordDesc worker =
        Fuzz::PathWorld::RecordOfInput(49, kLeft, kTop, kLeft + 20, kTop + 100, data, size, kHeadBytes, kMostPayload);
    sWorld->Use(Fuzz::PathWorld::Describe({{}, {worker}}));
    gMap_5C3030.currentLevel = static_cast<s16>(data[0] % 17);
    const s32 frames = data[1] % 16;

    Fuzz::RunOneInput([&] {
        sView.Show();
        Jex* hero = Fuzz::PathWorld::MakeHero();
        hero->mPosX = FP_FromInteger(kLeft + static_cast<s8>(data[2]) * 8);
        hero->mPosY = FP_FromInteger(Fuzz::PathWorld::kFloorY);
        sControlledCharacter_5C1B8C = hero;
        auto* built = Fuzz::PathWorld::BuildFromRecord(*sWorld, TlvTypes::Tallek_49, &Tallek::ctor_474F30);
        if (!built)
        {
            return;
        }
        const s32 id = built->mObjectId;
        if (!built->mFlags.Get(BaseGameObject::kDead))
        {
            built->SetPal_4772D0(static_cast<Qel_Emotion>(data[3] % 9));
            built->Sound_475EC0(static_cast<s16>(data[4] % 32));
        }
        for (s32 frame = 0; frame < frames; frame++)
        {
            Fuzz::PathWorld::StepWithDeathAndScreenChange(id, 1, -1, -1, hero);
            Fuzz::PathWorld::RenderEveryObject();
        }
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    Fuzz::PathWorld::MapView::Hide();
    sWorld->Clear();
    sControlledCharacter_5C1B8C = nullptr;
    sActiveHero_5C1B68 = nullptr;
    return 0;
}

} // namespace tallek_records_fuzzer
