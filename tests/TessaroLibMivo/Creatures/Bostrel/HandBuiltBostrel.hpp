#pragma once

// A boss put together by hand in the living-objects world, so that its brains, words and input can
// be driven one call at a time: the test figure's animation, its record's copy, a floor under it
// and the calm brain. The sounds it plays and the music it asks for are caught.

#include "Core/Voxcall.hpp"
#include "Creatures/Bostrel/Bostrel.hpp"
#include "Core/MivoMemory.hpp"
#include "Input/Input.hpp"
#include "Map/Camera.hpp"
#include "Input/InputObject.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <set>
#include <vector>

namespace HandBuiltBostrel {

// In the camera's cell (1, 0), on a grid line of a floor from 400 to 700.
constexpr s16 kX = 562;
constexpr s16 kY = 200;
constexpr s16 kFloorLeft = 400;
constexpr s16 kFloorRight = 700;

constexpr s16 kHelpSwitch = 20;
constexpr s16 kSpawnSwitch = 21;
constexpr s16 kMovieSwitch = 22;

// The record's payload fields, by name.
struct Settings
{
    s16 scale = 0;
    s16 startDirection = 0;
    s16 behaviour = 1;
    s16 screamHelpDelay = 50;
    s16 helpSwitchId = kHelpSwitch;
    s16 toCalmDelay = 100;
    s16 spawnSwitchId = 0;
    s16 spawnType = 0;
    s16 spawnDelay = 0;
    s16 kind = 0;
    s16 deathSwitchId = 0;
    s16 playMovieSwitchId = 0;
    s16 movieId = 0;
};

constexpr u32 kFigureResourceId = 4343;

inline bool IsBossFile(s32 resourceId)
{
    for (const BostrelKindInfo& kind : sBostrelKinds)
    {
        if (kind.mAnimResourceId == resourceId)
        {
            return true;
        }
    }
    return false;
}

// The test figure at every frame table that a row of the boss's motions names (of the rows the
// animation table holds), so that a motion change finds its table in the boss's resource.
inline Fixtures::AnimResourceDesc BossFigure()
{
    Fixtures::AnimResourceDesc desc = LivingWorld::StandingFigure();
    std::set<u32> offsets;
    for (const auto& kindRow : sBostrel_motion_anim_ids)
    {
        for (s32 id : kindRow)
        {
            for (const AnimRecord& record : AnimRecordTable())
            {
                // Only rows of the boss's own files: the table also holds rows of the other game.
                if (record.mId == id && IsBossFile(record.mMivo.mResourceId))
                {
                    offsets.insert(static_cast<u32>(record.mMivo.mFrameTableOffset));
                    break;
                }
            }
        }
    }
    offsets.erase(LivingWorld::kTableOffset);
    for (u32 offset : offsets)
    {
        Fixtures::AnimFrameTable table;
        table.offset = offset;
        table.frames = {0};
        desc.tables.push_back(table);
    }
    return desc;
}

struct Played
{
    const SfxDefinition* def;
    s16 left;
    s16 right;
    s16 pitchMin;
    s16 pitchMax;
};

inline std::vector<Played>& PlayedSounds()
{
    static std::vector<Played> played;
    return played;
}

inline void CatchSound(const SfxDefinition* def, s16 left, s16 right, s16 pitchMin, s16 pitchMax)
{
    PlayedSounds().push_back({def, left, right, pitchMin, pitchMax});
}

// One byte wanted of the random table: below the bound, or at or above it.
struct WantedByte
{
    bool below;
    u8 bound;
};

// The first table position from which the next bytes are, in turn, the wanted ones.
inline u8 SeedOfBytes(std::initializer_list<WantedByte> wanted)
{
    for (s32 i = 0; i < 256; ++i)
    {
        bool fits = true;
        s32 at = i;
        for (const WantedByte& w : wanted)
        {
            fits = fits && (sRandomBytes_546744[static_cast<u8>(at)] < w.bound) == w.below;
            ++at;
        }
        if (fits)
        {
            return static_cast<u8>(i);
        }
    }
    ADD_FAILURE() << "no such bytes in the random table";
    return 0;
}

} // namespace HandBuiltBostrel

class HandBuiltBostrelTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedHeroHealth = sActiveHero_5C1B68->mHealth;
        sActiveHero_5C1B68->mHealth = FP(1);
        mSavedPads = sInputObject_5BD4E0.mPads[0];
        mSavedController = sCurrentControllerIndex_5C1BBE;
        sCurrentControllerIndex_5C1BBE = 0;
        sInputObject_5BD4E0.mPads[0] = InputObject::PadRecord{};
        mSavedVoxcall = pEventSystem_5BC11C;
        mVoxcall = mivo_new<Voxcall>();
        mVoxcall->ctor_421820();
        pEventSystem_5BC11C = mVoxcall;
        ASSERT_EQ(MusicController::Create_47FC40(), 1);
        // The current camera (1, 0) and the neighbours left, right and below it.
        const struct
        {
            CameraPos slot;
            s16 cellX;
            s16 cellY;
        } slots[] = {{CameraPos::eCamCurrent_0, 1, 0},
                     {CameraPos::eCamLeft_3, 0, 0},
                     {CameraPos::eCamRight_4, 2, 0},
                     {CameraPos::eCamBottom_2, 1, 1}};
        for (const auto& slot : slots)
        {
            auto* camera = mivo_new<Camera>();
            camera->ctor_480DD0();
            camera->cameraCellX = slot.cellX;
            camera->cameraCellY = slot.cellY;
            gMap_5C3030.cameras[static_cast<s32>(slot.slot)] = camera;
            mCameras.push_back(camera);
        }
        mFigure = PutInHeap(Fixtures::WriteAnimResource(HandBuiltBostrel::BossFigure()).bytes,
                            HandBuiltBostrel::kFigureResourceId);
        HandBuiltBostrel::PlayedSounds().clear();
        Sound_SetDefinitionObserverForTests(&HandBuiltBostrel::CatchSound);
    }

    void TearDown() override
    {
        Sound_SetDefinitionObserverForTests(nullptr);
        for (Camera*& camera : gMap_5C3030.cameras)
        {
            camera = nullptr;
        }
        for (Camera* camera : mCameras)
        {
            camera->dtor_480E00();
            mivo_delete_free_495540(camera);
        }
        LivingWorldTest::TearDown();
        pEventSystem_5BC11C = mSavedVoxcall;
        sInputObject_5BD4E0.mPads[0] = mSavedPads;
        sCurrentControllerIndex_5C1BBE = mSavedController;
        sActiveHero_5C1B68->mHealth = mSavedHeroHealth;
    }

    // The boss's record in the camera's cell over a floor, and the boss, calm, standing on the floor.
    Bostrel* Boss(const HandBuiltBostrel::Settings& s = {}, std::vector<Fixtures::PathLineDesc> lines = {},
                  std::vector<std::vector<Fixtures::PathRecordDesc>> records = {})
    {
        using namespace HandBuiltBostrel;
        lines.insert(lines.begin(), LivingWorld::Floor(kFloorLeft, kFloorRight, kY));
        Fixtures::PathRecordDesc desc;
        desc.kind = static_cast<u16>(TlvTypes::Bostrel_73);
        desc.left = static_cast<s16>(kX - 10);
        desc.top = kY;
        desc.right = static_cast<s16>(kX + 10);
        desc.bottom = static_cast<s16>(kY + 20);
        const s16 fields[14] = {s.scale,         s.startDirection, s.behaviour,   s.screamHelpDelay, s.helpSwitchId,
                                s.toCalmDelay,   s.spawnSwitchId,  s.spawnType,   s.spawnDelay,      s.kind,
                                s.deathSwitchId, s.playMovieSwitchId, s.movieId,  0};
        desc.payload.resize(sizeof(fields));
        std::memcpy(desc.payload.data(), fields, sizeof(fields));
        records.resize(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        records[1].insert(records[1].begin(), desc);
        UseWorld(lines, records);
        *mLevelEntry = mData;

        Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Bostrel_73, 0);
        EXPECT_NE(record, nullptr);

        auto* boss = mivo_new<Bostrel>();
        boss->ctor_408240(0);
        boss->SetType(MivoTypes::eBostrel_67);
        boss->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                    LivingWorld::kFrameH, mFigure, 1, 1);
        std::memcpy(&boss->mPathRecordCopy, record, sizeof(boss->mPathRecordCopy));
        boss->mBostrelTlvInfo = mPath.TLVInfo_From_TLVPtr_4DB7C0(record);
        boss->mPosX = FP(kX);
        // A quarter above the floor, where the floor probe from a record 20 above it leaves a boss (its
        // hit point has 24.8 precision): a ray from exactly on the floor would touch it.
        boss->mPosY = FP(kY) - FP_FromRaw(0x4000);
        boss->mSpriteScale = s.scale == 1 ? LivingWorld::Half() : FP(1);
        boss->mScale = s.scale == 1 ? 0 : 1;
        boss->mCollisionLine = LineAt(0);
        boss->mCurrentMotion = 0;
        boss->mNextMotion = -1;
        boss->mHealth = FP(1);
        boss->mLivingFlags |= BaseZaduzGameObject::kCanBePossessed;
        if (s.startDirection == 1)
        {
            boss->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        boss->SetBrain(&Bostrel::Brain_0_Calm_WalkAround_440B40);
        boss->mBrainSubState = 0;
        return boss;
    }

    // One call of the boss's current brain, its answer kept as the next sub-state (as the update
    // does).
    static s16 Think(Bostrel* boss)
    {
        for (Bostrel::TBostrelBrainFn fn : sBostrel_brain_table)
        {
            if (boss->BrainIs(fn))
            {
                boss->mBrainSubState = (boss->*fn)();
                return boss->mBrainSubState;
            }
        }
        ADD_FAILURE() << "the boss's brain is in no table entry";
        return -1;
    }

    static void NextFrame() { ++sGnFrame_5C1B84; Events_Reset_Active_422DA0(); }

    static void Press(u32 pressed, u32 held = 0)
    {
        sInputObject_5BD4E0.mPads[0].mPressed = pressed;
        sInputObject_5BD4E0.mPads[0].mHeld = held | pressed;
    }

    static MusicController::MusicTypes Music() { return pMusicController_5C3020->mKind; }

    static const std::vector<HandBuiltBostrel::Played>& Sounds() { return HandBuiltBostrel::PlayedSounds(); }

    Voxcall* mVoxcall = nullptr;
    u8** mFigure = nullptr;

private:
    FixedPoint mSavedHeroHealth{};
    InputObject::PadRecord mSavedPads{};
    u16 mSavedController = 0;
    Voxcall* mSavedVoxcall = nullptr;
    std::vector<Camera*> mCameras;
};
