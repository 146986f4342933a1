// One engine frame (update, animations, render into the ordering table, removal of the dead) of a
// camera after a string of blasts: 16 rock bursts of 17 pieces each (asked for with 35, which a
// burst halves) and 16 guards' gibs, a head and four pieces each, all flying, bouncing and
// falling. Bursts and gibs live 91 frames; a fountain object, updated first in the frame as any
// blast is, makes a burst and a gibs a frame while fewer than 16 of each are live, so their ages
// stay spread and the camera stays that busy. Measured against the 33.3 ms frame budget in the
// same run: "of_budget" is the share of one frame.
//
// Once the camera is loaded nothing here allocates per frame but what the blasts make, which the
// game makes too: each new burst takes its object and a locked block for its pieces, each gibs its
// object and its pieces' animations, and each dead one gives them back.

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Map/Map.hpp"
#include "Psx/Primitives.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/BurstFiles.hpp"
#include "fixtures/Mivo/GibFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace BlastBench {

namespace {

constexpr s32 kLiveEach = 16;
constexpr u32 kBurstAskedPieces = 35;
constexpr s16 kBurstShift = 11;
constexpr s16 kListCapacity = 2 * kLiveEach + 32;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
// The guards' gib rows: head, arm, body.
constexpr s32 kGroxGibAnimIds[] = {27, 28, 29};
// Long enough for every burst and gibs to have been replaced once.
constexpr u32 kWarmUpFrames = 2 * 91;

// Tops the camera up to kLiveEach bursts and kLiveEach gibs, one of each a frame, spread across the
// camera's upper part so that their pieces fall through it, and counts the live ones it sees.
class Fountain : public BaseGameObject
{
public:
    void Make() { BaseGameObject_ctor_4DBFA0(1, 0); }

    void vUpdate() override
    {
        s32 bursts = 0;
        s32 gibs = 0;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj->mFlags.Get(kDead))
            {
                continue;
            }
            bursts += obj->Type() == MivoTypes::eParticleBurst_29 ? 1 : 0;
            // Gibs have no type of their own.
            gibs += dynamic_cast<Gibs*>(obj) ? 1 : 0;
        }
        liveSeen += bursts + gibs;
        const s32 n = mNext++;
        const FixedPoint x = FP(kCellWidth + 30 + (n * 37) % (kCellWidth - 60));
        const FixedPoint y = FP(20 + (n * 53) % 80);
        if (bursts < kLiveEach)
        {
            if (auto* burst = mivo_new<ParticleBurst>())
            {
                burst->ctor_41CF50(x, y, kBurstAskedPieces, FP(1), BurstType::eRocks_0, kBurstShift);
                ++made;
            }
        }
        if (gibs < kLiveEach)
        {
            if (auto* piece = mivo_new<Gibs>())
            {
                piece->ctor_40FB40(GibType::eGrox_1, x, y, FP((n % 5) - 2), FP(-2), FP(1), 0);
                ++made;
            }
        }
    }

    s64 made = 0;
    s64 liveSeen = 0;

private:
    s32 mNext = 0;
};

// A camera whose files hold the rock bursts' and the guards' gibs' animations, with the fountain in
// it, for as long as it lives; the globals it replaces come back afterwards, and it gives back all
// it took.
class BlastWorld
{
public:
    BlastWorld()
    {
        const FlatAnimRecord rocks = AnimRec_Mivo(kBurstRocksAnimId);
        u8** rocksFile = BenchSupport::PutAnimInHeap(static_cast<u32>(rocks.mResourceId),
                                                     Fixtures::BurstAnimResource(kBurstRocksAnimId));
        u8** gibsFile = BenchSupport::PutAnimInHeap(
            Fixtures::kGroxGibsResourceId,
            Fixtures::GibPieces({kGroxGibAnimIds[0], kGroxGibAnimIds[1], kGroxGibAnimIds[2]}));
        if (!rocksFile || !gibsFile)
        {
            return;
        }
        mLists.KeepFile(rocksFile);
        mLists.KeepFile(gibsFile);

        fountain = mivo_new<Fountain>();
        fountain->Make();
        for (u32 i = 0; i < kWarmUpFrames; ++i)
        {
            BenchSupport::ObjectFrame();
        }
        ok = true;
    }

    BlastWorld(const BlastWorld&) = delete;
    BlastWorld& operator=(const BlastWorld&) = delete;

    // The pieces of the live bursts.
    static s32 BurstPieces()
    {
        s32 pieces = 0;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj->Type() == MivoTypes::eParticleBurst_29)
            {
                pieces += static_cast<ParticleBurst*>(obj)->mParticleCount;
            }
        }
        return pieces;
    }

private:
    // First: it goes last, after the fountain and what it made.
    BenchSupport::ScreenCameraLists mLists{kCellWidth, kCellHeight, kListCapacity};

public:
    bool ok = false;
    Fountain* fountain = nullptr;
};

// The primitives the last frame put in the display's ordering table, its slots' links aside: what
// the frame would draw.
s32 PrimitivesInTable()
{
    PrimHeader** ot = gPsxDisplay_5C1130.OrderingTable();
    const auto firstSlot = reinterpret_cast<std::uintptr_t>(ot);
    const auto endSlot = reinterpret_cast<std::uintptr_t>(ot + kPsxDisplayOtSlots);
    s32 count = 0;
    PrimHeader* node = ot[0];
    while (node && node != kOrderingTableEnd)
    {
        const auto at = reinterpret_cast<std::uintptr_t>(node);
        if (at >= firstSlot && at < endSlot)
        {
            node = *reinterpret_cast<PrimHeader**>(node);
            continue;
        }
        ++count;
        node = node->mNext;
    }
    return count;
}

void BM_BlastDebris16BurstsAnd16GibsFrame(benchmark::State& state)
{
    BenchSupport::RunObjectFrames<BlastWorld>(state, [&state](BlastWorld& world) {
        const s64 madeBefore = world.fountain->made;
        const s64 seenBefore = world.fountain->liveSeen;
        return [&state, &world, madeBefore, seenBefore](double frames) {
            state.counters["made"] = static_cast<double>(world.fountain->made - madeBefore) / frames;
            // Bursts and gibs live at the start of a frame, on average; after the last frame, the
            // pieces of the bursts left and the primitives it drew (the pieces off screen, or too
            // near the viewer, draw none).
            state.counters["live"] = static_cast<double>(world.fountain->liveSeen - seenBefore) / frames;
            state.counters["burst_pieces"] = static_cast<double>(BlastWorld::BurstPieces());
            state.counters["primitives"] = static_cast<double>(PrimitivesInTable());
        };
    });
}
BENCHMARK(BM_BlastDebris16BurstsAnd16GibsFrame);

} // namespace

} // namespace BlastBench
