// One engine frame (update, animations, render into the ordering table, removal of the dead) of a
// busy camera with 12 waiting explosives (4 unexploded bombs flashing their pattern, 4 land mines,
// 4 timed mines nobody has pressed) and 6 falling rocks on the always-on switch with no drop
// count, which fall from the top of the screen, smash on the floor (a shake and a burst of rock
// pieces each time) and fall again, among 200 living objects in all. Every update each explosive's
// contact test walks the living list and each falling rock's hit test walks the object list. Over
// the explosives, on a ledge of their own, 181 bystanders that set off explosives stand spread
// across the same width: each one passes every contact test but the last, so every bystander's
// bounding box is worked out for every explosive, their costliest frame, and none is touched. The
// rocks fall to the right of them, hitting nothing; a stand-in for the hero (not updated, not
// drawn) is there for the rocks' whistle to measure against. Measured against the 33.3 ms frame
// budget in the same run ("of_budget" is the share of one frame), next to the same camera with
// the bystanders alone; "per_object_ns" is the frame's time per living object.
//
// Once the camera is loaded nothing here allocates per frame but what the rocks' smashes make,
// which the game makes too: a shake and a burst of pieces each (the burst's search of video memory
// for room, with 200 bodies there already, is a good part of the frame).

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Hazards/FallingItem.hpp"
#include "Hazards/Mine.hpp"
#include "Hazards/TimedMine.hpp"
#include "Hazards/UXB.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/BurstFiles.hpp"
#include "fixtures/Mivo/FallingItemFiles.hpp"
#include "fixtures/Mivo/MineFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PathResource.hpp"
#include "fixtures/Mivo/UXBFiles.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace BombsBench {

namespace {

constexpr s32 kLiving = 200;
constexpr s32 kEachExplosive = 4;
constexpr s32 kExplosives = 3 * kEachExplosive;
constexpr s32 kRocks = 6;
// The rest of the living, less the hero's stand-in.
constexpr s32 kBystanders = kLiving - kExplosives - kRocks - 1;
constexpr s32 kRoom = 2 * kLiving;

constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
// The middle camera shows x 375 to 750; one floor runs across it.
constexpr s16 kFloorY = 200;
// The explosives stand on the floor 16 apart from x 392 to 568 (their boxes reach 12 to either side).
constexpr s16 kFirstExplosiveX = 392;
constexpr s16 kExplosiveSpacing = 16;
// The bystanders' feet, on the ledge: their boxes end above the explosives' boxes.
constexpr s16 kLedgeY = 140;
constexpr s32 kBystandersLeft = 385;
constexpr s32 kBystandersWidth = 190;
// The rocks fall 26 apart from x 600 (their boxes are 24 wide), each later than the one before.
constexpr s16 kFirstRockX = 600;
constexpr s16 kRockSpacing = 26;
constexpr s16 kRockDelayStep = 3;
constexpr s16 kHeroX = 500;
constexpr s32 kWarmUpFrames = 60;

constexpr u16 kTimedMineFuse = 240;
// Two red flashes, then a green one.
constexpr u16 kBombPattern = 2;

// A living object that sets off explosives on contact, on the ledge; it counts the damage it is dealt.
class Bystander : public BaseZaduzGameObject
{
public:
    void Make(u8** resource, s32 n)
    {
        ctor_408240(0);
        BenchSupport::GiveSmallFigure(*this, resource);
        mLivingFlags |= kCanSetOffExplosives;
        mPosX = FP_FromInteger(kBystandersLeft + (n * kBystandersWidth) / kBystanders);
        mPosY = FP_FromInteger(kLedgeY);
    }

    s16 vTakeDamage(BaseGameObject*) override
    {
        ++hits;
        return 0;
    }

    s32 hits = 0;
};

// The listed objects of the type that are not dead.
s32 Listed(MivoTypes type)
{
    s32 count = 0;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        const BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        count += obj->Type() == type && !obj->mFlags.Get(BaseGameObject::kDead) ? 1 : 0;
    }
    return count;
}

