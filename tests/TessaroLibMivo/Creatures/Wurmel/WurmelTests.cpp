// The crawler as an object: its construction, frame, damage, sounds, the shared target claim and
// its death.
#include "TessaroLibMivo/Creatures/Wurmel/WurmelWorld.hpp"

#include "Animation/FrameCallbacks.hpp"
#include "Core/Grid.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/Blood.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/BloodSpray.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace WurmelTests {

namespace {

using namespace WurmelWorld;

// Puts a crawler through its handlers and reads back what changed. A test fills in record fields,
// builds a small path with a floor, lets the constructor read the record, then calls a handler or
// runs a frame and checks the fields, globals and collected sounds. Idle and FloorHitY supply the
// usual scene and the expected standing height. The crawler count, target claim, random index,
// seed, level and frame number are globals, so tests set or note them before the step that
// matters, and loops that build a crawler per case destroy it before the next.
class WurmelTest : public WurmelWorldTest
{
protected:
    // The crawler on the floor with the controlled character beside it, so that it is in range.
    Wurmel* Idle(const Fixtures::WurmelFields& fields = {})
    {
        // The crawler has to come first, because the controlled character is placed at the
        // position the constructor settled on, after the snap to the grid and to the floor.
        Wurmel* wurmel = BuildOnFloor(fields);
        mHero = Controlled(wurmel->mPosX, wurmel->mPosY);
        return wurmel;
    }

    // Where the line search from the record's corner finds the floor.
    static FixedPoint FloorHitY()
    {
        // A vertical ray, 24 long, at the record's x. Expected heights are taken from its hit, so
        // they carry the same fixed-point result as the line test itself.
        PathLine* line = nullptr;
        FixedPoint x{};
        FixedPoint y{};
        // This is EXPECT and not ASSERT because a fatal GoogleTest assertion returns without a
        // value and so compiles only in a function returning void.
        EXPECT_TRUE(sCollisions_DArray_5C1128->Raycast_417A60(FP(kRecordX), FP(kFloorY - 10), FP(kRecordX),
                                                              FP(kFloorY + 14), &line, &x, &y, 1));
        return y;
    }

    // Set by Idle alone. It stays null in a test that only uses BuildOnFloor or Build, so such a
    // test must create its own controlled character.
    LivingWorld::Living* mHero = nullptr;
};

// ---- Construction ----

TEST_F(WurmelTest, AnIdleCrawlerTakesItsRecordStandsOnTheFloorAndHasHalfwayAnger)
{
    Fixtures::WurmelFields fields;
    fields.facing = 0;
    // A bonus of 8 on top of the waking anger of 2 gives the attack anger of 10 checked below, and
    // an awake crawler starts midway between the two.
    fields.attackAngerBonus = 8;
    fields.wakeUpSwitchId = 7;
    fields.wakeUpSwitchAnger = 5;
    fields.wakeUpEnableSwitchId = 9;
    fields.chaseGiveUpCount = 12;
    fields.patrolRangeInBlocks = 4;
    fields.sleepsWhenCalm = 1;
    fields.staysWhenFar = 1;
    // The switch is set before the build because the crawler remembers the value it finds then:
    // mWakeUpSwitchValue is expected to be 1.
    SwitchStates_Set_465FF0(7, 1);
    // Noted before the build, since other tests may have left the global count at some other
    // number; only the difference of one is checked.
    const s16 countBefore = sWurmelCount_5BC20E;
    Wurmel* wurmel = BuildOnFloor(fields);

    EXPECT_EQ(wurmel->Type(), MivoTypes::eWurmel_50);
    EXPECT_EQ(sWurmelCount_5BC20E, countBefore + 1);
    EXPECT_EQ(wurmel->mPosX, FP(SnapToXGrid_449930(FP(1), kRecordX)));
    EXPECT_EQ(wurmel->mPosY, FloorHitY());
    EXPECT_NE(wurmel->mCollisionLine, nullptr);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eIdle_3);
    EXPECT_EQ(wurmel->mNextMotion, -1);
    EXPECT_EQ(wurmel->mAnimation.mFrameTableOffset, LivingWorld::TableOf(103));
    EXPECT_EQ(wurmel->mAnger, 6) << "2 + (10 - 2) / 2";
    EXPECT_EQ(wurmel->mAttackAnger, 10);
    EXPECT_EQ(wurmel->mAngerToWake, 2);
    EXPECT_EQ(wurmel->mAlertLimit, 10);
    EXPECT_EQ(wurmel->mWakeUpSwitchId, 7);
    EXPECT_EQ(wurmel->mWakeUpSwitchValue, 1);
    EXPECT_EQ(wurmel->mWakeUpSwitchAnger, 5);
    EXPECT_EQ(wurmel->mWakeUpEnableSwitchId, 9);
    EXPECT_EQ(wurmel->mChaseGiveUpLimit, 12);
    // At full size a block is 25 wide, so the record's 4 blocks become 100.
    EXPECT_EQ(wurmel->mPatrolRange, 100);
    EXPECT_EQ(wurmel->mWurmelFlags, Wurmel::kSleepsWhenCalm | Wurmel::kStaysWhenFar);
    EXPECT_TRUE(FacesLeft(wurmel));
    EXPECT_EQ(wurmel->mBrainIndex, Wurmel::eBrainPatrol_0);
    EXPECT_EQ(wurmel->mTargetId, -1);
    EXPECT_EQ(wurmel->mScaryCreatureId, -1);
    EXPECT_EQ(wurmel->mPlatformId, -1);
    EXPECT_EQ(wurmel->mWurmelTlvInfo, mPath.TLVInfo_From_TLVPtr_4DB7C0(mRecord));
    // Both fields hold the same record handle, but one is signed, hence the cast before the
    // comparison.
    EXPECT_EQ(static_cast<u32>(wurmel->mTlvInfo), wurmel->mWurmelTlvInfo);
    EXPECT_EQ(wurmel->mSpriteScale, FP(1));
    EXPECT_EQ(wurmel->mScale, 1);
    EXPECT_EQ(wurmel->mAnimation.mRenderLayer, 34);
    EXPECT_EQ(wurmel->mRed, 127);
    EXPECT_TRUE(wurmel->mFlags.Get(BaseGameObject::kHitByThrowables));
    EXPECT_EQ(wurmel->mLivingFlags, BaseZaduzGameObject::kCanSetOffExplosives);
    EXPECT_TRUE(wurmel->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kPurpleLightTarget);
    EXPECT_NE(wurmel->mShadow, nullptr);
    EXPECT_EQ(wurmel->mTongueState, Wurmel::eTongueIdle_1);
    EXPECT_EQ(wurmel->mTongueFlags, 0);
    EXPECT_EQ(wurmel->mTongueTipX, -1);
    // The starting value is twice the height 10 above the floor: a floor hit at 100 gives 2 * (100
    // - 10) = 180. The first frame that names a mouth point overwrites it.
    EXPECT_EQ(wurmel->mTongueOriginY, FP_GetExponent(FP(2) * (FloorHitY() - FP(10))))
        << "until the animation names the mouth";
}

