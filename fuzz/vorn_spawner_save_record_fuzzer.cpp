// The territorial beast spawner's 16-byte save record as a quick load reads it, through the
// quick-load table: the spawner rebuilt from it in the current path, beside a beast that carries the
// spawner's record (or none), some frames of it, and its record written back out.
//
// Input: the record. It is read from a buffer of exactly 16 bytes, padded with zero bytes; a shorter
// input is read with only its own length left, as at the end of a save file. A 17th byte, when
// there is one: bit 0 a beast of the spawner's record is there before the load, bit 1 the spawner's
// switch is on, and the rest the frames to run (16 without it).

#include "FuzzSupport.hpp"
#include "VornFuzzWorld.hpp"

#include "Core/SwitchStates.hpp"
#include "Creatures/VornSpawner.hpp"
#include "Hero/Jex.hpp"

namespace vorn_spawner_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 16;
constexpr s32 kDefaultFrames = 16;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    Fuzz::VornWorld::PutFilesInHeap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput input(data, size, kRecordBytes);
    const u8 extra = input.After(0);
    const s32 frames = input.after.empty() ? kDefaultFrames : (extra >> 2);

    sWorld->Use(Fuzz::VornWorld::Describe(0));
    const SwitchStates savedSwitches = sSwitchStates_5C1A28;
    if (extra & 2)
    {
        SwitchStates_Do_Operation_465F00(Fuzz::VornWorld::kSpawnerSwitch, SwitchOp::eSetTrue_0);
    }
    Fuzz::RunOneInput([&] {
        Jex* hero = Fuzz::VornWorld::HeroAt(*sWorld, Fuzz::VornWorld::kHeroX);
        if (extra & 1)
        {
            Path& path = sWorld->CurrentPath();
            if (Path_TLV* tlv = path.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::VornSpawner_102, 0))
            {
                const s32 info = static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(tlv));
                Fuzz::PathWorld::Build<Vorn>(
                    [&](Vorn* obj) { obj->ctor_4A3C40(tlv, info, VornSpawnDirection::eAtRecord_0); });
            }
        }
        Fuzz::PathWorld::LoadRunAndSave(input, MivoTypes::eVornSpawner_113, hero, frames, false);
    });
    sWorld->Clear();
    sSwitchStates_5C1A28 = savedSwitches;
    return 0;
}

} // namespace vorn_spawner_save_record_fuzzer
