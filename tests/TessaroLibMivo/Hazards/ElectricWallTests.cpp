/*
 * Builds electric walls from path records in a small test world and checks when they show, hum,
 * crackle, flip, strike and end. A test sets the switch with On, gets a wall from MakeWall and
 * runs it with Step, then reads the sounds played, the objects listed and the blows a victim
 * counted. The switch states, the frame counter and the random seed are globals shared with the
 * wall, so a test that predicts a frame or a gap must read them before the update that uses them.
 * The last test goes through the factories instead, with art loaded from files.
 */
#include "Hazards/ElectricWall.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/Electrocute.hpp"
#include "Effects/Flash.hpp"
#include "Game/GameRun.hpp"
#include "Hazards/MovingBomb.hpp"
#include "Hazards/SecurityOrb.hpp"
#include "Map/ObjectFactory.hpp"
#include "Map/ObjectFactoryFiles.hpp"
#include "Resources/ResourceManager.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Hazards/MinesWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ElectricHazardsFiles.hpp"
#include "fixtures/Mivo/LevelFileLoader.hpp"
#include "fixtures/Mivo/TorturedTallekFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace ElectricWallTests {

namespace {

using LivingWorld::ListedOf;

// The wall stands on the full-size floor in the camera's cell. Its frames are 12 x 20 standing on
// its position, so its strip runs from x - 4 to x + 4 and from y - 15 to y + 5.
constexpr s16 kWallX = 500;
// With the standing box 20 high, the wall's own box runs from 20 above this to this, and its strip
// sits 5 lower than that box.
constexpr s16 kWallY = MinesWorld::kFloorY;
// MakeWall gives this switch to the wall by default and On sets the same one, so the two must stay
// in step.
constexpr s16 kSwitch = 7;

// The three sound numbers are indexes into the sound entry table, the same form that Heard
// returns.
constexpr s32 kStrikeSound = 39;
constexpr s32 kCrackleSound = 40;
constexpr s32 kHumSound = 41;

// Enough frames for every start frame the wall may pick.
Fixtures::AnimResourceDesc WallOfManyFrames()
{
    Fixtures::AnimResourceDesc desc;
    // The highest start frame the tests expect is 22, so a table of 24 frames keeps each of them
    // in range.
    Fixtures::AddStandingTable(desc, ElectricWall::kAnimId, 24, 12, 20, true);
    return desc;
}

// The ids and volumes of the sound definitions played.
std::vector<std::pair<s32, s16>> Heard(const Fixtures::SoundCalls& sounds)
{
    std::vector<std::pair<s32, s16>> heard;
    for (const auto& d : sounds.Definitions())
    {
        // Subtracting the start of the entry table turns the definition's pointer into its index.
        // Only the left volume is kept, so a difference on the right would go unnoticed here.
        heard.emplace_back(static_cast<s32>(d.def - sSfxEntries_55C2A0), d.left);
    }
    return heard;
}

// Counts by id alone, whatever the volume, so a repeat at another volume still shows up.
s32 CountOf(const std::vector<std::pair<s32, s16>>& heard, s32 id)
{
    return static_cast<s32>(std::count_if(heard.begin(), heard.end(), [id](const auto& h) { return h.first == id; }));
}

// Counts the blows it takes.
class CountingHero : public Jex
{
public:
    // Does not call the base method, so a blow leaves nothing behind but the count.
    s16 vTakeDamage(BaseGameObject* /*pFrom*/) override
    {
        ++mHits;
        return 1;
    }
    s32 mHits = 0;
};

// Adds the wall's art and a few helpers to the mines world, which supplies the floor, the records
// and the objects that touch the wall.
class ElectricWallTest : public MinesWorldTest
{
protected:
    void SetUp() override
    {
        MinesWorldTest::SetUp();
        // The art has to be in the heap before a wall is made. The base set-up runs first, and the
        // handle is kept because the factory test frees it.
        mWallArt = PutInHeap(Fixtures::WriteAnimResource(WallOfManyFrames()).bytes, Fixtures::kElectricWallResourceId);
    }

    void TearDown() override
    {
        MinesWorldTest::TearDown();
        // The flag is a global that one test sets, so it is cleared here even when that test stops
        // early.
        gJexBulletProof_5C1BDA = 0;
    }

