// The flying guard's whole engine frame (update, animations, render into the ordering table, removal
// of the dead) in two rooms, each next to one bare ray cast on the same path in the same run:
//
// - the chase: a guard in its chasing brain over a chain of 64 flight lines across the camera, the
//   hero standing on the floor below and stepping to the other side every few seconds, so that the
//   guard keeps looking for a spot over him, choosing its way along the chain and moving on it
//   (target: within 5 times the ray);
// - the free flight: the guard the player flies, steered by the pad right and left and up and down
//   inside a box of walls, a ceiling and a floor, bumping off them with its sparks, words and
//   sounds (target: within 8 times the ray).
//
// "flown_per_frame" tells how far the guard moved per frame (0 while it only hovers), and
// "in_rooms_brain" the share of frames it spent chasing, or flown.

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Mivo/FlyingGroxFiles.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace FlyingGroxBench {

namespace {

constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s32 kChainLines = 64;
constexpr s16 kChainLeft = 385;
constexpr s16 kChainRight = 737;
constexpr s16 kChainY = 70;
constexpr s16 kFloorY = 220;
constexpr s16 kMaxVelocity = 5;
// The hero's two places, and the frames he stands at each.
constexpr s16 kHeroLeftX = 430;
constexpr s16 kHeroRightX = 690;
constexpr s32 kHeroStay = 120;
// The free flight's box.
constexpr s16 kBoxLeft = 420;
constexpr s16 kBoxRight = 700;
constexpr s16 kBoxTop = 110;
constexpr s16 kBoxBottom = 215;
constexpr s32 kSteerSideways = 50;
constexpr s32 kSteerUpAndDown = 23;

// The hero without his files, standing: his own update is not measured here.
class StandingHero : public Jex
{
};

// 64 flight lines from left to right across the camera, a little up and down, linked end to end.
std::vector<Fixtures::PathLineDesc> Chain()
{
    std::vector<std::array<std::int16_t, 2>> points;
    for (s32 i = 0; i <= kChainLines; i++)
    {
        points.push_back({static_cast<s16>(kChainLeft + i * (kChainRight - kChainLeft) / kChainLines),
                          static_cast<s16>(kChainY + (i % 2) * 6)});
    }
    return Fixtures::FlightLineChain(points, 0);
}

Fixtures::PathLineDesc Line(s16 x1, s16 y1, s16 x2, s16 y2, u8 type)
{
    Fixtures::PathLineDesc line;
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    line.type = type;
    line.length = static_cast<s16>(x2 - x1 + y2 - y1);
    return line;
}

enum class Room
{
    eChase,
    eFreeFlight,
};

class FlyingRig
{
public:
    explicit FlyingRig(Room room)
        : mLists(kCellWidth, kCellHeight, 64, 64),
          mSavedCollisions(sCollisions_DArray_5C1128),
          mSavedHero(sActiveHero_5C1B68),
          mSavedControlled(sControlledCharacter_5C1B8C),
          mSavedInput(sInputObject_5BD4E0),
          mSavedController(sCurrentControllerIndex_5C1BBE),
          mRoom(room)
    {
        mFiles.push_back(BenchSupport::PutAnimInHeap(static_cast<u32>(Fixtures::kFlyingGroxResource),
                                                     Fixtures::FlyingGroxAnimation()));
        mFiles.push_back(BenchSupport::PutAnimInHeap(static_cast<u32>(AnimRec_Mivo(kBurstSparksAnimId).mResourceId),
                                                     Fixtures::ParticleAnimResource(kBurstSparksAnimId)));
        mFiles.push_back(BenchSupport::PutSmallFigureInHeap());
        for (u8** file : mFiles)
        {
            if (!file)
            {
                return;
            }
        }

        std::vector<Fixtures::PathLineDesc> lines = Chain();
        lines.push_back(Line(kCellWidth, kFloorY, 2 * kCellWidth, kFloorY, 0));
        if (room == Room::eFreeFlight)
        {
            lines.push_back(Line(kBoxLeft, kBoxTop, kBoxLeft, kBoxBottom, 1));
            lines.push_back(Line(kBoxRight, kBoxTop, kBoxRight, kBoxBottom, 2));
            lines.push_back(Line(kBoxLeft, kBoxTop, kBoxRight, kBoxTop, 3));
            lines.push_back(Line(kBoxLeft, kBoxBottom, kBoxRight, kBoxBottom, 0));
        }
        Fixtures::FlyingGroxFields fields;
        fields.maxVelocity = kMaxVelocity;
        fields.grenadeDelay = 20;
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 3;
        desc.cellsDown = 1;
        desc.lines = lines;
        desc.records = {{}, {Fixtures::FlyingGroxRecord(550, kChainY - 20, 570, kChainY + 26, fields)}, {}};
        if (!mWorld.Install(desc, kCellWidth, kCellHeight))
        {
            return;
        }
        // The level's entry for the path, which the guard's record is given back through as it goes.
        *mLevelEntry = mWorld.data;
        mBareRayTo = room == Room::eChase ? FP(kHeroRightX) : FP(kBoxRight - 1);

        hero = mivo_new<StandingHero>();
        hero->ctor_408240(0);
        hero->SetType(MivoTypes::eJex_69);
        BenchSupport::GiveSmallFigure(*hero, mFiles.back());
        hero->mPosX = FP(kHeroLeftX);
        hero->mPosY = FP(kFloorY);
        hero->mScale = 1;
        hero->mHealth = FP(1);
        hero->mFlags.Clear(BaseGameObject::kUpdatable);
        hero->mFlags.Clear(BaseGameObject::kDrawable);
        sActiveHero_5C1B68 = hero;
        sControlledCharacter_5C1B8C = hero;

        auto* pTlv = reinterpret_cast<Path_TLV*>(*mWorld.path.pathResource + mWorld.layout.RecordStart(1, 0));
        guard = mivo_new<FlyingGrox>();
        if (!guard)
        {
            return;
        }
        guard->ctor_4342B0(pTlv, static_cast<s32>(mWorld.path.TLVInfo_From_TLVPtr_4DB7C0(pTlv)));
        if (guard->mFlags.Get(BaseGameObject::kDead) || !guard->mCollisionLine)
        {
            return;
        }
        sInputObject_5BD4E0.mPads[0] = {};
        sInputObject_5BD4E0.mPads[1] = {};
        sInputObject_5BD4E0.mDemoFlags = 0;
        sCurrentControllerIndex_5C1BBE = 0;
        if (room == Room::eChase)
        {
            guard->SetBrain(&FlyingGrox::Brain_4_ChasingEnemy_435BC0);
        }
        else
        {
            // Flown by the player from the middle of the box.
            guard->SetBrain(&FlyingGrox::Brain_12_Possessed_436040);
            guard->mLivingFlags |= BaseZaduzGameObject::kPossessed;
            guard->mPosX = FP((kBoxLeft + kBoxRight) / 2);
            guard->mPosY = FP((kBoxTop + kBoxBottom) / 2);
            guard->mPathX = guard->mPosX;
            guard->mPathY = guard->mPosY;
            sControlledCharacter_5C1B8C = guard;
        }
        guard->mBrainTimer = 0;
        for (s32 frame = 0; frame < 8; frame++)
        {
            BeforeFrame();
            BenchSupport::ObjectFrame();
        }
        ok = !Fault();
    }

    ~FlyingRig()
    {
        BenchSupport::OneCameraLists::DeleteObjects();
        *mLevelEntry = mSavedEntry;
        for (u8** file : mFiles)
        {
            if (file)
            {
                ResourceManager::FreeResource_49C330(file);
            }
        }
        sCollisions_DArray_5C1128 = mSavedCollisions;
        sActiveHero_5C1B68 = mSavedHero;
        sControlledCharacter_5C1B8C = mSavedControlled;
        sInputObject_5BD4E0 = mSavedInput;
        sCurrentControllerIndex_5C1BBE = mSavedController;
    }

    FlyingRig(const FlyingRig&) = delete;
    FlyingRig& operator=(const FlyingRig&) = delete;

    // The hero's step in the chase, the player's pad in the free flight.
    void BeforeFrame()
    {
        const s64 n = mFrames++;
        if (mRoom == Room::eChase)
        {
            hero->mPosX = FP((n / kHeroStay) % 2 == 0 ? kHeroLeftX : kHeroRightX);
            return;
        }
        const u32 sideways = (n / kSteerSideways) % 2 == 0 ? InputCommands::eRight : InputCommands::eLeft;
        const u32 upAndDown = (n / kSteerUpAndDown) % 2 == 0 ? InputCommands::eUp : InputCommands::eDown;
        sInputObject_5BD4E0.mPads[0].mHeld = sideways | upAndDown;
        sInputObject_5BD4E0.mPads[0].mPressed = 0;
    }

    // What went wrong, or null: the guard alive, over the camera, in its room's brain, and nothing
    // piling up.
    const char* Fault() const
    {
        if (gBaseGameObject_list_BB47C4->Size() > 48)
        {
            return "objects piled up";
        }
        if (guard->mFlags.Get(BaseGameObject::kDead))
        {
            return "the guard left";
        }
        const s32 x = FP_GetExponent(guard->mPathX);
        const s32 y = FP_GetExponent(guard->mPathY);
        if (mRoom == Room::eFreeFlight)
        {
            if (x <= kBoxLeft || x >= kBoxRight || y <= kBoxTop || y >= kBoxBottom)
            {
                return "the guard flew out of its box";
            }
            if (!guard->BrainIs(&FlyingGrox::Brain_12_Possessed_436040))
            {
                return "the guard is no longer flown";
            }
        }
        else if (x < kChainLeft || x > kChainRight || !guard->mCollisionLine)
        {
            return "the guard left its chain";
        }
        return nullptr;
    }

    // In the chasing brain in the chase, flown in the free flight.
    bool InRoomsBrain() const
    {
        return guard->BrainIs(mRoom == Room::eChase ? &FlyingGrox::Brain_4_ChasingEnemy_435BC0
                                                    : &FlyingGrox::Brain_12_Possessed_436040);
    }

    // The ray the bare baseline casts: from the guard across the room, with the walls' mask.
    s32 BareRay() const
    {
        PathLine* line = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
        return sCollisions_DArray_5C1128->Raycast_417A60(guard->mPathX, guard->mPathY, mBareRayTo, FP(kFloorY - 10),
                                                         &line, &hitX, &hitY, 0x1 | 0x6 | 0x8);
    }

    bool ok = false;
    StandingHero* hero = nullptr;
    FlyingGrox* guard = nullptr;

private:
    BenchSupport::OneCameraLists mLists;
    Collisions* mSavedCollisions;
    Jex* mSavedHero;
    BaseGameObject* mSavedControlled;
    InputObject mSavedInput;
    u16 mSavedController;
    Room mRoom;
    PathData* mLevelEntry = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->pathData;
    PathData mSavedEntry = *mLevelEntry;
    s64 mFrames = 0;
    FixedPoint mBareRayTo;
    BenchSupport::InstalledPath mWorld;
    std::vector<u8**> mFiles;
};

class ChaseRig : public FlyingRig
{
public:
    ChaseRig() : FlyingRig(Room::eChase) {}
};

class FreeFlightRig : public FlyingRig
{
public:
    FreeFlightRig() : FlyingRig(Room::eFreeFlight) {}
};

template <class Rig>
void GuardFrames(benchmark::State& state)
{
    BenchSupport::RunInWorld<Rig>(
        state, true, 1,
        [](benchmark::State& s, Rig& rig) {
            double flown = 0;
            s64 inBrain = 0;
            for (auto _ : s)
            {
                const FixedPoint x = rig.guard->mPathX;
                const FixedPoint y = rig.guard->mPathY;
                rig.BeforeFrame();
                BenchSupport::ObjectFrame();
                flown += FP_GetDouble(FP_Abs(rig.guard->mPathX - x)) + FP_GetDouble(FP_Abs(rig.guard->mPathY - y));
                inBrain += rig.InRoomsBrain() ? 1 : 0;
                benchmark::ClobberMemory();
            }
            const double frames = static_cast<double>(s.iterations() ? s.iterations() : 1);
            s.counters["flown_per_frame"] = flown / frames;
            s.counters["in_rooms_brain"] = static_cast<double>(inBrain) / frames;
        },
        [](const Rig& rig) { return rig.Fault(); });
}

template <class Rig>
void BareRay(benchmark::State& state)
{
    BenchSupport::RunInWorld<Rig>(
        state, true, 1,
        [](benchmark::State& s, Rig& rig) {
            for (auto _ : s)
            {
                benchmark::DoNotOptimize(rig.BareRay());
                benchmark::ClobberMemory();
            }
        },
        [](const Rig&) -> const char* { return nullptr; });
}

void BM_ChasingFlyingGuardFrame(benchmark::State& state)
{
    GuardFrames<ChaseRig>(state);
}
BENCHMARK(BM_ChasingFlyingGuardFrame);

void BM_ChaseRoomBareRay(benchmark::State& state)
{
    BareRay<ChaseRig>(state);
}
BENCHMARK(BM_ChaseRoomBareRay);

void BM_FlownFlyingGuardFrame(benchmark::State& state)
{
    GuardFrames<FreeFlightRig>(state);
}
BENCHMARK(BM_FlownFlyingGuardFrame);

void BM_FreeFlightRoomBareRay(benchmark::State& state)
{
    BareRay<FreeFlightRig>(state);
}
BENCHMARK(BM_FreeFlightRoomBareRay);

} // namespace

} // namespace FlyingGroxBench
