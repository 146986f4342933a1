/*
 * Builds beasts from path records and checks their start state, damage, reactions to records on
 * the path, the frame update, sounds and tables. Most tests place the beast with Standing, change
 * a few fields or globals, call one method or vUpdate directly and compare what changed. Standing
 * also puts the controlled character beside the beast, because an update far from that character
 * ends or freezes it. The frame counter, random seed, pad, cheat marks and steered character are
 * globals, so tests set the ones they depend on. Loops over cases destroy their objects before the
 * next round.
 */
#include "TessaroLibMivo/Creatures/Vorn/VornWorld.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/FrameCallbacks.hpp"
#include "Core/Grid.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/Particle.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Menus/QwCheat.hpp"
#include "Renderer/DebugFont.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Creatures/StepWatchTable.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace VornTests {

namespace {

using namespace VornWorld;

// The two bits that are on together while the beast is updated and drawn, and off together while
// it is frozen for being too far away.
constexpr u32 kShown = AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;

// Adds a beast in range of the controlled character, the floor height as the game's own line
// search gives it, and a way to keep the patrol brain quiet.
class VornTest : public VornWorldTest
{
protected:
    // The beast standing on the floor with the controlled character beside it, so that it is in range.
    Vorn* Standing(const Fixtures::VornFields& fields = {})
    {
        Vorn* vorn = BuildOnFloor(fields);
        mHero = Controlled(vorn->mPosX, vorn->mPosY);
        return vorn;
    }

    // Where the line search from the beast's start finds the floor.
    static FixedPoint FloorHitY()
    {
        PathLine* line = nullptr;
        FixedPoint x{};
        FixedPoint y{};
        // The floor height is asked for and not assumed to be kFloorY, so the comparison holds
        // even if the fixed-point result is off by a fraction. The search runs from 10 above the
        // floor to 20 below it.
        EXPECT_TRUE(sCollisions_DArray_5C1128->Raycast_417A60(FP(kStartX), FP(kFloorY - 10), FP(kStartX),
                                                              FP(kFloorY + 20), &line, &x, &y, 1));
        return y;
    }

    // A long pause of its patrol: its brain neither draws nor asks for a motion.
    static void PausePatrol(Vorn* vorn)
    {
        // The timer is set to a frame so far ahead that no frame number used here reaches it.
        // Tests that count random draws rely on this.
        vorn->mBrainSubState = 3;
        vorn->mTimer = 1 << 30;
    }

