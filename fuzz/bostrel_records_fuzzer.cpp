// The boss's path record (kind 73) as its constructor reads it: the record alone in the camera's
// cell over the path world's floor, every kind's file in the heap, the boss built, a few frames run
// and drawn with the input's pad word held (steered by it when the input says so), then screen
// changes within the path and out of it.
//
// Input: byte 0 the level (modulo 17), byte 1 the frames to run (modulo 32), byte 2 the boss's tint
// (r = g = b), byte 3 bit 0 steered by the player, bytes 4 and 5 the held pad word (shifted up by
// 2, so that it covers the directions, run, jump and the voice buttons), byte 6 a switch turned on
// before the run, then at most 28 bytes of the record's payload from offset 16, so that a short
// input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Core/SwitchStates.hpp"
#include "Creatures/Bostrel/Bostrel.hpp"
#include "Input/Input.hpp"
#include "Input/InputObject.hpp"
#include "fixtures/Mivo/BostrelFiles.hpp"
#include "fixtures/Mivo/GibFiles.hpp"

#include <cstring>

namespace bostrel_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 7;
constexpr std::size_t kMostPayload = 28;
constexpr s16 kLeft = 500;
constexpr s16 kTop = 180;

Fuzz::PathWorld::World* sWorld = nullptr;
Fuzz::PathWorld::MapView sView;

void PutInHeap(s32 resourceId, const Fixtures::AnimResourceDesc& desc)
{
    const std::vector<u8> bytes = Fixtures::WriteAnimResource(desc).bytes;
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim,
                                                             static_cast<u32>(resourceId), static_cast<u32>(bytes.size()));
    if (!handle)
    {
        std::abort();
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    sView = Fuzz::PathWorld::MakeMapView();
    for (s16 kind = 0; kind < Bostrel::kKindCount; kind++)
    {
        PutInHeap(sBostrelKinds[kind].mAnimResourceId, Fixtures::BostrelAnimation(kind));
        PutInHeap(sBostrelKinds[kind].mSecondResourceId, Fixtures::GibPieces({7, 8, 9}));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const Fixtures::PathRecordDesc boss =
        Fuzz::PathWorld::RecordOfInput(73, kLeft, kTop, kLeft + 20, kTop + 20, data, size, kHeadBytes, kMostPayload);
    sWorld->Use(Fuzz::PathWorld::Describe({{}, {boss}, {}}));
    gMap_5C3030.currentLevel = static_cast<s16>(data[0] % 17);
    const s32 frames = data[1] % 32;
    const bool steered = (data[3] & 1) != 0;
    const u32 held = (static_cast<u32>(data[4]) | (static_cast<u32>(data[5]) << 8)) << 2;
    InputObject::PadRecord& pad = Input().mPads[sCurrentControllerIndex_5C1BBE];
    const InputObject::PadRecord savedPad = pad;
    const SwitchStates savedSwitches = sSwitchStates_5C1A28;
    BaseGameObject* const savedControlled = sControlledCharacter_5C1B8C;
    if (data[6])
    {
        SwitchStates_Do_Operation_465F00(data[6], SwitchOp::eSetTrue_0);
    }

    Fuzz::RunOneInput([&] {
        sView.Show();
        auto* built = Fuzz::PathWorld::BuildFromRecord(*sWorld, TlvTypes::Bostrel_73, &Bostrel::ctor_43F030);
        if (!built)
        {
            return;
        }
        built->mRed = data[2];
        built->mGreen = data[2];
        built->mBlue = data[2];
        if (steered)
        {
            sControlledCharacter_5C1B8C = built;
        }
        pad.mHeld = held;
        const s32 id = built->mObjectId;
        for (s32 frame = 0; frame < frames; frame++)
        {
            Fuzz::PathWorld::StepWithDeathAndScreenChange(id, 1, -1, -1, nullptr);
            Fuzz::PathWorld::RenderEveryObject();
        }
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    Fuzz::PathWorld::MapView::Hide();
    sWorld->Clear();
    pad = savedPad;
    sSwitchStates_5C1A28 = savedSwitches;
    sControlledCharacter_5C1B8C = savedControlled;
    return 0;
}

} // namespace bostrel_records_fuzzer
