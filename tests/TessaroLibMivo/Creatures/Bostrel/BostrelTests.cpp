/*
 * Takes the boss from its path record to its destruction, checks the state each step leaves, and
 * compares its brain, sound and animation tables with expected values. Most tests walk a table of
 * cases: each case builds a boss with Standing or Build, acts on it by a direct call or by Frame,
 * and ends with Destroy. The controlled character is a global that outlives the boss, so the tests
 * that set it clear it again. The render tests use the same fixture with a screen manager added.
 */
#include "TessaroLibMivo/Creatures/Bostrel/BostrelWorld.hpp"

#include "Creatures/ShadowZoneTintedPalette.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace BostrelTests {

using namespace BostrelTesting;

TEST_F(BostrelTest, TheSpawnSwitchDecidesVisibilityPossessionTypeAndBrain)
{
    // Switch 0 means the boss is there from the start; 5 stands for a boss that waits. The waiting
    // one is alive but not drawn, cannot be possessed and has type 0 instead of 67, while health,
    // shadow and motion are the same for both.
    for (const s16 spawnSwitch : {0, 5})
    {
        Fixtures::BostrelFields f;
        f.spawnSwitchId = spawnSwitch;
        Bostrel* boss = Standing(f);
        const bool waits = spawnSwitch != 0;
        EXPECT_FALSE(boss->mFlags.Get(BaseGameObject::kDead)) << spawnSwitch;
        EXPECT_EQ(boss->mFlags.Get(BaseGameObject::kDrawable), !waits) << spawnSwitch;
        EXPECT_EQ((boss->mLivingFlags & BaseZaduzGameObject::kCanBePossessed) != 0, !waits) << spawnSwitch;
        EXPECT_EQ(static_cast<int>(boss->mTypeId), waits ? 0 : 67) << spawnSwitch;
        EXPECT_TRUE(boss->BrainIs(waits ? &Bostrel::Brain_5_WaitToSpawn_442490 : &Bostrel::Brain_0_Calm_WalkAround_440B40))
            << spawnSwitch;
        EXPECT_EQ(boss->mBrainSubState, 0);
        EXPECT_EQ(boss->mCurrentMotion, 0);
        EXPECT_EQ(boss->mNextMotion, -1);
        EXPECT_EQ(boss->mSpeechWord, BostrelSpeak::eNone_255);
        EXPECT_EQ(boss->mFadeId, -1);
        EXPECT_EQ(boss->mPlatformId, -1);
        EXPECT_EQ(boss->mHealth, FP(1));
        EXPECT_EQ(boss->mRed, 137);
        EXPECT_NE(boss->mShadow, nullptr);
        EXPECT_EQ(boss->mLivingFlags & BaseZaduzGameObject::kCanSetOffExplosives,
                  BaseZaduzGameObject::kCanSetOffExplosives);
        Destroy(boss);
    }
}

// Only a waiting boss is shifted: with switch 3, type 1 stands 25 to the left and type 2 stands 25
// to the right. Both look back towards the record, against their start direction, which the table
// sets the other way on purpose. In the other cases, types 0 and 3 or switch 0, the boss stays at
// kX and start direction 1 means left, 0 right.
TEST_F(BostrelTest, AWaitingBossOfSpawnType1Or2StandsABlockAsideFacingItsRecord)
{
    const struct
    {
        s16 scale;
        s16 spawnSwitch;
        s16 spawnType;
        s16 startDirection;
        s32 x;
        bool facesLeft;
    } cases[] = {
        {0, 3, 1, 1, kX - 25, false}, {0, 3, 2, 0, kX + 25, true}, {0, 3, 3, 1, kX, true},
        {0, 3, 0, 0, kX, false},      {0, 0, 1, 1, kX, true},      {0, 0, 2, 0, kX, false},
    };
    for (const auto& c : cases)
    {
        Fixtures::BostrelFields f;
        f.scale = c.scale;
        f.spawnSwitchId = c.spawnSwitch;
        f.spawnType = c.spawnType;
        f.startDirection = c.startDirection;
        // The floor has to lie on the plane the record's scale gives, or the boss would find no
        // line to stand on.
        Bostrel* boss = Build(f, {LivingWorld::Floor(380, 740, kY, c.scale == 1)});
        const std::string what = std::to_string(c.scale) + "/" + std::to_string(c.spawnSwitch) + "/" +
                                 std::to_string(c.spawnType) + "/" + std::to_string(c.startDirection);
        EXPECT_EQ(X(boss), c.x) << what;
        EXPECT_EQ(FacesLeft(boss), c.facesLeft) << what;
        Destroy(boss);
    }
}