    // Set by Standing, and null in tests that build their beast another way. Each call makes a new
    // one, so a loop has to destroy the old one itself.
    LivingWorld::Living* mHero = nullptr;
};

bool FacesLeft(const Vorn* vorn)
{
    return (vorn->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

// ---- Construction ----

TEST_F(VornTest, ARecordBeastTakesItsFieldsStandsOnTheFloorAndPatrols)
{
    // The numbers are all different, so two fields read in the wrong order can't pass unnoticed.
    // The last two flags of the record don't become fields but bits of mVornFlags.
    Fixtures::VornFields fields;
    fields.attackDelay = 11;
    fields.patrolType = 3;
    fields.leftMinDelay = 12;
    fields.leftMaxDelay = 13;
    fields.rightMinDelay = 14;
    fields.rightMaxDelay = 15;
    fields.lostSightGrace = 16;
    fields.pathFlag34 = 1;
    fields.staysWhenFar = 1;
    fields.attackSpinTime = 17;
    fields.unreadValue = 18;
    fields.killFilter = 19;
    // The constructor keeps the current frame as the time of creation, which is why 321 turns up
    // again in mCreatedFrame.
    sGnFrame_5C1B84 = 321;
    Vorn* vorn = BuildOnFloor(fields);
    EXPECT_EQ(vorn->Type(), MivoTypes::eVorn_112);
    // The beast does not stand exactly at the record's x but on the nearest grid column for its
    // scale, and the patrol starts from there.
    EXPECT_EQ(vorn->mPosX, FP(SnapToXGrid_449930(FP(1), kStartX)));
    EXPECT_EQ(vorn->mPosY, FloorHitY());
    EXPECT_NE(vorn->mCollisionLine, nullptr);
    EXPECT_EQ(vorn->mCurrentMotion, Vorn::eStand_0);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStand_0);
    EXPECT_EQ(vorn->mAnimation.mFrameTableOffset, LivingWorld::TableOf(425));
    EXPECT_EQ(vorn->UpdateDelay(), 0);
    EXPECT_TRUE(vorn->BrainIs(&Vorn::Brain_0_Patrol_4AA630));
    EXPECT_EQ(vorn->mBrainSubState, 0);
    EXPECT_EQ(vorn->mPatrolOriginX, vorn->mPosX);
    EXPECT_EQ(vorn->mTargetId, -1);
    EXPECT_EQ(vorn->mFightTargetId, -1);
    EXPECT_EQ(vorn->mLastVoxcallCounter, -1);
    EXPECT_EQ(vorn->mSpriteScale, FP(1));
    EXPECT_EQ(vorn->mScale, 1);
    EXPECT_EQ(vorn->mAnimation.mRenderLayer, 27);
    EXPECT_EQ(vorn->mRed, 127);
    EXPECT_EQ(vorn->mAttackDelay, 11);
    EXPECT_EQ(vorn->mPatrolType, 3);
    EXPECT_EQ(vorn->mLeftPauseMin, 12);
    EXPECT_EQ(vorn->mLeftPauseMax, 13);
    EXPECT_EQ(vorn->mRightPauseMin, 14);
    EXPECT_EQ(vorn->mRightPauseMax, 15);
    EXPECT_EQ(vorn->mLostSightGrace, 16);
    EXPECT_EQ(vorn->mAttackSpinTime, 17);
    EXPECT_EQ(vorn->mUnreadPathValue, 18);
    EXPECT_EQ(vorn->mKillFilter, 19);
    EXPECT_EQ(vorn->mVornFlags, Vorn::kPathFlag34 | Vorn::kStaysWhenFar);
    EXPECT_EQ(vorn->mMaxResponses, 3);
    EXPECT_EQ(vorn->mSavedWordA, 0);
    EXPECT_EQ(vorn->mSavedWordB, 25);
    EXPECT_EQ(vorn->mCreatedFrame, 321);
    EXPECT_EQ(vorn->mLivingFlags, BaseZaduzGameObject::kCanBePossessed | BaseZaduzGameObject::kCanSetOffExplosives);
    EXPECT_EQ(vorn->mVornTlvInfo, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(mRecord)));
    // Both ids are the same for a beast made straight from a path record. After a load they may
    // differ, as the save tests show.
    EXPECT_EQ(vorn->mTlvInfo, vorn->mVornTlvInfo);
    EXPECT_NE(vorn->mShadow, nullptr);
    EXPECT_TRUE(vorn->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kPurpleLightTarget);
    EXPECT_FALSE(FacesLeft(vorn));
}

TEST_F(VornTest, TheSpawnDirectionMovesTheBeastAGridBlockOfItsScale)
{
    struct Case
    {
        u16 scale;
        VornSpawnDirection direction;
        s32 x;
        s16 layer;
    };
    // A grid block is 25 wide at full size and 13 at half size. Record scale 1 means half size,
    // with layer 8 instead of 27; scale 2 behaves like scale 0.
    const Case cases[] = {
        {0, VornSpawnDirection::eAtRecord_0, kStartX, 27},      {0, VornSpawnDirection::eLeft_1, kStartX - 25, 27},
        {0, VornSpawnDirection::eRight_2, kStartX + 25, 27},    {1, VornSpawnDirection::eAtRecord_0, kStartX, 8},
        {1, VornSpawnDirection::eLeft_1, kStartX - 13, 8},      {1, VornSpawnDirection::eRight_2, kStartX + 13, 8},
        {2, VornSpawnDirection::eRight_2, kStartX + 25, 27},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", direction " << static_cast<s32>(c.direction));
        Fixtures::VornFields fields;
        fields.scale = c.scale;
        // The half-size beast stands on a half-size floor.
        const std::vector<Fixtures::PathLineDesc> lines = {
            LivingWorld::Floor(kFloorLeft, kFloorRight, kFloorY, c.scale == 1)};
        // The floor has to match the beast's size, or the search at the start would not find a
        // line and the beast would begin by falling.
        Vorn* vorn = Build(RecordOverFloor(fields), lines, {}, c.direction);
        const FixedPoint scale = c.scale == 1 ? LivingWorld::Half() : FP(1);
        EXPECT_EQ(vorn->mPosX, FP(SnapToXGrid_449930(scale, c.x))) << "standing puts it on its grid column";
        EXPECT_EQ(vorn->mSpriteScale, c.scale == 1 ? LivingWorld::Half() : FP(1));
        EXPECT_EQ(vorn->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(vorn->mCurrentMotion, Vorn::eStand_0) << "on its floor";
        Destroy(vorn);
    }
}

TEST_F(VornTest, ABeastInTheAirFallsAndIsNeitherUpdatedNorDrawnFor30Frames)
{
    // Raised by 60, the beast is out of reach of the floor search. It starts in the fall motion
    // with no line, and with an update delay of 30 where a standing beast has 0.
    Vorn* vorn = Build(RecordOverFloor({}, 60));
    EXPECT_EQ(vorn->mCurrentMotion, Vorn::eJumpToFall_8);
    EXPECT_EQ(vorn->mAnimation.mFrameTableOffset, LivingWorld::TableOf(437));
    EXPECT_EQ(vorn->mCollisionLine, nullptr);
    EXPECT_EQ(vorn->UpdateDelay(), 30);
    EXPECT_TRUE(vorn->BrainIs(&Vorn::Brain_0_Patrol_4AA630));
}

TEST_F(VornTest, ARecordShorterThanItsFieldsIsRefusedNamingTheRecord)
{
    Fixtures::PathRecordDesc record = RecordOverFloor();
    // Cuts the record's data before its last fields. The check has to come first in the
    // constructor, because the object count below must not have moved.
    record.payload.resize(24);
    World({Floor()}, {{}, {record}});
    Path_TLV* tlv = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Vorn_41, 0);
    ASSERT_NE(tlv, nullptr);
    const s32 objectsBefore = gBaseGameObject_list_BB47C4->Size();
    auto* vorn = mivo_new<Vorn>();
    const std::string message =
        Fixtures::FatalOf([&] { vorn->ctor_4A3C40(tlv, 1, VornSpawnDirection::eAtRecord_0); });
    EXPECT_NE(message.find("kind 41"), std::string::npos) << message;
    EXPECT_NE(message.find("too short"), std::string::npos) << message;
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), objectsBefore) << "nothing built";
    mivo_delete_free_495540(vorn);
}

// ---- Destruction and camera changes ----

TEST_F(VornTest, TheDestructorResetsItsRecordMarkingADeadBeastDestroyed)
{
    // Death is told by health alone: the destructor marks the record as used up when health is 0,
    // so the beast won't come back. A living beast only gives its exists mark back and may be
    // built again.
    for (const bool dead : {false, true})
    {
        SCOPED_TRACE(dead ? "dead" : "alive");
        Vorn* vorn = BuildOnFloor();
        mRecord->mFlags |= Path_TLV::kFlagExists;
        mRecord->mTlvState = 7;
        if (dead)
        {
            vorn->mHealth = FixedPoint{};
        }
        Destroy(vorn);
        EXPECT_EQ(mRecord->mFlags & Path_TLV::kFlagExists, 0);
        EXPECT_EQ((mRecord->mFlags & Path_TLV::kFlagUsedUp) != 0, dead);
    }
}

