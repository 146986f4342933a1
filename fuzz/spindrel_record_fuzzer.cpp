// The web spinner's path record (kind 26) as its constructor reads it: the record in the camera's
// cell over the path world's floor beside an enemy stopper and a death drop, the Spindrel's files in
// the heap, the Spindrel built, a few frames run and drawn with the hero near or far (or the
// Spindrel steered), then its record written out and screen changes within the path and out of it.
//
// Input: byte 0 the frames to run (modulo 64), byte 1 the hero's distance from the Spindrel
// (signed, times 8), byte 2 bit 0 the stopper's switch on, bit 1 the Spindrel steered, bit 2 its
// release switch on, bit 3 a wurmel's bite on the first frame; then at most 22 bytes of the record's
// payload from offset 16, so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "SpindrelFuzzWorld.hpp"

#include "Core/SwitchStates.hpp"
#include "Creatures/Spindrel/Spindrel.hpp"
#include "Hero/Jex.hpp"

#include <vector>

namespace spindrel_record_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 3;
constexpr std::size_t kMostPayload = 22;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    Fuzz::SpindrelWorld::PutFilesInHeap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    namespace World = Fuzz::SpindrelWorld;
    const s16 left = World::kSpindrelX;
    const s16 top = Fuzz::PathWorld::kFloorY - 10;
    const Fixtures::PathRecordDesc spindrel =
        Fuzz::PathWorld::RecordOfInput(26, left, top, left + 25, top + 10, data, size, kHeadBytes, kMostPayload);
    sWorld->Use(Fuzz::PathWorld::Describe({{}, World::CellRecords(spindrel)}));
    const s32 frames = data[0] % 64;
    const s32 heroOffset = static_cast<s8>(data[1]) * 8;
    const bool steered = (data[2] & 2) != 0;
    const bool bitten = (data[2] & 8) != 0;
    const SwitchStates savedSwitches = sSwitchStates_5C1A28;
    if (data[2] & 1)
    {
        SwitchStates_Do_Operation_465F00(World::kStopperSwitch, SwitchOp::eSetTrue_0);
    }
    if (data[2] & 4)
    {
        SwitchStates_Do_Operation_465F00(World::kReleaseSwitch, SwitchOp::eSetTrue_0);
    }

    Fuzz::RunOneInput([&] {
        Jex* hero = World::HeroAt(*sWorld, left + heroOffset);
        Path& path = sWorld->CurrentPath();
        Path_TLV* tlv = path.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Spindrel_26, 0);
        if (!tlv)
        {
            return;
        }
        const s32 info = static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(tlv));
        Spindrel* built = Fuzz::PathWorld::Build<Spindrel>([&](Spindrel* obj) { obj->ctor_4879B0(tlv, info); });
        if (!built)
        {
            return;
        }
        if (steered)
        {
            sControlledCharacter_5C1B8C = built;
        }
        if (bitten)
        {
            // The bite of a crawler the size of the hero: the hero's object stands in for one.
            const u16 type = hero->mTypeId;
            hero->mTypeId = static_cast<u16>(MivoTypes::eWurmel_50);
            built->vTakeDamage(hero);
            hero->mTypeId = type;
        }
        for (s32 frame = 0; frame < frames; frame++)
        {
            Fuzz::PathWorld::StepWithoutHero(hero);
            Fuzz::PathWorld::RenderEveryObject();
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eSpindrel_96, Spindrel::kSaveStateSize);
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    sSwitchStates_5C1A28 = savedSwitches;
    return 0;
}

} // namespace spindrel_record_fuzzer
