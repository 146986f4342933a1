// The first game's hero as the sample makes him: level 1's path 15 entered at camera 1, where a new
// game starts, whose start record makes him from the files in the level's archive. Every one of his
// motions finds its slot's block and its animation's frame table in it.
#include "Hero/HeskJex.hpp"

#include "Animation/AnimResources.hpp"
#include "Hero/HeskJexFiles.hpp"
#include "Input/HeskInputCommands.hpp"
#include "Map/HeskPathLine.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/HeskLoadingFile.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "Sdl/SdlSystem.hpp"
#include "TessaroLibHesk/Map/HeskSampleWorld.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace HeskJexSampleTests {

namespace {

using Hesk::Jex;
using Hesk::ResourceManager;
using RM = Hesk::ResourceManager;

// The sample's level 1 entered at the hero's start camera: the map walks the camera's records and
// the start record makes the hero.
class HeskJexSampleTest : public HeskSampleWorld::HeskSampleWorldTest
{
protected:
    static Jex* EnterHeroCamera()
    {
        EnterCamera(Fixtures::kHeskSampleHeroLevel, Fixtures::kHeskSampleHeroPath, Fixtures::kHeskSampleHeroCamera);
        return Hesk::sActiveHero_507678;
    }

    // The motion's animation switched in as the update switches it: the block of its slot and the
    // frame table of its animation id's first-game entry. The fatal error it ends with, or "".
    static std::string SwitchTo(Jex* hero, s16 motion, u8*** block)
    {
        return Fixtures::FatalOf([&] {
            *block = hero->StateToAnimResource_4204F0(motion);
            if (*block)
            {
                const FlatAnimRecord record =
                    AnimRec_Hesk(Hesk::sJex_motion_anim_ids[static_cast<std::size_t>(motion)]);
                hero->mAnimation.Set_Animation_Data_402A40(record.mFrameTableOffset, *block);
            }
        });
    }
};

bool InSample(u32 resourceId)
{
    for (const Hesk::JexFile& file : Hesk::kJexConstructionFiles)
    {
        if (std::find(std::begin(file.mIds), std::begin(file.mIds) + file.mIdCount, resourceId) !=
            std::begin(file.mIds) + file.mIdCount)
        {
            return true;
        }
    }
    return std::find(std::begin(Hesk::kJexFidgetResources), std::end(Hesk::kJexFidgetResources), resourceId) !=
           std::end(Hesk::kJexFidgetResources);
}

} // namespace

TEST_F(HeskJexSampleTest, TheStartRecordMakesTheHeroAt1378And83AboveAFloorThatEndsInAWall)
{
    Jex* hero = EnterHeroCamera();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->mTypeId, Hesk::Types::eJex_43);
    EXPECT_EQ(hero->mPosX, FP_FromInteger(Fixtures::kHeskSampleHeroX));
    EXPECT_EQ(hero->mPosY, FP_FromInteger(Fixtures::kHeskSampleHeroY));
    EXPECT_EQ(hero->mCurrentMotion, 3) << "he falls";
    EXPECT_EQ(Hesk::sControlledCharacter_50767C, hero);

    // His files came from the level's archive and the fidgets with the camera; the basic sets are in
    // slots 0 and 45, and he shows the start animation from the second.
    for (const Hesk::JexFile& file : Hesk::kJexConstructionFiles)
    {
        for (s32 i = 0; i < file.mIdCount; ++i)
        {
            EXPECT_NE(RM::GetLoadedResource_4554F0(RM::Resource_Anim, file.mIds[i], 0, 0), nullptr) << file.mName;
        }
    }
    for (const u32 id : Hesk::kJexFidgetResources)
    {
        EXPECT_NE(RM::GetLoadedResource_4554F0(RM::Resource_Anim, id, 0, 0), nullptr) << id;
    }
    EXPECT_NE(hero->mAnimResources[0], nullptr);
    ASSERT_NE(hero->mAnimResources[45], nullptr);
    EXPECT_EQ(hero->mAnimation.mAnimRes, hero->mAnimResources[45]);
    EXPECT_EQ(hero->mAnimation.mFrameTableOffset, 55888);

    // Straight below him the floor at 340; ahead of him, at the wall test's height of 50 above it,
    // the wall at x 1590.
    Hesk::PathLine* line = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    const FixedPoint x = FP_FromInteger(Fixtures::kHeskSampleHeroX);
    ASSERT_TRUE(Hesk::sCollisions_DArray_504C6C->RayCast_40C410(x, hero->mPosY, x, FP_FromInteger(480), &line, &hitX,
                                                                &hitY, 0x07));
    // The ray's crossing is found in fixed point, within a unit of the line.
    EXPECT_NEAR(hitY.fpValue / 65536.0, Fixtures::kHeskSampleHeroFloorY, 1.5);
    EXPECT_EQ(line->mLineType, Fixtures::kHeskSampleFloorLine);
    const FixedPoint wallHeight = FP_FromInteger(Fixtures::kHeskSampleHeroFloorY - 50);
    ASSERT_TRUE(Hesk::sCollisions_DArray_504C6C->RayCast_40C410(x, wallHeight, FP_FromInteger(1648), wallHeight,
                                                                &line, &hitX, &hitY, 0x06));
    EXPECT_NEAR(hitX.fpValue / 65536.0, Fixtures::kHeskSampleHeroWallX, 1.5);
    EXPECT_EQ(line->mLineType, Fixtures::kHeskSampleWallLine);

    // Falling straight down from his start, he meets the floor under his x.
    s16 landed = 0;
    for (int frame = 0; frame < 100 && !landed; ++frame)
    {
        landed = hero->InAirCollision_4019C0(&line, &hitX, &hitY, FP_FromDouble(1.8));
    }
    ASSERT_TRUE(landed);
    EXPECT_EQ(hitX, x);
    EXPECT_EQ(hitY, FP_FromInteger(Fixtures::kHeskSampleHeroFloorY));
}