// Control goes back to the hero in both rounds, but the camera only in one. With next level 0 the
// next camera stays at -1; with next level 1 it becomes 6, the beast's return camera.
TEST_F(VornTest, TheControlledBeastHandsControlAndTheCameraBackWhenItGoes)
{
    for (const s16 nextLevel : {s16{0}, s16{1}})
    {
        SCOPED_TRACE(nextLevel);
        Vorn* vorn = BuildOnFloor();
        sControlledCharacter_5C1B8C = vorn;
        vorn->mReturnLevel = 1;
        vorn->mReturnPath = 1;
        vorn->mReturnCamera = 6;
        gMap_5C3030.nextLevel = nextLevel;
        // A value no real camera has, so an untouched field can be told from one that was written.
        gMap_5C3030.nextCamera = -1;
        Destroy(vorn);
        EXPECT_EQ(sControlledCharacter_5C1B8C, sActiveHero_5C1B68);
        EXPECT_EQ(gMap_5C3030.nextCamera, nextLevel == 0 ? -1 : 6);
    }
}

// Three screen changes in a row on one beast: target alive, target dead, then a different path.
// The first two stay within the same level and path, and so must not end the beast.
TEST_F(VornTest, AScreenChangeDropsADeadTargetWithinThePathAndAnotherPathEndsTheBeast)
{
    Vorn* vorn = BuildOnFloor();
    LivingWorld::Living* target = Make(FP(600), FP(kFloorY));
    vorn->mTargetId = target->mObjectId;
    vorn->SetBrain(&Vorn::Brain_1_ChasingEnemy_4A6470);
    // Sub-state and next motion get values that would be wrong for a patrol, so the second change
    // has to reset them along with the brain.
    vorn->mBrainSubState = 8;
    vorn->mNextMotion = Vorn::eAttackLunge_37;
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;

    vorn->vScreenChanged();
    EXPECT_EQ(vorn->mTargetId, target->mObjectId) << "a living target is kept";
    EXPECT_TRUE(vorn->BrainIs(&Vorn::Brain_1_ChasingEnemy_4A6470));

    // The object still exists and its id still resolves. The dead mark alone must make the beast
    // let go of it.
    target->mFlags.Set(BaseGameObject::kDead);
    vorn->vScreenChanged();
    EXPECT_EQ(vorn->mTargetId, -1);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStand_0);
    EXPECT_TRUE(vorn->BrainIs(&Vorn::Brain_0_Patrol_4AA630));
    EXPECT_EQ(vorn->mBrainSubState, 0);
    EXPECT_FALSE(vorn->mFlags.Get(BaseGameObject::kDead));

    gMap_5C3030.nextPath = static_cast<s16>(gMap_5C3030.currentPath + 1);
    vorn->vScreenChanged();
    EXPECT_TRUE(vorn->mFlags.Get(BaseGameObject::kDead));
}

// ---- Damage ----

TEST_F(VornTest, WurmelBitesTakeATenthAndMoreUntilTheKillingOneStartsTheShrinkDeath)
{
    Vorn* vorn = Standing();
    // Only the steered beast plays the death sequence, which is checked at the end.
    sControlledCharacter_5C1B8C = vorn;
    VornWorld::FakeWurmel* wurmel = Wurmel(vorn->mPosX + FP(10), vorn->mPosY);
    // The death timer counts from this frame: 1000 plus 90 gives the 1090 expected below.
    sGnFrame_5C1B84 = 1000;
    s32 bites = 0;
    s16 result = 1;
    // The bound of 20 ends the test with a failure rather than an endless loop if the bites stop
    // taking health.
    while (result == 1 && bites < 20)
    {
        result = vorn->vTakeDamage(wurmel);
        ++bites;
        if (result == 1)
        {
            // A bite that doesn't kill leaves the brain alone as well. In raw numbers, seven bites
            // take 59633 of 65536 and leave 5903, less than the 8519 of the next one, and health
            // then ends at exactly 0 and not below.
            EXPECT_GT(vorn->mHealth, FixedPoint{});
            EXPECT_TRUE(vorn->BrainIs(&Vorn::Brain_0_Patrol_4AA630));
        }
    }
    // 1.0 less 0.13 (8519 raw) seven times leaves 0.09; the eighth bite kills.
    EXPECT_EQ(bites, 8);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(vorn->mHealth, FixedPoint{});
    EXPECT_TRUE(vorn->BrainIs(&Vorn::Brain_4_ShrinkDeath_4A6420));
    EXPECT_EQ(vorn->mCurrentMotion, Vorn::eGetEaten_19);
    EXPECT_EQ(vorn->mAnimation.mFrameTableOffset, LivingWorld::TableOf(444));
    EXPECT_EQ(vorn->mTimer, 1090);
    EXPECT_FALSE(FacesLeft(vorn)) << "it faces the crawler on its right";
    // The event raised by the death can be read once the frame's events have been turned over,
    // which this call does in place of the game loop.
    Events_Reset_Active_422DA0();
    EXPECT_EQ(Event_Get_422C00(15), vorn) << "the dying creature's event";
    EXPECT_EQ(mSounds->Sequences(), (std::vector<Fixtures::SoundCalls::Sequence>{{29, 1, 127, 127}}))
        << "the controlled beast's death sequence";
    EXPECT_EQ(vorn->vTakeDamage(wurmel), 0) << "nothing more once dead";
}

