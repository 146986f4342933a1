// The door flame with its glow and sparks: lit a frame after its switch, the glow made the same
// update and jittered every second one, the fire sound owned by one flame, the sparks' waits and
// flights, and the three going together.
#include "Effects/DoorFlame.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/FireBackgroundGlow.hpp"
#include "Effects/FlameSparks.hpp"
#include "Game/GameLoop.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Hazards/MinesWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/DoorFlameFiles.hpp"
#include "fixtures/Mivo/SparkFiles.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace DoorFlameTests {

namespace {

using LivingWorld::ListedOf;

// Places door flames from path records on one shared switch and drives them by direct vUpdate
// calls, looking up each flame's glow and sparks through the object ids it holds. The switch
// decides whether a flame burns, and a burning flame shows itself, makes its glow, enables its
// sparks and may claim the fire sound. The sound's owner is a global pointer shared by all flames,
// and the switch states are global too, so the fixture clears both around each test. Glow and
// sparks are also called on their own where their jitter, timers or drawing are measured.
constexpr u16 kSwitch = 12;
constexpr s16 kX = 500;
constexpr s16 kY = 100;
// An index into sSfxEntries, the form in which Heard reports the sounds played.
constexpr s32 kFire = 59;

class DoorFlameTest : public MinesWorldTest
{
protected:
    void SetUp() override
    {
        MinesWorldTest::SetUp();
        // The three animation resources go into the heap before a test builds any flame, so the
        // flame, its glow and its sparks can find them.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::FireAnimation()).bytes, Fixtures::kFireResourceId);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::GlowAnimation()).bytes, Fixtures::kGlowResourceId);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::SparkFlashAnimResource()).bytes, 312);
        pFlameControllingTheSound_5C2C6C = nullptr;
    }

    void TearDown() override
    {
        // The flames must be destroyed before the owner is checked: a flame that held the fire has
        // to give it up as it goes. The pointer is then cleared anyway, so a failure here doesn't
        // spread to the next test.
        ClearObjects();
        EXPECT_EQ(pFlameControllingTheSound_5C2C6C, nullptr) << "a destroyed flame still owns the fire";
        pFlameControllingTheSound_5C2C6C = nullptr;
        SwitchStates_Set_465FF0(kSwitch, 0);
        MinesWorldTest::TearDown();
    }

    std::vector<DoorFlame*> Make(s32 count, s16 scale = 0)
    {
        std::vector<Fixtures::PathRecordDesc> records;
        for (s32 i = 0; i < count; ++i)
        {
            // The records stand 40 apart, so flame 1 is at x 540, and share one switch, so a
            // single set turns every flame on or off.
            const s16 x = static_cast<s16>(kX + 40 * i);
            records.push_back(Fixtures::DoorFlameRecord(x, kY, x + 20, kY + 20, kSwitch, scale));
        }
        // The world must hold the records before BuildFrom picks them by index.
        World(records);
        std::vector<DoorFlame*> flames;
        for (s32 i = 0; i < count; ++i)
        {
            flames.push_back(BuildFrom<DoorFlame, &DoorFlame::ctor_45E460>(static_cast<std::size_t>(i)));
        }
        return flames;
    }

