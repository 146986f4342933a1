// The drill's path record (kind 90) as its constructor reads it: the record alone in the camera's
// cell over the path world's floors, the drill built from it, creatures under it to hurt or to
// spare, frames in which the input turns switches on and off and the drill is drawn, perhaps a
// hero's death, and screen changes within the path and out of it.
//
// Input: byte 0 the level (modulo 17), byte 1 what every switch reads at first, byte 2 the
// creatures (bit 0 one that takes a blow at the record's top left, bit 1 it is half size, bit 2 the
// hero hoisting off the camera there, bit 3 a falling item that takes blows at the record's bottom
// right, bit 4 every creature refuses blows), byte 3 the frame counter at the start, bytes 4 to 6
// 24 bits of switch toggles (bit f turns the switches 2 + (f mod 8) + 8k over in frame f), byte 7
// the frame of a hero's death (0xFF: never), bytes 8 and 9 the record's width and height over 2
// (signed, so that a run may go backwards). The rest, at most 24 bytes, is the record's payload from
// offset 16, so that a short input makes a record too short for its fields.

#include "DrillFuzzWorld.hpp"
#include "FuzzSupport.hpp"

#include "Mechanisms/Drill.hpp"

#include <cstring>

namespace drill_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 10;
constexpr std::size_t kMostPayload = 24;
constexpr s32 kFrames = 48;
constexpr s16 kLeft = 480;
constexpr s16 kTop = 100;

Fuzz::PathWorld::World* sWorld = nullptr;

namespace World = Fuzz::DrillWorld;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &World::InitOnceWithFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const u8 creatures = data[2];
    const u32 toggles = data[4] | (static_cast<u32>(data[5]) << 8) | (static_cast<u32>(data[6]) << 16);
    const s16 right = static_cast<s16>(kLeft + 2 * static_cast<s8>(data[8]));
    const s16 bottom = static_cast<s16>(kTop + 2 * static_cast<s8>(data[9]));

    sWorld->Use(Fuzz::PathWorld::Describe(
        {{}, {Fuzz::PathWorld::RecordOfInput(90, kLeft, kTop, right, bottom, data, size, kHeadBytes, kMostPayload)}}));
    gMap_5C3030.currentLevel = static_cast<s16>(data[0] % 17);
    std::memset(&sSwitchStates_5C1A28, static_cast<s8>(data[1]), sizeof(sSwitchStates_5C1A28));
    sGnFrame_5C1B84 = data[3];

    Fuzz::RunOneInput([&] {
        const bool takesBlows = !(creatures & 0x10);
        if (creatures & 0x1)
        {
            mivo_new<World::Victim>()->Make(kLeft + 12, kTop, creatures & 0x2, MivoTypes::eNone_0, 0, takesBlows);
        }
        if (creatures & 0x4)
        {
            mivo_new<World::Victim>()->Make(kLeft + 12, kTop, false, MivoTypes::eJex_69, 68, takesBlows);
        }
        if (creatures & 0x8)
        {
            auto* item = mivo_new<World::Victim>();
            item->Make(right - 12, bottom, false, MivoTypes::eFallingItem_48, 0, takesBlows);
            item->mLivingFlags &= ~BaseZaduzGameObject::kCanSetOffExplosives;
        }

        auto* drill = Fuzz::PulledSwitchWorld::BuildFromRecord(*sWorld, TlvTypes::Drill_90, &Drill::ctor_4200D0);
        if (!drill)
        {
            return;
        }
        const s32 id = drill->mObjectId;
        // The drill is the one object of its type; 0xFF lies past the last frame: no death.
        World::RunFrames(MivoTypes::eDrill_30, toggles, kFrames, data[7]);
        if (BaseGameObject* live = sObjectIds_5C1B70.Find_449CF0(id))
        {
            live->vStopAudio();
        }
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    return 0;
}

} // namespace drill_records_fuzzer