TEST_F(HeskJexSampleTest, EveryMotionFindsItsBlockAndFrameTableInTheSampleAndWithEveryResourceLoaded)
{
    Jex* hero = EnterHeroCamera();
    ASSERT_NE(hero, nullptr);

    // In the sample: every motion of a slot whose resource the sample holds plays its table; the
    // others find no block, say so when they enter their slot and draw nothing.
    for (s16 motion = 0; motion < Jex::kMotionCount; ++motion)
    {
        SCOPED_TRACE("motion " + std::to_string(motion));
        const s16 slot = Jex::MotionResourceSlot(motion);
        const u32 resource = static_cast<u32>(Jex::SlotResourceId(slot));
        const bool permanent = Jex::IsPermanentSlot(slot);
        const bool entersSlot = slot != hero->mAnimResourceSlot;
        Fixtures::LogCapture log;
        u8** block = nullptr;
        EXPECT_EQ(SwitchTo(hero, motion, &block), "");
        if (InSample(resource))
        {
            ASSERT_NE(block, nullptr) << "resource " << resource;
            EXPECT_GT(hero->mAnimation.Get_Frame_Count_403540(), 0);
        }
        else if (!permanent)
        {
            EXPECT_EQ(block, nullptr) << "resource " << resource;
            EXPECT_EQ(log.Contains("Jex resource failed to load " + std::to_string(resource)), entersSlot);
        }
    }

    // With every resource of his slots loaded, every motion finds its block and its table.
    mAllResources = std::make_unique<Fixtures::HeskJexResourcesInHeap>();
    hero->mAnimResources[46] = mAllResources->Handle(100);
    for (s16 motion = 0; motion < Jex::kMotionCount; ++motion)
    {
        SCOPED_TRACE("motion " + std::to_string(motion));
        u8** block = nullptr;
        EXPECT_EQ(SwitchTo(hero, motion, &block), "");
        ASSERT_NE(block, nullptr);
        EXPECT_GT(hero->mAnimation.Get_Frame_Count_403540(), 0);
    }
    // Standing again, from the level's block: the borrowed ones can go first.
    u8** standing = nullptr;
    EXPECT_EQ(SwitchTo(hero, 0, &standing), "");
    EXPECT_EQ(standing, hero->mAnimResources[45]);
    hero->mAnimResources[46] = nullptr;
}