    static FireBackgroundGlow* GlowOf(const DoorFlame* flame)
    {
        // An id of -1 means that the flame has no glow. The lookup goes through the object table
        // instead of a stored pointer, so it gives null when the id finds no object or one of
        // another type.
        return flame->mGlowId == -1 ? nullptr
                                    : dynamic_cast<FireBackgroundGlow*>(sObjectIds_5C1B70.Find_449CF0(flame->mGlowId));
    }
    static FlameSparks* SparksOf(const DoorFlame* flame)
    {
        return flame->mSparksId == -1 ? nullptr
                                      : dynamic_cast<FlameSparks*>(sObjectIds_5C1B70.Find_449CF0(flame->mSparksId));
    }
    // Reads the render bit alone: a flame that is off still exists and updates, it just isn't
    // drawn.
    static bool Shown(const DoorFlame* flame) { return flame->mAnimation.mAnimFlags & AnimationBase::eBit3_Render; }
};

std::vector<s32> Heard(const Fixtures::SoundCalls& sounds)
{
    std::vector<s32> ids;
    for (const auto& d : sounds.Definitions())
    {
        // The distance of the played definition from the start of the table is its sound number.
        ids.push_back(static_cast<s32>(d.def - sSfxEntries_55C2A0));
    }
    return ids;
}

TEST_F(DoorFlameTest, ItStandsOffItsCornerByItsScaleOnLayer17WithItsSparksAndNoGlow)
{
    struct Case
    {
        s16 scale;
        s32 dxRaw;
        s32 dyRaw;
    };
    // Scale 1 halves both offsets. The record's corner at (500, 100) gives a flame at (512, 115)
    // for scale 0 and at (506, 107.5) for scale 1. Raw fixed-point values are compared so that the
    // half isn't lost.
    for (const Case c : {Case{0, FP(12).fpValue, FP(15).fpValue}, Case{1, FP(6).fpValue, FP_FromDouble(7.5).fpValue}})
    {
        DoorFlame* flame = Make(1, c.scale)[0];
        EXPECT_EQ(flame->mPosX.fpValue, FP(kX).fpValue + c.dxRaw) << c.scale;
        EXPECT_EQ(flame->mPosY.fpValue, FP(kY).fpValue + c.dyRaw) << c.scale;
        EXPECT_EQ(flame->mAnimation.mRenderLayer, 17);
        EXPECT_EQ((std::array<s16, 3>{flame->mRed, flame->mGreen, flame->mBlue}), (std::array<s16, 3>{127, 127, 127}));
        EXPECT_EQ(flame->mGlowId, -1);
        // The sparks exist from construction on, with drawing disabled, while the glow comes only
        // with burning.
        FlameSparks* sparks = SparksOf(flame);
        ASSERT_NE(sparks, nullptr);
        EXPECT_EQ(sparks->mOriginX.fpValue, flame->mPosX.fpValue);
        EXPECT_EQ(sparks->mDrawEnabled, 0);
        for (const FlameSpark& spark : sparks->mSparks)
        {
            EXPECT_GE(spark.anim.mRenderLayer, 16);
            EXPECT_LE(spark.anim.mRenderLayer, 18);
            EXPECT_GE(spark.timer, 0);
            EXPECT_LE(spark.timer, 64);
            // 0x4CCC is 0.3 in 16.16 fixed point, cut to the raw value below it, and it holds for
            // both scales of the flame.
            EXPECT_EQ(spark.anim.mSpriteScale.fpValue, 0x4CCC);
        }
        EXPECT_FALSE(Shown(flame)) << "its switch is off";
        // The flame of this scale is removed before the next pass sets up a new world with its own
        // record.
        ClearObjects();
    }
}

TEST_F(DoorFlameTest, SwitchedOnItShowsAnUpdateLaterWithItsGlowAndOnlyOneFlameOwnsTheFire)
{
    std::vector<DoorFlame*> flames = Make(2);
    for (DoorFlame* flame : flames)
    {
        // One update with the switch still off, so that the change comes while the flames are
        // already running.
        flame->vUpdate();
    }
    SwitchStates_Set_465FF0(kSwitch, 1);
    // Recording starts here and covers both the update that notices the switch and the one that
    // begins to burn.
    Fixtures::SoundCalls sounds;
    for (DoorFlame* flame : flames)
    {
        flame->vUpdate();
        // The state has changed, but nothing can be seen or heard yet: the glow and the sound wait
        // for the next update.
        EXPECT_EQ(flame->mState, 1);
        EXPECT_FALSE(Shown(flame)) << "one frame of delay";
        EXPECT_EQ(GlowOf(flame), nullptr);
    }
    EXPECT_TRUE(sounds.Definitions().empty());

    for (DoorFlame* flame : flames)
    {
        flame->vUpdate();
        EXPECT_TRUE(Shown(flame));
        FireBackgroundGlow* glow = GlowOf(flame);
        ASSERT_NE(glow, nullptr) << "made in the first burning update";
        EXPECT_EQ(glow->mAnimation.mRenderLayer, 12);
        EXPECT_EQ(glow->mPosY.fpValue, flame->mPosY.fpValue + FP(4).fpValue);
        EXPECT_EQ(glow->mRed, 140);
        EXPECT_EQ(glow->mGreen, 90);
        EXPECT_EQ(glow->mBlue, 53);
        EXPECT_EQ(glow->mAnimation.mBlendMode, 3);
        EXPECT_EQ(SparksOf(flame)->mDrawEnabled, 1);
    }
    // Both flames burn, but only the first update that finds no owner plays the sound, so the list
    // has one entry and not two.
    EXPECT_EQ(Heard(sounds), std::vector<s32>{kFire}) << "the second flame finds the fire owned";
    EXPECT_EQ(sounds.Definitions().at(0).left, 40);
    EXPECT_EQ(pFlameControllingTheSound_5C2C6C, flames[0]);

    // Stopping the audio gives up ownership without putting the flame out. Only flames[1] is
    // updated next, so it is the one to find the fire free.
    flames[0]->vStopAudio();
    EXPECT_EQ(pFlameControllingTheSound_5C2C6C, nullptr);
    flames[1]->vUpdate();
    EXPECT_EQ(pFlameControllingTheSound_5C2C6C, flames[1]) << "the next burning flame takes it";
}

TEST_F(DoorFlameTest, SwitchedOffItHidesItselfAndItsSparksDeletesTheGlowAndTheSparksWaitWhereTheyWere)
{
    SwitchStates_Set_465FF0(kSwitch, 1);
    DoorFlame* flame = Make(1)[0];
    // Flame and sparks are stepped by hand, the flame first, since it is the one that enables its
    // sparks.
    for (s32 i = 0; i < 5; ++i)
    {
        flame->vUpdate();
        SparksOf(flame)->vUpdate();
    }
    // The pointer is taken while the flame still holds the id, because the id is -1 once the glow
    // has gone.
    FireBackgroundGlow* glow = GlowOf(flame);
    ASSERT_NE(glow, nullptr);
    SwitchStates_Set_465FF0(kSwitch, 0);
    // Two updates follow the switch before the result is checked.
    flame->vUpdate();
    flame->vUpdate();
    EXPECT_FALSE(Shown(flame));
    EXPECT_TRUE(Dead(glow));
    EXPECT_EQ(flame->mGlowId, -1);
    FlameSparks* sparks = SparksOf(flame);
    EXPECT_EQ(sparks->mDrawEnabled, 0);

    // Each spark's timer is noted so that 20 further updates can be shown to leave it alone. When
    // the flame is lit again the sparks go on from these values.
    std::vector<s16> timers;
    for (const FlameSpark& spark : sparks->mSparks)
    {
        timers.push_back(spark.timer);
    }
    for (s32 i = 0; i < 20; ++i)
    {
        sparks->vUpdate();
    }
    for (s32 i = 0; i < FlameSparks::kSparkCount; ++i)
    {
        EXPECT_EQ(sparks->mSparks[i].timer, timers[static_cast<std::size_t>(i)]) << "frozen while off";
    }
    std::vector<PrimHeader*> ot = EmptyOt();
    sparks->vRender(ot.data());
    for (s32 layer = 0; layer < MinesWorld::kOtLayers; ++layer)
    {
        // A slot that still holds the end marker has had nothing linked into it.
        EXPECT_EQ(ot[static_cast<std::size_t>(layer)], kOrderingTableEnd) << "sparks drawn while off";
    }
}

TEST_F(DoorFlameTest, TheGlowRectangleIsItsFrameScaledToTheWorldWithEachEdgeOffByAtMostOne)
{
    SwitchStates_Set_465FF0(kSwitch, 1);
    DoorFlame* flame = Make(1)[0];
    // A flame built with its switch already on has its glow after a single update, unlike one that
    // sees the switch change while running.
    flame->vUpdate();
    FireBackgroundGlow* glow = GlowOf(flame);
    ASSERT_NE(glow, nullptr);
    const FlatAnimRecord rec = AnimRec_Mivo(FireBackgroundGlow::kAnimId);
    // The glow's frame stands centred on its position; the camera's corner is (375, 0).
    const s32 sx = FP_GetExponent(glow->mPosX) - 375;
    const s32 sy = FP_GetExponent(glow->mPosY);
    // Half the frame's width lies to the left of the position and its full height above it, so
    // without jitter the lower edge lies on the position itself.
    const s32 ox = -rec.mMaxW / 2;
    const s32 oy = -rec.mMaxH;
    // Widths shrink by 23/40 from frame pixels to world units, and the added 20 is half the
    // divisor, for rounding. A width of 64 would give (1472 + 20) / 40 = 37.3, so 37. Heights are
    // not scaled.
    const s32 worldOx = FP_GetExponent(FP_Divide(FP(ox * 23) + FP(20), FP(40)));
    const s32 worldW = FP_GetExponent(FP_Divide(FP(rec.mMaxW * 23) + FP(20), FP(40)) + FP(worldOx));
    const s32 exact[4] = {sx + worldOx, sy + oy, sx + worldW, sy + rec.mMaxH + oy};
    // Staying within one unit would also hold for edges that never move, so each must be seen off
    // its exact place at least once in the 60 calls.
    bool moved[4] = {};
    for (s32 i = 0; i < 60; ++i)
    {
        glow->Calc_Rect_45DA00();
        const FixedPoint edges[4] = {glow->mX1, glow->mY1, glow->mX2, glow->mY2};
        for (s32 e = 0; e < 4; ++e)
        {
            const s32 off = FP_GetExponent(edges[e]) - exact[e];
            EXPECT_GE(off, -1) << e;
            EXPECT_LE(off, 1) << e;
            moved[e] = moved[e] || off != 0;
        }
    }
    for (s32 e = 0; e < 4; ++e)
    {
        EXPECT_TRUE(moved[e]) << "edge " << e << " never jitters";
    }

    // Recomputed on every second burning update.
    s32 recomputed = 0;
    for (s32 i = 0; i < 10; ++i)
    {
        // The rectangle takes its jitter from the random bytes, so a moved index shows that it was
        // computed again. Alternating updates give 5 out of 10 whichever of the two comes first.
        const u8 seed = sRandomSeed_5D1E10;
        flame->vUpdate();
        recomputed += sRandomSeed_5D1E10 != seed ? 1 : 0;
    }
    EXPECT_EQ(recomputed, 5);
}

TEST_F(DoorFlameTest, ACameraChangeOrLeavingTheCameraTakesAllThreeAndGivesTheRecordBack)
{
    for (const bool leaves : {false, true})
    {
        SwitchStates_Set_465FF0(kSwitch, 1);
        DoorFlame* flame = Make(1)[0];
        flame->vUpdate();
        // Both pointers are fetched before the flame ends, while its ids still lead to them.
        FireBackgroundGlow* glow = GlowOf(flame);
        FlameSparks* sparks = SparksOf(flame);
        ASSERT_NE(glow, nullptr);
        if (leaves)
        {
            // Here the flame has to notice in its own update that the camera has moved away; in
            // the other case it is told through vScreenChanged with the camera left where it is.
            SetCamera(0, 0);
            flame->vUpdate();
        }
        else
        {
            flame->vScreenChanged();
        }
        EXPECT_TRUE(Dead(flame)) << leaves;
        EXPECT_TRUE(Dead(glow)) << leaves;
        EXPECT_TRUE(Dead(sparks)) << leaves;
        Path_TLV* record = RecordAt(0);
        Destroy(flame);
        // Both bits must be clear once the flame is destroyed: a record marked as existing or as
        // used up would keep the flame from being made again when the camera returns.
        EXPECT_EQ(record->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0) << "made again later";
        ClearObjects();
        // The camera goes back to where the next pass expects its flame.
        SetCamera(1, 0);
    }
}

TEST_F(DoorFlameTest, SparksWaitFlyUpAndAreDrawnOnlyInsideTheCamera)
{
    SwitchStates_Set_465FF0(kSwitch, 1);
    DoorFlame* flame = Make(1)[0];
    flame->vUpdate();
    FlameSparks* sparks = SparksOf(flame);
    bool flew = false;
    // First waits are at most 64, so 80 updates leave room for a spark to take off.
    for (s32 i = 0; i < 80; ++i)
    {
        std::vector<s16> wasActive;
        for (const FlameSpark& spark : sparks->mSparks)
        {
            // The states before the update are kept, since take-off and landing show only as a
            // change between two updates.
            wasActive.push_back(spark.active);
        }
        sparks->vUpdate();
        EXPECT_EQ(sparks->mPosX.fpValue, FP(375 + 368 + 16).fpValue) << "parked right of the camera";
        EXPECT_EQ(sparks->mPosY.fpValue, FP(-16).fpValue);
        for (s32 s = 0; s < FlameSparks::kSparkCount; ++s)
        {
            const FlameSpark& spark = sparks->mSparks[s];
            if (spark.active && !wasActive[static_cast<std::size_t>(s)])
            {
                flew = true;
                // At take-off the timer is set anew to the length of the flight, 7 to 9, and the
                // spark starts from the flame's x.
                EXPECT_GE(spark.timer, 7);
                EXPECT_LE(spark.timer, 9);
                EXPECT_EQ(spark.x.fpValue, sparks->mOriginX.fpValue);
                EXPECT_LE(spark.dy.fpValue, 0) << "upwards";
            }
            if (!spark.active && wasActive[static_cast<std::size_t>(s)])
            {
                // A spark that has ended its flight waits 90 to 240, longer than the first wait of
                // at most 64.
                EXPECT_GE(spark.timer, 90);
                EXPECT_LE(spark.timer, 240);
            }
        }
    }
    EXPECT_TRUE(flew);

    // One spark flying just past the camera's right edge, one just inside it.
    for (FlameSpark& spark : sparks->mSparks)
    {
        // The other sparks are put out, so the two placed by hand are the only ones that can be
        // drawn.
        spark.active = 0;
    }
    sparks->mSparks[0].active = 1;
    // The camera starts at 375 and is 368 wide, so its right edge is 743. A spark at 744 is left
    // out, while one exactly on the edge is still drawn. No update runs between placing and
    // rendering, so the positions hold.
    sparks->mSparks[0].x = FP(375 + 369);
    sparks->mSparks[0].y = FP(100);
    sparks->mSparks[1].active = 1;
    sparks->mSparks[1].x = FP(375 + 368);
    sparks->mSparks[1].y = FP(100);
    std::vector<PrimHeader*> ot = EmptyOt();
    sparks->vRender(ot.data());
    // Searches every layer, because a spark's layer varies from 16 to 18, and accepts either of
    // the animation's two primitives, so it doesn't depend on which one this frame uses.
    auto drawn = [&](const AnimationUnknown& anim) {
        for (const PrimHeader* p : ot)
        {
            for (; p && p != kOrderingTableEnd; p = p->mNext)
            {
                if (p == &anim.mOtData[0].mBase || p == &anim.mOtData[1].mBase)
                {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_FALSE(drawn(sparks->mSparks[0].anim));
    EXPECT_TRUE(drawn(sparks->mSparks[1].anim));
    // The sparks share one red animation.
    EXPECT_EQ((std::array<u8, 3>{sparks->mAnimation.mRed, sparks->mAnimation.mGreen, sparks->mAnimation.mBlue}),
              (std::array<u8, 3>{240, 32, 32}));
}

TEST_F(DoorFlameTest, ARecordTooShortForItsSwitchIsFatal)
{
    Fixtures::PathRecordDesc cut = Fixtures::DoorFlameRecord(kX, kY, kX + 20, kY + 20, kSwitch, 0);
    // Without its payload the record ends before the flame's own fields, so the constructor meets
    // the end of the data at its first read, offset 16.
    cut.payload.clear();
    World({cut});
    // The flame is allocated and constructed by hand, since the constructor is expected to end in
    // a fatal error that FatalOf turns into a message.
    auto* flame = mivo_new<DoorFlame>();
    const std::string message = Fixtures::FatalOf([&] { flame->ctor_45E460(RecordAt(0), 0); });
    EXPECT_NE(message.find("too short for its field at 16"), std::string::npos) << message;
    // The memory is freed directly and not through Destroy, because the flame was never fully
    // built.
    mivo_delete_free_495540(flame);
}

} // namespace

} // namespace DoorFlameTests