TEST_F(VornTest, EachAttackerDoesWhatItsKindDoes)
{
    // One row per kind of attacker: the return value, whether the beast dies from it and the
    // effects heard. A return of 1 goes with a hit that counted.
    struct Case
    {
        const char* what;
        u16 type;
        s16 result;
        bool dies;
        std::vector<BeastTestKit::Heard> sounds;
    };
    using BeastTestKit::Heard;
    // Anything else than a shot or a beast hurts it with effects 64 at 127 and 47 at 90.
    const Case cases[] = {
        {"a bullet", 15, 1, true, {}},
        {"kind 107", 107, 1, true, {}},
        {"another beast", 112, 1, true, {}},
        {"an ability ring", 104, 0, false, {}},
        {"anything else", 69, 1, true,
         {{Heard::eEffect, 64, 127, BeastTestKit::kOwnPitch, BeastTestKit::kOwnPitch},
          {Heard::eEffect, 47, 90, BeastTestKit::kOwnPitch, BeastTestKit::kOwnPitch}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Vorn* vorn = Standing();
        LivingWorld::Living* from = Make(vorn->mPosX, vorn->mPosY);
        // The beast judges an attacker by its type number, so a plain test figure can pass for any
        // kind.
        from->mTypeId = c.type;
        // Death sets the timer 90 frames ahead, so 50 gives 140.
        sGnFrame_5C1B84 = 50;
        mSounds->Clear();
        EXPECT_EQ(vorn->vTakeDamage(from), c.result);
        EXPECT_EQ(vorn->mHealth == FixedPoint{}, c.dies);
        EXPECT_EQ(vorn->BrainIs(&Vorn::Brain_3_Death_4A62B0), c.dies);
        // This death has its own brain and motion, 3 and 39, apart from the shrinking death after
        // a Wurmel's last bite, which uses brain 4 and motion 19.
        EXPECT_EQ(vorn->mCurrentMotion, c.dies ? Vorn::eDeathBegin_39 : Vorn::eStand_0);
        if (c.dies)
        {
            EXPECT_EQ(vorn->mTimer, 140);
            EXPECT_EQ(vorn->mAnimation.mFrameTableOffset, LivingWorld::TableOf(448));
        }
        EXPECT_EQ(BeastTestKit::SoundsHeard(*mSounds, sVorn_sfx_table, kVornSoundCount), c.sounds);
        EXPECT_TRUE(mSounds->Sequences().empty()) << "not the controlled character";
        // A second hit must not start the death again or play its sounds twice. For the ability
        // ring the 0 has another cause: it does nothing to a living beast either.
        EXPECT_EQ(vorn->vTakeDamage(from), 0) << "a dead beast takes nothing";
        Destroy(from);
        Destroy(vorn);
    }
}

// ---- Path records ----

TEST_F(VornTest, ADeathDropEndsTheBeastWithAHowl)
{
    // The drop's box spans 5 to each side of the start and reaches from 150 to 250, so the point
    // where the beast stands lies inside it.
    Vorn* vorn = Build(RecordOverFloor(), {Floor()}, {{}, {Fixtures::DeathDropRecord(kStartX - 5, 150, kStartX + 5, 250)}});
    Controlled(vorn->mPosX, vorn->mPosY);
    Path_TLV* drop = mPath.TLV_Get_At_4DB4B0(kStartX, kFloorY, kStartX, kFloorY, TlvTypes::DeathDrop_4);
    ASSERT_NE(drop, nullptr);
    // Called directly with the record found above, so neither the beast's movement nor the search
    // for records takes part in the result.
    vorn->vOn_TLV_Collision(drop);
    EXPECT_TRUE(vorn->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(vorn->mHealth, FixedPoint{});
    ASSERT_EQ(mSounds->Definitions().size(), 1u);
    // Row 8 of the table is the howl. Volume 127 and pitch -1000 come from the call and replace
    // the row's own 110 and -1791.
    EXPECT_EQ(mSounds->Definitions()[0].def, &sVorn_sfx_table[8]);
    EXPECT_EQ(mSounds->Definitions()[0].left, 127);
    EXPECT_EQ(mSounds->Definitions()[0].pitchMin, -1000);
}

TEST_F(VornTest, AnEnemyStopperThatIsOnSendsTheBeastBackUnlessItIsSteered)
{
    // The stopper's direction says which way it blocks: 0 to the left, 1 to the right, 2 both. A
    // row is sent back only if the direction fits, the switch is on and the beast isn't the
    // steered one.
    struct Case
    {
        const char* what;
        s16 direction;
        bool switchOn;
        s32 moved; // x this frame against the x before it
        bool controlled;
        bool sentBack;
    };
    const Case cases[] = {
        {"direction 0 stops a move to the left", 0, true, -3, false, true},
        {"direction 0 lets a move to the right pass", 0, true, 3, false, false},
        {"direction 1 stops a move to the right", 1, true, 3, false, true},
        {"direction 2 stops both ways", 2, true, 3, false, true},
        {"direction 2 stops both ways, left", 2, true, -3, false, true},
        {"a stopper that is off", 2, false, 3, false, false},
        {"the steered beast passes", 2, true, 3, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Vorn* vorn = Build(RecordOverFloor(), {Floor()},
                           {{}, {Fixtures::EnemyStopperRecordWithSwitch(kStartX - 10, 150, kStartX + 10, 250,
                                                                        c.direction, 5)}});
        SwitchStates_Set_465FF0(5, c.switchOn ? 1 : 0);
        sControlledCharacter_5C1B8C = c.controlled ? static_cast<BaseGameObject*>(vorn) : nullptr;
        // The beast learns its way from the difference to the previous x. With moved at 3 the
        // previous x is 3 to the left, which counts as a move to the right.
        vorn->mPrevX = vorn->mPosX - FP(c.moved);
        Path_TLV* stopper = mPath.TLV_Get_At_4DB4B0(kStartX, kFloorY, kStartX, kFloorY, TlvTypes::EnemyStopper_47);
        ASSERT_NE(stopper, nullptr);
        const FixedPoint before = vorn->mPosX;
        vorn->vOn_TLV_Collision(stopper);
        // Being sent back means that the beast stands exactly at its previous x again. A beast let
        // through keeps its x to the last bit.
        EXPECT_EQ(vorn->mPosX, c.sentBack ? vorn->mPrevX : before);
        // Cleared before the beast is destroyed, so that the last row's beast does not hand
        // control back on its way out.
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(vorn);
    }
}

// ---- Same level ----

TEST_F(VornTest, TheSameLevelTestComparesTheBoxesTopsAndBottomsWithAMarginOfTen)
{
    Vorn* vorn = Standing();
    PSX_RECT box = {};
    // In these boxes y is the top and h is the bottom edge, not a height.
    vorn->vGetBoundingRect(&box, 1);
    const s32 t1 = box.y;
    const s32 b1 = box.h;
    // The beast must be clearly taller than the 20 of the test figure plus the margin. Otherwise a
    // figure near one edge would also be near the other, and a row would no longer test one limit.
    ASSERT_GT(b1 - t1, 30);
    // The other is the test figure: its box is 20 high above its point, so its bottom is its y.
    struct Case
    {
        const char* what;
        s32 otherBottom;
        bool same;
    };
    // The bottom of the other is what a row sets. With b1 + 10 its top is b1 - 10, just the 10 of
    // overlap needed; with b1 + 11 one is lacking and the levels differ.
    const Case cases[] = {
        {"its bottom 9 below the beast's top", t1 + 9, false},
        {"its bottom 10 below the beast's top", t1 + 10, true},
        {"its top 10 above the beast's bottom", b1 + 10, true},
        {"its top 9 above the beast's bottom", b1 + 11, false},
        {"inside the beast's height", b1, true},
        {"well above", t1 - 5, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LivingWorld::Living* other = Make(vorn->mPosX, FP(c.otherBottom));
        PSX_RECT otherBox = {};
        other->vGetBoundingRect(&otherBox, 1);
        // The rows rest on the figure's bottom being its y. If the figure's box ever changes, the
        // test stops here and does not fail with a misleading result.
        ASSERT_EQ(otherBox.h, c.otherBottom);
        EXPECT_EQ(vorn->vOnSameYLevel(other) != 0, c.same);
        Destroy(other);
    }
}

// ---- The frame ----

TEST_F(VornTest, TheBeastUpdatesWithin750By520AndBeyondGoesOrFreezesByItsRecord)
{
    // The record's flag decides what distance does: without it the beast is marked dead, with it
    // the beast stays in the world but loses both shown bits.
    for (const bool stays : {false, true})
    {
        SCOPED_TRACE(stays ? "stays when far" : "goes when far");
        Fixtures::VornFields fields;
        fields.staysWhenFar = stays ? 1 : 0;
        Vorn* vorn = Standing(fields);
        // Exactly 520 down and 750 across is still in range, so both limits are inclusive.
        mHero->mPosY = vorn->mPosY + FP(520);
        mHero->mPosX = vorn->mPosX - FP(750);
        vorn->vUpdate();
        EXPECT_EQ(vorn->mAnimation.mAnimFlags & kShown, kShown);
        EXPECT_FALSE(vorn->mFlags.Get(BaseGameObject::kDead));

        // One more in y is enough, even though x has not changed: each axis has its own limit.
        mHero->mPosY = vorn->mPosY + FP(521);
        vorn->vUpdate();
        EXPECT_EQ(vorn->mFlags.Get(BaseGameObject::kDead), !stays);
        EXPECT_EQ((vorn->mAnimation.mAnimFlags & kShown) == 0, stays);
        Destroy(vorn);
        Destroy(mHero);
    }
}

// The number 42 is a sentinel. If the brain ran before the reset was looked at, it could change
// the sub-state of a beast that is already over.
TEST_F(VornTest, TheDeathResetEndsTheBeastBeforeItsBrainRuns)
{
    Vorn* vorn = Standing();
    vorn->mBrainSubState = 42;
    RaisedLastFrame(kEventDeathReset, mHero);
    vorn->vUpdate();
    EXPECT_TRUE(vorn->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(vorn->mBrainSubState, 42);
}

TEST_F(VornTest, TheDebugLineShowsSubStateTimerAndMotionsOnlyWhenAsked)
{
    Vorn* vorn = Standing();
    const u8 saved = sQwCheat_ShowAI_Info_5C1BD8;
    DebugFont_Reset_4F8B40();
    // The line goes to the debug font's text buffers and not to the screen. The font has to be
    // opened first, so that its first buffer can be read as a plain string below.
    ASSERT_EQ(DebugFont_Open_4F8AB0(0, 0, 0, 0, 0, 200), 0);
    sQwCheat_ShowAI_Info_5C1BD8 = 0;
    vorn->vUpdate();
    EXPECT_STREQ(sTexts_C27640[0].src_txt, "");

    sQwCheat_ShowAI_Info_5C1BD8 = 1;
    vorn->mBrainSubState = 4;
    vorn->mTimer = 77;
    vorn->mNextMotion = 26;
    vorn->vUpdate();
    // Put together after the update from the beast's fields, because the frame may have changed
    // sub-state and motions. The timer alone is expected as the fixed 77.
    const std::string expected = "Vorn " + std::to_string(vorn->mBrainSubState) + " 77 " +
                                 std::to_string(vorn->mCurrentMotion) + " " + std::to_string(vorn->mNextMotion) + "\n";
    EXPECT_EQ(std::string(sTexts_C27640[0].src_txt), expected);
    // The cheat mark is a global and would show the line in later tests.
    sQwCheat_ShowAI_Info_5C1BD8 = saved;
    DebugFont_Reset_4F8B40();
}

TEST_F(VornTest, TheSteeredBeastFlies12AFrameWithRunAndStaysInsideTheMap)
{
    const InputObject::PadRecord savedPad = Input().mPads[0];
    sQwCheat_FlyingEnabled_5C2C08 = 1;
    using IC = InputCommands::Enum;
    // The beast moves 4 a frame, or 12 with run, along the pad's direction byte, where 256 is a
    // full turn: 0 is right, 96 up and left, 224 down and right. A direction button must be held
    // as well; run alone moves nothing, though the byte says right.
    const struct
    {
        const char* what;
        u32 held;
        u8 dir;
        s32 startX, startY;
        s32 endX, endY;
    } cases[] = {
        {"right", IC::eRight, 0, 500, 100, 504, 100},
        {"right and run", IC::eRight | IC::eRun, 0, 500, 100, 512, 100},
        {"up and left with run", IC::eUp | IC::eLeft | IC::eRun, 96, 5, 3, 0, 0},
        {"no direction", IC::eRun, 0, 500, 100, 500, 100},
        {"down right at the map's corner", IC::eDown | IC::eRight | IC::eRun, 224, 1120, 776, 1124, 779},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Vorn* vorn = BuildOnFloor();
        sControlledCharacter_5C1B8C = vorn;
        // The start is set after building, since building puts the beast on the floor. At 12 a
        // frame on a diagonal each axis moves about 8.5: from (5, 3) that would leave the map and
        // stops at (0, 0), and (1120, 776) stops at (1124, 779).
        vorn->mPosX = FP(c.startX);
        vorn->mPosY = FP(c.startY);
        vorn->mBrainSubState = 55;
        Input().mPads[0].mHeld = c.held;
        Input().mPads[0].mDir = c.dir;
        vorn->vUpdate();
        EXPECT_EQ(FP_GetExponent(vorn->mPosX), c.endX);
        EXPECT_EQ(FP_GetExponent(vorn->mPosY), c.endY);
        EXPECT_EQ(vorn->mCollisionLine, nullptr);
        // The last line height follows the flight. Were the old one kept, a fall after flying
        // would be measured from the wrong height.
        EXPECT_EQ(vorn->mLastLineY, vorn->mPosY);
        EXPECT_EQ(vorn->mBrainSubState, 55) << "no brain while flying";
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(vorn);
    }
    sQwCheat_FlyingEnabled_5C2C08 = 0;
    // The pad is shared by the whole program, so the record saved at the start goes back as it
    // was.
    Input().mPads[0] = savedPad;
}

TEST_F(VornTest, TheChantHeldMarkGoesOnTheFirstFrameWithoutTheChant)
{
    const InputObject::PadRecord savedPad = Input().mPads[0];
    Vorn* vorn = Standing();
    vorn->mChantHeld = 1;
    // While the chant is held the mark must stay, and it is cleared by the first update that finds
    // the button up. The hero is the controlled one here, so the mark doesn't depend on steering
    // the beast.
    Input().mPads[0].mHeld = InputCommands::eChant;
    vorn->vUpdate();
    EXPECT_EQ(vorn->mChantHeld, 1);
    Input().mPads[0].mHeld = 0;
    vorn->vUpdate();
    EXPECT_EQ(vorn->mChantHeld, 0);
    Input().mPads[0] = savedPad;
}

TEST_F(VornTest, AnswersAreCountedAgainOnceTheBeastIsOutOfTheCamera)
{
    Vorn* vorn = Standing();
    vorn->mResponses = 3;
    vorn->vUpdate();
    EXPECT_EQ(vorn->mResponses, 3) << "in the camera";
    // Moves past 750, the right edge of the active camera. The hero moves too, or the beast would
    // soon be judged by its distance from him and not by the camera.
    vorn->mPosX = FP(800);
    mHero->mPosX = FP(800);
    vorn->vUpdate();
    EXPECT_EQ(vorn->mResponses, 0);
}

TEST_F(VornTest, AMotionChangeOrTheNeedsUpdateMarkSwitchesTheAnimation)
{
    Vorn* vorn = Standing();
    PausePatrol(vorn);
    // The motions keep it where it is: a change made from outside the frame is not the frame's.
    StartMotion(vorn, Vorn::eStand_0);
    // The motion is the same before and after, so here it's the mark alone that makes the update
    // set the animation again. It must be cleared in the same frame, or the animation would start
    // over on each one.
    vorn->mVornFlags |= Vorn::kAnimNeedsUpdate;
    // A value no animation has, so the expected offset can only come from the switch.
    vorn->mAnimation.mFrameTableOffset = 0;
    vorn->vUpdate();
    EXPECT_EQ(vorn->mAnimation.mFrameTableOffset, LivingWorld::TableOf(425));
    EXPECT_EQ(vorn->mVornFlags & Vorn::kAnimNeedsUpdate, 0);
}

// Motions run from 0 to 39, so 40 and -1 are the nearest numbers outside. Both the update and the
// animation switch must check the number before they index their tables with it.
TEST_F(VornTest, AMotionNoTableHoldsRunsNothingAndKeepsTheAnimation)
{
    Vorn* vorn = Standing();
    const u32 table = vorn->mAnimation.mFrameTableOffset;
    for (const s16 motion : {s16{40}, s16{-1}})
    {
        SCOPED_TRACE(motion);
        vorn->mCurrentMotion = motion;
        vorn->vUpdate();
        vorn->vUpdateAnim_4A34F0();
        EXPECT_EQ(vorn->mAnimation.mFrameTableOffset, table);
    }
}

// A step is left only if three things hold: an odd frame, a motion that moves along the floor, and
// a line underfoot. The rows vary the last two, and the end of the test varies the first.
TEST_F(VornTest, StepsAreLeftOnOddFramesWhileMovingOnALineAtMostFiveASet)
{
    StepWatchTable steps;
    Vorn* vorn = Standing();
    struct Case
    {
        const char* what;
        s16 motion;
        bool onLine;
        bool leaves;
    };
    const Case cases[] = {
        {"walking", Vorn::eWalk_1, true, true},       {"running", Vorn::eRun_2, true, true},
        {"stamping", Vorn::eStamp_21, true, true},    {"spinning", Vorn::eAttackSpin_32, true, true},
        {"standing", Vorn::eStand_0, true, false},    {"walking in the air", Vorn::eWalk_1, false, false},
    };
    PathLine* line = vorn->mCollisionLine;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StepWatchTable::Empty();
        vorn->mCurrentMotion = c.motion;
        vorn->mCollisionLine = c.onLine ? line : nullptr;
        // Sixteen frames have 8 odd ones, three more than a set can hold. The count must stop at 5
        // and must not write past the array.
        for (u32 frame = 1; frame <= 16; ++frame)
        {
            sGnFrame_5C1B84 = frame;
            vorn->Update_Quibb_Step_Watch_Points_4A5780();
        }
        EXPECT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[0], c.leaves ? 5 : 0) << "8 odd frames, 5 points";
        if (c.leaves)
        {
            // Index 4 is the last place of the set. The point lies at the beast's x and 5 above
            // the floor.
            EXPECT_EQ(sQuibb_Step_Watch_Points_5C1B28[0][4].x, FP_GetExponent(vorn->mPosX));
            EXPECT_EQ(sQuibb_Step_Watch_Points_5C1B28[0][4].y, kFloorY - 5);
        }
    }
    StepWatchTable::Empty();
    sGnFrame_5C1B84 = 2;
    vorn->mCurrentMotion = Vorn::eWalk_1;
    vorn->mCollisionLine = line;
    vorn->Update_Quibb_Step_Watch_Points_4A5780();
    EXPECT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[0], 0) << "an even frame";
}

TEST_F(VornTest, TheRousedSteeredBeastSparklesEveryFourthFrameWithItsDrawsInOrder)
{
    // The orb's animation must be in the resource heap before the beast can make one.
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kOrbParticleAnimId)).bytes,
              static_cast<u32>(AnimRec_Mivo(kOrbParticleAnimId).mResourceId));
    Vorn* vorn = Standing();
    // The brain must not draw random numbers in between, since the test expects the seed to move
    // by exactly four.
    PausePatrol(vorn);
    sControlledCharacter_5C1B8C = vorn;
    vorn->mRoused = 1;
    // Seeds whose four bytes give each pair of signs: a, b, the x sign's byte, the y sign's byte.
    struct Case
    {
        bool xNegated;
        bool yNegated;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}})
    {
        SCOPED_TRACE(testing::Message() << c.xNegated << c.yNegated);
        // Looks for a seed whose third and fourth bytes have the wanted lowest bits. The index is
        // cut to a byte, so the table is read round its end: seed 254 takes its third byte from
        // index 0.
        u8 seed = 0;
        while (((sRandomBytes_546744[static_cast<u8>(seed + 2)] & 1) != 0) != c.xNegated ||
               ((sRandomBytes_546744[static_cast<u8>(seed + 3)] & 1) != 0) != c.yNegated)
        {
            ++seed;
        }
        // The expected offsets repeat the beast's arithmetic: the first draw gives 40 to 50
        // across, the second 45 to 55 up. A change in the order of the draws would shift these and
        // fail the test.
        const s32 a = 40 + sRandomBytes_546744[seed] % 11;
        const s32 b = 45 + sRandomBytes_546744[static_cast<u8>(seed + 1)] % 11;
        sRandomSeed_5D1E10 = seed;
        // A multiple of 4, as the sparkle requires. Frame 9 at the end shows the other case.
        sGnFrame_5C1B84 = 8;
        // Orbs from earlier rounds may still be alive, so the new one is found by comparing the
        // lists before and after.
        const std::vector<Particle*> before = LivingWorld::ListedOf<Particle>();
        vorn->vUpdate();
        std::vector<Particle*> made;
        for (Particle* p : LivingWorld::ListedOf<Particle>())
        {
            if (std::find(before.begin(), before.end(), p) == before.end())
            {
                made.push_back(p);
            }
        }
        ASSERT_EQ(made.size(), 1u);
        const Particle* orb = made[0];
        EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(seed + 4)) << "four draws";
        EXPECT_EQ(orb->mPosX, vorn->mPosX + FP(c.xNegated ? -a : a));
        EXPECT_EQ(orb->mPosY, vorn->mPosY - FP(b));
        // The speed across has the opposite sign of the offset: an orb made on the right flies
        // left, towards the beast. The speed up or down is 19660 raw, about 0.3, with a sign of
        // its own.
        EXPECT_EQ(orb->mVelocityX, FP(c.xNegated ? 7 : -7));
        EXPECT_EQ(orb->mVelocityY, c.yNegated ? FP_Negate(FP_FromRaw(19660)) : FP_FromRaw(19660));
        EXPECT_EQ(orb->mRed, 255);
        EXPECT_EQ(orb->mGreen, 0);
    }
    sRandomSeed_5D1E10 = 0;
    sGnFrame_5C1B84 = 9;
    const std::size_t count = LivingWorld::ListedOf<Particle>().size();
    vorn->vUpdate();
    EXPECT_EQ(LivingWorld::ListedOf<Particle>().size(), count) << "not on a frame that is not a fourth";
    EXPECT_EQ(sRandomSeed_5D1E10, 0);
}

