// One engine frame (update, animations, render into the ordering table, removal of the dead) of 32
// territorial beasts built from their records and patrolling, among 64 living objects in all, over
// a path of 256 collision lines, measured against the 33.3 ms frame budget ("of_budget", next to
// BM_FrameBudget in the same run); it is meant to stay within 1 % of it.
//
// The beasts stand in the camera, eight to a floor on four floors, each in a pen of its own between
// two walls: every frame each one's fight search walks the object list and rays for a wall toward
// the seven others on its floor (the walls keep them apart, so no fight starts), its target search
// walks the list (past 31 bystanders of no kind it hunts, and a hero of the other size it cannot
// see), and its patrol turns at the walls, pauses and walks on. The other lines lie in the cell to
// the left, where every ray still goes through them.

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Creatures/Vorn/Vorn.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PathResource.hpp"
#include "fixtures/Mivo/VornFiles.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace VornPatrolBench {

namespace {

constexpr s32 kBeasts = 32;
constexpr s32 kLivingObjects = 64;
constexpr s32 kFloors = 4;
constexpr s32 kPensPerFloor = kBeasts / kFloors;
constexpr s32 kLines = 256;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kFirstFloorY = 70;
constexpr s16 kFloorGap = 55;
constexpr s16 kPenLeft = 380;
constexpr s16 kPenWidth = 45;
constexpr s16 kWallHeight = 50;
constexpr s16 kHeroX = 550;

// The hero without his files, of the other size, standing: his own update is not measured here.
class StandingHero : public Jex
{
};

s16 FloorY(s32 floor)
{
    return static_cast<s16>(kFirstFloorY + floor * kFloorGap);
}

std::vector<Fixtures::PathLineDesc> PensAndFiller()
{
    std::vector<Fixtures::PathLineDesc> lines;
    for (s32 floor = 0; floor < kFloors; ++floor)
    {
        lines.push_back(BenchSupport::FloorLine(kPenLeft, static_cast<s16>(kPenLeft + kPensPerFloor * kPenWidth), FloorY(floor)));
    }
    for (s32 floor = 0; floor < kFloors; ++floor)
    {
        for (s32 wall = 0; wall <= kPensPerFloor; ++wall)
        {
            Fixtures::PathLineDesc line;
            line.x1 = static_cast<s16>(kPenLeft + wall * kPenWidth);
            line.x2 = line.x1;
            line.y1 = static_cast<s16>(FloorY(floor) - kWallHeight);
            line.y2 = FloorY(floor);
            line.type = 1;
            line.length = kWallHeight;
            lines.push_back(line);
        }
    }
    BenchSupport::FillWithHighWallsOnTheLeft(lines, kLines);
    return lines;
}

class PatrolRig
{
public:
    PatrolRig() : mLists(kCellWidth, kCellHeight, kLivingObjects + 40, kLivingObjects + 40)
    {
        for (s32 slot = 0; slot < Vorn::kResourceBlocks; ++slot)
        {
            if (kVornResourceIds[slot] != 0 &&
                !BenchSupport::PutAnimInHeap(static_cast<u32>(kVornResourceIds[slot]), Fixtures::VornSlotAnimation(slot)))
            {
                return;
            }
        }
        u8** figure = BenchSupport::PutSmallFigureInHeap();
        if (!figure)
        {
            return;
        }

        // Each beast's record over the middle of its pen, a short walk either way to the walls.
        std::vector<Fixtures::PathRecordDesc> camera;
        Fixtures::VornFields fields;
        fields.leftMinDelay = 5;
        fields.leftMaxDelay = 15;
        fields.rightMinDelay = 5;
        fields.rightMaxDelay = 15;
        for (s32 i = 0; i < kBeasts; ++i)
        {
            const s16 x = static_cast<s16>(kPenLeft + (i % kPensPerFloor) * kPenWidth + kPenWidth / 2 - 12);
            const s16 floorY = FloorY(i / kPensPerFloor);
            camera.push_back(Fixtures::VornRecord(x, static_cast<s16>(floorY - 10), static_cast<s16>(x + 25), floorY,
                                                  fields));
        }
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 3;
        desc.cellsDown = 1;
        desc.lines = PensAndFiller();
        desc.records = {{}, camera, {}};
        if (!mWorld.Install(desc, kCellWidth, kCellHeight))
        {
            return;
        }

        hero = BenchSupport::HeroAside<StandingHero>(figure, kHeroX, FloorY(kFloors - 1));
        sControlledCharacter_5C1B8C = hero;

        for (s32 i = 0; i < kLivingObjects - kBeasts - 1; ++i)
        {
            BenchSupport::SmallBystanderAt(figure, kCellWidth + 5 + i * 11, FloorY(i % kFloors));
        }

        for (s32 i = 0; i < kBeasts; ++i)
        {
            auto* pTlv = reinterpret_cast<Path_TLV*>(*mWorld.path.pathResource +
                                                     mWorld.layout.RecordStart(1, static_cast<std::size_t>(i)));
            auto* beast = mivo_new<Vorn>();
            beast->ctor_4A3C40(pTlv, static_cast<s32>(mWorld.path.TLVInfo_From_TLVPtr_4DB7C0(pTlv)),
                               VornSpawnDirection::eAtRecord_0);
            if (beast->mFlags.Get(BaseGameObject::kDead) || !beast->mCollisionLine)
            {
                return;
            }
            beasts.push_back(beast);
        }
        ok = gBaseZaduzGameObjects_5C1B7C->Size() == kLivingObjects;
    }

