// The grenade machine's path record (kind 59) as its constructor reads it: the record alone in the
// camera's cell over the path world's floors, the machine and its nozzle built from it, presses of
// its button, an inventory that comes, goes and counts, the grenades it drops falling to the floor,
// everything drawn each frame, perhaps a hero's death, and screen changes within the path and out
// of it.
//
// Input: byte 0 the inventory at first (0xFF: none, else a count as a signed byte), byte 1 the
// presses (bit k: a press in frame 5k), byte 2 the inventory's changes (bit k: in frame 5k + 2 its
// count goes from 0 to 1, or from anything else to 0; made when there is none), byte 3 the frame of
// a hero's death (0xFF: never), byte 4 the frame counter at the start (its value shifted to the top
// byte, less 20, so that 0x80 crosses the turn of the signed counter). The rest, at most 8 bytes, is
// the record's payload from offset 16, so that a short input makes a record too short for its
// fields.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Hazards/BoomMachine.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "fixtures/Mivo/GrenadeFiles.hpp"
#include "fixtures/Mivo/GrenadeMachineFiles.hpp"

namespace boom_machine_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 5;
constexpr std::size_t kMostPayload = 8;
constexpr s32 kFrames = 64;
constexpr s32 kEventEvery = 5;
constexpr u8 kNone = 0xFF;
constexpr s16 kLeft = 480;
constexpr s16 kTop = 120;
constexpr s16 kRight = 520;

Fuzz::PathWorld::World* sWorld = nullptr;

namespace PathWorld = Fuzz::PathWorld;

void ChangeInventory()
{
    if (!gpThrowableArray_5D1E2C)
    {
        if (auto* inventory = mivo_new<ThrowableArray>())
        {
            inventory->ctor_49A630();
        }
    }
    if (gpThrowableArray_5D1E2C)
    {
        gpThrowableArray_5D1E2C->mCount = gpThrowableArray_5D1E2C->mCount == 0 ? 1 : 0;
    }
}

// Every drawable draws itself into an ordering table of its own, as the render pass would.
void RenderDrawables()
{
    static PrimHeader* ot[64] = {};
    for (s32 i = 0; i < gObjList_drawables_5C1124->Size(); i++)
    {
        BaseGameObject* obj = gObjList_drawables_5C1124->ItemAt(i);
        if (obj && !obj->mFlags.Get(BaseGameObject::kDead))
        {
            obj->vRender(ot);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &PathWorld::InitOnce({});
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kGrenadeMachineResourceId, Fixtures::GrenadeMachineAnimation());
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kGrenadeResourceId, Fixtures::GrenadeAnimation());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const u8 presses = data[1];
    const u8 changes = data[2];
    const s32 deathFrame = data[3] == kNone ? -1 : data[3];

    sWorld->Use(PathWorld::Describe({{},
                                     {PathWorld::RecordOfInput(59, kLeft, kTop, kRight, PathWorld::kFloorY, data, size,
                                                               kHeadBytes, kMostPayload)}}));
    gpThrowableArray_5D1E2C = nullptr;
    sGnFrame_5C1B84 = (static_cast<u32>(data[4]) << 24) - 20u;

    Fuzz::RunOneInput([&] {
        if (data[0] != kNone)
        {
            ChangeInventory();
            gpThrowableArray_5D1E2C->mCount = static_cast<s8>(data[0]);
        }
        auto* machine = PathWorld::BuildFromRecord(*sWorld, TlvTypes::GrenadeMachine_59, &BoomMachine::ctor_445B30);
        if (!machine)
        {
            return;
        }
        const s32 id = machine->mObjectId;
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            const s32 step = frame / kEventEvery;
            const bool onStep = frame % kEventEvery == 0;
            if (onStep && step < 8 && (presses & (1u << step)))
            {
                if (auto* live = dynamic_cast<BoomMachine*>(sObjectIds_5C1B70.Find_449CF0(id)))
                {
                    live->vHandleButton_445F00();
                }
            }
            if (frame % kEventEvery == 2 && step < 8 && (changes & (1u << step)))
            {
                ChangeInventory();
            }
            if (frame == deathFrame)
            {
                if (BaseGameObject* live = sObjectIds_5C1B70.Find_449CF0(id))
                {
                    Event_Broadcast_422BC0(kEventDeathReset, live);
                }
            }
            PathWorld::StepWithoutHero(nullptr);
            RenderDrawables();
        }
        PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    gpThrowableArray_5D1E2C = nullptr;
    return 0;
}

} // namespace boom_machine_records_fuzzer