TEST_F(HeskJexSampleTest, HeDropsOntoTheFloorWalksIntoTheWallPushesFidgetsAndShrugsWithNothingToThrow)
{
    Jex* hero = EnterHeroCamera();
    ASSERT_NE(hero, nullptr);
    // The motions taken, each once however many frames it lasts.
    std::vector<s16> motions;
    const auto frames = [&](int count, u16 held, u16 pressedFirst) {
        for (int i = 0; i < count; ++i)
        {
            Hesk::InputObject::PadRecord& pad = Hesk::Input().mPads[0];
            pad.mHeld = held;
            pad.mPressed = i == 0 ? pressedFirst : 0;
            Hesk::Game_UpdateObjects();
            Hesk::AnimationBase::AnimateAll_4034F0(Hesk::gObjList_animations_505564);
            ++Hesk::gnFrameCount_507670;
            if (motions.empty() || motions.back() != hero->mCurrentMotion)
            {
                motions.push_back(hero->mCurrentMotion);
            }
        }
    };

    // He falls from his start, lands softly on the floor, snapped to the grid column at x 1389,
    // and stands.
    frames(40, 0, 0);
    EXPECT_EQ(motions, (std::vector<s16>{3, 98, 0}));
    EXPECT_EQ(hero->mPosX, FP_FromInteger(1389));
    EXPECT_EQ(hero->mPosY, FP_FromInteger(Fixtures::kHeskSampleHeroFloorY));
    ASSERT_NE(hero->mCurrentLine, nullptr);

    // Right held: he starts and walks; seeing the wall within a grid block and a half, he stops on
    // the column before the last, walks on, stops on the last, a unit short of the wall, and pushes
    // against it while right is held.
    motions.clear();
    frames(120, Hesk::InputCommands::eRight, Hesk::InputCommands::eRight);
    ASSERT_GE(motions.size(), 10u);
    EXPECT_EQ(std::vector<s16>(motions.begin(), motions.begin() + 10),
              (std::vector<s16>{6, 1, 5, 0, 6, 1, 5, 0, 72, 0}));
    EXPECT_EQ(hero->mPosX, FP_FromInteger(Fixtures::kHeskSampleHeroWallX - 1));

    // Let go, he ends the push, and stands until a fidget, once the idle timer has run 150 frames.
    motions.clear();
    frames(200, 0, 0);
    if (!motions.empty() && motions.front() == 72)
    {
        motions.erase(motions.begin());
    }
    ASSERT_GE(motions.size(), 2u);
    EXPECT_EQ(motions[0], 0);
    EXPECT_GE(motions[1], 159);
    EXPECT_LE(motions[1], 161);

    // Throw pressed with nothing to throw: the shrug, then standing again.
    motions.clear();
    frames(40, 0, Hesk::InputCommands::eThrow);
    EXPECT_EQ(motions, (std::vector<s16>{36, 38, 0}));
}

TEST(HeskJexAnimEntriesTest, EachEntryOfAHeroResourceNamesItsFileAndHisLargestFrame)
{
    std::set<u32> resources;
    for (s16 motion = 0; motion < Jex::kMotionCount; ++motion)
    {
        resources.insert(static_cast<u32>(Jex::SlotResourceId(Jex::MotionResourceSlot(motion))));
    }
    s32 entries = 0;
    for (const AnimRecord& record : AnimRecordTable())
    {
        const u32 resource = static_cast<u32>(record.mHesk.mResourceId);
        if (!record.mHesk.mBanName || !resources.count(resource))
        {
            continue;
        }
        SCOPED_TRACE("animation " + std::to_string(record.mId));
        ++entries;
        ASSERT_NE(Hesk::JexAnimFileName(resource), nullptr);
        EXPECT_EQ(std::string(record.mHesk.mBanName), Hesk::JexAnimFileName(resource));
        EXPECT_EQ(record.mHesk.mMaxW, 135);
        EXPECT_EQ(record.mHesk.mMaxH, 80);
        EXPECT_EQ(record.mHesk.mPaletteId, 0);
    }
    // One for each animation id the motions play.
    EXPECT_EQ(entries, 142);
    // The start animation, where his creators start him, in the slot the constructor shows.
    const FlatAnimRecord standing = AnimRec_Hesk(Fixtures::kHeskJexStandingAnim);
    EXPECT_EQ(std::string(standing.mBanName), "JEXBSIC1.BAN");
    EXPECT_EQ(standing.mFrameTableOffset, 55888);
    EXPECT_EQ(standing.mResourceId, 55);
}

} // namespace HeskJexSampleTests
