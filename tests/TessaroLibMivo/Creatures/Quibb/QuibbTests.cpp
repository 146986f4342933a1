/*
 * Checks the living critter from its path record to its death: placing, crawling, pausing,
 * turning, bursting and the death reset. Most tests build critters through the shared fixture and
 * step them with its frame helper, which switches the step points and events to the next frame,
 * updates the critters and then advances the animations. That order matters, because a step point
 * or a noise raised in one frame is seen in the next. Loops that wait for a state carry a frame
 * limit, so a critter that never changes fails the test instead of hanging it.
 */
#include "TessaroLibMivo/Creatures/Quibb/QuibbWorld.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/Blood.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/BloodSpray.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace QuibbTests {

using namespace QuibbTesting;

// Subtracting the start of the effects table turns a recorded definition's pointer into its index,
// which is the effect's id. This needs definitions that point into that table.
s32 EffectsOf(const Fixtures::SoundCalls& sounds, s32 id)
{
    return static_cast<s32>(std::count_if(sounds.Definitions().begin(), sounds.Definitions().end(),
                                          [id](const auto& d) { return d.def - sSfxEntries_55C2A0 == id; }));
}

TEST_F(QuibbTest, TheRecordPlacesSizesAndAimsTheCritter)
{
    // Scale 0 gives full size on layer 33, scale 1 half size on layer 14. Of the directions tried,
    // 1 starts it leftwards while 0 and 2 both start it rightwards.
    const struct
    {
        s16 scale;
        s16 startDirection;
        FixedPoint quibbScale;
        s16 layer;
        s16 baseScale;
        bool movesLeft;
    } cases[] = {
        {0, 1, FP(1), 33, 1, true},
        {1, 0, LivingWorld::Half(), 14, 0, false},
        {0, 2, FP(1), 33, 1, false},
    };
    for (const auto& c : cases)
    {
        // Two digits name the case: scale 1 with direction 0 shows as 10.
        SCOPED_TRACE(c.scale * 10 + c.startDirection);
        Fixtures::QuibbFields f;
        f.scale = c.scale;
        f.startDirection = c.startDirection;
        f.moveTimeBase = 17;
        f.switchId = 9;
        // Record 541..560: its middle is 550 (integer division); its top 80, the floor 20 below.
        const std::vector<Quibb*> made = Build({Fixtures::QuibbRecord(541, kY - 20, 560, kY, f)});
        ASSERT_EQ(made.size(), 1u);
        Quibb* q = made[0];
        EXPECT_EQ(q->Type(), MivoTypes::eQuibb_129);
        EXPECT_EQ(X(q), 550);
        // The landing point may be off by a sixteenth of a unit, 0x1000 of 0x10000.
        EXPECT_NEAR(q->mPosY.fpValue, FP(kY).fpValue, 0x1000) << "on the floor 20 below the record's top";
        EXPECT_EQ(q->mQuibbScale, c.quibbScale);
        EXPECT_EQ(q->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(q->mScale, c.baseScale);
        EXPECT_EQ(q->mSpriteScale, FP(1)) << "a half-size critter keeps the base's sprite scale";
        EXPECT_EQ((q->mQuibbFlags & Quibb::eMovingLeft) != 0, c.movesLeft);
        EXPECT_FALSE(FacesLeft(q)) << "drawn facing right until its first turn";
        // The timer starts at the base time itself; the random addition comes with later moves.
        EXPECT_EQ(q->mMoveTimer, 17);
        EXPECT_EQ(q->mMoveTimeBase, 17);
        EXPECT_EQ(q->mSwitchId, 9);
        EXPECT_EQ(q->mQuibbState, QuibbState::eMoving_0);
        EXPECT_EQ(q->mAnimation.mFrameTableOffset, TableOf(Quibb::kAnimMoving));
        EXPECT_TRUE(q->mFlags.Get(BaseGameObject::kHitByThrowables));
        EXPECT_NE(q->mShadow, nullptr);
        EXPECT_EQ((std::vector<s16>{q->mRed, q->mGreen, q->mBlue}), (std::vector<s16>{102, 127, 118}));
        Destroy(q);
    }
}

TEST_F(QuibbTest, ARecordTooShortForItsFieldsIsFatal)
{
    Fixtures::PathRecordDesc desc = Fixtures::QuibbRecord(545, kY - 20, 555, kY, {});
    desc.payload.resize(4); // records are whole words long
    std::vector<std::vector<Fixtures::PathRecordDesc>> cells(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
    cells[1] = {desc};
    // No floor is given: the record's length is refused first.
    UseWorld({}, cells);
    Path_TLV* tlv = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Quibbs_84, 0);
    ASSERT_NE(tlv, nullptr);
    auto* q = mivo_new<Quibb>();
    // Allocation and construction are separate calls, so the fault leaves memory without a
    // finished critter in it. That is why it is handed back raw below and not through Destroy.
    const std::string message = Fixtures::FatalOf([&] { q->ctor_4C84E0(tlv, 0); });
    EXPECT_NE(message.find("Path record of kind 84 at (545, 80)"), std::string::npos) << message;
    EXPECT_NE(message.find("20 bytes long"), std::string::npos) << message;
    mivo_delete_free_495540(q);
}

TEST_F(QuibbTest, OnlyAPointStrictlyInsideTheWidenedRectangleBurstsIt)
{
    // The frame's box at 550 on the floor: x 550 -+ half its width, y 90..100; widened by 2 and 4.
    constexpr u16 kHalf = Fixtures::kQuibbFrameWidth / 2;
    // With the widening, y 86 and 104 are the edges, and a point on an edge does not count: 87 and
    // 103 burst it, 86 and 104 do not. The same holds across, two units out from the frame's
    // sides.
    const struct
    {
        u16 x;
        u16 y;
        bool bursts;
    } cases[] = {
        {550 - kHalf - 2, 95, false}, {550 - kHalf - 1, 95, true}, {550 + kHalf + 2, 95, false},
        {550 + kHalf + 1, 95, true},  {550, 86, false},            {550, 87, true},
        {550, 104, false},            {550, 103, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Quibb* q = One(550);
        // The constructor may place it a fraction off the floor, which would shift the edges under
        // test, so the height is set exactly.
        q->mPosY = FP(kY);
        // Drops points left from the case before, which could burst this critter.
        StepWatchTable::Empty();
        Quibb_Step_Watch_Point_Add(c.x, c.y);
        // The point is added before the frame begins, so the switch of sets at its start makes it
        // visible to this update.
        Frame({q});
        EXPECT_EQ(q->mQuibbState == QuibbState::eBursting_2, c.bursts);
        Destroy(q);
    }
}

TEST_F(QuibbTest, APointOfFrameNIsSeenByEveryCritterInNPlusOneWhateverTheOrderAndNotLater)
{
    const std::vector<Quibb*> made = Build({Fixtures::QuibbRecord(445, kY - 20, 455, kY, {}),
                                            Fixtures::QuibbRecord(545, kY - 20, 555, kY, {}),
                                            Fixtures::QuibbRecord(645, kY - 20, 655, kY, {})});
    ASSERT_EQ(made.size(), 3u);
    Quibb* first = made[0];
    Quibb* second = made[1];
    Quibb* late = made[2];

    // Frame N: the first critter updates before the steps, the second after; the third not at all.
    Events_Reset_Active_422DA0();
    // Frame N is played by hand because the steps have to fall between two updates, which the
    // frame helper cannot do. Points added after this switch belong to the next frame.
    Quibb::Clear_Quibb_Step_Watch_Points_449A90();
    first->vUpdate();
    Quibb_Step_Watch_Point_Add(450, 95);
    Quibb_Step_Watch_Point_Add(550, 95);
    Quibb_Step_Watch_Point_Add(650, 95);
    second->vUpdate();
    EXPECT_EQ(first->mQuibbState, QuibbState::eMoving_0);
    EXPECT_EQ(second->mQuibbState, QuibbState::eMoving_0);

    // N + 1: both burst, in either order.
    Frame({second, first});
    EXPECT_EQ(first->mQuibbState, QuibbState::eBursting_2);
    EXPECT_EQ(second->mQuibbState, QuibbState::eBursting_2);

    // N + 2: gone.
    Frame({late});
    EXPECT_EQ(late->mQuibbState, QuibbState::eMoving_0);
}

TEST_F(QuibbTest, ItMovesForItsBaseTimeAtHalfAUnitAFramePausesOnceAndMovesOnForBaseTo20More)
{
    Fixtures::QuibbFields f;
    f.moveTimeBase = 30;
    Quibb* q = One(550, f);
    // Thirty frames use up the timer without a pause; the 31st update, further down, is the one
    // that starts it.
    for (s32 i = 0; i < 30; ++i)
    {
        Frame({q});
        ASSERT_EQ(q->mQuibbState, QuibbState::eMoving_0) << i;
    }
    EXPECT_EQ(X(q), 565);
    // The velocity reads 1 although 30 frames covered 15 units, 550 to 565, so the distance per
    // frame cannot be read from it.
    EXPECT_EQ(q->mVelocityX, FP(1));

    // Kept from before the frame that draws the next move time. Putting it back lets the test
    // repeat the draw and compare; another draw ahead of it in that frame would break the match.
    const u8 seed = sRandomSeed_5D1E10;
    Frame({q});
    EXPECT_EQ(q->mQuibbState, QuibbState::ePausing_1);
    // Its next move: from the base time to 20 more.
    sRandomSeed_5D1E10 = seed;
    EXPECT_EQ(q->mMoveTimer, Math_RandomRange_496AB0(30, 50));
    const s16 nextMove = q->mMoveTimer;
    EXPECT_EQ(q->mVelocityX, FixedPoint{});
    // Starts at 1 because the frame that began the pause has already run.
    s32 paused = 1;
    while (q->mQuibbState == QuibbState::ePausing_1 && paused < 20)
    {
        Frame({q});
        ++paused;
    }
    // The pause's frames are shown, and the update after its last one moves again.
    EXPECT_EQ(paused, Fixtures::kQuibbPauseFrames + 1);
    EXPECT_EQ(q->mAnimation.mFrameTableOffset, TableOf(Quibb::kAnimMoving));
    EXPECT_EQ(X(q), 565);

    // The update that ended the pause did not move it, as the unchanged 565 shows, so counting
    // starts from zero here. A drawn time of 42 gives 43 frames. The limit of 60 lies above the
    // largest possible count, 51.
    s32 moved = 0;
    while (q->mQuibbState == QuibbState::eMoving_0 && moved < 60)
    {
        Frame({q});
        ++moved;
    }
    EXPECT_EQ(moved, nextMove + 1) << "the move, then the frame that starts the pause";
}

TEST_F(QuibbTest, ItTurnsAtWallsLineEndsAndBoundsAndPlaysThePauseSoundOnlyInTheCamera)
{
    const struct
    {
        const char* what;
        s16 x;
        s16 startDirection;
        std::vector<Fixtures::PathRecordDesc> records;
        std::vector<Fixtures::PathLineDesc> lines;
        bool endsFacingLeft;
        // At -1 the count is not checked. From 560 a wall at 570 comes within 6 at 564, and the
        // turn is expected in the 7th frame. The wall starting 9 up stands just as far from its
        // critter, so 21 frames instead of 7 show that it was not seen.
        s32 frames = -1; // the frames it moves before it turns, when told
    } cases[] = {
        {"a wall to the right", 560, 0, {}, {LivingWorld::Wall(566, kY - 40, kY)}, true},
        // A wall is seen 6 ahead, reaching down to 8 above its feet.
        {"a wall 10 to the right", 560, 0, {}, {LivingWorld::Wall(570, kY - 40, kY)}, true, 7},
        {"a wall 10 to the right from 8 up", 560, 0, {}, {LivingWorld::Wall(570, kY - 40, kY - 8)}, true, 7},
        {"a wall 10 to the right from 9 up, passed to the line's end", kFloorRight - 36, 0, {},
         {LivingWorld::Wall(kFloorRight - 26, kY - 40, kY - 9)}, true, 21},
        {"a wall to the left", 540, 1, {}, {LivingWorld::Wall(534, kY - 40, kY)}, false},
        {"the right end of its line", kFloorRight - 26, 0, {}, {}, true},
        {"the left end of its line", kFloorLeft + 26, 1, {}, {}, false},
        {"a right bound", 550, 0, {Fixtures::RightBoundRecord(551, kY - 20, 560, kY)}, {}, true},
        {"a left bound", 550, 1, {Fixtures::LeftBoundRecord(540, kY - 20, 549, kY)}, {}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::QuibbFields f;
        f.startDirection = c.startDirection;
        // Longer than the 40 frames allowed below, so the timer cannot run out and a pause can
        // come from nothing but a turn.
        f.moveTimeBase = 100;
        Quibb* q = One(c.x, f, c.records, c.lines);
        Fixtures::SoundCalls sounds;
        s32 frames = 0;
        while (q->mQuibbState == QuibbState::eMoving_0 && frames < 40)
        {
            Frame({q});
            ++frames;
        }
        ASSERT_EQ(q->mQuibbState, QuibbState::ePausing_1);
        if (c.frames >= 0)
        {
            EXPECT_EQ(frames, c.frames);
        }
        EXPECT_EQ(FacesLeft(q), c.endsFacingLeft);
        EXPECT_EQ((q->mQuibbFlags & Quibb::eMovingLeft) != 0, c.endsFacingLeft);
        // The timer loses one a frame, the turning frame included, and is not drawn anew as it is
        // when it runs out. After 7 frames it stands at 93.
        EXPECT_EQ(q->mMoveTimer, 100 - frames) << "a turn leaves the timer";
        // Runs the update after the turn before the sound is counted.
        Frame({q});
        EXPECT_EQ(EffectsOf(sounds, 90), 1);
        Destroy(q);
    }

    // Out of the camera: the same turn, silent.
    Fixtures::QuibbFields f;
    f.moveTimeBase = 100;
    Quibb* q = One(560, f, {}, {LivingWorld::Wall(566, kY - 40, kY)});
    // The critter stands in cell (1, 0), so this leaves it outside the camera while its path and
    // wall stay as they were.
    SetCamera(0, 0);
    Fixtures::SoundCalls sounds;
    // Twenty frames leave room for the turn, which the wall 6 ahead brings on at once, and for the
    // pause in which the sound would be heard.
    for (s32 i = 0; i < 20; ++i)
    {
        Frame({q});
    }
    EXPECT_TRUE(FacesLeft(q));
    EXPECT_EQ(EffectsOf(sounds, 90), 0);
}

TEST_F(QuibbTest, ABurstBleedsMakesANoiseCountsItsSwitchAboveOneAndEndsAtTheLastFrame)
{
    Fixtures::QuibbFields counted;
    counted.switchId = 5;
    Fixtures::QuibbFields low;
    low.switchId = 1;
    const std::vector<Quibb*> made = Build({Fixtures::QuibbRecord(445, kY - 20, 455, kY, counted),
                                            Fixtures::QuibbRecord(545, kY - 20, 555, kY, counted),
                                            Fixtures::QuibbRecord(645, kY - 20, 655, kY, low)});
    ASSERT_EQ(made.size(), 3u);
    Fixtures::SoundCalls sounds;
    EXPECT_EQ(SwitchStates_Get_466020(5), 0);
    // Compared with its earlier value, so the test does not depend on what switch 1 starts at.
    const s16 switchOneBefore = SwitchStates_Get_466020(1);

    Events_Reset_Active_422DA0();
    made[0]->Burst_4C8AE0();
    EXPECT_EQ(SwitchStates_Get_466020(5), 1);
    EXPECT_EQ(Event_Get_422C00(kEventLoudNoise), nullptr) << "seen from the next frame";
    // The reset makes the noise raised by the burst readable, with the burst critter as its
    // source.
    Events_Reset_Active_422DA0();
    EXPECT_EQ(Event_Get_422C00(kEventLoudNoise), made[0]);
    // A second critter on the same switch brings it to 2: a burst adds to the switch and does not
    // merely set it.
    made[1]->Burst_4C8AE0();
    EXPECT_EQ(SwitchStates_Get_466020(5), 2);
    made[2]->Burst_4C8AE0();
    EXPECT_EQ(SwitchStates_Get_466020(1), switchOneBefore);

    EXPECT_EQ(EffectsOf(sounds, 89), 3);
    EXPECT_EQ(sounds.Definitions().back().left, 127);
    ASSERT_EQ(LivingWorld::ListedOf<Blood>().size(), 3u);
    // 20 drops from where it stood, thrown down at 5.
    const Fixtures::BloodAsked asked = Fixtures::AskedOf(*LivingWorld::ListedOf<Blood>()[0]);
    EXPECT_EQ(asked.x, made[0]->mPosX);
    EXPECT_EQ(asked.y, made[0]->mPosY);
    EXPECT_EQ(asked.xOff, FixedPoint{});
    EXPECT_EQ(asked.yOff, FP(5));
    EXPECT_EQ(asked.count, 20);
    EXPECT_EQ(made[0]->mAnimation.mFrameTableOffset, TableOf(Quibb::kAnimBursting));

    // Already bursting: a further point changes nothing.
    Quibb_Step_Watch_Point_Add(450, 95);
    Frame({made[0]});
    Frame({made[0]});
    EXPECT_EQ(SwitchStates_Get_466020(5), 2);
    // The two frames just run belong to the burst as well.
    s32 frames = 2;
    while (!made[0]->mFlags.Get(BaseGameObject::kDead) && frames < 20)
    {
        Frame({made[0]});
        ++frames;
    }
    EXPECT_TRUE(made[0]->mFlags.Get(BaseGameObject::kDead));
    // The burst's frames are all shown, and the update after the last one marks it dead. The
    // object itself is still there to be read.
    EXPECT_EQ(frames, Fixtures::kQuibbBurstFrames + 1);
}

TEST_F(QuibbTest, OnlyTheWebSpinnerBurstsItByDamage)
{
    Quibb* q = One(550);
    // Stands at the same place and size as the spinner below, so the type is what makes the
    // difference.
    LivingWorld::Living* other = Make(FP(500), FP(kY), FP(1), MivoTypes::eTallek_110);
    EXPECT_EQ(q->vTakeDamage(other), 0);
    EXPECT_EQ(q->mQuibbState, QuibbState::eMoving_0);
    // The spinner is known by its type number, 96. The result tells whether the damage was taken:
    // 1 here, 0 above.
    LivingWorld::Living* spinner = Make(FP(500), FP(kY), FP(1), static_cast<MivoTypes>(96));
    EXPECT_EQ(q->vTakeDamage(spinner), 1);
    EXPECT_EQ(q->mQuibbState, QuibbState::eBursting_2);
}

TEST_F(QuibbTest, BurstFromOutsideAsItsTimerRanOutItPausesAtItsNextUpdateAndCrawlsOn)
{
    Fixtures::QuibbFields f;
    f.moveTimeBase = 2;
    Quibb* q = One(550, f);
    Frame({q});
    Frame({q});
    // A base time of 2 is used up by two frames, yet the pause waits for the next update. The
    // damage has to arrive in this gap.
    ASSERT_EQ(q->mMoveTimer, 0);
    LivingWorld::Living* spinner = Make(FP(500), FP(kY), FP(1), static_cast<MivoTypes>(96));
    q->vTakeDamage(spinner);
    // The update finds the timer run out and goes to the pause, which takes the place of the
    // bursting state set from outside.
    Frame({q});
    EXPECT_EQ(q->mQuibbState, QuibbState::ePausing_1);
    // Ten frames are enough for the pause to end, and the critter moves on alive.
    for (s32 i = 0; i < 10; ++i)
    {
        Frame({q});
    }
    EXPECT_EQ(q->mQuibbState, QuibbState::eMoving_0);
    EXPECT_FALSE(q->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(QuibbTest, TheDeathResetEndsItAndItsRecordSaysWhetherItBurst)
{
    // Every pass builds the path anew through One, so the used-up mark of the first does not reach
    // the second.
    for (const bool burst : {true, false})
    {
        SCOPED_TRACE(burst);
        Quibb* q = One(550);
        Path_TLV* tlv = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Quibbs_84, 0);
        // Set by hand so that its clearing can be seen. The 7 is a mark that has to come through
        // unchanged.
        tlv->mFlags |= Path_TLV::kFlagExists;
        tlv->mTlvState = 7;
        if (burst)
        {
            q->Burst_4C8AE0();
        }
        RaisedLastFrame(kEventDeathReset, q);
        // The reset ends it in this one update, without waiting for the burst's animation to
        // finish.
        q->vUpdate();
        EXPECT_TRUE(q->mFlags.Get(BaseGameObject::kDead));
        Destroy(q);
        tlv = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Quibbs_84, 0);
        EXPECT_EQ(tlv->mFlags & Path_TLV::kFlagExists, 0);
        // A burst critter's record is marked used up, while one ended by the reset alone leaves
        // its record free of that mark.
        EXPECT_EQ((tlv->mFlags & Path_TLV::kFlagUsedUp) != 0, burst);
        EXPECT_EQ(tlv->mTlvState, 7);
    }
}

} // namespace QuibbTests