TEST_F(VornTest, ARousedBeastNobodySteersMakesNoSparkle)
{
    Vorn* vorn = Standing();
    PausePatrol(vorn);
    vorn->mRoused = 1;
    sGnFrame_5C1B84 = 8;
    // With the seed at 0 any draw would move it. Frame 8 would allow a sparkle, so it's the lack
    // of steering that holds it back.
    sRandomSeed_5D1E10 = 0;
    vorn->vUpdate();
    EXPECT_EQ(sRandomSeed_5D1E10, 0);
    // Shows that the update did get through its frame and was not cut short before the sparkle.
    EXPECT_EQ(vorn->mPreviousY, vorn->mPosY);
}

// ---- Sound ----

TEST_F(VornTest, TheSoundIsPannedByTheCameraAndHalvedAtHalfSize)
{
    // A row places the beast and gives the volume expected on each side.
    struct Case
    {
        const char* what;
        s32 x;
        s32 y;
        bool half;
        s16 left;
        s16 right;
    };
    // Sound 0: volume 55. Cell (1, 0) is the active camera: x 375 to 750, y 0 to 260.
    const Case cases[] = {
        {"in the camera", 500, 100, false, 55, 55},
        {"at half size", 500, 100, true, 27, 27},
        {"the camera above", 500, -100, false, 36, 36},
        {"a quarter into the right camera", 750 + 92, 100, false, 55 - 13, 55 - 9},
        {"a quarter into the left camera (368 wide)", 368 - 92, 100, false, 55 - 9, 55 - 13},
    };
    Vorn* vorn = BuildOnFloor();
    // The figures follow from volume 55. Half size gives 27, and a neighbouring camera two thirds,
    // 36. At the sides the loss grows with distance: 92 is a quarter of a camera's 368, so the
    // farther side loses 13, a quarter of 55, and the nearer one 9, a quarter of 36.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        vorn->mPosX = FP(c.x);
        vorn->mPosY = FP(c.y);
        vorn->mSpriteScale = c.half ? LivingWorld::Half() : FP(1);
        mSounds->Clear();
        // A volume of 0 asks for the table's own volume, and the last argument turns on the
        // placing by camera. -1 would mean that the sound was not played.
        EXPECT_NE(vorn->Vorn_SFX_4AADB0(VornSounds::eShriek_0, 0, 0x7FFF, 1), -1);
        ASSERT_EQ(mSounds->Definitions().size(), 1u);
        const Fixtures::SoundCalls::Definition played = mSounds->Definitions()[0];
        EXPECT_EQ(played.def, &sVorn_sfx_table[0]);
        EXPECT_EQ(played.left, c.left);
        EXPECT_EQ(played.right, c.right);
    }

    vorn->mSpriteScale = FP(1);
    vorn->mPosX = FP(1500);
    mSounds->Clear();
    // Out of hearing is reported as 0, and nothing reaches the sound code.
    EXPECT_EQ(vorn->Vorn_SFX_4AADB0(VornSounds::eHowl_8, 0, 0x7FFF, 1), 0) << "two cameras away";
    EXPECT_TRUE(mSounds->Definitions().empty());
    // With the last argument 0 the position is ignored. The given volume is used as it is, and the
    // one pitch given becomes both the lowest and the highest.
    vorn->Vorn_SFX_4AADB0(VornSounds::eHowl_8, 90, -1200, 0);
    ASSERT_EQ(mSounds->Definitions().size(), 1u) << "not directional: heard anywhere";
    EXPECT_EQ(mSounds->Definitions()[0].left, 90);
    EXPECT_EQ(mSounds->Definitions()[0].pitchMin, -1200);
    EXPECT_EQ(mSounds->Definitions()[0].pitchMax, -1200);
}