// The camera, its floor, its files and its objects, for as long as it lives; the globals it
// replaces come back afterwards.
class BombsWorld
{
public:
    explicit BombsWorld(bool withHazards)
        : mCollisionsBefore(sCollisions_DArray_5C1128),
          mScreenBefore(pScreenManager_5BB5F4),
          mHeroBefore(sActiveHero_5C1B68),
          mPrimaryBefore(pPrimaryFallingItem_5BC208)
    {
        pPrimaryFallingItem_5BC208 = nullptr;
        sMineSFXOwner_5C3008 = nullptr;
        if (!PutFloor() || !PutFiles())
        {
            return;
        }
        mScreen = mivo_new<ScreenManager>();
        mScreen->BaseGameObject_ctor_4DBFA0(0, 0);
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        pScreenManager_5BB5F4 = mScreen;

        mHero = mivo_new<Jex>();
        mHero->ctor_408240(0);
        mHero->SetType(MivoTypes::eJex_69);
        mHero->mFlags.Clear(BaseGameObject::kUpdatable);
        mHero->mFlags.Clear(BaseGameObject::kDrawable);
        mHero->mPosX = FP_FromInteger(kHeroX);
        mHero->mPosY = FP_FromInteger(kFloorY);
        sActiveHero_5C1B68 = mHero;

        for (s32 n = 0; n < kBystanders; ++n)
        {
            auto* bystander = mivo_new<Bystander>();
            bystander->Make(mFigure, n);
            bystanders.push_back(bystander);
        }
        if (withHazards)
        {
            MakeHazards();
        }
        const s32 living = (withHazards ? kLiving : kBystanders + 1);
        ok = gBaseZaduzGameObjects_5C1B7C->Size() == living && Hazards() == (withHazards ? kExplosives + kRocks : 0);
    }

    ~BombsWorld()
    {
        BenchSupport::OneCameraLists::DeleteObjects();
        if (mScreen)
        {
            delete mScreen;
        }
        if (mHasCollisions)
        {
            mCollisions.dtor_4189F0();
        }
        sCollisions_DArray_5C1128 = mCollisionsBefore;
        pScreenManager_5BB5F4 = mScreenBefore;
        sActiveHero_5C1B68 = mHeroBefore;
        pPrimaryFallingItem_5BC208 = mPrimaryBefore;
        sMineSFXOwner_5C3008 = nullptr;
    }

    BombsWorld(const BombsWorld&) = delete;
    BombsWorld& operator=(const BombsWorld&) = delete;

    static s32 Hazards()
    {
        return Listed(MivoTypes::eUXB_143) + Listed(MivoTypes::eMine_88) + Listed(MivoTypes::eTimedMine_10) +
               Listed(MivoTypes::eFallingItem_48);
    }

    // What went wrong in the frames run, or null.
    const char* Fault() const
    {
        for (const Bystander* bystander : bystanders)
        {
            if (bystander->hits != 0)
            {
                return "a bystander was hit";
            }
        }
        if (rocks.empty())
        {
            return nullptr;
        }
        if (Listed(MivoTypes::eBaseBomb_46) != 0 || Hazards() != kExplosives + kRocks)
        {
            return "an explosive went off or a hazard went";
        }
        for (const FallingItem* rock : rocks)
        {
            if (rock->mDropsLeft >= 0)
            {
                return "a rock never smashed";
            }
        }
        return nullptr;
    }

    bool ok = false;
    std::vector<Bystander*> bystanders;
    std::vector<FallingItem*> rocks;

private:
    bool PutFloor()
    {
        Fixtures::PathLineDesc floor;
        floor.x1 = kCellWidth;
        floor.x2 = 2 * kCellWidth;
        floor.y1 = kFloorY;
        floor.y2 = kFloorY;
        floor.length = kCellWidth;
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 3;
        desc.cellsDown = 1;
        desc.lines = {floor};
        mLayout = Fixtures::WritePathResource(desc);
        mInfo = CollisionInfo{};
        mInfo.collisionOffset = mLayout.collisionOffset;
        mInfo.lineCount = 1;
        mCollisions.ctor_418930(&mInfo, mLayout.bytes.data(), static_cast<u32>(mLayout.bytes.size()));
        mHasCollisions = true;
        sCollisions_DArray_5C1128 = &mCollisions;
        return true;
    }

    bool PutFiles()
    {
        mFigure = BenchSupport::PutSmallFigureInHeap();
        bool all = mFigure && BenchSupport::PutAnimInHeap(Fixtures::kUXBBodyResourceId, Fixtures::UXBBodyAnimation()) &&
                   BenchSupport::PutAnimInHeap(Fixtures::kBombLightResourceId, Fixtures::BombLightAnimation()) &&
                   BenchSupport::PutAnimInHeap(Fixtures::kMineBodyResourceId, Fixtures::MineBodyAnimation()) &&
                   BenchSupport::PutAnimInHeap(Fixtures::kMineLightResourceId, Fixtures::MineLightAnimation()) &&
                   BenchSupport::PutAnimInHeap(Fixtures::kTimedMineBodyResourceId,
                                               Fixtures::TimedMineBodyAnimation()) &&
                   BenchSupport::PutAnimInHeap(Fixtures::kFallingItemResourceId,
                                               Fixtures::FallingItemAnimation(false));
        for (const s32 animId : Fixtures::BurstAnimIds())
        {
            all = all && BenchSupport::PutAnimInHeap(static_cast<u32>(AnimRec_Mivo(animId).mResourceId),
                                                     Fixtures::BurstAnimResource(animId));
        }
        const std::vector<u8> green = Fixtures::UXBGreenPalette();
        u8** palette = ResourceManager::Alloc_New_Resource_49BED0(
            ResourceManager::Resource_Palt, Fixtures::kUXBGreenPaletteId, static_cast<u32>(green.size()));
        if (palette)
        {
            std::memcpy(*palette, green.data(), green.size());
        }
        return all && palette;
    }

