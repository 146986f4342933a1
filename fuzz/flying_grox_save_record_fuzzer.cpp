// The flying guard's 172-byte save record as a quick load reads it: the guard rebuilt from it in
// the current path on a chain of flight lines, some frames of it (its line and lever found again in
// the first), and its record written back out before a screen change.
//
// Input: the record. It is read from a buffer of exactly 172 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. The 173rd
// byte sets the scene: bit 0 an object carries the lever key the record names, bit 1 the guard's
// launch switch is on, bit 2 a hero's death halfway, bit 3 a camera change within the path halfway,
// bit 4 the screen change goes to another path. The 174th is the pad's held directions and buttons
// (for a guard the record makes the controlled one), the 175th to 177th 24 bits of switch toggles
// (bit f turns the switches 2 + (f mod 8) + 8k over in frame f). The path holds the guard's record,
// a spawner's record and a left bound in the camera's cell, over the chain's three lines.

#include "FlyingGroxSaveFuzzWorld.hpp"
#include "FuzzSupport.hpp"
#include "SpawnersFuzzWorld.hpp"

#include "Core/SwitchStates.hpp"
#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Input/Input.hpp"
#include "Input/InputObject.hpp"

#include <cstring>

namespace flying_grox_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 172;
constexpr std::size_t kLeverKeyOffset = 88;
constexpr s32 kFrames = 16;

Fuzz::PathWorld::World* sWorld = nullptr;

namespace World = Fuzz::FlyingGroxSaveWorld;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    World::PutGuardFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput in(data, size, kRecordBytes);
    const u8 scene = in.After(0);
    const u32 toggles = in.After(2) | (static_cast<u32>(in.After(3)) << 8) | (static_cast<u32>(in.After(4)) << 16);

    sWorld->Use(World::Describe());
    std::memset(&sSwitchStates_5C1A28, 0, sizeof(sSwitchStates_5C1A28));
    SwitchStates_Set_465FF0(World::kLaunchSwitch, (scene & 0x2) ? 1 : 0);
    const InputObject savedInput = sInputObject_5BD4E0;
    sInputObject_5BD4E0.mPads[0] = {};
    sInputObject_5BD4E0.mPads[0].mHeld = in.After(1);
    sGnFrame_5C1B84 = 1000;
    Fuzz::RunOneInput([&] {
        if (scene & 0x1)
        {
            s32 key = 0;
            std::memcpy(&key, in.record.data() + kLeverKeyOffset, sizeof(key));
            auto* lever = mivo_new<World::KeyCarrier>();
            lever->Make(key);
        }
        FlyingGrox::CreateFromSaveState_437E40(in.record.data(), in.bytesLeft);
        const s32 half = kFrames / 2;
        const s32 death = (scene & 0x4) ? half : Fuzz::SpawnersWorld::kNever;
        const s32 screen = (scene & 0x8) ? half : Fuzz::SpawnersWorld::kNever;
        Fuzz::SpawnersWorld::RunFrames(MivoTypes::eFlyingGrox_54, toggles, kFrames, death, screen);
        Fuzz::PathWorld::SaveAndChangePath(MivoTypes::eFlyingGrox_54, kRecordBytes, scene & 0x10);
    });
    sWorld->Clear();
    sInputObject_5BD4E0 = savedInput;
    return 0;
}

} // namespace flying_grox_save_record_fuzzer