// Each row changes one thing against the idle row, so a failing row points at the input
// responsible. Sleeping changes the motion, animation and anger; half size changes the layer and
// the patrol range; level 2 changes only the tint.
TEST_F(WurmelTest, TheStartingMotionScaleAndTintFollowTheRecordAndTheLevel)
{
    struct Case
    {
        const char* what;
        s16 scale;
        s16 asleep;
        s16 level;
        s16 motion;
        s32 animId;
        s16 layer;
        s16 range;
        s16 tint;
        s16 anger;
    };
    const Case cases[] = {
        {"idle", 0, 0, 1, Wurmel::eIdle_3, 103, 34, 100, 127, 6},
        {"asleep", 0, 1, 1, Wurmel::eSleeping_0, 102, 34, 100, 127, 0},
        {"half size", 1, 0, 1, Wurmel::eIdle_3, 103, 15, 52, 127, 6},
        {"on level 2", 0, 0, 2, Wurmel::eIdle_3, 103, 34, 100, 137, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Set before the build, because the tint is chosen from the current level during
        // construction.
        gMap_5C3030.currentLevel = c.level;
        Fixtures::WurmelFields fields;
        fields.scale = c.scale;
        fields.startsAsleep = c.asleep;
        // The floor's last argument follows the record's scale. A full-size floor under a
        // half-size crawler would not count as ground for it, and the collision line checked below
        // would stay null.
        Wurmel* wurmel = Build(RecordOverFloor(fields), {LivingWorld::Floor(kFloorLeft, kFloorRight, kFloorY, c.scale == 1)});
        EXPECT_EQ(wurmel->mCurrentMotion, c.motion);
        EXPECT_EQ(wurmel->mAnimation.mFrameTableOffset, LivingWorld::TableOf(c.animId));
        EXPECT_EQ(wurmel->mAnimation.mRenderLayer, c.layer);
        // The two scales run opposite ways: 1 in the record means half size, while in the object
        // half size is 0 and full size is 1.
        EXPECT_EQ(wurmel->mScale, c.scale == 1 ? 0 : 1);
        EXPECT_EQ(wurmel->mPatrolRange, c.range);
        EXPECT_EQ(wurmel->mRed, c.tint);
        EXPECT_EQ(wurmel->mAnger, c.anger);
        EXPECT_NE(wurmel->mCollisionLine, nullptr) << "on the floor of its scale";
        EXPECT_EQ((wurmel->mWurmelFlags & Wurmel::kStartsAsleep) != 0, c.asleep == 1);
        Destroy(wurmel);
    }
}

// Hanging is worked out from the record alone, without a floor. With corners at (540, 60) and
// (560, 100), the tongue holds on at x (540 + 560) / 2 = 550 and y 60, and the body sits at 60 +
// 40 = 100.
TEST_F(WurmelTest, AHangingCrawlerHangsFortyBelowItsRecordsTopEdgeByItsTongueToTheTopCentre)
{
    Fixtures::WurmelFields fields;
    fields.hangsByTongue = 1;
    fields.startsAsleep = 1;
    // A known index makes the sway angle predictable: it must be entry 40 of the shared byte
    // table, and the index must then stand at 41.
    sWurmelRandomIdx_5BC20C = 40;
    // No floor within 24 below the top edge: the floor is 100 further down.
    Wurmel* wurmel = Build(Fixtures::WurmelRecord(540, 60, 560, 100, fields));
    EXPECT_EQ(wurmel->mPosY, FP(100)) << "40 below the top edge";
    EXPECT_EQ(wurmel->mCollisionLine, nullptr);
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eSleepingWithTongue_17);
    EXPECT_EQ(wurmel->mAnimation.mFrameTableOffset, LivingWorld::TableOf(107));
    EXPECT_EQ(wurmel->mHoistX, 550);
    EXPECT_EQ(wurmel->mSwayAngle, sRandomBytes_546744[40]) << "one draw of its own stream";
    EXPECT_EQ(sWurmelRandomIdx_5BC20C, 41);
    EXPECT_EQ(wurmel->mTongueState, Wurmel::eTongueHanging_2);
    EXPECT_EQ(wurmel->mTongueTipX, 550);
    EXPECT_EQ(wurmel->mTongueTipY, 60);
    EXPECT_EQ(wurmel->mTongueFlags, Wurmel::kTongueDrawn);
    EXPECT_EQ(wurmel->mAnger, 0);
}