// The plane comes from `scale` only after the shift, and a fresh object is at full size: a
// half-scale record's first shift is a full block, its next one (a respawn) a half block. After
// shrinking to death the shrunken scale has no grid block and the boss comes back on its record.
TEST_F(BostrelTest, TheShiftUsesThePlaneInForceBeforeTheRecordScale)
{
    Fixtures::BostrelFields f;
    f.scale = 1;
    f.spawnSwitchId = 3;
    f.spawnType = 1;
    Bostrel* boss = Build(f, {LivingWorld::Floor(380, 740, kY, true)});
    EXPECT_EQ(X(boss), kX - 25);
    EXPECT_EQ(boss->mSpriteScale, LivingWorld::Half());
    // The second run starts again from the record, not from where the boss stands: the result is
    // kX - 13, not kX - 25 - 13. The sprite scale is already a half at this point, hence the
    // smaller step.
    boss->Init_43F260();
    EXPECT_EQ(X(boss), kX - 13);

    // Ninety steps of 0x20C (524 raw, about 0.008) take 0.5 down to about -0.22, a scale that
    // matches neither plane. The shift is then 0, and the record's scale is applied afterwards as
    // usual.
    boss->mSpriteScale = FP_FromRaw(LivingWorld::Half().fpValue - 90 * 0x20C);
    boss->Init_43F260();
    EXPECT_EQ(X(boss), kX);
    EXPECT_EQ(boss->mSpriteScale, LivingWorld::Half());
    EXPECT_EQ(boss->mAnimation.mRenderLayer, 8);
    Destroy(boss);
}

// Scale 0 gives full size on plane 1 and layer 27, scale 1 gives half size on plane 0 and layer 8.
// Scale 2 is neither, so the boss keeps the values of a fresh object, which happen to equal those
// of scale 0.
TEST_F(BostrelTest, TheRecordScaleSetsSizePlaneAndLayerAndOtherValuesKeepThem)
{
    const struct
    {
        s16 scale;
        FixedPoint sprite;
        s16 plane;
        s16 layer;
    } cases[] = {{0, FP(1), 1, 27}, {1, LivingWorld::Half(), 0, 8}, {2, FP(1), 1, 27}};
    for (const auto& c : cases)
    {
        Fixtures::BostrelFields f;
        f.scale = c.scale;
        Bostrel* boss = Standing(f);
        EXPECT_EQ(boss->mSpriteScale, c.sprite) << c.scale;
        EXPECT_EQ(boss->mScale, c.plane) << c.scale;
        EXPECT_EQ(boss->mAnimation.mRenderLayer, c.layer) << c.scale;
        Destroy(boss);
    }
}

// A floor 79 below is still found and one at 80 is not. The last three cases keep the distance at
// 40 and vary the plane: half with half stands, while a mismatch in either direction finds nothing
// and leaves the boss at the record's height.
TEST_F(BostrelTest, TheFloorProbeReaches79BelowOnTheBosssOwnPlane)
{
    const struct
    {
        s16 below;
        bool half;
        s16 scale;
        bool stands;
    } cases[] = {{0, false, 0, true}, {79, false, 0, true}, {80, false, 0, false},
                 {40, true, 1, true}, {40, true, 0, false}, {40, false, 1, false}};
    for (const auto& c : cases)
    {
        Fixtures::BostrelFields f;
        f.scale = c.scale;
        Bostrel* boss = Build(f, {LivingWorld::Floor(380, 740, static_cast<s16>(kY + c.below), c.half)});
        const std::string what = std::to_string(c.below) + "/" + std::to_string(c.half) + "/" + std::to_string(c.scale);
        EXPECT_EQ(boss->mCollisionLine != nullptr, c.stands) << what;
        // The hit of the ray may lie a little above the line.
        EXPECT_NEAR(FP_GetDouble(boss->mPosY), c.stands ? kY + c.below : kY, 0.5) << what;
        // The previous height must follow the snap to the floor, since the rise of a platform is
        // measured from it.
        EXPECT_EQ(boss->mPreviousY, boss->mPosY) << what;
        EXPECT_EQ(X(boss), kX) << what;
        Destroy(boss);
    }
}

