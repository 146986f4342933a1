// The lift's 28-byte save record as a quick load reads it: the lift rebuilt from it in a shaft of
// three floors with a pulley, a few frames of it moving as the record left it or sent up or down,
// and its record written back out.
//
// Input: the record. It is read from a buffer of exactly 28 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 29th byte,
// when there is one, picks the shaft (bit 0 half size) and the push each frame (bits 1 and 2: none,
// up, down, none).

#include "FuzzSupport.hpp"
#include "LiftFuzzWorld.hpp"

#include "Mechanisms/LiftPoint.hpp"

namespace lift_point_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 28;
constexpr s32 kFrames = 24;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::LiftWorld::InitOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput in(data, size, kRecordBytes);
    const u8 kind = in.After(0);
    const s32 push = (kind >> 1) & 3;

    sWorld->Use(Fuzz::LiftWorld::Describe(kind));
    Fuzz::RunOneInput([&] {
        LiftPoint::CreateFromSaveState_4630F0(in.record.data(), in.bytesLeft);
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
            {
                BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
                if (obj && obj->Type() == MivoTypes::eLiftPoint_78 && push != 0 && push != 3)
                {
                    static_cast<LiftPoint*>(obj)->vMove_4626A0(FixedPoint{}, FP_FromInteger(push == 1 ? -3 : 3), 0);
                }
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eLiftPoint_78, kRecordBytes);
    });
    sWorld->Clear();
    return 0;
}

} // namespace lift_point_save_record_fuzzer
