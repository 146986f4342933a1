// The small critter's 44-byte save record as a quick load reads it: the critter rebuilt from it
// in the current path, some frames of it with footstep points under it on some of them, and its
// record written back out.
//
// Input: the record. It is read from a buffer of exactly 44 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 45th byte,
// when there is one, picks the path's critter record (bit 0 half size, bit 1 moving left) and, in
// its upper bits, the frames on which a footstep point falls on the critter. The path holds the
// critter's record between a left and a right bound in the camera's cell; its file is in the heap.

#include "FuzzSupport.hpp"
#include "QuibbSaveFuzzWorld.hpp"

#include "Animation/FrameCallbacks.hpp"
#include "Creatures/Quibb.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace quibb_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 44;
constexpr s32 kFrames = 16;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce(Fuzz::QuibbWorld::ResourceIds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<u8> record(kRecordBytes, 0);
    std::memcpy(record.data(), data, std::min(size, kRecordBytes));
    const std::size_t bytesLeft = std::min(size, kRecordBytes);
    const u8 kind = size > kRecordBytes ? data[kRecordBytes] : 0;

    sWorld->Use(Fuzz::QuibbWorld::Describe(kind));
    std::memset(sQuibb_Step_Watch_Points_Count_5BD4DC, 0, sizeof(sQuibb_Step_Watch_Points_Count_5BD4DC));
    sQuibb_Step_Watch_Points_Idx_5C1C08 = 0;
    Fuzz::RunOneInput([&] {
        Quibb::CreateFromSaveState_4C8DF0(record.data(), bytesLeft);
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            Quibb::Clear_Quibb_Step_Watch_Points_449A90();
            if ((kind >> (2 + frame % 6)) & 1)
            {
                Quibb_Step_Watch_Point_Add(static_cast<u16>(Fuzz::QuibbWorld::kQuibbX),
                                           static_cast<u16>(Fuzz::PathWorld::kFloorY - 5));
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eQuibb_129, kRecordBytes);
    });
    sWorld->Clear();
    return 0;
}

} // namespace quibb_save_record_fuzzer