TEST_F(BostrelTest, EachKindPlaysItsOwnRowAndOtherKindsPlayKindZerosWithAWarning)
{
    // Each special kind needs its animation in memory before a boss of that kind is built, because
    // a boss whose file is missing dies during construction.
    for (s16 kind = 1; kind < Bostrel::kKindCount; kind++)
    {
        PutKind(kind);
    }
    // Kinds 4 and 5 are accepted and play row 0 silently. Values outside that range, here 6 and
    // -1, also play row 0 but leave a line in the log that names the record's place and the kind,
    // so a bad value never indexes past the tables.
    const struct
    {
        s16 kind;
        s16 row;
        bool warned;
    } cases[] = {{0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 3, false},
                 {4, 0, false}, {5, 0, false}, {6, 0, true},  {-1, 0, true}};
    for (const auto& c : cases)
    {
        Fixtures::LogCapture log;
        Fixtures::BostrelFields f;
        f.kind = c.kind;
        Bostrel* boss = Standing(f);
        EXPECT_FALSE(boss->mFlags.Get(BaseGameObject::kDead)) << c.kind;
        EXPECT_EQ(boss->mAnimation.mAnimRes,
                  ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                            static_cast<u32>(sBostrelKinds[c.row].mAnimResourceId), 0, 0))
            << c.kind;
        for (s16 motion : {0, 1, 4, 21})
        {
            boss->SetAnim_43F9C0(motion, 1);
            EXPECT_EQ(boss->mAnimation.mFrameTableOffset, LivingWorld::TableOf(sBostrel_motion_anim_ids[c.row][motion]))
                << c.kind << "/" << motion;
        }
        EXPECT_EQ(log.Contains("Boss record at (490, 100) of level 0 path 1 has kind " + std::to_string(c.kind)),
                  c.warned)
            << c.kind;
        Destroy(boss);
    }
}

TEST_F(BostrelTest, AKindWhoseFileIsNotLoadedDiesAtOnce)
{
    // The archive of level 8 holds the third special kind's file, not the second's.
    PutKind(3);
    Fixtures::BostrelFields f;
    f.kind = 2;
    Bostrel* boss = Standing(f);
    // No frame has run yet, so the flag was set while the boss was being built.
    EXPECT_TRUE(boss->mFlags.Get(BaseGameObject::kDead));
    Destroy(boss);
}

TEST_F(BostrelTest, ARecordShorterThanItsFieldsIsFatalNamingIt)
{
    Fixtures::PathRecordDesc shortRecord = Fixtures::BostrelRecord(kX1, kY, kX2, kY + 20, {});
    shortRecord.payload.resize(24); // records are whole words long
    // Records are listed by grid cell, and the short one goes into cell 1. The boss is then
    // constructed by hand instead of through Standing, so that FatalOf can wrap just the
    // constructor call.
    std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
    records[1] = {shortRecord};
    UseWorld({LivingWorld::Floor(380, 740, kY)}, records);
    Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Bostrel_73, 0);
    ASSERT_NE(record, nullptr);
    auto* boss = mivo_new<Bostrel>();
    const std::string fatal = Fixtures::FatalOf([&] { boss->ctor_43F030(record, 0); });
    EXPECT_NE(fatal.find("Path record of kind 73 at (490, 100)"), std::string::npos) << fatal;
    EXPECT_NE(fatal.find("40 bytes long"), std::string::npos) << fatal;
    // The constructor was stopped by the fatal error, so only the memory is given back here
    // instead of calling Destroy.
    mivo_delete_free_495540(boss);
}