// The rows are pinned because other tests, and calls by sound number, rely on their order: 0 is
// the shriek, 8 the howl.
TEST_F(VornTest, TheSoundTableHoldsItsNineRowsInProgramFour)
{
    struct Row
    {
        s8 note;
        s8 volume;
        s16 pitchMin;
        s16 pitchMax;
    };
    // Notes don't simply count up: 65 is left out, and rows 6 and 7 share note 67 with volume 50,
    // differing only in the pitch range, one below and one above the natural pitch.
    const Row rows[kVornSoundCount] = {
        {60, 55, 0, 0}, {61, 70, 0, 0},       {62, 80, 0, 0},    {63, 80, 0, 0},          {64, 60, -127, 127},
        {66, 90, 0, 0}, {67, 50, -511, 0},    {67, 50, 0, 511},  {68, 110, -1791, -1791},
    };
    for (s32 i = 0; i < kVornSoundCount; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(sVorn_sfx_table[i].mBlockIdx, 0);
        EXPECT_EQ(sVorn_sfx_table[i].mProgram, 4);
        EXPECT_EQ(sVorn_sfx_table[i].mNote, rows[i].note);
        EXPECT_EQ(sVorn_sfx_table[i].mDefaultVolume, rows[i].volume);
        EXPECT_EQ(sVorn_sfx_table[i].mPitchMin, rows[i].pitchMin);
        EXPECT_EQ(sVorn_sfx_table[i].mPitchMax, rows[i].pitchMax);
    }
}

