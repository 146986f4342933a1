#pragma once

#include "Animation/HeskAnimationBase.hpp"
#include "Core/HeskEvents.hpp"
#include "Core/HeskMath.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "Hero/HeskJexSounds.hpp"
#include "Input/HeskInputKeys.hpp"
#include "Input/HeskInputObject.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathTables.hpp"
#include "Math/Math.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Sound/HeskSfxDefinition.hpp"
#include "TessaroLibHesk/Animation/HeskFrameCallbackWorld.hpp"
#include "TessaroLibHesk/Sound/HeskSoundRecorder.hpp"
#include "Logging/Logging.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace HeskJexMotionTestSupport {

namespace Keys = Hesk::InputKeys;
using HeskFrameCallbackTestSupport::kFullScale;
using HeskFrameCallbackTestSupport::kHalfScale;
using HeskSoundTestSupport::PlayedDefinition;

// The floor the hero stands on: from x 100 to 900 at y 300, in the path's first line slot.
inline constexpr s32 kFloorY = 300;
inline constexpr s32 kHeroX = 500;

inline Fixtures::HeskPathLine Floor(s16 x1 = 100, s16 x2 = 900, u8 type = 0)
{
    return Fixtures::HeskPathLine{x1, kFloorY, x2, kFloorY, type, -1, -1};
}

// A wall from y1 up to y2 at x (line type 1 at full scale, 5 at half scale).
inline Fixtures::HeskPathLine Wall(s16 x, s16 top, s16 bottom, u8 type = 1)
{
    return Fixtures::HeskPathLine{x, top, x, bottom, type, -1, -1};
}

// A throwable counter asked for, with its constructor's arguments.
struct IndicatorCall
{
    FixedPoint x;
    FixedPoint y;
    s16 layer;
    FixedPoint scale;
    s16 count;
    s16 fade;
    bool operator==(const IndicatorCall&) const = default;
};

// The hero on the map's cell (0, 0) of a built-in path, the pad of the active pad, the frame
// counter and the random seed (all put back afterwards), and the sounds and sequences he asks for.
class HeskJexMotionTest : public HeskFrameCallbackTestSupport::HeskFrameCallbackWorld
{
protected:
    void SetUp() override
    {
        HeskFrameCallbackWorld::SetUp();
        Sound_SetSequenceObserverForTests(&HeskSoundTestSupport::RecordHeskSequence);
        HeskSoundTestSupport::sHeskStartedSequences.clear();
        Hesk::ResourceManager::Init_454DA0();
        mSavedSeed = sRandomSeed_5D1E10;
        mSavedFrame = Hesk::gnFrameCount_507670;
        mSavedController = Hesk::sCurrentControllerIndex_5076B8;
        Hesk::sCurrentControllerIndex_5076B8 = 0;
        Hesk::gnFrameCount_507670 = 1000;
        Pad(0, 0);
        LoadPath({Floor()}, {});
    }

    void TearDown() override
    {
        Pad(0, 0);
        Hesk::sActiveHero_507678 = nullptr;
        Hesk::sControlledCharacter_50767C = nullptr;
        Sound_SetSequenceObserverForTests(nullptr);
        HeskSoundTestSupport::sHeskStartedSequences.clear();
        sRandomSeed_5D1E10 = mSavedSeed;
        Hesk::gnFrameCount_507670 = mSavedFrame;
        Hesk::sCurrentControllerIndex_5076B8 = mSavedController;
        HeskFrameCallbackWorld::TearDown();
    }

    // The path's lines, and records in the map's current cell (0, 0).
    void LoadPath(std::vector<Fixtures::HeskPathLine> lines, std::vector<Fixtures::HeskPathRecord> records)
    {
        LoadPathBlock(std::move(lines), {{0, 0, std::move(records)}});
        Hesk::gMap_507BA8.mPathData =
            Hesk::Path_Get_Bly_Record_434650(static_cast<Hesk::LevelIds>(kLevel), kPath)->mPathData;
        Hesk::gMap_507BA8.mCamera_X_Idx = 0;
        Hesk::gMap_507BA8.mCamera_Y_Idx = 0;
    }

    Hesk::PathLine* Line(s32 slot) { return &Hesk::sCollisions_DArray_504C6C->mPathLines[slot]; }

    // The controlled hero standing on the floor line, facing right, idle since the current frame.
    Hesk::Jex* Hero(FixedPoint scale = kFullScale, s32 x = kHeroX)
    {
        Hesk::Jex* hero = Make<Hesk::Jex>(x, kFloorY, scale);
        hero->mCurrentLine = Line(0);
        hero->mCurrentMotion = 0;
        hero->mStateTimer = Hesk::gnFrameCount_507670;
        Hesk::sActiveHero_507678 = hero;
        Hesk::sControlledCharacter_50767C = hero;
        return hero;
    }

    static void Pad(u16 held, u16 pressed)
    {
        Hesk::InputObject::PadRecord& pad = Hesk::Input().mPads[0];
        pad.mHeld = held;
        pad.mPressed = pressed;
    }
    static void Hold(u16 held) { Pad(held, 0); }

    static void Face(Hesk::Jex* hero, bool left)
    {
        if (left)
        {
            hero->mAnimation.mFlags |= Hesk::AnimationBase::eBit5_FlipX;
        }
        else
        {
            hero->mAnimation.mFlags &= ~Hesk::AnimationBase::eBit5_FlipX;
        }
    }
    static bool FacingLeft(const Hesk::Jex* hero)
    {
        return (hero->mAnimation.mFlags & Hesk::AnimationBase::eBit5_FlipX) != 0;
    }

    // The animation on a frame, at its table's end or not.
    static void AtFrame(Hesk::Jex* hero, s16 frame, bool last = false)
    {
        hero->mAnimation.mCurrentFrame = frame;
        if (last)
        {
            hero->mAnimation.mFlags |= Hesk::AnimationBase::eBit18_IsLastFrame;
        }
        else
        {
            hero->mAnimation.mFlags &= ~Hesk::AnimationBase::eBit18_IsLastFrame;
        }
    }

    // An "Anim" block of the id in the heap, as the level's resource lists leave it.
    static void LoadAnim(u32 id) { ASSERT_NE(Hesk::ResourceManager::Alloc_New_Resource_454F20(Hesk::ResourceManager::Resource_Anim, id, 64), nullptr); }

    // What the body or voice record of the table sounds like at a volume, over a pitch range.
    static PlayedDefinition Record(s32 index, s16 volume, s16 pitchMin, s16 pitchMax)
    {
        const Hesk::SfxDefinition& r = Hesk::sEnvironment_sfx_table.at(static_cast<std::size_t>(index));
        return {r.mBlockIdx, r.mProgram, r.mNote, r.mDefaultVolume, r.mPitchMin, r.mPitchMax,
                volume,      volume,     pitchMin, pitchMax};
    }

    // The first seed from which the range 0..2 draws r.
    static u8 SeedDrawing(s16 r)
    {
        const u8 saved = sRandomSeed_5D1E10;
        for (s32 seed = 0; seed < 256; ++seed)
        {
            sRandomSeed_5D1E10 = static_cast<u8>(seed);
            if (Hesk::Math_RandomRange_450F20(0, 2) == r)
            {
                sRandomSeed_5D1E10 = saved;
                return static_cast<u8>(seed);
            }
        }
        ADD_FAILURE() << "no seed draws " << r;
        sRandomSeed_5D1E10 = saved;
        return 0;
    }

    u8 mSavedSeed = 0;
    s32 mSavedFrame = 0;
    s16 mSavedController = 0;
};

} // namespace HeskJexMotionTestSupport
