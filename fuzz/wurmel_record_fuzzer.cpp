// The crawler's path record (kind 83) as its constructor reads it: the record in the camera's cell
// over the path world's floor beside a death drop, the crawler's files in the heap, the crawler
// built (idle, asleep or hanging by its tongue), a few frames run and drawn with the hero near or
// far, then its record written out and screen changes within the path and out of it.
//
// Input: byte 0 the frames to run (modulo 64), byte 1 the hero's distance from the crawler (signed,
// times 8), byte 2 the record's height above the floor (modulo 128), then at most 30 bytes of the
// record's payload from offset 16, so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "WurmelFuzzWorld.hpp"

#include "Creatures/Wurmel/Wurmel.hpp"
#include "Hero/Jex.hpp"

#include <vector>

namespace wurmel_record_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 3;
constexpr std::size_t kMostPayload = 30;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    Fuzz::WurmelWorld::PutFilesInHeap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    namespace World = Fuzz::WurmelWorld;
    const s16 left = World::kWurmelX;
    const s16 height = static_cast<s16>(data[2] % 128);
    const s16 top = static_cast<s16>(Fuzz::PathWorld::kFloorY - height);
    const Fixtures::PathRecordDesc wurmel = Fuzz::PathWorld::RecordOfInput(
        83, left, top, left + 20, Fuzz::PathWorld::kFloorY, data, size, kHeadBytes, kMostPayload);
    sWorld->Use(Fuzz::PathWorld::Describe({{}, World::CellRecords(wurmel)}));
    const s32 frames = data[0] % 64;
    const s32 heroOffset = static_cast<s8>(data[1]) * 8;

    Fuzz::RunOneInput([&] {
        Jex* hero = World::HeroAt(*sWorld, left + heroOffset);
        Path& path = sWorld->CurrentPath();
        Path_TLV* tlv = path.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Wurmel_83, 0);
        if (!tlv)
        {
            return;
        }
        const s32 info = static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(tlv));
        Wurmel* built = Fuzz::PathWorld::Build<Wurmel>([&](Wurmel* obj) { obj->ctor_429DC0(tlv, info); });
        if (!built)
        {
            return;
        }
        for (s32 frame = 0; frame < frames; frame++)
        {
            Fuzz::PathWorld::StepWithoutHero(hero);
            Fuzz::PathWorld::RenderEveryObject();
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eWurmel_50, Wurmel::kSaveStateSize);
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    return 0;
}

} // namespace wurmel_record_fuzzer