// ---- Tables ----

TEST_F(VornTest, EachMotionPlaysItsAnimationFromItsSlotsBlock)
{
    struct Case
    {
        s16 first;
        s16 last;
        u16 slot;
    };
    // The ranges cover motions 0 to 39 without a gap. Slots 7 and 12 don't occur, which is why the
    // save reader refuses them.
    const Case cases[] = {{0, 20, 0},  {21, 22, 6},  {23, 24, 8},  {25, 25, 10}, {26, 29, 5},  {30, 30, 9},
                          {31, 32, 4}, {33, 34, 11}, {35, 36, 1},  {37, 37, 2},  {38, 38, 3},  {39, 39, 13}};
    Vorn* vorn = BuildOnFloor();
    for (const Case& c : cases)
    {
        for (s16 motion = c.first; motion <= c.last; ++motion)
        {
            SCOPED_TRACE(motion);
            // Three tables have to agree for a motion: its slot, its animation and the resource
            // that animation lives in. If one is changed alone, the beast would play frames out of
            // the wrong block.
            EXPECT_EQ(Vorn::ResBlockIndexOfMotion(motion), c.slot);
            StartMotion(vorn, motion);
            EXPECT_EQ(vorn->mResBlockIndex, c.slot);
            EXPECT_EQ(vorn->mAnimation.mAnimRes, vorn->mResources.ItemAt(c.slot));
            EXPECT_EQ(vorn->mAnimation.mFrameTableOffset, LivingWorld::TableOf(sVorn_motion_anim_ids[motion]));
            EXPECT_EQ(static_cast<s32>(AnimRec_Mivo(sVorn_motion_anim_ids[motion]).mResourceId),
                      kVornResourceIds[c.slot]);
        }
    }
    // Numbers outside the table fall back to slot 0 rather than reading beyond it.
    EXPECT_EQ(Vorn::ResBlockIndexOfMotion(-1), 0);
    EXPECT_EQ(Vorn::ResBlockIndexOfMotion(40), 0);
}