    void MakeHazards()
    {
        Fixtures::UXBFields bomb;
        bomb.pattern = kBombPattern;
        for (s32 i = 0; i < kExplosives; ++i)
        {
            const auto x = static_cast<s16>(kFirstExplosiveX + i * kExplosiveSpacing);
            const auto top = static_cast<s16>(kFloorY - 10);
            const auto bottom = static_cast<s16>(kFloorY + 10);
            std::vector<u8>& record = mRecords.emplace_back();
            auto tlv = [&](TlvTypes type, const Fixtures::PathRecordDesc& desc) {
                record = BenchSupport::LoneRecord(type, desc);
                return reinterpret_cast<Path_TLV*>(record.data());
            };
            switch (i % 3)
            {
                case 0:
                    mivo_new<UXB>()->ctor_4DE9A0(
                        tlv(TlvTypes::UXB_25, Fixtures::UnexplodedBombRecord(x, top, x, bottom, bomb)), -1);
                    break;
                case 1:
                    mivo_new<Mine>()->ctor_46B120(tlv(TlvTypes::Mine_24, Fixtures::MineRecord(x, top, x, bottom)),
                                                  -1);
                    break;
                default:
                    mivo_new<TimedMine>()->ctor_410600(
                        tlv(TlvTypes::TimedMine_14, Fixtures::TimedMineRecord(x, top, x, bottom, kTimedMineFuse)), -1);
                    break;
            }
        }
        for (s32 i = 0; i < kRocks; ++i)
        {
            const auto x = static_cast<s16>(kFirstRockX + i * kRockSpacing);
            Fixtures::FallingItemFields fields;
            fields.switchId = 1;
            fields.fallDelay = static_cast<s16>(i * kRockDelayStep);
            fields.dropCount = 0;
            std::vector<u8>& record = mRecords.emplace_back(BenchSupport::LoneRecord(
                TlvTypes::FallingItem_11, Fixtures::FallingItemRecord(x, 20, static_cast<s16>(x + 1), kFloorY, fields)));
            auto* rock = mivo_new<FallingItem>();
            rock->ctor_4272C0(reinterpret_cast<Path_TLV*>(record.data()), -1);
            rocks.push_back(rock);
        }
    }

    BenchSupport::OneCameraLists mLists{kCellWidth, kCellHeight, kRoom, kRoom};
    Collisions* mCollisionsBefore;
    ScreenManager* mScreenBefore;
    Jex* mHeroBefore;
    FallingItem* mPrimaryBefore;
    Fixtures::PathResourceLayout mLayout;
    CollisionInfo mInfo{};
    Collisions mCollisions{};
    bool mHasCollisions = false;
    u8** mFigure = nullptr;
    ScreenManager* mScreen = nullptr;
    Jex* mHero = nullptr;
    std::vector<std::vector<u8>> mRecords;
};

void RunFrames(benchmark::State& state, bool withHazards)
{
    BenchSupport::QuietLog quiet;
    if (!BenchSupport::EnsureVideoMemory())
    {
        state.SkipWithError("no video memory");
        return;
    }
    BenchSupport::BorrowedRenderer renderer;
    BombsWorld world(withHazards);
    if (!world.ok)
    {
        state.SkipWithError("the world could not be set up");
        return;
    }
    // Long enough for every rock to have smashed and fallen again, so that the frames measured
    // find the rocks at every point of their round, and their pieces flying.
    for (s32 frame = 0; frame < kWarmUpFrames; ++frame)
    {
        BenchSupport::ObjectFrame();
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        BenchSupport::ObjectFrame();
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (const char* what = world.Fault())
    {
        state.SkipWithError(what);
        return;
    }
    BenchSupport::ReportShareOfFrameBudget(state, elapsed.count());
    BenchSupport::ReportPerObject(state, withHazards ? kLiving : kBystanders + 1);
}

void BM_12ExplosivesAnd6RocksAmong200LivingFrame(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_12ExplosivesAnd6RocksAmong200LivingFrame);

void BM_BystandersAloneFrame(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_BystandersAloneFrame);

} // namespace

} // namespace BombsBench