// Two ways a build can fail. A short record stops the constructor with a fatal error before
// anything is listed; missing animations let it finish, but the object comes out marked dead and
// is left out of the count.
TEST_F(WurmelTest, ARecordTooShortIsRefusedAndWithoutItsAnimationsItGoesUncounted)
{
    Fixtures::PathRecordDesc shortRecord = RecordOverFloor();
    shortRecord.payload.resize(28);
    World({Floor()}, {{}, {shortRecord}});
    Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Wurmel_83, 0);
    ASSERT_NE(record, nullptr);
    // Taken before the allocation, so that neither the raw memory nor the interrupted constructor
    // can add an entry to the object list unnoticed.
    const s32 objectsBefore = gBaseGameObject_list_BB47C4->Size();
    auto* refused = mivo_new<Wurmel>();
    const std::string fatal = Fixtures::FatalOf([&] { refused->ctor_429DC0(record, 1); });
    EXPECT_NE(fatal.find("too short for its field at 44"), std::string::npos) << fatal;
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), objectsBefore) << "nothing built";
    // Gives back only the memory. The constructor never finished, so there is no complete object
    // for a destructor to work on.
    mivo_delete_free_495540(refused);

    // Frees the loaded resource block, so that the next crawler finds no animation data. Clearing
    // the list as well keeps no pointer to the freed block.
    ResourceManager::FreeResource_49C330(mBlocks[0]);
    mBlocks.clear();
    const s16 countBefore = sWurmelCount_5BC20E;
    World({Floor()}, {{}, {RecordOverFloor()}});
    auto* wurmel = mivo_new<Wurmel>();
    wurmel->ctor_429DC0(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Wurmel_83, 0), 1);
    EXPECT_TRUE(wurmel->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(sWurmelCount_5BC20E, countBefore);
    // The destructor must not subtract a crawler that was never added, or the count would end one
    // lower than it began.
    Destroy(wurmel);
    EXPECT_EQ(sWurmelCount_5BC20E, countBefore);
}

// ---- The frame ----

