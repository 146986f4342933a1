/*
 * Checks what a guard sees and hears, one method at a time, without running its brains: sighting
 * by row, shots, voices, targets on the other plane, walls, cover, effective facing, the turn-past
 * check and enemy stoppers. Most tests start each case from a scene in which the answer is known
 * and then change one condition. The tables share guard, hero, world, camera and events between
 * their cases, so the order is to restore the scene first, apply the case next and ask last. The
 * sight-wall tests also compare the answer given with a remembered wall against the plain search.
 */
#include "TessaroLibMivo/Creatures/Grox/GroxSightTest.hpp"

#include "Core/SwitchStates.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace GroxPerceptionTests {

namespace {

using namespace GroxSight;
using Row = Grox::SightingRow;

// The order is shared with kRowNames and with the seen lists of the sighting test, which are read
// by the same index. A row added or moved here has to be added or moved there as well.
constexpr Row kRows[] = {Row::eIdleOrWalking, Row::ePaused,        Row::eGetAlerted,         Row::eChasing,
                         Row::eInactive,      Row::ePanicRunning, Row::eShootingAfterBurst};
constexpr const char* kRowNames[] = {"idle/walking", "paused", "alerted", "chasing", "inactive", "panic", "shooting"};

TEST_F(GroxSightTest, EachBrainsSightingTestAddsItsOwnConditionsToTheCommonOnes)
{
    // Expected per row, in the order of kRows.
    const struct
    {
        const char* what;
        std::function<void()> setUp;
        // An empty list in a case fills with false: no brain sees the hero.
        bool seen[7];
    } cases[] = {
        {"in front, a few blocks away", [] {}, {true, true, true, true, false, true, true}},
        {"in front within a block", [this] { hero->mPosX = FP(kGuardX + 20); },
         {true, true, true, true, true, true, true}},
        {"behind", [this] { SetFacingLeft(guard, true); }, {}},
        {"on a floor above", [this] { hero->mPosY = FP(kFloorY - 100); }, {}},
        {"invisible", [this] { hero->mLivingFlags |= BaseZaduzGameObject::kInvisible; }, {}},
        {"in an invisible zone",
         [this] { UseWorld({}, {{}, {Fixtures::InvisibleZoneRecord(540, 150, 600, 210)}}); }, {}},
        {"behind a wall", [this] { UseWorld({LivingWorld::Wall(530, 100, kFloorY)}, {}); }, {}},
        {"the guard out of view, the hero within a block",
         [this] {
             // The hero has to be near as well as the guard out of view: of all rows only the
             // inactive one needs him within a block, and it alone does without the camera.
             hero->mPosX = FP(kGuardX + 20);
             SetCamera(0, 0);
         },
         {false, false, false, false, true, false, false}},
        {"a reset under way", [this] { RaisedLastFrame(kEventResetting, hero); }, {}},
        {"a boss steered", [this] { sControlledCharacter_5C1B8C = MakeOther(kHeroX, kFloorY, MivoTypes::eBostrel_67); },
         {false, false, false, false, false, false, true}},
        {"a possessed guard, possessed guards ignored",
         [this] {
             // The controlled character is now a Grox, and the ignore flag takes sight from the
             // idle, walking and paused rows only. The alerted and inactive rows are false with or
             // without the flag.
             sControlledCharacter_5C1B8C = MakeOther(kHeroX, kFloorY, MivoTypes::eGrox_125);
             guard->mIgnorePossessedGrox = 1;
         },
         {false, false, false, true, false, true, true}},
        {"a possessed guard, not ignored",
         [this] { sControlledCharacter_5C1B8C = MakeOther(kHeroX, kFloorY, MivoTypes::eGrox_125); },
         {true, true, false, true, false, true, true}},
        {"in a well", [this] { hero->mAnimation.mRenderLayer = 22; },
         {true, true, true, false, false, true, true}},
        {"no hero", [] { sActiveHero_5C1B68 = nullptr; }, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Undoes what the setUp functions below may have changed. A new case that touches anything
        // else needs its reset added here, or it will colour the cases after it.
        guard->mIgnorePossessedGrox = 0;
        SetFacingLeft(guard, false);
        hero->mPosX = FP(kHeroX);
        hero->mPosY = FP(kFloorY);
        hero->mLivingFlags = 0;
        // Layer 27 does not count as a well, whereas 22, used by one case, does.
        hero->mAnimation.mRenderLayer = 27;
        sActiveHero_5C1B68 = hero;
        sControlledCharacter_5C1B8C = hero;
        SetCamera(1, 0);
        UseWorld({}, {});
        Events_Reset_422D70();
        // Has to follow the resets: the world, camera or events a case brings in would be wiped by
        // them otherwise.
        c.setUp();
        for (std::size_t r = 0; r < std::size(kRows); r++)
        {
            EXPECT_EQ(guard->SightingTest(kRows[r]), c.seen[r]) << kRowNames[r];
        }
    }
}

TEST_F(GroxSightTest, WithoutAControlledCharacterNothingIsPerceived)
{
    sControlledCharacter_5C1B8C = nullptr;
    // A shot by the hero is there to be heard, so the false answers come from the missing
    // controlled character and not from silence.
    RaisedLastFrame(kEventShooting, hero);
    for (std::size_t r = 0; r < std::size(kRows); r++)
    {
        EXPECT_FALSE(guard->SightingTest(kRows[r])) << kRowNames[r];
    }
    EXPECT_FALSE(guard->ShotHeard());
    EXPECT_EQ(guard->VoiceHeard(), nullptr);
    EXPECT_FALSE(guard->ZTargetSeen());
    // Frame 4 of motion 5 is where the check can act, and the alerted row accepts more of the
    // cases in the turn-past test than the other two, so neither the frame nor a strict row
    // accounts for the refusal.
    guard->mCurrentMotion = 5;
    guard->mAnimation.mCurrentFrame = 4;
    EXPECT_FALSE(guard->TurnPastCheck(Grox::TurnPastRow::eGetAlertedTurn));
}

TEST_F(GroxSightTest, AShotIsHeardOnlyFromTheControlledCharacterOnTheGuardsPlaneWithBothInView)
{
    const struct
    {
        const char* what;
        // Prepares the case and names the shooter in one call; null means that no shot is raised.
        std::function<BaseGameObject*()> shooter;
        bool heard;
    } cases[] = {
        {"the hero shoots", [this] { return hero; }, true},
        {"nobody shoots", [] { return nullptr; }, false},
        {"another creature shoots",
         [this] { return MakeOther(kHeroX, kFloorY, MivoTypes::eGrox_125); }, false},
        {"the hero on the other plane",
         [this] {
             hero->mSpriteScale = LivingWorld::Half();
             return hero;
         },
         false},
        {"the hero out of view",
         [this] {
             // The camera shows the right-hand screen, so 800 is past one side of the view and the
             // guard's 300 in a later case is before the other. Either figure outside is enough to
             // miss the shot.
             hero->mPosX = FP(800);
             return hero;
         },
         false},
        {"the guard out of view",
         [this] {
             guard->mPosX = FP(300);
             return hero;
         },
         false},
        {"during a reset",
         [this] {
             // Raised from inside the function because the loop clears the events just before
             // calling it. The shot itself still follows, so the reset is what keeps it from being
             // heard.
             Event_Broadcast_422BC0(kEventResetting, hero);
             return hero;
         },
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Positions and scale go back before the shooter function runs, since that function may
        // change them again.
        hero->mSpriteScale = FP(1);
        hero->mPosX = FP(kHeroX);
        guard->mPosX = FP(kGuardX);
        Events_Reset_422D70();
        if (BaseGameObject* shooter = c.shooter())
        {
            Event_Broadcast_422BC0(kEventShooting, shooter);
        }
        // Turns what was just raised into the events of the frame before, which is what the
        // hearing tests read.
        Events_Reset_Active_422DA0();
        EXPECT_EQ(guard->ShotHeard(), c.heard);
    }
}

TEST_F(GroxSightTest, AVoiceIsHeardFromAnyoneButTheGuardOnItsPlaneWithBothInView)
{
    // Stands at 450, behind a guard at 500 that faces right: hearing does not depend on the
    // facing.
    LivingWorld::Living* worker = MakeOther(450, kFloorY, MivoTypes::eTallek_110);
    LivingWorld::Living* halfWorker = MakeOther(450, kFloorY, MivoTypes::eTallek_110, LivingWorld::Half());
    LivingWorld::Living* farWorker = MakeOther(800, kFloorY, MivoTypes::eTallek_110);
    // Raises a speaking event though it is no living figure, and the answer has to be null rather
    // than this object.
    LivingWorld::Portal* notAFigure = MakePortal(FP(450), FP(kFloorY), 0);
    const struct
    {
        const char* what;
        // When a noise and a word come in the same frame, the one who made the noise is returned,
        // here the worker and not the hero.
        BaseGameObject* noise;
        BaseGameObject* speaker;
        bool reset;
        BaseGameObject* heard;
    } cases[] = {
        {"the hero speaks", nullptr, hero, false, hero},
        {"a worker behind speaks", nullptr, worker, false, worker},
        {"a noise comes before a word", worker, hero, false, worker},
        {"the guard itself", nullptr, guard, false, nullptr},
        {"another plane", nullptr, halfWorker, false, nullptr},
        {"out of view", nullptr, farWorker, false, nullptr},
        {"during a reset", nullptr, hero, true, nullptr},
        {"a raiser that is no figure", nullptr, notAFigure, false, nullptr},
        {"silence", nullptr, nullptr, false, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Events_Reset_422D70();
        if (c.noise)
        {
            Event_Broadcast_422BC0(kEventSuspiciousNoise, c.noise);
        }
        if (c.speaker)
        {
            Event_Broadcast_422BC0(kEventSpeaking, c.speaker);
        }
        if (c.reset)
        {
            Event_Broadcast_422BC0(kEventResetting, hero);
        }
        Events_Reset_Active_422DA0();
        EXPECT_EQ(guard->VoiceHeard(), c.heard);
    }
    // Done after the table because it moves the guard out of view, which would silence all the
    // cases above. The events are raised afresh, as the last case left none.
    Events_Reset_422D70();
    Event_Broadcast_422BC0(kEventSpeaking, hero);
    Events_Reset_Active_422DA0();
    guard->mPosX = FP(300);
    EXPECT_EQ(guard->VoiceHeard(), nullptr) << "the guard out of view";
}

TEST_F(GroxSightTest, ABackgroundGuardTargetsAForegroundHeroInFrontOutsideCover)
{
    // Half size puts this guard on the background plane at the same spot as the fixture's
    // full-size one.
    Grox* back = MakeGuard(kGuardX, kFloorY, false, true);
    const struct
    {
        const char* what;
        std::function<void()> setUp;
        // Cover on either side is enough to prevent it: the box from 540 to 600 holds the hero at
        // 560, the one from 480 to 520 holds the guard at 500.
        bool target;
    } cases[] = {
        {"in front, uncovered", [] {}, true},
        {"on the guard's own plane", [this] { hero->mSpriteScale = LivingWorld::Half(); }, false},
        {"behind", [this] { hero->mPosX = FP(kGuardX - 60); }, false},
        {"invisible", [this] { hero->mLivingFlags |= BaseZaduzGameObject::kInvisible; }, false},
        {"the guard out of view", [this] { SetCamera(0, 0); }, false},
        {"the hero in cover",
         [this] { UseWorld({}, {{}, {Fixtures::ZCoverRecord(540, 150, 600, 210)}}); }, false},
        {"the guard in cover",
         [this] { UseWorld({}, {{}, {Fixtures::ZCoverRecord(480, 150, 520, 210)}}); }, false},
        {"during a reset", [this] { RaisedLastFrame(kEventResetting, hero); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Full scale is the foreground, the plane a background guard aims at. The case that halves
        // the hero brings him onto the guard's own plane and so removes the target.
        hero->mSpriteScale = FP(1);
        hero->mPosX = FP(kHeroX);
        hero->mLivingFlags = 0;
        SetCamera(1, 0);
        UseWorld({}, {});
        Events_Reset_422D70();
        c.setUp();
        EXPECT_EQ(back->ZTargetSeen(), c.target);
    }
    EXPECT_FALSE(guard->ZTargetSeen()) << "a guard on the hero's own plane";
}

TEST_F(GroxSightTest, AWallBlocksOnlyOnTheGuardsPlaneAndAtEyeHeight)
{
    const struct
    {
        const char* what;
        bool halfGuard;
        // Types 1 and 2 block a full-size guard, 5 and 6 a half-size one.
        u8 wallType;
        // The sight line runs 25 above the feet, at 175 for a floor at 200. A wall whose top is at
        // 180 ends below that line and is seen over, while one reaching up to 170 crosses it.
        s16 wallTop;
        bool blocked;
    } cases[] = {
        {"full size, a left wall", false, 1, 100, true},
        {"full size, a right wall", false, 2, 100, true},
        {"full size, a background wall", false, 5, 100, false},
        {"half size, a background left wall", true, 5, 100, true},
        {"half size, a background right wall", true, 6, 100, true},
        {"half size, a foreground wall", true, 1, 100, false},
        {"full size, a wall below the eyes", false, 1, 180, false},
        {"full size, a wall reaching above the eyes", false, 1, 170, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The wall stands at 530, between the guard at 500 and the hero at 560.
        UseWorld({LivingWorld::Line(530, c.wallTop, 530, kFloorY, c.wallType)}, {});
        Grox* looker = MakeGuard(kGuardX, kFloorY, false, c.halfGuard);
        EXPECT_EQ(Grox::IsWallBetween_4BB8B0(looker, hero), c.blocked);
        Destroy(looker);
    }
}

// The wall a guard's last sight line hit is tried alone before the search. Over random walls
// (of both planes and of other types, some at the ends of the 16-bit range), random guards of
// both sizes and random heroes, the answer is always the search's, whatever line is kept: the
// last one hit, one moved or retyped since, a slot freed since, or a line of a set since gone.
TEST_F(GroxSightTest, TheKeptSightWallGivesTheSearchsAnswer)
{
    // The fixed seed makes a failure repeatable. The standard leaves open how
    // uniform_int_distribution maps the generator's numbers, so another library may build other
    // worlds and reach other totals at the end.
    std::mt19937 random(6711);
    const auto any = [&random](s32 least, s32 most) { return std::uniform_int_distribution<s32>(least, most)(random); };
    // Holds the two blocking types of each plane and two that block neither. The draws of 0 to 5
    // below index this list and have to follow its length.
    const u8 types[] = {0, 1, 2, 3, 5, 6};
    s32 blocked = 0;
    s32 triedHits = 0;
    for (s32 world = 0; world < 40; ++world)
    {
        std::vector<Fixtures::PathLineDesc> walls;
        for (s32 i = 0; i < 12; ++i)
        {
            // One wall in six takes its coordinates from the whole 16-bit range, the others stay
            // around the figures.
            const bool extreme = any(0, 5) == 0;
            const s16 x = static_cast<s16>(extreme ? any(-32768, 32767) : any(380, 700));
            const s16 top = static_cast<s16>(extreme ? any(-32768, 32767) : any(100, 200));
            const s16 bottom = static_cast<s16>(extreme ? any(-32768, 32767) : any(150, 260));
            const s16 lean = static_cast<s16>(any(0, 3) == 0 ? any(-40, 40) : 0);
            // One wall in four may lean by up to 40 units. At the end of the range the sum wraps
            // in the cast: 32760 + 40 becomes -32736, which gives a very long line and is wanted
            // as an extreme case.
            walls.push_back(LivingWorld::Line(x, top, static_cast<s16>(x + lean), bottom, types[any(0, 5)]));
        }
        UseWorld(walls, {});
        Grox* looker = MakeGuard(kGuardX, kFloorY, false, any(0, 3) == 0);
        // Lives through all 60 looks of a world, so a look begins with whatever an earlier one
        // kept, although figures and walls may have moved since.
        PathLine* kept = nullptr;
        for (s32 n = 0; n < 60; ++n)
        {
            const bool far = any(0, 9) == 0;
            // Whole units and a random fraction are put together as a raw 16.16 value. The far
            // limit of 32000 keeps the product within 32 bits: 32000 * 0x10000 + 0xFFFF is
            // 2097217535, below 2147483648.
            looker->mPosX = FP_FromRaw(any(far ? -32000 : 400, far ? 32000 : 700) * 0x10000 + any(0, 0xFFFF));
            looker->mPosY = FP_FromRaw(any(far ? -32000 : 150, far ? 32000 : 260) * 0x10000 + any(0, 0xFFFF));
            hero->mPosX = FP_FromRaw(any(far ? -32000 : 400, far ? 32000 : 700) * 0x10000 + any(0, 0xFFFF));
            hero->mPosY = FP_FromRaw(any(150, 260) * 0x10000 + any(0, 0xFFFF));
            // Three of the eight numbers disturb the world or the kept line; the other five leave
            // both as the last look left them.
            switch (any(0, 7))
            {
                case 0:
                {
                    // The kept line moved or retyped, as a platform may do with its own.
                    PathLine& line = sCollisions_DArray_5C1128->mPathLines[any(0, 11)];
                    // Only one end is moved, so a vertical wall becomes a slanted one as well.
                    line.mRect.x = static_cast<s16>(line.mRect.x + any(-30, 30));
                    line.mLineType = types[any(0, 5)];
                    // Reported after both fields are written, so that the collision set learns of
                    // the line as it now is.
                    sCollisions_DArray_5C1128->LineChanged(&line);
                    break;
                }
                case 1:
                    // Hands over a line that may never have blocked anything, as the kept one is a
                    // hint and need not be right.
                    kept = &sCollisions_DArray_5C1128->mPathLines[any(0, 11)];
                    break;
                case 2:
                    // The kept pointer may well name this slot and still has to give the right
                    // answer.
                    Rect_Clear_418040(&sCollisions_DArray_5C1128->mPathLines[any(0, 11)].mRect);
                    break;
                default:
                    break;
            }
            // The answer without a kept line is taken first and serves as the reference.
            const bool plain = Grox::IsWallBetween_4BB8B0(looker, hero);
            PSX_RECT own{};
            looker->vGetBoundingRect(&own, 1);
            PSX_RECT other{};
            hero->vGetBoundingRect(&other, 1);
            // Asks whether the kept line alone blocks this look. It has to come before the call
            // below, which may replace the kept line. The ray runs 25 above the bottom of both
            // boxes, and the mask picks the plane: 6 has bits 1 and 2 set, 96 has bits 5 and 6,
            // matching the wall types that block each size.
            triedHits += sCollisions_DArray_5C1128->RayMeetsSlot(kept, looker->mPosX, FP(own.h - 25), hero->mPosX,
                                                                 FP(other.h - 25), looker->mScale == 1 ? 6 : 96)
                             ? 1
                             : 0;
            // Stops at the first difference, since later looks would go on from a kept line that
            // is already in doubt. The world and look numbers tell which step to replay.
            ASSERT_EQ(Grox::IsWallBetween_4BB8B0(looker, hero, &kept), plain) << "world " << world << ", look " << n;
            blocked += plain ? 1 : 0;
        }
        // A line of a set that is gone is not read.
        UseWorld({}, {});
        EXPECT_FALSE(Grox::IsWallBetween_4BB8B0(looker, hero, &kept));
        Destroy(looker);
    }
    // Of 40 * 60 = 2400 looks, more than 300 have to be blocked and more than 300 open. Otherwise
    // the comparison could pass on nearly one-sided answers.
    EXPECT_GT(blocked, 300);
    EXPECT_LT(blocked, 2100);
    // The kept line answered alone often enough to matter.
    EXPECT_GT(triedHits, 150);
}

// The guard keeps the wall that blocked its sight, and a wall that has moved away blocks no more.
TEST_F(GroxSightTest, TheKeptSightWallIsOnlyTried)
{
    UseWorld({LivingWorld::Line(530, 100, 530, kFloorY, 1)}, {});
    EXPECT_FALSE(guard->SightingTest(Row::ePanicRunning));
    // The sighting test itself stores the wall in the guard, so the next look has slot 0 to try
    // first.
    EXPECT_EQ(guard->mLastSightWall, &sCollisions_DArray_5C1128->mPathLines[0]);
    EXPECT_FALSE(guard->SightingTest(Row::ePanicRunning)) << "the kept wall still stands between";

    PathLine& wall = sCollisions_DArray_5C1128->mPathLines[0];
    // x and w are the two ends of the line, so both are set to keep the wall upright. At 600 it
    // lies beyond the hero at 560.
    wall.mRect.x = 600;
    wall.mRect.w = 600;
    sCollisions_DArray_5C1128->LineChanged(&wall);
    EXPECT_TRUE(guard->SightingTest(Row::ePanicRunning)) << "the kept wall moved behind the hero";

    // Back between the two, but as type 5, which does not block a full-size guard: the type of a
    // kept wall has to be checked again, not just its place.
    wall.mRect.x = 530;
    wall.mRect.w = 530;
    wall.mLineType = 5;
    sCollisions_DArray_5C1128->LineChanged(&wall);
    EXPECT_TRUE(guard->SightingTest(Row::ePanicRunning)) << "the kept wall is of the other plane now";
}

TEST_F(GroxSightTest, CoverAndWellsAreTestedOnTheWholeFigure)
{
    // The hero's box runs from 555 to 565 and from 180 to 200.
    const struct
    {
        s16 left, top, right, bottom;
        // The whole box has to lie inside, edges included: a cover of exactly 555 to 565 by 180 to
        // 200 counts, while one that starts at 556 or at 185 leaves part of the hero out.
        bool covered;
    } covers[] = {{540, 150, 600, 210, true}, {555, 180, 565, 200, true}, {556, 150, 600, 210, false},
                  {540, 185, 600, 210, false}};
    for (const auto& c : covers)
    {
        UseWorld({}, {{}, {Fixtures::ZCoverRecord(c.left, c.top, c.right, c.bottom)}});
        EXPECT_EQ(Grox::InZCover_4BB7C0(hero), c.covered) << c.left << " " << c.top;
    }
    const struct
    {
        // Only 3 and 22 of these layers count as a well.
        s16 layer;
        bool inWell;
    } layers[] = {{3, true}, {22, true}, {27, false}, {33, false}, {14, false}};
    for (const auto& [layer, inWell] : layers)
    {
        hero->mAnimation.mRenderLayer = layer;
        EXPECT_EQ(Grox::RenderLayerIs_4BBBC0(hero), inWell) << layer;
    }
}

TEST_F(GroxSightTest, TheEffectiveFacingTurnsOverPastTheFourthFrameOfATurn)
{
    const struct
    {
        s16 motion;
        s16 frame;
        bool flagLeft;
        // Needs motion 5 and a frame above 4: at frame 4 a left flag still means left, at frame 5
        // it means right. In motions 0 and 2 even frame 8 changes nothing.
        bool left;
    } cases[] = {{5, 4, true, true}, {5, 5, true, false}, {5, 5, false, true}, {5, 0, false, false},
                 {0, 8, true, true}, {2, 8, false, false}};
    for (const auto& c : cases)
    {
        guard->mCurrentMotion = c.motion;
        guard->mAnimation.mCurrentFrame = c.frame;
        SetFacingLeft(guard, c.flagLeft);
        EXPECT_EQ(guard->IsFacingEffectiveLeft_4BB780(), c.left) << c.motion << " " << c.frame << " " << c.flagLeft;
    }
}

TEST_F(GroxSightTest, TheTurnPastCheckTurnsBackTowardsWhereTheControlledCharacterWent)
{
    // The guard faces left at (500, 200), at frame 4 of its turn; the character overlaps it.
    const struct
    {
        const char* what;
        std::function<void(LivingWorld::Living*)> setUp;
        // Read by the same index as the rows array below, so the two orders must agree.
        bool flips[3]; // Turning, GetAlertedTurn, PanicTurning
    } cases[] = {
        {"running the old way", [](LivingWorld::Living*) {}, {true, true, true}},
        {"running the new way", [](LivingWorld::Living* c) { c->mVelocityX = FP(2); }, {}},
        {"standing on the old side",
         [](LivingWorld::Living* c) {
             // Without speed the side the character stands on decides: 497 is left of the guard at
             // 500, the side it is turning away from, so it turns back. At 503 it is already
             // turning the right way.
             c->mVelocityX = FP(0);
             c->mPosX = FP(kGuardX - 3);
         },
         {true, true, true}},
        {"standing on the new side",
         [](LivingWorld::Living* c) {
             c->mVelocityX = FP(0);
             c->mPosX = FP(kGuardX + 3);
         },
         {}},
        {"at frame 3", [this](LivingWorld::Living*) { guard->mAnimation.mCurrentFrame = 3; }, {}},
        {"a possessed guard", [](LivingWorld::Living* c) { c->SetType(MivoTypes::eGrox_125); },
         {false, true, false}},
        {"a boss", [](LivingWorld::Living* c) { c->SetType(MivoTypes::eBostrel_67); }, {}},
        {"invisible",
         [](LivingWorld::Living* c) { c->mLivingFlags |= BaseZaduzGameObject::kInvisible; }, {}},
        {"not overlapping", [](LivingWorld::Living* c) { c->mPosX = FP(kGuardX - 40); }, {}},
        {"on the other plane", [](LivingWorld::Living* c) { c->mScale = 0; },
         {false, true, true}},
        {"a wall between",
         [this](LivingWorld::Living*) { UseWorld({LivingWorld::Wall(499, 100, kFloorY)}, {}); },
         {false, true, true}},
    };
    constexpr Grox::TurnPastRow rows[] = {Grox::TurnPastRow::eTurning, Grox::TurnPastRow::eGetAlertedTurn,
                                          Grox::TurnPastRow::ePanicTurning};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The scene is built anew for each row and not just for each case, because a check that
        // succeeds turns the guard round.
        for (std::size_t r = 0; r < 3; r++)
        {
            UseWorld({}, {});
            // At 498 and running left, the character makes all three rows turn back as it stands.
            // The case then changes what it wants to test.
            LivingWorld::Living* other = MakeOther(kGuardX - 2, kFloorY, MivoTypes::eJex_69);
            other->mVelocityX = FP(-2);
            // The character of the round before has been destroyed, so the pointer must be set
            // anew before anything asks the guard what it perceives.
            sControlledCharacter_5C1B8C = other;
            SetFacingLeft(guard, true);
            guard->mCurrentMotion = 5;
            guard->mAnimation.mCurrentFrame = 4;
            c.setUp(other);
            EXPECT_EQ(guard->TurnPastCheck(rows[r]), c.flips[r]) << r;
            // The guard starts out facing left, so facing right afterwards means the flag was
            // flipped, and a refusal must leave it alone.
            EXPECT_EQ(FacingLeft(guard), !c.flips[r]) << r;
            Destroy(other);
        }
    }

    // Facing right, the old side is the right.
    SetFacingLeft(guard, false);
    // The mirror image: at 502 and running right, the hero goes the old way of a guard that faced
    // right. Motion 5 is still set from the loop, and so is the wall at 499 from its last case,
    // but that one does not stand between 500 and 502.
    hero->mPosX = FP(kGuardX + 2);
    hero->mVelocityX = FP(1);
    sControlledCharacter_5C1B8C = hero;
    guard->mAnimation.mCurrentFrame = 4;
    EXPECT_TRUE(guard->TurnPastCheck(Grox::TurnPastRow::eTurning));
    EXPECT_TRUE(FacingLeft(guard));
}

TEST_F(GroxSightTest, AnEnemyStopperStopsOnlyGuardsGoingItsWayWhileItsSwitchIsOn)
{
    constexpr u16 kSwitch = 40;
    // The guard at 500 looks n blocks of 25 ahead, up to one block above its feet.
    const struct
    {
        const char* what;
        // 0 stops guards going left, 1 those going right and 2 both.
        s16 direction;
        bool on;
        bool facingLeft;
        s16 left;
        // Two blocks reach 50 units, from 500 to 550, so a stopper at 530 is found and one at 560
        // is not. Four blocks reach 600 and find it. To the left, two blocks reach 450 and take in
        // the one from 460 to 470.
        s16 blocks;
        bool stops;
    } cases[] = {
        {"both ways, going right", 2, true, false, 530, 2, true},
        {"both ways, going left", 2, true, true, 460, 2, true},
        {"left ones, going left", 0, true, true, 460, 2, true},
        {"left ones, going right", 0, true, false, 530, 2, false},
        {"right ones, going right", 1, true, false, 530, 2, true},
        {"right ones, going left", 1, true, true, 460, 2, false},
        {"switched off", 2, false, false, 530, 2, false},
        {"behind the guard", 2, true, false, 460, 2, false},
        {"three blocks ahead, looking two", 2, true, false, 560, 2, false},
        {"three blocks ahead, looking four", 2, true, false, 560, 4, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        UseWorld({}, {{},
                      {Fixtures::EnemyStopperRecordWithSwitch(c.left, 150, static_cast<s16>(c.left + 10), kFloorY,
                                                              c.direction, kSwitch)}});
        SwitchStates_Set_465FF0(kSwitch, c.on ? 1 : 0);
        SetFacingLeft(guard, c.facingLeft);
        EXPECT_EQ(guard->HandleEnemyStopper_4BBA00(c.blocks), c.stops);
    }

    // Late in a turn the guard looks the way it will face.
    UseWorld({}, {{}, {Fixtures::EnemyStopperRecordWithSwitch(530, 150, 540, kFloorY, 1, kSwitch)}});
    // The stopper works on guards going right, and the flag set below says left. It stops the
    // guard only because frame 5 of the turn already counts as facing right, which also makes the
    // guard look towards 530.
    SwitchStates_Set_465FF0(kSwitch, 1);
    SetFacingLeft(guard, true);
    guard->mCurrentMotion = 5;
    guard->mAnimation.mCurrentFrame = 5;
    EXPECT_TRUE(guard->HandleEnemyStopper_4BBA00(2));
}

TEST_F(GroxSightTest, AnEnemyStopperWithoutItsFieldsIsRefusedByName)
{
    // Records are whole words long: a stopper is either the bare head or holds both its fields.
    Fixtures::PathRecordDesc record = Fixtures::EnemyStopperRecordWithSwitch(530, 150, 540, kFloorY, 2, 0);
    // Leaves just the head of the record, without the direction and the switch.
    record.payload.clear();
    UseWorld({}, {{}, {record}});
    // FatalOf hands back the text of the fatal error, so the test can go on and check what was
    // reported.
    const std::string message = Fixtures::FatalOf([&] { guard->HandleEnemyStopper_4BBA00(2); });
    EXPECT_NE(message.find("Path record of kind 47"), std::string::npos) << message;
    // The kind, the offset and the size are matched apart from the rest of the text, so other
    // wording around them may change without failing the test.
    EXPECT_NE(message.find("too short for its field at 16 (2 bytes)"), std::string::npos) << message;
}

} // namespace

} // namespace GroxPerceptionTests