TEST_F(BostrelTest, TheDeathResetEndsTheBossBeforeItsBrainOrMotionRuns)
{
    Bostrel* boss = Standing();
    // A walking motion and sub state 3 make a skipped update visible: had the motion run, x would
    // move, and had the brain run, the sub state could change. The frame before the event shows
    // that the boss survives without it.
    boss->SetAnim_43F9C0(1, 1);
    boss->mBrainSubState = 3;
    Frame(boss);
    const FixedPoint x = boss->mPosX;
    ASSERT_FALSE(boss->mFlags.Get(BaseGameObject::kDead));

    RaisedLastFrame(kEventDeathReset, boss);
    boss->vUpdate();
    EXPECT_TRUE(boss->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(boss->mPosX, x);
    EXPECT_EQ(boss->mBrainSubState, 3);
}

// While the path stays the same, only a waiting boss still in sub state 0 dies; from sub state 1
// on, or with switch 0, it lives. The last case goes to path 2, and that ends even a boss that is
// already present.
TEST_F(BostrelTest, ACameraChangeEndsOnlyABossThatHasNotBegunToAppear)
{
    constexpr s16 kHelpSwitch = 9;
    const struct
    {
        s16 spawnSwitch;
        s16 subState;
        s16 nextPath;
        bool dies;
    } cases[] = {{4, 0, 1, true}, {4, 1, 1, false}, {4, 2, 1, false}, {0, 0, 1, false}, {0, 1, 2, true}};
    for (const auto& c : cases)
    {
        Fixtures::BostrelFields f;
        f.spawnSwitchId = c.spawnSwitch;
        f.helpSwitchId = kHelpSwitch;
        Bostrel* boss = Standing(f);
        boss->mBrainSubState = c.subState;
        // Turned on beforehand so that the check for 0 proves something: the screen change turns
        // the help switch off whether or not the boss dies.
        SwitchStates_Do_Operation_465F00(kHelpSwitch, SwitchOp::eSetTrue_0);
        // Keeps the level the same, so that the path alone decides the cases.
        gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
        gMap_5C3030.nextPath = c.nextPath;
        boss->vScreenChanged();
        const std::string what = std::to_string(c.spawnSwitch) + "/" + std::to_string(c.subState);
        EXPECT_EQ(boss->mFlags.Get(BaseGameObject::kDead), c.dies) << what;
        EXPECT_EQ(SwitchStates_Get_466020(kHelpSwitch), 0) << what;
        Destroy(boss);
    }
}

// Health decides the mark: at 0 the record is used up, at 1 it is left free for the boss to appear
// again. The Exists flag goes in each case, which is why it is set before Destroy. Control returns
// to the active hero only if this boss held it; otherwise the pointer stays null.
TEST_F(BostrelTest, DestructionMarksTheRecordByHealthLeavesTheDrawablesAndHandsControlBack)
{
    const struct
    {
        s16 spawnSwitch;
        FixedPoint health;
        bool controlled;
        u8 flags;
    } cases[] = {{0, FP(1), false, 0}, {0, FixedPoint{}, true, Path_TLV::kFlagUsedUp}, {6, FP(1), true, 0}};
    for (const auto& c : cases)
    {
        Fixtures::BostrelFields f;
        f.spawnSwitchId = c.spawnSwitch;
        Bostrel* boss = Standing(f);
        mRecord->mFlags |= Path_TLV::kFlagExists;
        boss->mHealth = c.health;
        if (c.controlled)
        {
            sControlledCharacter_5C1B8C = boss;
        }
        Destroy(boss);
        const std::string what = std::to_string(c.spawnSwitch) + "/" + std::to_string(c.controlled);
        Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Bostrel_73, 0);
        EXPECT_EQ(record->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), c.flags) << what;
        // Destruction must take the boss off the drawables list, or the list would go on holding a
        // pointer to a freed object.
        for (s32 i = 0; i < gObjList_drawables_5C1124->Size(); i++)
        {
            EXPECT_NE(gObjList_drawables_5C1124->ItemAt(i), static_cast<BaseGameObject*>(boss)) << what;
        }
        EXPECT_EQ(sControlledCharacter_5C1B8C, c.controlled ? static_cast<BaseGameObject*>(sActiveHero_5C1B68) : nullptr)
            << what;
        sControlledCharacter_5C1B8C = nullptr;
    }
}

