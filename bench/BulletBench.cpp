// One level shot's update (a guard's bullet across the floor of the camera) among 200 living
// objects, over a path of 256 collision lines, next to the one ray the shot casts, bare, on the
// same lines. The bystanders all stand in the shot's band and are of a kind a shot hits, but on the
// far plane, as a busy camera's background figures are to a shot across its floor: the search for
// the shot's victim walks the whole living list and turns each away on its plane. Nothing is hit and
// the ray meets no wall, so the shot ends as an open miss, which makes nothing and may play a
// ricochet; the same shot is updated again each iteration, as nothing of it changes. "per_object_ns"
// is the time per living object for the shot and per line for the ray.

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Hazards/Bullet.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace BulletBench {

namespace {

constexpr s32 kLiving = 200;
constexpr s32 kLines = 256;
constexpr s32 kRoom = 2 * kLiving;

constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kFloorY = 200;
// The shot leaves the muzzle at the camera's left, chest high over the floor, and reaches a screen
// to the right; its ray runs 10 over the muzzle.
constexpr s16 kMuzzleX = kCellWidth + 5;
constexpr s16 kMuzzleY = kFloorY - 10;
constexpr s16 kReach = 640;
constexpr s16 kRayAbove = 10;
// The mask of a full-size shot's ray.
constexpr u32 kWallMask = 0x0F;

// A living object a shot may hit, standing still on the floor: the n-th spread across the camera,
// on the far plane.
class Bystander : public BaseZaduzGameObject
{
public:
    void Make(u8** resource, s32 n)
    {
        ctor_408240(0);
        SetType(MivoTypes::eGrox_125);
        BenchSupport::GiveSmallFigure(*this, resource);
        mPosX = FP_FromInteger(kMuzzleX + 5 + (n * (kCellWidth - 20)) / kLiving);
        mPosY = FP_FromInteger(kFloorY);
        mScale = 0;
        mSpriteScale = FP_FromRaw(0x8000);
    }
};

// The camera, its 256 lines (the floor in 128 pieces, 128 walls far above the shot), the 200
// bystanders and the shot, for as long as it lives.
class ShotWorld
{
public:
    ShotWorld()
        : mCollisionsBefore(sCollisions_DArray_5C1128)
    {
        const std::vector<Fixtures::PathLineDesc> lines =
            BenchSupport::FloorInPiecesAndHighWalls(kCellWidth, kFloorY, kLines);
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 3;
        desc.cellsDown = 1;
        desc.lines = lines;
        desc.records.resize(3);
        mLayout = Fixtures::WritePathResource(desc);
        mInfo.collisionOffset = mLayout.collisionOffset;
        mInfo.lineCount = static_cast<u32>(lines.size());
        mCollisions.ctor_418930(&mInfo, mLayout.bytes.data(), static_cast<u32>(mLayout.bytes.size()));
        sCollisions_DArray_5C1128 = &mCollisions;

        u8** figureFile = BenchSupport::PutSmallFigureInHeap();
        if (!figureFile)
        {
            return;
        }
        for (s32 n = 0; n < kLiving; ++n)
        {
            mivo_new<Bystander>()->Make(figureFile, n);
        }
        shot = mivo_new<Bullet>();
        shot->ctor_414540(nullptr, BulletType::eLevelShot_0, FP_FromInteger(kMuzzleX), FP_FromInteger(kMuzzleY),
                          FP_FromInteger(kReach), 0, FP_FromInteger(1), 0);
        objectsBefore = gBaseGameObject_list_BB47C4->Size();
        ok = gBaseZaduzGameObjects_5C1B7C->Size() == kLiving && EveryBystanderInTheBand() && !RayMeetsAWall();
    }

    ~ShotWorld()
    {
        BenchSupport::OneCameraLists::DeleteObjects();
        mCollisions.dtor_4189F0();
        sCollisions_DArray_5C1128 = mCollisionsBefore;
    }

    ShotWorld(const ShotWorld&) = delete;
    ShotWorld& operator=(const ShotWorld&) = delete;

    s32 Ray(PathLine** line, FixedPoint* hitX, FixedPoint* hitY) const
    {
        const FixedPoint y = FP_FromInteger(kMuzzleY - kRayAbove);
        return sCollisions_DArray_5C1128->Raycast_417A60(FP_FromInteger(kMuzzleX), y, FP_FromInteger(kMuzzleX + kReach),
                                                        y, line, hitX, hitY, kWallMask);
    }

    // The shot made something (sparks, smoke): it hit a wall or a bystander.
    const char* Fault() const
    {
        return gBaseGameObject_list_BB47C4->Size() != objectsBefore ? "the shot hit something" : nullptr;
    }

    bool ok = false;
    Bullet* shot = nullptr;
    s32 objectsBefore = 0;

private:
    // A shot from the bystanders' plane finds its victim among them: each is in the band and of a
    // kind it hits, so the benchmark's shot turns each away only on its plane.
    bool EveryBystanderInTheBand()
    {
        const PSX_RECT band = {kMuzzleX, static_cast<s16>(kMuzzleY - 5), static_cast<s16>(kCellWidth + 640),
                               static_cast<s16>(kMuzzleY + 5)};
        auto* probe = mivo_new<Bullet>();
        probe->ctor_414540(nullptr, BulletType::eLevelShot_0, FP_FromInteger(kMuzzleX), FP_FromInteger(kMuzzleY),
                          FP_FromInteger(kReach), 0, FP_FromRaw(0x8000), 0);
        bool all = shot->ShootObject_414630(&band) == nullptr;
        for (s32 i = 0; i < kLiving && all; ++i)
        {
            auto* bystander = static_cast<BaseZaduzGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
            // The nearest same-plane bystander is the victim; moving each in turn to the muzzle
            // shows that each is one.
            const FixedPoint x = bystander->mPosX;
            bystander->mPosX = FP_FromInteger(kMuzzleX);
            all = probe->ShootObject_414630(&band) == bystander;
            bystander->mPosX = x;
        }
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(probe);
        delete probe;
        return all;
    }

    bool RayMeetsAWall() const
    {
        PathLine* line = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
        return Ray(&line, &hitX, &hitY) != 0;
    }

    BenchSupport::OneCameraLists mLists{kCellWidth, kCellHeight, kRoom, kRoom};
    Collisions* mCollisionsBefore;
    Fixtures::PathResourceLayout mLayout;
    CollisionInfo mInfo{};
    Collisions mCollisions{};
};

void BM_LevelShotAmong200LivingOver256Lines(benchmark::State& state)
{
    BenchSupport::RunInWorld<ShotWorld>(
        state, false, kLiving,
        [](benchmark::State& s, ShotWorld& world) {
            if (!BenchSupport::FloorWalks(s, 0, kLines / 2 - 1))
            {
                return;
            }
            for (auto _ : s)
            {
                world.shot->vUpdate_413560();
                benchmark::ClobberMemory();
            }
        },
        [](const ShotWorld& world) { return world.Fault(); });
}
BENCHMARK(BM_LevelShotAmong200LivingOver256Lines);

void BM_BareShotRayOver256Lines(benchmark::State& state)
{
    BenchSupport::RunInWorld<ShotWorld>(
        state, false, kLines,
        [](benchmark::State& s, ShotWorld& world) {
            PathLine* line = nullptr;
            FixedPoint hitX;
            FixedPoint hitY;
            for (auto _ : s)
            {
                benchmark::DoNotOptimize(world.Ray(&line, &hitX, &hitY));
                benchmark::ClobberMemory();
            }
        },
        [](const ShotWorld&) -> const char* { return nullptr; });
}
BENCHMARK(BM_BareShotRayOver256Lines);

} // namespace

} // namespace BulletBench
