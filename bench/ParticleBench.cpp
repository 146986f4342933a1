// One engine frame (update, animations, render into the ordering table, removal of the dead) of a
// busy camera with 256 live particles of the spawners' kinds: drifting orb sparkles and glints,
// growing smoke, destroy flares and muzzle flashes. Each particle plays its animation once and
// ends; a fountain object, updated first in the frame as any spawning object is, makes as many new
// ones each frame as end, so 256 stay live. The argument is a particle's life in frames: 4 is the
// sample files' animations (about fifty particles replaced every frame), the longer ones repeat
// the same pictures. Next to it, the same 256 particles over frames in which none ends, so that
// nothing is spawned: the particles' own update and render alone. Measured against the 33.3 ms
// frame budget in the same run: "of_budget" is the share of one frame.
//
// Once the camera is loaded nothing here allocates per frame but the spawns themselves, which the
// game makes too ("spawns" per frame): each new particle takes its object, a video-memory
// rectangle (given back at its first render, as its frames are drawn from their compressed data),
// a palette slot and a decode buffer, and each dead one gives them back.

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/Particle.hpp"
#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Psx/VramAllocator.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace ParticleBench {

namespace {

constexpr s32 kLiveParticles = 256;
constexpr s16 kListCapacity = kLiveParticles + 64;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;

// Tops the camera up to kLiveParticles particles, at most perFrame a frame, cycling through the
// spawners' kinds and over the camera.
class Fountain : public BaseGameObject
{
public:
    void Make(s32 perFrame)
    {
        BaseGameObject_ctor_4DBFA0(1, 0);
        mPerFrame = perFrame;
    }

    void vUpdate() override
    {
        s32 live = 0;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj->Type() == MivoTypes::eParticle_134 && !obj->mFlags.Get(kDead))
            {
                ++live;
            }
        }
        for (s32 made = 0; live < kLiveParticles && made < mPerFrame; ++live, ++made)
        {
            Spawn();
        }
    }

    s64 spawned = 0;

private:
    void Spawn()
    {
        const s32 n = mNext++;
        const FixedPoint x = FP(kCellWidth + 20 + (n * 37) % (kCellWidth - 40));
        const FixedPoint y = FP(20 + (n * 53) % (kCellHeight - 40));
        const FixedPoint scale = (n % 3 == 0) ? FP_FromDouble(0.5) : FP(1);
        switch (n % 6)
        {
            case 0:
                New_Orb_Particle_426AA0(x, y, FP((n % 5) - 2), FP(-1), scale, static_cast<Layer>(0), 200, 180, 255);
                break;
            case 1:
                New_Smoke_Particles_426C70(x, y, scale, 1, 128, 128, 128);
                break;
            case 2:
                New_DestroyOrCreateObject_Particle_426F40(x, y, scale);
                break;
            case 3:
                New_ShootingFire_Particle_426890(x, y, static_cast<s8>(n % 2), scale);
                break;
            case 4:
                New_ShootingZFire_Particle_4269B0(x, y, scale);
                break;
            default:
                New_TintShiny_Particle_426C30(x, y, scale, static_cast<Layer>(0));
                break;
        }
        ++spawned;
    }

    s32 mNext = 0;
    s32 mPerFrame = 0;
};

// A camera whose objects have loaded the particles' animations, with the fountain in it, for as
// long as it lives; the globals it replaces come back afterwards, and it gives back all it took.
class ParticleWorld
{
public:
    // At most spawnsPerFrame are made a frame, over warmUpFrames frames before anything is
    // measured.
    ParticleWorld(u32 lifeFrames, s32 spawnsPerFrame, u32 warmUpFrames)
    {
        for (s32 animId : Fixtures::ParticleAnimIds())
        {
            Fixtures::AnimResourceDesc desc = Fixtures::ParticleAnimResource(animId);
            // Only the particle's own table: lengthened, it would run into the tables its file shares
            // with other objects (the orb sparkle's with the spark burst's flash).
            desc.tables.resize(1);
            std::vector<u32>& frames = desc.tables.front().frames;
            const std::vector<u32> pictures = frames;
            frames.clear();
            for (u32 f = 0; f < lifeFrames; ++f)
            {
                frames.push_back(pictures[f % pictures.size()]);
            }
            const std::vector<u8> bytes = Fixtures::WriteAnimResource(desc).bytes;
            u8** handle = ResourceManager::Alloc_New_Resource_49BED0(
                ResourceManager::Resource_Anim, static_cast<u32>(AnimRec_Mivo(animId).mResourceId),
                static_cast<u32>(bytes.size()));
            if (!handle)
            {
                return;
            }
            std::memcpy(*handle, bytes.data(), bytes.size());
            mLists.KeepFile(handle);
        }

        fountain = mivo_new<Fountain>();
        fountain->Make(spawnsPerFrame);
        for (u32 i = 0; i < warmUpFrames; ++i)
        {
            BenchSupport::ObjectFrame();
        }
        ok = true;
    }

    ParticleWorld(const ParticleWorld&) = delete;
    ParticleWorld& operator=(const ParticleWorld&) = delete;

    static s32 LiveParticles()
    {
        s32 live = 0;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            live += gBaseGameObject_list_BB47C4->ItemAt(i)->Type() == MivoTypes::eParticle_134 ? 1 : 0;
        }
        return live;
    }

private:
    // First: it goes last, after the fountain and the particles.
    BenchSupport::ScreenCameraLists mLists{kCellWidth, kCellHeight, kListCapacity};

public:
    bool ok = false;
    Fountain* fountain = nullptr;
};

// Frames of the world, with the counters of what they cost and spawned.
void RunFrames(benchmark::State& state, u32 lifeFrames, s32 spawnsPerFrame, u32 warmUpFrames)
{
    BenchSupport::RunObjectFrames<ParticleWorld>(
        state,
        [&state](ParticleWorld& world) {
            const s64 spawnedBefore = world.fountain->spawned;
            return [&state, &world, spawnedBefore](double frames) {
                state.counters["spawns"] = static_cast<double>(world.fountain->spawned - spawnedBefore) / frames;
                // Those still there after the frame: the live ones less those that ended in it.
                state.counters["particles"] = static_cast<double>(ParticleWorld::LiveParticles());
            };
        },
        lifeFrames, spawnsPerFrame, warmUpFrames);
}

void BM_256ParticlesFrame(benchmark::State& state)
{
    // As many are made each frame as end in it, so the particles' ages stay spread over their life
    // (all made at once, they would all end, and be made again, in the same frame).
    const u32 life = static_cast<u32>(state.range(0));
    const s32 perFrame = static_cast<s32>((kLiveParticles + life - 1) / life);
    RunFrames(state, life, perFrame, 2 * life);
}
BENCHMARK(BM_256ParticlesFrame)->ArgName("life")->Arg(Fixtures::kParticleAnimFrames)->Arg(16)->Arg(64);

// Made in the first frame, the particles outlive the measured frames.
constexpr u32 kNoSpawnFrames = 2048;
void BM_256ParticlesFrameNoSpawns(benchmark::State& state)
{
    RunFrames(state, 2 * kNoSpawnFrames, kLiveParticles, 1);
}
BENCHMARK(BM_256ParticlesFrameNoSpawns)->Iterations(kNoSpawnFrames);

} // namespace

} // namespace ParticleBench