TEST_F(BostrelTest, AFrameClearsTheChantGuardWhenNotChantingAndKeepsThePreviousY)
{
    Bostrel* boss = Standing();
    // The guard has to survive while the chant is held and drop on the first frame without it, so
    // both frames are run on the same boss.
    boss->mPossessedDuringChant = 1;
    Pad().mHeld = InputCommands::eChant;
    Frame(boss);
    EXPECT_EQ(boss->mPossessedDuringChant, 1);
    Pad().mHeld = 0;
    boss->mPosY = FP(kY - 3);
    Frame(boss);
    EXPECT_EQ(boss->mPossessedDuringChant, 0);
    EXPECT_EQ(boss->mPreviousY, FP(kY - 3));
    // The boss was moved up by 3 but rides no platform, so the change in height does not become a
    // velocity.
    EXPECT_EQ(boss->mVelocityY, FixedPoint{});
}

TEST_F(BostrelTest, AControlledBossOnAPlatformTakesItsRiseAsItsYVelocity)
{
    Bostrel* boss = Standing();
    sControlledCharacter_5C1B8C = boss;
    // A value other than -1 marks the boss as riding something. The velocity is the present height
    // less the previous one: kY - (kY + 4) = -4, negative for a rise because y grows downwards.
    boss->mPlatformId = 12345;
    boss->mPreviousY = FP(kY + 4);
    Frame(boss);
    EXPECT_EQ(boss->mVelocityY, FP(-4));
    EXPECT_EQ(boss->mPreviousY, FP(kY));
    sControlledCharacter_5C1B8C = nullptr;
}

// A restored boss finds its line of the saved type again within 20 of its feet, or stays without.
TEST_F(BostrelTest, AfterARestoreTheLineOfTheSavedTypeIsFoundAgain)
{
    // A line of type 0 lies in the world in each case. It is found at 15 below but not at 25, and
    // a saved type of 4 or -1 does not match it even when it is near enough.
    const struct
    {
        s16 savedType;
        s16 below;
        bool found;
    } cases[] = {{0, 15, true}, {0, 25, false}, {4, 15, false}, {-1, 15, false}};
    for (const auto& c : cases)
    {
        Bostrel* boss = Build({}, {LivingWorld::Floor(380, 740, static_cast<s16>(kY + c.below))});
        // These lines put the boss in the state a load leaves: no line pointer, only the saved
        // type, the restored flag, and a fade id that no longer means anything and must go back to
        // -1.
        boss->mCollisionLine = nullptr;
        boss->mPosY = FP(kY);
        boss->mSavedLineType = c.savedType;
        boss->mLivingFlags |= BaseZaduzGameObject::kRestoredFromSave;
        boss->mFadeId = 777;
        boss->SetAnim_43F9C0(10, 1); // a motion that stays put on its line
        Frame(boss);
        const std::string what = std::to_string(c.savedType) + "/" + std::to_string(c.below);
        // The flag is cleared even when no line is found, so the search is made once and not
        // repeated in later frames.
        EXPECT_EQ(boss->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave, 0) << what;
        EXPECT_EQ(boss->mFadeId, -1) << what;
        if (c.found)
        {
            EXPECT_NE(boss->mCollisionLine, nullptr) << what;
            EXPECT_NEAR(FP_GetDouble(boss->mPosY), kY + c.below, 0.5) << what;
        }
        else
        {
            EXPECT_EQ(boss->mCollisionLine, nullptr) << what;
        }
        Destroy(boss);
    }
}

TEST(BostrelTables, TheBrainTableSavesTheFirstMatchAndNamesEachBrain)
{
    const char* names[] = {"Brain_0_Calm_WalkAround", "Brain_1_Panic",   "Brain_2_Slapped",
                           "Brain_3_PlayerControlled", "Brain_4_Death",   "Brain_5_WaitToSpawn"};
    for (s16 i = 0; i < Bostrel::kBrainCount; i++)
    {
        EXPECT_STREQ(GetOriginalFn(sBostrel_brain_table[i], sBostrel_brain_function_data).mName, names[i]);
    }
    // The names above are looked up from the function pointer, so this entry is also compared with
    // the function itself.
    EXPECT_EQ(sBostrel_brain_table[3], &Bostrel::Brain_3_PlayerControlled_441A30);
}