TEST_F(WurmelTest, FarFromTheControlledCharacterItIsRemovedUnlessItStaysWhenFar)
{
    struct Case
    {
        const char* what;
        s32 dx;
        s32 dy;
        s16 staysWhenFar;
        bool removed;
    };
    // The limits are inclusive: 750 across and 520 up still keep the crawler, and one more removes
    // it. The stays-when-far row repeats the 751 distance to show that the flag alone makes the
    // difference.
    const Case cases[] = {
        {"750 left", -750, 0, 0, false},     {"751 left", -751, 0, 0, true},
        {"751 left, stays", -751, 0, 1, false}, {"520 above", 0, -520, 0, false},
        {"521 above", 0, -521, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::WurmelFields fields;
        fields.staysWhenFar = c.staysWhenFar;
        Wurmel* wurmel = BuildOnFloor(fields);
        // The offset is subtracted because the rows describe where the crawler lies as seen from
        // the character. With dx -750 the character stands 750 to the right, which puts the
        // crawler 750 to its left.
        LivingWorld::Living* far = Controlled(wurmel->mPosX - FP(c.dx), wurmel->mPosY - FP(c.dy));
        Step(wurmel);
        EXPECT_EQ(wurmel->mFlags.Get(BaseGameObject::kDead), c.removed);
        Destroy(wurmel);
        Destroy(far);
    }
}

TEST_F(WurmelTest, TheResetEventAndAFallAboveTheMapMarkItDeadButTheFrameGoesOn)
{
    Wurmel* wurmel = Idle();
    // The event is entered as one of the previous frame, so the crawler can find it in the update
    // called directly below.
    RaisedLastFrame(kEventDeathReset, mHero);
    wurmel->vUpdate();
    EXPECT_TRUE(wurmel->mFlags.Get(BaseGameObject::kDead));

    Wurmel* high = BuildOnFloor();
    // Raw -1 is the smallest fixed-point step below zero, so this tests the very edge of the map's
    // top.
    high->mPosY = FP_FromRaw(-1);
    // The character moves to the same height so that the distance rule cannot be what marks the
    // crawler dead.
    mHero->mPosY = high->mPosY;
    Frame(high);
    EXPECT_TRUE(high->mFlags.Get(BaseGameObject::kDead));
}

// Resuming takes two steps. The update swaps in the saved motion and its animation and clears the
// mark; the animation pass then shows the saved frame and, through the frame callback, reports the
// mouth point.
TEST_F(WurmelTest, TheResumeMarkRestoresTheSavedMotionAndFrameAndTheMouthFollowsTheFrames)
{
    Wurmel* wurmel = Idle();
    wurmel->mResumeSavedMotion = 1;
    wurmel->mSavedMotion = Wurmel::eCrawl_4;
    wurmel->mSavedMotionFrame = 2;
    wurmel->vUpdate();
    EXPECT_EQ(wurmel->mCurrentMotion, Wurmel::eCrawl_4);
    EXPECT_EQ(wurmel->mAnimation.mFrameTableOffset, LivingWorld::TableOf(116));
    EXPECT_EQ(wurmel->mResumeSavedMotion, 0);
    // Without this pass the frame callback would not run, and the mouth origin checked below would
    // still hold an older value.
    AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    EXPECT_EQ(wurmel->mAnimation.mCurrentFrame, 2) << "the saved frame is the next one shown";
    // Facing right at full size: the mouth is the frame's point ahead of it and above its feet.
    EXPECT_EQ(wurmel->mTongueOriginX, FP_GetExponent(wurmel->mPosX) + Fixtures::kWurmelMouthX);
    EXPECT_EQ(wurmel->mTongueOriginY, FP_GetExponent(wurmel->mPosY + FP(Fixtures::kWurmelMouthY)));

    struct Case
    {
        bool left;
        bool half;
        s16 dx;
        s16 dy;
    };
    // The frame's point is 14 ahead and 10 up. Facing left negates x only, and half size halves
    // both, so a half-size crawler facing left gets (-7, -5).
    const Case cases[] = {{true, false, -14, -10}, {false, true, 7, -5}, {true, true, -7, -5}};
    s16 point[2] = {Fixtures::kWurmelMouthX, Fixtures::kWurmelMouthY};
    for (const Case& c : cases)
    {
        BeastTestKit::Face(wurmel, c.left);
        wurmel->mSpriteScale = c.half ? LivingWorld::Half() : FP(1);
        // The draw offset is added last, unscaled and unmirrored, and to x only. For the
        // half-size, left-facing case that makes -7 + 3 = -4 from the crawler's x.
        wurmel->mDrawOffsetX = 3;
        EXPECT_EQ(Animation_OnFrame_Wurmel_449A60(wurmel, point), 1);
        EXPECT_EQ(wurmel->mTongueOriginX, FP_GetExponent(wurmel->mPosX) + c.dx + 3);
        EXPECT_EQ(wurmel->mTongueOriginY, FP_GetExponent(wurmel->mPosY) + c.dy);
    }
    LivingWorld::Living* other = Make(FP(500), FP(100));
    EXPECT_EQ(Animation_OnFrame_Wurmel_449A60(other, point), 1) << "another object's frame asks nothing";
}

TEST_F(WurmelTest, ALevelOrPathChangeRemovesItAndDeathDropsKillIt)
{
    Wurmel* wurmel = Idle();
    // Next level and path equal to the current ones describe a plain camera change, which the
    // crawler has to survive.
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    // An arbitrary id other than -1, so that clearing it on removal can be seen.
    wurmel->mTargetId = 5;
    wurmel->vScreenChanged();
    EXPECT_FALSE(wurmel->mFlags.Get(BaseGameObject::kDead)) << "a camera change in its path";
    gMap_5C3030.nextPath = static_cast<s16>(gMap_5C3030.currentPath + 1);
    wurmel->vScreenChanged();
    EXPECT_TRUE(wurmel->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(wurmel->mTargetId, -1);
    EXPECT_EQ(wurmel->mScaryCreatureId, -1);

    Wurmel* dropped = Build(RecordOverFloor(), {Floor()}, {{}, {Fixtures::DeathDropRecord(kRecordX - 40, 150, kRecordX + 40, 250)}});
    // Looked up only to prove that the path really holds the drop; it is not passed to the
    // crawler.
    Path_TLV* drop = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::DeathDrop_4, 0);
    ASSERT_NE(drop, nullptr);
    // The crawler is handed its own record, and the handler has to walk on from there to reach the
    // drop. The zero health below shows a death and not just a removal.
    dropped->vOn_TLV_Collision(mRecord);
    EXPECT_TRUE(dropped->mFlags.Get(BaseGameObject::kDead)) << "the drop lies further in the chain at its point";
    EXPECT_EQ(dropped->mHealth, FixedPoint{});
}

// ---- Damage ----

TEST_F(WurmelTest, EachAttackerKindKillsItItsOwnWay)
{
    // The motion is compared only in rows with dying set. A row can be dying without being dead:
    // the falling item empties the health but leaves the object to play out brain 3. countDrop
    // tells whether the hit itself lowers the crawler count or leaves that to the destructor.
    struct Case
    {
        const char* what;
        MivoTypes attacker;
        bool dead;
        s16 brain;
        s16 motion;
        bool dying;
        s32 countDrop;
        u16 livingFlags;
        std::vector<s32> sounds;
    };
    const u16 base = BaseZaduzGameObject::kCanSetOffExplosives;
    const Case cases[] = {
        {"a bullet", MivoTypes::eBullet_15, true, 0, Wurmel::eIdle_3, false, 0, base, {7}},
        {"a drill", MivoTypes::eDrill_30, true, 0, Wurmel::eIdle_3, false, 0, base, {7}},
        {"a bomb", MivoTypes::eBaseBomb_46, true, 0, Wurmel::eIdle_3, false, 0, base, {7}},
        {"an explosion", MivoTypes::eExplosion_109, true, 0, Wurmel::eIdle_3, false, 0, base, {7}},
        {"a guard", MivoTypes::eGrox_125, true, 0, Wurmel::eIdle_3, false, 0, base, {7}},
        {"a falling item", MivoTypes::eFallingItem_48, false, 3, Wurmel::eIdle_3, true, 0, base, {7}},
        {"a Vorn", MivoTypes::eVorn_112, true, 3, Wurmel::eIdle_3, true, 1, base, {7}},
        {"a Spindrel", MivoTypes::eSpindrel_96, true, 3, Wurmel::eIdle_3, true, 1, base, {13, 7}},
        {"an electrocution", MivoTypes::eElectrocute_150, true, 3, Wurmel::eCrawl_4, false, 0, base, {}},
        {"anything else", MivoTypes::eJex_69, false, 0, Wurmel::eCrawl_4, false, 0,
         static_cast<u16>(base | BaseZaduzGameObject::kElectrocuted), {7}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fixed frame number makes the death timer exact: 1000 + 127 = 1127.
        sGnFrame_5C1B84 = 1000;
        Wurmel* wurmel = Idle();
        // Starts from crawling so that the change to idle in the dying rows is visible, and so is
        // its absence elsewhere.
        wurmel->mCurrentMotion = Wurmel::eCrawl_4;
        // Takes the claim first, since the check for -1 below would otherwise pass without the hit
        // releasing anything.
        wurmel->SetTarget_42CF50();
        LivingWorld::Living* attacker = Make(wurmel->mPosX + FP(20), wurmel->mPosY, FP(1), c.attacker);
        const s16 count = sWurmelCount_5BC20E;
        // Cleared after the build, so only the sounds of the hit are collected.
        mSounds->Clear();
        EXPECT_EQ(wurmel->vTakeDamage(attacker), 1);
        EXPECT_EQ(wurmel->mFlags.Get(BaseGameObject::kDead), c.dead);
        EXPECT_EQ(wurmel->mBrainIndex, c.brain);
        EXPECT_EQ(current_target_object_id_551840, -1) << "the claim let go";
        EXPECT_EQ(wurmel->mLivingFlags, c.livingFlags);
        EXPECT_EQ(sWurmelCount_5BC20E, count - c.countDrop);
        // The last row is the one hit that does not kill: it sets the electrocuted flag and leaves
        // the crawler alive, so its health is not expected to be zero.
        if (c.attacker != MivoTypes::eJex_69)
        {
            EXPECT_EQ(wurmel->mHealth, FixedPoint{});
        }
        if (c.dying)
        {
            EXPECT_EQ(wurmel->mCurrentMotion, c.motion);
            EXPECT_EQ(wurmel->mDeathTimer, 1000 + 127);
            EXPECT_EQ(wurmel->mNextMotion, -1);
            EXPECT_EQ(wurmel->mAnimation.mFrameTableOffset, LivingWorld::TableOf(103));
        }
        std::vector<s32> played;
        for (const Fixtures::SoundCalls::Definition& d : mSounds->Definitions())
        {
            // Subtracting the start of the table turns the definition's address into its row
            // number. The order is kept, so a Spindrel must give 13 before 7.
            played.push_back(static_cast<s32>(d.def - sWurmelSounds));
        }
        EXPECT_EQ(played, c.sounds);
        if (c.dead || c.dying)
        {
            EXPECT_EQ(wurmel->vTakeDamage(attacker), 0) << "nothing more once dead";
        }
        Destroy(attacker);
        const s16 beforeDestroy = sWurmelCount_5BC20E;
        Destroy(wurmel);
        // Between the hit and the destructor the count must fall by exactly one. If the bite
        // already took it, destroying changes nothing; otherwise the destructor takes it.
        EXPECT_EQ(sWurmelCount_5BC20E, beforeDestroy - (c.countDrop ? 0 : 1)) << "its death counted once";
    }
}

// The blood of a kill: 50 drops, still at the middle of its box for a shot or a blast, thrown up
// and away 8 above its feet for a Vorn's bite.
TEST_F(WurmelTest, TheBloodOfEachKill)
{
    // The sideways speed follows the attacker's facing and not its side. All attackers stand 20 to
    // the right, yet a Vorn facing right throws the blood at +5 and one facing left at -5. The
    // vertical -5 is upward.
    const struct
    {
        const char* what;
        MivoTypes attacker;
        bool attackerFacesLeft;
        bool atBoxMiddle;
        s32 vx;
        s32 vy;
    } cases[] = {
        {"a bullet", MivoTypes::eBullet_15, false, true, 0, 0},
        {"a guard", MivoTypes::eGrox_125, false, true, 0, 0},
        {"a Vorn facing right", MivoTypes::eVorn_112, false, false, 5, -5},
        {"a Vorn facing left", MivoTypes::eVorn_112, true, false, -5, -5},
        {"a Spindrel", MivoTypes::eSpindrel_96, false, false, 5, -5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Wurmel* wurmel = Idle();
        // Measured before the hit, so the expected middle belongs to the frame the crawler had
        // when it was struck.
        PSX_RECT box{};
        wurmel->vGetBoundingRect(&box, 1);
        LivingWorld::Living* attacker = Make(wurmel->mPosX + FP(20), wurmel->mPosY, FP(1), c.attacker);
        if (c.attackerFacesLeft)
        {
            // Flipping the sprite is how facing left is expressed, so the animation flag is all
            // the attacker needs.
            attacker->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        wurmel->vTakeDamage(attacker);
        const auto blood = LivingWorld::ListedOf<Blood>();
        ASSERT_EQ(blood.size(), 1u);
        const Fixtures::BloodAsked asked = Fixtures::AskedOf(*blood[0]);
        if (c.atBoxMiddle)
        {
            // w and h hold the right and bottom edges here, not sizes, so the middle is half the
            // sum: edges at 490 and 510 give 500.
            EXPECT_EQ(asked.x, FP((box.x + box.w) / 2));
            EXPECT_EQ(asked.y, FP((box.y + box.h) / 2));
        }
        else
        {
            EXPECT_EQ(asked.x, wurmel->mPosX);
            EXPECT_EQ(asked.y, wurmel->mPosY - FP(8));
        }
        EXPECT_EQ(asked.xOff, FP(c.vx));
        EXPECT_EQ(asked.yOff, FP(c.vy));
        EXPECT_EQ(asked.count, 50);
        // Removed in each round, because the next one again expects to find exactly one Blood in
        // the object list.
        Destroy(blood[0]);
        Destroy(attacker);
        Destroy(wurmel);
    }
}

TEST_F(WurmelTest, AVornsKillCriesOnceAndAThrownObjectAngersIt)
{
    Wurmel* wurmel = Idle();
    // The flag records that the death cry has been heard. With it set beforehand, the bite still
    // kills but adds no sound at all.
    wurmel->mWurmelFlags |= Wurmel::kDeathCried;
    LivingWorld::Living* vorn = Make(wurmel->mPosX, wurmel->mPosY, FP(1), MivoTypes::eVorn_112);
    wurmel->vTakeDamage(vorn);
    EXPECT_TRUE(mSounds->Definitions().empty()) << "its cry was already heard";

    Wurmel* angry = Idle();
    angry->vOnThrowableHit(vorn);
    angry->vOnThrowableHit(vorn);
    // From the starting 6, each of the two hits adds 10, giving 26.
    EXPECT_EQ(angry->mAnger, 6 + 2 * 10);
}

TEST_F(WurmelTest, ItsDestructorResetsItsRecordAndLetsTheClaimGo)
{
    for (const bool dead : {false, true})
    {
        SCOPED_TRACE(dead ? "dead" : "alive");
        Wurmel* wurmel = Idle();
        if (dead)
        {
            // Empty health alone decides that the record is used up; the dead flag is left unset
            // here to show that it is not what counts.
            wurmel->mHealth = FixedPoint{};
        }
        // Set by hand so that the destructor has something to clear.
        mRecord->mFlags |= Path_TLV::kFlagExists;
        wurmel->SetTarget_42CF50();
        Destroy(wurmel);
        EXPECT_EQ(mRecord->mFlags & Path_TLV::kFlagExists, 0) << "built again when its camera loads";
        EXPECT_EQ((mRecord->mFlags & Path_TLV::kFlagUsedUp) != 0, dead) << "a dead crawler does not come back";
        EXPECT_EQ(current_target_object_id_551840, -1);
    }
}

TEST_F(WurmelTest, ATrapDoorOpeningUnderItTakesItOffThePlatform)
{
    Wurmel* wurmel = Idle();
    LivingWorld::Platform* platform = MakePlatform(500, 190, 600, 210);
    // Stands for the crawler's own weight on the platform. Since the platform id is also assigned
    // directly, the two have to be set together for the count to come back to 0.
    platform->mCount = 1;
    wurmel->mPlatformId = platform->mObjectId;
    wurmel->vOnTrapDoorOpen();
    EXPECT_EQ(wurmel->mPlatformId, -1);
    EXPECT_EQ(platform->mCount, 0);
    // An id that names something else is no platform.
    wurmel->mPlatformId = mHero->mObjectId;
    // The id resolves to an object of another kind, so the handler must leave it alone and not
    // lower a count on something that has none.
    wurmel->vOnTrapDoorOpen();
    EXPECT_EQ(wurmel->mPlatformId, mHero->mObjectId);
}

// ---- The shared target claim ----

TEST_F(WurmelTest, OnlyOneCrawlerHoldsTheClaimAndOneThatWritesNoRecordNeverThrows)
{
    // The claim is one global holding an object id, with -1 for nobody. The steps run in order:
    // free, taken by the first, refused to the second, kept despite the second's reset, then
    // released by its holder.
    Wurmel* first = Idle();
    Wurmel* second = BuildOnFloor();
    EXPECT_EQ(first->GotNoTarget_42CFA0(), 1);
    first->SetTarget_42CF50();
    EXPECT_EQ(current_target_object_id_551840, first->mObjectId);
    EXPECT_EQ(second->GotNoTarget_42CFA0(), 0);
    second->ResetTarget_42CF70();
    EXPECT_EQ(current_target_object_id_551840, first->mObjectId) << "only the holder lets it go";
    first->ResetTarget_42CF70();
    EXPECT_EQ(second->GotNoTarget_42CFA0(), 1);
    // The claim is free at this point, so the refusal below comes from the flag alone.
    second->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
    EXPECT_EQ(second->GotNoTarget_42CFA0(), 0);
}

TEST_F(WurmelTest, ItsOwnStreamWalksTheSharedTableAndWraps)
{
    // Starts at the last entry. The draw reads first and advances after, so the two calls give
    // entries 255 and 0 and leave the index at 1.
    sWurmelRandomIdx_5BC20C = 255;
    const s32 seed = sRandomSeed_5D1E10;
    EXPECT_EQ(Wurmel::NextRandom(), sRandomBytes_546744[255]);
    EXPECT_EQ(Wurmel::NextRandom(), sRandomBytes_546744[0]);
    EXPECT_EQ(sWurmelRandomIdx_5BC20C, 1);
    EXPECT_EQ(sRandomSeed_5D1E10, seed) << "the shared seed is not touched";
}

// ---- Sounds ----

TEST_F(WurmelTest, ItsSoundsArePannedByTheCameraItIsIn)
{
    // Half size or the camera above gives two thirds of the volume on both sides: 80 * 2 / 3 = 53.
    // Across a side camera the near ear fades from 80 to 26 and the far ear from 80 to 0. At 92 of
    // 375 into the right camera that is about a quarter of the way, so the left loses 20 and the
    // right 13.
    struct Case
    {
        const char* what;
        s32 x;
        s32 y;
        bool half;
        s16 left;
        s16 right;
    };
    // Sound 10 (the tongue's hit): volume 80. Cell (1, 0) is the active camera: x 375 to 750.
    const Case cases[] = {
        {"in the camera", 500, 100, false, 80, 80},
        {"at half size", 500, 100, true, 53, 53},
        {"the camera above", 500, -100, false, 53, 53},
        {"the left camera's far left edge", 0, 100, false, 26, 0},
        {"a quarter into the right camera", 750 + 92, 100, false, 80 - 20, 80 - 13},
    };
    Wurmel* wurmel = Idle();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wurmel->mPosX = FP(c.x);
        wurmel->mPosY = FP(c.y);
        wurmel->mSpriteScale = c.half ? LivingWorld::Half() : FP(1);
        mSounds->Clear();
        wurmel->Sound_430520(WurmelSound::kTongueHit);
        ASSERT_EQ(mSounds->Definitions().size(), 1u);
        const Fixtures::SoundCalls::Definition played = mSounds->Definitions()[0];
        EXPECT_EQ(played.def, &sWurmelSounds[10]);
        EXPECT_EQ(played.left, c.left);
        EXPECT_EQ(played.right, c.right);
    }
    // Only x changes; the height of 100 and the full size remain from the last case, so the
    // distance is what silences it.
    wurmel->mPosX = FP(1500);
    mSounds->Clear();
    EXPECT_EQ(wurmel->Sound_430520(WurmelSound::kTongueHit), 0) << "two cameras away";
    EXPECT_TRUE(mSounds->Definitions().empty());
}

// The crawl sound asked for is only a request for one of rows 14 to 16. The test makes the same
// two draws from the same seed and expects the crawler to reach the same row and volume.
TEST_F(WurmelTest, TheCrawlSoundDrawsItsRowThenItsVolumeFromTheSharedSequence)
{
    Wurmel* wurmel = Idle();
    wurmel->mPosX = FP(500);
    for (const bool half : {false, true})
    {
        SCOPED_TRACE(half ? "half size" : "full size");
        wurmel->mSpriteScale = half ? LivingWorld::Half() : FP(1);
        sRandomSeed_5D1E10 = 17;
        // The row must be drawn before the volume. Swapped, both draws would take other numbers
        // from the sequence, and the expected values would no longer match.
        const s16 row = Math_RandomRange_496AB0(14, 16);
        const s16 spread = Math_RandomRange_496AB0(-10, 10);
        // Rewinds the sequence, so the crawler's own draws repeat the two just made.
        sRandomSeed_5D1E10 = 17;
        const u8 ownIndex = sWurmelRandomIdx_5BC20C;
        mSounds->Clear();
        wurmel->Sound_430520(WurmelSound::kCrawl1);
        ASSERT_EQ(mSounds->Definitions().size(), 1u);
        // The three crawl rows share a volume of 70. A spread of 4 gives 74 at full size and 74 *
        // 2 / 3 = 49 at half size, with the scaling applied after the spread.
        const s16 volume = static_cast<s16>(half ? (70 + spread) * 2 / 3 : 70 + spread);
        EXPECT_EQ(mSounds->Definitions()[0].def, &sWurmelSounds[row]);
        EXPECT_EQ(mSounds->Definitions()[0].left, volume);
        EXPECT_EQ(mSounds->Definitions()[0].pitchMin, -127);
        EXPECT_EQ(mSounds->Definitions()[0].pitchMax, 127);
        EXPECT_EQ(sWurmelRandomIdx_5BC20C, ownIndex) << "not its own stream";
    }
}

// Row positions matter as much as their contents, because sounds are chosen by index: 10 is the
// tongue's hit and 14 to 16 are the crawl variants. Inserting a row in the middle would shift each
// one after it.
TEST_F(WurmelTest, TheSoundTableHoldsItsSeventeenRows)
{
    struct Row
    {
        s8 program;
        s8 note;
        s8 volume;
        s16 pitchMin;
        s16 pitchMax;
    };
    const Row rows[kWurmelSoundCount] = {
        {6, 50, 30, -127, 127}, {6, 49, 127, 0, 0},    {6, 54, 127, 0, 0},    {1, 36, 35, 0, 0},
        {1, 37, 35, 0, 0},      {6, 52, 100, 0, 0},    {6, 50, 30, -127, 0},  {6, 50, 40, 500, 600},
        {6, 50, 30, 300, 400},  {3, 59, 100, 256, 384}, {4, 65, 80, 0, 0},    {4, 65, 55, 0, 0},
        {4, 65, 85, 0, 0},      {4, 65, 100, 127, 127}, {6, 61, 70, -127, 127}, {6, 62, 70, -127, 127},
        {6, 63, 70, -127, 127},
    };
    for (s32 i = 0; i < kWurmelSoundCount; ++i)
    {
        // Names the row in a failure, since the comparisons below look alike for all of them.
        SCOPED_TRACE(i);
        EXPECT_EQ(sWurmelSounds[i].mBlockIdx, 0);
        EXPECT_EQ(sWurmelSounds[i].mProgram, rows[i].program);
        EXPECT_EQ(sWurmelSounds[i].mNote, rows[i].note);
        EXPECT_EQ(sWurmelSounds[i].mDefaultVolume, rows[i].volume);
        EXPECT_EQ(sWurmelSounds[i].mPitchMin, rows[i].pitchMin);
        EXPECT_EQ(sWurmelSounds[i].mPitchMax, rows[i].pitchMax);
    }
}

} // namespace

} // namespace WurmelTests
