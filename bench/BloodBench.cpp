// One engine frame (update, animations, render into the ordering table, removal of the dead) of a
// camera of wounds and gunfire: a sprayer, updated first as any wounded creature is, keeps a number
// of 50-drop blood sprays live (each sprays for about seven frames and thins out) and the ten shells
// the shell count allows bouncing on the floor, making new ones as the old ones end. The argument is
// the number of sprays live at once. Measured against the 33.3 ms frame budget in the same run:
// "of_budget" is the share of one frame.
//
// Once the camera is loaded nothing here allocates per frame but the sprays and shells made, which
// the game makes too ("made" per frame): each spray takes its object and its block of drops, each
// shell its object, and each dead one gives them back.

#include "Animation/AnimResources.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/Blood.hpp"
#include "Effects/BulletShell.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace BloodBench {

namespace {

constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kDropsPerSpray = 50;
constexpr s32 kFloorY = 200;
constexpr s32 kDropsResourceId = 366;
constexpr s32 kShellResourceId = 360;

class Sprayer : public BaseGameObject
{
public:
    void Make(s32 sprays)
    {
        BaseGameObject_ctor_4DBFA0(1, 0);
        mSprays = sprays;
    }

    void vUpdate() override
    {
        s32 bloods = 0;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            const BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            bloods += (dynamic_cast<const Blood*>(obj) && !obj->mFlags.Get(kDead)) ? 1 : 0;
        }
        for (; bloods < mSprays; ++bloods)
        {
            const s32 n = mNext++;
            if (auto* blood = mivo_new<Blood>())
            {
                blood->ctor_40F0B0(FP_FromInteger(kCellWidth + 40 + (n * 37) % (kCellWidth - 80)),
                                   FP_FromInteger(60 + (n * 53) % 120), FP_FromInteger((n % 11) - 5),
                                   FP_FromInteger(-(n % 4)), FP_FromInteger(1), kDropsPerSpray);
                ++made;
            }
        }
        while (sShellCount_BAF7E0 < BulletShell::kMaxShells)
        {
            const s32 n = mNext++;
            if (auto* shell = mivo_new<BulletShell>())
            {
                shell->ctor_4AD340(FP_FromInteger(kCellWidth + 100 + (n * 29) % 150), FP_FromInteger(kFloorY - 30),
                                   static_cast<s16>(n % 2), FP_FromInteger(1));
                ++made;
            }
        }
    }

    s64 made = 0;

private:
    s32 mSprays = 0;
    s32 mNext = 0;
};

// A camera with a floor line across it, the drops' and shells' art loaded, and the sprayer.
class WoundWorld
{
public:
    explicit WoundWorld(s32 sprays)
    {
        for (const s32 id : {kDropsResourceId, kShellResourceId})
        {
            const std::vector<u8> bytes = Fixtures::WriteAnimResource(Fixtures::JexAnimResource(id)).bytes;
            u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim,
                                                                     static_cast<u32>(id),
                                                                     static_cast<u32>(bytes.size()));
            if (!handle)
            {
                return;
            }
            std::memcpy(*handle, bytes.data(), bytes.size());
            mLists.KeepFile(handle);
        }
        Fixtures::PathLineDesc floor;
        floor.x1 = 0;
        floor.y1 = kFloorY;
        floor.x2 = static_cast<s16>(3 * kCellWidth);
        floor.y2 = kFloorY;
        Fixtures::PathResourceDesc desc;
        desc.lines = {floor};
        mLineBytes = Fixtures::WritePathResource(desc).bytes;
        mLineInfo.lineCount = 1;
        mLines = std::make_unique<Collisions>();
        mLines->ctor_418930(&mLineInfo, mLineBytes.data(), static_cast<u32>(mLineBytes.size()));
        mSavedLines = sCollisions_DArray_5C1128;
        sCollisions_DArray_5C1128 = mLines.get();
        sShellCount_BAF7E0 = 0;

        sprayer = mivo_new<Sprayer>();
        sprayer->Make(sprays);
        for (s32 i = 0; i < 16; ++i)
        {
            BenchSupport::ObjectFrame();
        }
        ok = true;
    }

    ~WoundWorld()
    {
        sCollisions_DArray_5C1128 = mSavedLines;
        mLines->dtor_4189F0();
    }

    WoundWorld(const WoundWorld&) = delete;
    WoundWorld& operator=(const WoundWorld&) = delete;

private:
    // Restored last, after the objects are gone.
    struct ShellCountBack
    {
        s16* count;
        s16 value;
        ~ShellCountBack() { *count = value; }
    };
    ShellCountBack mShellCountBack{&sShellCount_BAF7E0, sShellCount_BAF7E0};
    BenchSupport::ScreenCameraLists mLists{kCellWidth, kCellHeight, 256};
    std::vector<u8> mLineBytes;
    CollisionInfo mLineInfo{};
    std::unique_ptr<Collisions> mLines;
    Collisions* mSavedLines = nullptr;

public:
    bool ok = false;
    Sprayer* sprayer = nullptr;
};

void BM_SpraysAndShellsFrame(benchmark::State& state)
{
    BenchSupport::RunObjectFrames<WoundWorld>(
        state,
        [&state](WoundWorld& world) {
            const s64 before = world.sprayer->made;
            return [&state, &world, before](double frames) {
                state.counters["made"] = static_cast<double>(world.sprayer->made - before) / frames;
            };
        },
        static_cast<s32>(state.range(0)));
}
BENCHMARK(BM_SpraysAndShellsFrame)->ArgName("sprays")->Arg(3)->Arg(12);

} // namespace

} // namespace BloodBench