// The words: program 8 at volume 127 with these notes; the body sounds as their table gives them.
TEST(BostrelTables, TheWordsAndTheBodySounds)
{
    // Entries 9 and 10 share note 60, so two words sounding alike is expected here.
    const s8 notes[12] = {66, 64, 67, 61, 63, 70, 65, 69, 71, 60, 60, 62};
    for (s32 i = 0; i < 12; i++)
    {
        const SfxDefinition& d = sBostrelSpeakSfx[i];
        EXPECT_EQ(d.mBlockIdx, 0) << i;
        EXPECT_EQ(d.mProgram, 8) << i;
        EXPECT_EQ(d.mNote, notes[i]) << i;
        EXPECT_EQ(d.mDefaultVolume, 127) << i;
        EXPECT_EQ(d.mPitchMin, 0) << i;
        EXPECT_EQ(d.mPitchMax, 0) << i;
    }
    const SfxDefinition body[3] = {{0, 8, 36, 25, 1524, 1905}, {0, 3, 59, 60, 0, 254}, {0, 3, 72, 120, 0, 254}};
    for (s32 i = 0; i < 3; i++)
    {
        EXPECT_EQ(sBostrelSfx[i].mBlockIdx, body[i].mBlockIdx) << i;
        EXPECT_EQ(sBostrelSfx[i].mProgram, body[i].mProgram) << i;
        EXPECT_EQ(sBostrelSfx[i].mNote, body[i].mNote) << i;
        EXPECT_EQ(sBostrelSfx[i].mDefaultVolume, body[i].mDefaultVolume) << i;
        EXPECT_EQ(sBostrelSfx[i].mPitchMin, body[i].mPitchMin) << i;
        EXPECT_EQ(sBostrelSfx[i].mPitchMax, body[i].mPitchMax) << i;
    }
}

TEST(BostrelTables, TheMotionRowsOfEachKindAndTheKindsTable)
{
    // Within each row the ids keep a fixed distance from kind 0: kind 1 is 50 lower, kind 2 is 25
    // lower and kind 3 is 25 higher. Motion 0 shows it with 194, 144, 169 and 219.
    const struct
    {
        s16 motion;
        s32 ids[4];
    } cases[] = {{0, {194, 144, 169, 219}},  {1, {217, 167, 192, 242}},  {3, {193, 143, 168, 218}},
                 {10, {198, 148, 173, 223}}, {21, {199, 149, 174, 224}}, {24, {216, 166, 191, 241}}};
    for (const auto& c : cases)
    {
        for (s16 kind = 0; kind < Bostrel::kKindCount; kind++)
        {
            EXPECT_EQ(sBostrel_motion_anim_ids[kind][c.motion], c.ids[kind]) << c.motion << "/" << kind;
        }
    }
    for (s16 kind = 0; kind < Bostrel::kKindCount; kind++)
    {
        // The shake is also the hit by bullets.
        EXPECT_EQ(AnimRec_Mivo(sBostrel_motion_anim_ids[kind][10]).mFrameTableOffset,
                  AnimRec_Mivo(sBostrel_motion_anim_ids[kind][21]).mFrameTableOffset);
        // The kinds table repeats the resource id and largest size held by the idle animation's
        // own record, so changing an idle id means changing these fields along with it.
        const FlatAnimRecord idle = AnimRec_Mivo(sBostrelKinds[kind].mIdleAnimId);
        EXPECT_EQ(idle.mResourceId, sBostrelKinds[kind].mAnimResourceId);
        EXPECT_EQ(idle.mMaxW, sBostrelKinds[kind].mMaxW);
        EXPECT_EQ(idle.mMaxH, sBostrelKinds[kind].mMaxH);
    }
    EXPECT_EQ(sBostrelKinds[1].mKeptPaletteEntry, 63);
    EXPECT_EQ(sBostrelKinds[2].mKeptPaletteEntry, 62);
    EXPECT_EQ(sBostrelKinds[3].mGibType, 9);
}