    // Makes a world with this one record and constructs the wall from record 0. The switch is not
    // touched: with the default off value of 0, the wall starts on only if On was called
    // beforehand.
    ElectricWall* MakeWall(s16 offValue = 0, s16 scale = 0, s16 switchId = kSwitch)
    {
        World({Fixtures::ElectricWallRecord(kWallX, kWallY, kWallX + 10, kWallY + 10, switchId, offValue, scale)});
        return BuildFrom<ElectricWall, &ElectricWall::ctor_421DA0>(0);
    }

    static void On(s16 value = 1) { SwitchStates_Set_465FF0(kSwitch, static_cast<s8>(value)); }

    // The counter goes up after the update, so the wall works with the value a test reads just
    // before calling this. Setting the counter to 30 and stepping once runs frame 30 and leaves
    // 31.
    static void Step(ElectricWall* wall)
    {
        Frame(wall);
        ++sGnFrame_5C1B84;
    }

    static bool Shown(const ElectricWall* wall) { return wall->mAnimation.mAnimFlags & AnimationBase::eBit3_Render; }

    u8** mWallArt = nullptr;
};

TEST_F(ElectricWallTest, ItStandsAtItsRecordsCornerGreySemiTransparentAndUntintedByZones)
{
    // Each row holds the record's scale, the raw fixed-point sprite scale (0x10000 is 1.0, 0x8000
    // is 0.5) and the plane. Only 1 gives the half-size wall; 5 stands for other values and comes
    // out full size, as 0 does.
    for (const auto& [scale, raw, plane] : {std::tuple{0, 0x10000, 1}, std::tuple{1, 0x8000, 0}, std::tuple{5, 0x10000, 1}})
    {
        SCOPED_TRACE(scale);
        ElectricWall* wall = MakeWall(0, static_cast<s16>(scale));
        EXPECT_EQ(wall->Type(), MivoTypes::eElectricWall_39);
        EXPECT_EQ(wall->mPosX.fpValue, FP(kWallX).fpValue);
        EXPECT_EQ(wall->mPosY.fpValue, FP(kWallY).fpValue);
        EXPECT_EQ(wall->mSpriteScale.fpValue, raw);
        EXPECT_EQ(wall->mScale, plane);
        EXPECT_EQ(wall->mAnimation.mRenderLayer, 36);
        EXPECT_EQ(wall->mAnimation.mBlendMode, 1);
        EXPECT_TRUE(wall->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
        EXPECT_FALSE(wall->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour);
        EXPECT_EQ(wall->mRed, 80);
        EXPECT_EQ(wall->mGreen, 80);
        EXPECT_EQ(wall->mBlue, 80);
        EXPECT_EQ(wall->mSwitchId, kSwitch);
        EXPECT_EQ(wall->mNextHumFrame, 0);
        Destroy(wall);
        // Both flags must be clear once the wall is destroyed, or the record would still count as
        // in use or finished.
        EXPECT_EQ(RecordAt(0)->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0) << "made again later";
    }
}

TEST_F(ElectricWallTest, ARecordTooShortForItsOffValueIsFatal)
{
    Fixtures::PathRecordDesc cut = Fixtures::ElectricWallRecord(kWallX, kWallY, kWallX + 10, kWallY + 10, kSwitch, 0);
    // With only four payload bytes left, the record ends before the field at offset 20, which the
    // message must name.
    cut.payload.resize(4);
    World({cut});
    auto* bare = mivo_new<ElectricWall>();
    const std::string message = Fixtures::FatalOf([&] { bare->ctor_421DA0(RecordAt(0), 0); });
    EXPECT_NE(message.find("too short for its field at 20"), std::string::npos) << message;
    // The constructor is expected to stop partway, so the memory is freed directly and not through
    // Destroy, which the other tests use on finished walls.
    mivo_delete_free_495540(bare);
}

TEST_F(ElectricWallTest, ItStartsAtAFrameOfItsTableChosenByTheNextRandomByteEachTimeItIsShown)
{
    // The five frames it may start at.
    const s16 startFrames[] = {0, 6, 10, 18, 22};
    On();
    // Read before the wall is made, because choosing the start frame uses up the random byte at
    // this seed.
    const u8 seed = sRandomSeed_5D1E10;
    // The byte's remainder by 5 picks the entry: a byte of 13 leaves 3, which gives frame 18.
    const s16 first = startFrames[sRandomBytes_546744[seed] % 5];
    ElectricWall* wall = MakeWall();
    // One animation pass is run before the current frame is read, since the wall has only been
    // constructed and not yet stepped.
    AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    EXPECT_EQ(wall->mAnimation.mCurrentFrame, first);

    // Off, then on again: a new start frame.
    On(0);
    Step(wall);
    EXPECT_FALSE(Shown(wall));
    On();
    // Worked out after the step that hid the wall and before the one that shows it, so the seed is
    // the one the new choice will use.
    const s16 again = startFrames[sRandomBytes_546744[sRandomSeed_5D1E10] % 5];
    Step(wall);
    EXPECT_TRUE(Shown(wall));
    EXPECT_EQ(wall->mAnimation.mCurrentFrame, again);
}

// The wall is off exactly while its switch equals its off value, and on for other values.
TEST_F(ElectricWallTest, AWallWhoseOffValueIsZeroIsOffUntilItsSwitchIsSetAndVanishesTheUpdateItIsCleared)
{
    ElectricWall* wall = MakeWall(0);
    EXPECT_FALSE(Shown(wall));
    Fixtures::SoundCalls sounds;
    Step(wall);
    EXPECT_FALSE(Shown(wall));
    EXPECT_TRUE(sounds.Definitions().empty()) << "an off wall does not hum";
    On();
    Step(wall);
    EXPECT_TRUE(Shown(wall));
    EXPECT_EQ(Heard(sounds), (std::vector<std::pair<s32, s16>>{{kHumSound, 45}})) << "it hums at once";
    On(0);
    Step(wall);
    EXPECT_FALSE(Shown(wall));

    // Another off value: on for 0.
    ElectricWall* other = MakeWall(3);
    // The switch was last set to 0, which differs from the off value of 3, so this wall is shown
    // from construction without a step.
    EXPECT_TRUE(Shown(other));
    On(3);
    Step(other);
    EXPECT_FALSE(Shown(other));
}

TEST_F(ElectricWallTest, ItHumsAgainAfterTwentyFourToFortyFramesAndFlipsEveryEighthFrame)
{
    On();
    ElectricWall* wall = MakeWall();
    // Starting on a multiple of eight makes the first step a flip frame. The loop then covers
    // frames 16 to 135.
    sGnFrame_5C1B84 = 16;
    Fixtures::SoundCalls sounds;
    std::vector<u32> hums;
    std::vector<u32> flips;
    // Each hum draws the gap to the next from 24 to 40.
    std::vector<u32> expected = {16};
    for (s32 i = 0; i < 120; ++i)
    {
        const u32 now = sGnFrame_5C1B84;
        const u32 flipBefore = wall->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX;
        const std::size_t heard = sounds.Definitions().size();
        // Saved before the step so that the draw made by a hum can be repeated afterwards.
        const u8 seed = sRandomSeed_5D1E10;
        Step(wall);
        if (sounds.Definitions().size() != heard)
        {
            hums.push_back(now);
            const u8 after = sRandomSeed_5D1E10;
            // Winds the seed back, repeats the draw to learn the gap the wall got, then puts the
            // seed back so that the wall's own sequence is undisturbed. This holds only while the
            // gap is the first number drawn in that step.
            sRandomSeed_5D1E10 = seed;
            const s16 gap = Math_RandomRange_496AB0(24, 40);
            sRandomSeed_5D1E10 = after;
            // A hum at 16 with a gap of 30 is followed by one at 46. One due at 136 or later falls
            // after the loop and is not expected.
            if (now + gap < 16u + 120u)
            {
                expected.push_back(now + gap);
            }
        }
        if ((wall->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != flipBefore)
        {
            flips.push_back(now);
        }
    }
    // Even with the longest gap each time, hums fall at 16, 56 and 96, so three is the least
    // possible.
    ASSERT_GE(hums.size(), 3u);
    EXPECT_EQ(hums, expected);
    for (std::size_t i = 0; i < flips.size(); ++i)
    {
        EXPECT_EQ(flips[i], 16u + 8u * i);
    }
    // Frames 16, 24 and so on up to 128 make 15 flips within the 120 steps.
    EXPECT_EQ(flips.size(), 15u);
}

TEST_F(ElectricWallTest, AVictimOnTheStripIsStruckOnceOverTwoUpdates)
{
    On();
    ElectricWall* wall = MakeWall();
    LivingWorld::Victim* victim = MakeToucher(kWallX + 3, kWallY);
    Fixtures::SoundCalls sounds;
    Step(wall);
    // The first blow leaves the victim marked as electrocuted, and that mark keeps this second
    // update from striking it again.
    Step(wall);
    EXPECT_EQ(victim->mHits, 1);
    EXPECT_EQ(victim->mFrom, wall);
    EXPECT_TRUE(victim->mLivingFlags & BaseZaduzGameObject::kElectrocuted);
    EXPECT_EQ(ListedOf<Electrocute>().size(), 1u);
    const std::vector<Flash*> flashes = ListedOf<Flash>();
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->mRed, 255);
    EXPECT_EQ(flashes[0]->mGreen, 255);
    EXPECT_EQ(flashes[0]->mBlue, 255);
    EXPECT_EQ(static_cast<s16>(flashes[0]->mEffectLayer), 39);
    // Bits 5 and 6 of a PlayStation texture page value hold the semi-transparency mode, so this
    // checks for mode 3.
    EXPECT_EQ((flashes[0]->mTPages[0].mTPage >> 5) & 3, 3);
    const auto heard = Heard(sounds);
    EXPECT_EQ(CountOf(heard, kStrikeSound), 1);
    EXPECT_NE(std::find(heard.begin(), heard.end(), std::pair<s32, s16>{kStrikeSound, 127}), heard.end());
}

TEST_F(ElectricWallTest, WhatTheWallStrikes)
{
    struct Case
    {
        const char* what;
        MivoTypes type;
        bool halfScale;
        s32 dx;
        bool alreadyStruck;
        bool struck;
    };
    // The toucher's box reaches 5 either side of its x and the strip 4 either side of the wall's,
    // and edges that meet count as touching. At dx 9 the box starts at 504, the strip's right
    // edge; at 10 it starts at 505 and misses. The mine car shows that objects are spared by type,
    // not for being something other than a creature.
    const Case cases[] = {
        {"a creature touching the strip's left edge", MivoTypes::eNone_0, false, -9, false, true},
        {"a creature just beyond it", MivoTypes::eNone_0, false, -10, false, false},
        {"a creature touching its right edge", MivoTypes::eNone_0, false, 9, false, true},
        {"a creature just beyond that", MivoTypes::eNone_0, false, 10, false, false},
        {"a creature already struck", MivoTypes::eNone_0, false, 0, true, false},
        {"a half-size creature", MivoTypes::eNone_0, true, 0, false, false},
        {"a bone", MivoTypes::eBone_11, false, 0, false, false},
        {"a falling item", MivoTypes::eFallingItem_48, false, 0, false, false},
        {"a grenade", MivoTypes::eGrenade_65, false, 0, false, false},
        {"meat", MivoTypes::eMeat_84, false, 0, false, false},
        {"a rock", MivoTypes::eRock_105, false, 0, false, false},
        {"a mine car", MivoTypes::eMineCar_89, false, 0, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        On();
        ElectricWall* wall = MakeWall();
        LivingWorld::Victim* victim = MakeToucher(kWallX + c.dx, c.halfScale ? MinesWorld::kHalfFloorY : kWallY,
                                                  c.halfScale ? LivingWorld::Half() : FP(1), c.type);
        // The wall here is full size, on plane 1, so the half-size creature is put on plane 0 to
        // differ from it.
        victim->mScale = c.halfScale ? 0 : 1;
        if (c.alreadyStruck)
        {
            victim->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
        }
        Step(wall);
        EXPECT_EQ(victim->mHits, c.struck ? 1 : 0);
        EXPECT_EQ(ListedOf<Flash>().size(), c.struck ? 1u : 0u);
        // Each case needs its own wall, victim and flashes, or the flash count would include those
        // of earlier cases.
        ClearObjects();
    }
}

TEST_F(ElectricWallTest, TheStripReachesFiveLowerThanTheWallsBox)
{
    // The toucher's box runs from 20 above its y to its y.
    On();
    ElectricWall* wall = MakeWall();
    PSX_RECT box{};
    // This wall is made only to be measured. Those built in the cases below stand in the same
    // place, so the box holds for them too.
    wall->vGetBoundingRect(&box, 1);
    ClearObjects();
    struct Case
    {
        const char* what;
        s32 y;
        bool struck;
    };
    // The box's h is its bottom coordinate, not a height. The strip therefore runs from box.y + 5
    // to box.h + 5, and a toucher whose head is 20 above its y meets the bottom at box.h + 25.
    const Case cases[] = {
        {"its feet on the strip's top", box.y + 5, true},
        {"its feet one above", box.y + 4, false},
        {"its head on the strip's bottom", box.h + 25, true},
        {"its head one below", box.h + 26, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        On();
        wall = MakeWall();
        LivingWorld::Victim* victim = MakeToucher(kWallX, c.y);
        Step(wall);
        EXPECT_EQ(victim->mHits, c.struck ? 1 : 0);
        ClearObjects();
    }
}

TEST_F(ElectricWallTest, ABulletProofHeroPassesWhileACreatureBesideHimIsStillStruck)
{
    On();
    gJexBulletProof_5C1BDA = 1;
    ElectricWall* wall = MakeWall();
    auto* hero = mivo_new<CountingHero>();
    hero->ctor_408240(0);
    hero->SetType(MivoTypes::eJex_69);
    // Gives the hero frames, and so a box that overlaps the strip; without one he could be missed
    // for the wrong reason.
    hero->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                LivingWorld::kFrameH, mAnim, 1, 1);
    hero->mPosX = FP(kWallX);
    hero->mPosY = FP(kWallY);
    // Plane 1 matches the full-size wall, leaving the bullet-proof flag as what spares him.
    hero->mScale = 1;
    sActiveHero_5C1B68 = hero;
    LivingWorld::Victim* creature = MakeToucher(kWallX + 2, kWallY);
    Step(wall);
    EXPECT_EQ(hero->mHits, 0);
    EXPECT_FALSE(hero->mLivingFlags & BaseZaduzGameObject::kElectrocuted);
    EXPECT_EQ(creature->mHits, 1);
    // Puts the active hero back to the usual one, so the global does not go on pointing at this
    // test's hero.
    sActiveHero_5C1B68 = spJex_554D5C;
}

TEST_F(ElectricWallTest, ACreatureFortyBesideTheStripMakesItCrackleEveryThirdFrameUnlessItIsDead)
{
    struct Case
    {
        s32 dx;
        s32 health;
        bool crackles;
    };
    // Its box, 5 either side of its x, widened by 50 reaches the strip 4 either side of the wall's.
    const Case cases[] = {{40, 1, true},  {40, 0, false},  {59, 1, true},
                          {60, 1, false}, {-59, 1, true}, {-60, 1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.dx << " beside, health " << c.health);
        On();
        ElectricWall* wall = MakeWall();
        LivingWorld::Victim* creature = MakeToucher(kWallX + c.dx, kWallY);
        creature->mHealth = FP(c.health);
        // A multiple of three, so the nine steps from 30 to 38 should crackle at 30, 33 and 36.
        sGnFrame_5C1B84 = 30;
        Fixtures::SoundCalls sounds;
        std::vector<u32> crackles;
        for (s32 i = 0; i < 9; ++i)
        {
            const u32 now = sGnFrame_5C1B84;
            // Cleared before each step so that a crackle is put down to the frame that made it.
            // The hum plays through the same recorder, hence the check on the id below.
            sounds.Clear();
            Step(wall);
            for (const auto& [id, volume] : Heard(sounds))
            {
                if (id == kCrackleSound)
                {
                    EXPECT_EQ(volume, 45);
                    crackles.push_back(now);
                }
            }
        }
        EXPECT_EQ(crackles, c.crackles ? (std::vector<u32>{30, 33, 36}) : std::vector<u32>{});
        EXPECT_EQ(creature->mHits, 0);
        ClearObjects();
    }
}

TEST_F(ElectricWallTest, ALevelOrPathChangeOrLeavingTheCamerasAroundEndsIt)
{
    // With the next level and path equal to the current ones, a screen change counts as a move
    // between cameras only.
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    ElectricWall* wall = MakeWall();
    // A camera change that keeps it beside the active camera.
    wall->vScreenChanged();
    EXPECT_FALSE(Dead(wall));
    gMap_5C3030.nextPath = static_cast<s16>(gMap_5C3030.currentPath + 1);
    wall->vScreenChanged();
    EXPECT_TRUE(Dead(wall));
    // Put back before the next wall is tried, which would otherwise end because of the path and
    // not its distance.
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;

    // Two cameras below the active one.
    ElectricWall* far = MakeWall();
    far->mPosY = FP(2 * LivingWorld::kCellHeight + 100);
    far->vScreenChanged();
    EXPECT_TRUE(Dead(far));

    ElectricWall* reset = MakeWall();
    Event_Broadcast_422BC0(kEventDeathReset, mScreen);
    // The reset event takes effect in the wall's update, unlike the two cases above, which end it
    // in the screen change itself.
    Step(reset);
    EXPECT_TRUE(Dead(reset));
}

// The orb, the wall and the bomb, made by the factory with their art from the files the fixture
// writer lays out for them: their rows and the files agree.
TEST_F(ElectricWallTest, TheFactoryBuildsTheOrbTheWallAndTheBombWithTheirArtFromTheirFiles)
{
    // Gives up the copy of the wall's art that set-up placed in the heap, so that the art comes
    // from the files loaded below.
    ResourceManager::FreeResource_49C330(mWallArt);
    Fixtures::MovingBombFields bomb;
    bomb.switchId = kSwitch;
    World({Fixtures::SecurityOrbRecord(420, 120, 440, 140),
           Fixtures::ElectricWallRecord(kWallX, kWallY, kWallX + 10, kWallY + 10, kSwitch, 0),
           Fixtures::MovingBombRecord(600, 180, 620, 200, bomb)});
    std::vector<Fixtures::ArchiveFile> files = Fixtures::SecurityOrbFiles();
    for (const Fixtures::ArchiveFile& file : Fixtures::MovingBombFiles())
    {
        files.push_back(file);
    }
    // The file is taken by its position, so reordering that list would bring in a different one.
    files.push_back(Fixtures::TorturedTallekFiles()[2]);
    auto loader = std::make_unique<Fixtures::LevelFileLoader>(files);
    ASSERT_TRUE(loader->ok);
    for (const FactoryFile file : {FactoryFile::SecurityOrb, FactoryFile::MovingBomb, FactoryFile::ElectricWall})
    {
        // The files are loaded before the factories run, because the construct mode used below
        // builds each object straight away from art already loaded.
        ResourceManager::LoadResourceFile_49C170(FactoryFileName(file), nullptr);
    }

    const auto info = [&](std::size_t index) { return TlvItemInfoUnion{static_cast<u32>(InfoOf(RecordAt(index)))}; };
    Factory_SecurityOrb_4D8D80(RecordAt(0), &mPath, info(0), LoadMode::ConstructObject_0);
    Factory_ElectricWall_4DA020(RecordAt(1), &mPath, info(1), LoadMode::ConstructObject_0);
    Factory_MovingBomb_4D8A50(RecordAt(2), &mPath, info(2), LoadMode::ConstructObject_0);
    const std::vector<BaseAnimatedWithPhysicsGameObject*> made = {ListedOf<SecurityOrb>().at(0),
                                                                  ListedOf<ElectricWall>().at(0),
                                                                  ListedOf<MovingBomb>().at(0)};
    for (BaseAnimatedWithPhysicsGameObject* obj : made)
    {
        SCOPED_TRACE(static_cast<s32>(obj->Type()));
        EXPECT_FALSE(obj->mFlags.Get(BaseGameObject::kDead));
        EXPECT_FALSE(obj->mFlags.Get(BaseGameObject::kListAddFailed));
        // A factory row that names the wrong file or resource would leave the object without its
        // art.
        EXPECT_NE(obj->mAnimation.mAnimRes, nullptr);
    }
    for (BaseAnimatedWithPhysicsGameObject* obj : made)
    {
        Destroy(obj);
    }
    // The bomb is gone by now, so the global is cleared to keep a stale pointer from reaching a
    // later test.
    gMovingBomb_5C300C = nullptr;
    loader.reset();
}

} // namespace

} // namespace ElectricWallTests
