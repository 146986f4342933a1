// The greeter's 80-byte save record as a quick load reads it: the greeter rebuilt from it in the
// current path, some frames of it, its detector and all it made, and its record written back out.
//
// Input: the record. It is read from a buffer of exactly 80 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. An 81st
// byte, when there is one, picks the path's greeter record (bit 0 half size, bit 1 facing left);
// without it the record is at full size facing right. The path holds the greeter's record between
// a left and a right bound, a stopper and a death drop in the camera's cell. The hero stands left
// of the greeter; his files and the greeter's are in the resource heap.

#include "FuzzSupport.hpp"
#include "GreeterFuzzWorld.hpp"

#include "Hero/Greeter.hpp"
#include "Psx/VramAllocator.hpp"
#include "fixtures/Mivo/JexFiles.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace greeter_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 80;
constexpr s32 kFrames = 16;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce(Fuzz::GreeterWorld::ResourceIds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<u8> record(kRecordBytes, 0);
    std::memcpy(record.data(), data, std::min(size, kRecordBytes));
    const std::size_t bytesLeft = std::min(size, kRecordBytes);
    const u8 kind = size > kRecordBytes ? data[kRecordBytes] : 0;

    sWorld->Use(Fuzz::GreeterWorld::Describe(kind));
    Fuzz::RunOneInput([&] {
        Jex* hero = mivo_new<Jex>();
        hero->ctor_44AD10(0, 85, 57);
        sActiveHero_5C1B68 = hero;
        hero->mPosX = FP_FromInteger(Fuzz::GreeterWorld::kHeroX);
        hero->mPosY = FP_FromInteger(Fuzz::PathWorld::kFloorY);
        hero->mCollisionLine = sWorld->LineAt(0);
        hero->mCurrentMotion = 0;
        hero->mJexFlags = 0;
        sControlledCharacter_5C1B8C = hero;

        Greeter::CreateFromSaveState_446040(record.data(), bytesLeft);
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            Fuzz::PathWorld::StepWithoutHero(hero);
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eGreeter_64, kRecordBytes);
    });
    sWorld->Clear();
    return 0;
}

} // namespace greeter_save_record_fuzzer