// Adds a screen manager to the boss fixture, placed at the map's current camera position, and
// swaps it into the global pointer for the length of one test. The earlier pointer is kept and put
// back before the base class tears its world down.
class BostrelRenderTest : public BostrelTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the camera position read below comes from the map
        // it sets up.
        BostrelTest::SetUp();
        mScreen = mivo_new<ScreenManager>();
        mScreen->BaseGameObject_ctor_4DBFA0(1, 0);
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        mScreen->mCurrentLayer = 1;
        mSavedScreen = pScreenManager_5BB5F4;
        pScreenManager_5BB5F4 = mScreen;
    }

    void TearDown() override
    {
        pScreenManager_5BB5F4 = mSavedScreen;
        BostrelTest::TearDown();
    }

    ScreenManager* mScreen = nullptr;
    ScreenManager* mSavedScreen = nullptr;
};

TEST_F(BostrelRenderTest, TheTintKeepsEntry63ForTheFirstAndThirdSpecialKindsAnd62ForTheOthers)
{
    const struct
    {
        s16 kind;
        s16 kept;
        s16 tinted;
    } cases[] = {{0, 62, 63}, {1, 63, 62}, {2, 62, 63}, {3, 63, 62}, {4, 62, 63}};
    for (const auto& c : cases)
    {
        // Kind 4 plays row 0, so it needs kind 0's animation and not one of its own.
        PutKind(static_cast<s16>(c.kind < 4 ? c.kind : 0));
        // Kind 0's colours serve as the reference for all five cases, so the fixture's animations
        // must agree in entries 62 and 63.
        const std::vector<u16> palette = Fixtures::BostrelAnimation(0).palette;
        Fixtures::BostrelFields f;
        f.kind = c.kind;
        Bostrel* boss = Standing(f);
        PrimHeader* ot[43] = {};
        // Each slot must hold the end mark before drawing, since primitives are linked in front of
        // what a slot already contains and a null entry would not end the chain.
        std::fill(std::begin(ot), std::end(ot), kOrderingTableEnd);
        boss->vRender(ot);
        EXPECT_EQ(boss->mLastTintR, 137) << c.kind;
        EXPECT_EQ(boss->mTintedPalette[c.kept], palette[c.kept]) << c.kind;
        EXPECT_EQ(boss->mTintedPalette[c.tinted], TintPaletteColour(palette[c.tinted], 137, 137, 137)) << c.kind;
        // Guards the check above: if the tint of 137 happened to leave this colour as it was, an
        // untinted palette would pass too.
        EXPECT_NE(boss->mTintedPalette[c.tinted], palette[c.tinted]) << c.kind;
        Destroy(boss);
    }
}

// A half-size boss that shrinks away at death goes below a sprite scale of 0 (0.5 - 90 x 0.008):
// it is still drawn, with its shadow, without fault.
TEST_F(BostrelRenderTest, AShrunkenBossOfNoOrNegativeSizeIsDrawnWithoutFault)
{
    Fixtures::BostrelFields f;
    f.scale = 1;
    Bostrel* boss = Build(f, {LivingWorld::Floor(380, 740, kY, true)});
    // Raw 0 covers a boss of no size, and the second value, about -0.22, the end of the shrinking.
    // A frame runs after each drawing, so updating at such a scale is covered as well.
    for (const s32 raw : {0, LivingWorld::Half().fpValue - 90 * 0x20C})
    {
        boss->mSpriteScale = FP_FromRaw(raw);
        PrimHeader* ot[43] = {};
        std::fill(std::begin(ot), std::end(ot), kOrderingTableEnd);
        boss->vRender(ot);
        Frame(boss);
    }
    // Confirms that the frame did not bring the scale back to a normal size, so the negative case
    // was really the one tested.
    EXPECT_LT(boss->mSpriteScale, FixedPoint{});
    Destroy(boss);
}

} // namespace BostrelTests