// Save records store a brain by its index in this table, so the order of the rows is part of the
// save format. Moving a row would load old records with a different brain.
TEST_F(VornTest, TheBrainRowsNameAndNumberTheSixBrains)
{
    const struct
    {
        const char* name;
        u64 number;
    } rows[Vorn::kBrainCount] = {
        {"Brain_0_Patrol", 0x4AA630},    {"Brain_1_ChasingEnemy", 0x4A6470}, {"Brain_2_Fighting", 0x4A5840},
        {"Brain_3_Death", 0x4A62B0},     {"Brain_4_ShrinkDeath", 0x4A6420},  {"Brain_5_Possessed", 0x4A6180},
    };
    Vorn* vorn = BuildOnFloor();
    for (s16 i = 0; i < Vorn::kBrainCount; ++i)
    {
        SCOPED_TRACE(i);
        // The table of names runs beside the table of functions and must have the same order.
        EXPECT_EQ(sVorn_brain_function_data[i].mOurFn, sVorn_brain_table[i]);
        EXPECT_STREQ(sVorn_brain_function_data[i].mName, rows[i].name);
        EXPECT_EQ(sVorn_brain_function_data[i].mNumber, rows[i].number);
        vorn->SetBrain(sVorn_brain_table[i]);
        // Goes the full way round: the function set from row i must be found again as index i.
        EXPECT_EQ(vorn->BrainIndex(), i);
    }
}

} // namespace

} // namespace VornTests