    ~PatrolRig()
    {
        // The rig's path is in no level table: the records are not reset.
        for (Vorn* beast : beasts)
        {
            beast->mVornTlvInfo = Vorn::kNoRecordId;
        }
        sActiveHero_5C1B68 = nullptr;
        sControlledCharacter_5C1B8C = nullptr;
    }

    PatrolRig(const PatrolRig&) = delete;
    PatrolRig& operator=(const PatrolRig&) = delete;

    // What went wrong during the frames, or null.
    const char* Fault() const
    {
        if (gBaseGameObject_list_BB47C4->Size() > kLivingObjects + 40)
        {
            return "objects piled up";
        }
        for (const Vorn* beast : beasts)
        {
            if (beast->mFlags.Get(BaseGameObject::kDead))
            {
                return "a beast left";
            }
            if (!beast->BrainIs(&Vorn::Brain_0_Patrol_4AA630))
            {
                return "a beast stopped patrolling";
            }
            if (!beast->mCollisionLine)
            {
                return "a beast left its floor";
            }
        }
        return nullptr;
    }

    bool ok = false;
    StandingHero* hero = nullptr;
    std::vector<Vorn*> beasts;

private:
    BenchSupport::OneCameraLists mLists;
    BenchSupport::InstalledPath mWorld;
};

void BM_ThirtyTwoVornsPatrolFrame(benchmark::State& state)
{
    BenchSupport::RunInWorld<PatrolRig>(
        state, true, kBeasts,
        [](benchmark::State& s, PatrolRig& rig) {
            s64 turns = 0;
            const double elapsed = BenchSupport::TimedIterations(s, [&rig, &turns] {
                BenchSupport::ObjectFrame();
                turns += rig.beasts.front()->mCurrentMotion == Vorn::eTurn_3 ? 1 : 0;
            });
            BenchSupport::ReportShareOfFrameBudget(s, elapsed);
            // The frames the first beast spent turning: 0 would mean the beasts stand and the frame
            // no longer measures a patrol.
            s.counters["turning_frames"] = static_cast<double>(turns);
        },
        [](const PatrolRig& rig) { return rig.Fault(); });
}
BENCHMARK(BM_ThirtyTwoVornsPatrolFrame);

} // namespace

} // namespace VornPatrolBench
