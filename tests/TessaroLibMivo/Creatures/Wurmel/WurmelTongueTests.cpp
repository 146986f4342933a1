// The tongue: the strike and its reach, the reel-in of a kill, letting go, the reach for a ledge,
// withdrawing, and its drawing as four shaded segments from the mouth to the tip.
#include "TessaroLibMivo/Creatures/Wurmel/WurmelWorld.hpp"

#include "Effects/Blood.hpp"
#include "Psx/Primitives.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Screen/ScreenManager.hpp"

#include "fixtures/Mivo/BloodSpray.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace WurmelTongueTests {

namespace {

using namespace WurmelWorld;

// Prey that counts the strikes it takes and dies of one when told.
class Prey : public LivingWorld::Living
{
public:
    // Health changes only when mDies is set, so the same prey serves for the strike it survives,
    // after which the tongue lets go, and for the kill, after which it is reeled in.
    s16 vTakeDamage(BaseGameObject* pFrom) override
    {
        ++mHits;
        mFrom = pFrom;
        if (mDies)
        {
            mHealth = FixedPoint{};
        }
        return 1;
    }
    s32 mHits = 0;
    BaseGameObject* mFrom = nullptr;
    bool mDies = false;
};

// Both lie on the fixture's floor, y 200 from x 400 to 700. The farthest prey below stands 145
// ahead, at 695, so it is still over the floor.
constexpr s32 kX = 550;
constexpr s32 kY = 200;

class WurmelTongueTest : public WurmelWorldTest
{
protected:
    void SetUp() override
    {
        WurmelWorldTest::SetUp();
        // The global is saved before it is replaced, and mScreen is filled in completely before it
        // is published through the pointer.
        mSavedScreen = pScreenManager_5BB5F4;
        mScreen = mivo_new<ScreenManager>();
        mScreen->BaseGameObject_ctor_4DBFA0(1, 0);
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        mScreen->mCurrentLayer = 1;
        pScreenManager_5BB5F4 = mScreen;
    }

    void TearDown() override
    {
        // The base is torn down first, while the global still points to this test's screen
        // manager; the saved pointer goes back last.
        WurmelWorldTest::TearDown();
        pScreenManager_5BB5F4 = mSavedScreen;
    }

    // A full-size crawler at (kX, kY), facing right, in the camera.
    Wurmel* AtRest()
    {
        // Building puts the crawler on the grid, so the exact position is written afterwards. The
        // tongue's expected points are counted from kX and kY and would be off by the snapping
        // otherwise.
        Wurmel* w = BuildOnFloor();
        w->mPosX = FP(kX);
        w->mPosY = FP(kY);
        return w;
    }

    // Prey standing dx ahead of it on its floor; its box's middle is 10 above its feet.
    Prey* PreyAt(Wurmel* w, s32 dx, MivoTypes type = MivoTypes::eJex_69)
    {
        auto* prey = mivo_new<Prey>();
        prey->Make(mAnim, FP(kX + dx), FP(kY), FP(1), type);
        prey->mHealth = FP(1);
        // The crawler knows its prey by object id and not by pointer, which is what lets a later
        // test destroy the prey while the tongue is still out.
        w->mTargetId = prey->mObjectId;
        return prey;
    }

    std::vector<s32> SoundRows() const
    {
        std::vector<s32> rows;
        for (const Fixtures::SoundCalls::Definition& d : mSounds->Definitions())
        {
            // A recorded definition points into the crawler's sound table, so subtracting the
            // table's start gives its row. The tests then compare row numbers, such as 10 for the
            // hit and 8 for the prey's death.
            rows.push_back(static_cast<s32>(d.def - sWurmelSounds));
        }
        return rows;
    }

    ScreenManager* mScreen = nullptr;

private:
    ScreenManager* mSavedScreen = nullptr;
};

// ---- The strike ----

TEST_F(WurmelTongueTest, PreyWithinReachIsStruckOnTheSixthUpdateAndPreyBeyondItIsMissed)
{
    struct Case
    {
        // The name gives the measured distance and dx only its horizontal part: 135 + 10 / 2 is
        // 140, the last one struck, and 136 + 10 / 2 is 141, the first one missed. At half size
        // the limit halves too: 65 + 10 / 2 is 70.
        const char* what;
        s32 dx;
        bool half;
        bool struck;
    };
    // The reach is measured max plus half min to the box's middle, 10 above the feet.
    const Case cases[] = {
        {"140 away", 135, false, true},
        {"141 away", 136, false, false},
        {"150 away", 145, false, false},
        {"70 away at half size", 65, true, true},
        {"71 away at half size", 66, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Wurmel* w = AtRest();
        // Only the crawler is scaled. The prey keeps its full size, so its middle stays 10 above
        // the feet and the same sum applies.
        w->mSpriteScale = c.half ? LivingWorld::Half() : FP(1);
        Prey* prey = PreyAt(w, c.dx);
        // The prey is claimed before the strike, so that the -1 checked further down shows the
        // claim being let go and not merely that nobody had made one.
        w->SetTarget_42CF50();
        w->PullTargetIn_42BAF0();
        EXPECT_EQ(w->mTongueState, Wurmel::eTongueStriking_6);
        EXPECT_EQ(w->mTongueFlags, Wurmel::kTongueActive | Wurmel::kTongueDrawn);
        // Whole-number division drops the half: for dx 135 the tip starts at 550 + 67 = 617, and
        // at y (200 + 190) / 2 = 195.
        EXPECT_EQ(w->mTongueTipX, kX + c.dx / 2) << "thrown halfway first";
        EXPECT_EQ(w->mTongueTipY, (kY + kY - 10) / 2);
        // Emptied after the throw, so the rows compared below are those of the five updates alone.
        mSounds->Clear();
        std::vector<s16> waves;
        for (s32 update = 1; update <= 5; ++update)
        {
            w->TongueUpdate_42BD30();
            waves.push_back(w->mTongueWave);
        }
        // The blow itself falls on the sixth update, although the sound and the blood have come by
        // the fifth.
        EXPECT_EQ(prey->mHits, 0);
        if (!c.struck)
        {
            EXPECT_EQ(w->mTongueState, Wurmel::eTongueIdle_1) << "it snaps back at once";
            EXPECT_EQ(w->mTongueFlags & Wurmel::kTongueActive, 0);
            EXPECT_TRUE(mSounds->Definitions().empty());
            Destroy(w);
            Destroy(prey);
            // The claim is cleared by hand on this path, so the next case starts with no prey
            // claimed.
            current_target_object_id_551840 = -1;
            continue;
        }
        // The wave swings from side to side and dies down as the tongue settles on the prey.
        EXPECT_EQ(waves, (std::vector<s16>{0, 9, -6, 5, -3}));
        EXPECT_EQ(SoundRows(), std::vector<s32>{10}) << "the hit";
        // 20 drops at the point struck, thrown back toward the crawler and down at 1.
        const auto blood = LivingWorld::ListedOf<Blood>();
        ASSERT_EQ(blood.size(), 1u);
        const Fixtures::BloodAsked asked = Fixtures::AskedOf(*blood[0]);
        EXPECT_EQ(asked.x, FP(w->mTongueTargetX));
        EXPECT_EQ(asked.y, FP(w->mTongueTargetY));
        EXPECT_EQ(asked.xOff, FP(-2));
        EXPECT_EQ(asked.yOff, FP(1));
        EXPECT_EQ(asked.count, 20);
        // Removed at once, because the next struck case again expects to find exactly one spray in
        // the list.
        Destroy(blood[0]);
        EXPECT_EQ(current_target_object_id_551840, -1) << "the claim let go on the third update";
        EXPECT_EQ(w->mTongueTipX, kX + c.dx);
        EXPECT_EQ(w->mTongueTipY, kY - 10);
        // The sixth update deals the damage and then chooses the next state by whether the prey is
        // still alive.
        w->TongueUpdate_42BD30();
        EXPECT_EQ(prey->mHits, 1);
        EXPECT_EQ(prey->mFrom, w);
        EXPECT_EQ(w->mTongueState, Wurmel::eTongueLetGoPrey_9) << "it lived";
        EXPECT_EQ(w->mTongueWave, 0);
        // Letting go: the tip halfway back, drawn one more update, then idle.
        w->TongueUpdate_42BD30();
        EXPECT_EQ(w->mTongueState, Wurmel::eTongueIdle_1);
        EXPECT_EQ(w->mTongueTipX, kX + c.dx / 2);
        // The active flag goes one update before the drawn flag, so the shortened tongue is seen
        // once more after the crawler has stopped using it.
        EXPECT_EQ(w->mTongueFlags, Wurmel::kTongueDrawn);
        w->TongueUpdate_42BD30();
        EXPECT_EQ(w->mTongueFlags, 0);
        Destroy(w);
        Destroy(prey);
    }
}

TEST_F(WurmelTongueTest, AKillIsReeledInAQuarterAtATimeAndAVornVanishesOnTheFifthUpdateOthersOnTheSeventh)
{
    // The two types take the same path inwards and differ only in the update on which the prey
    // stops being shown.
    for (const MivoTypes type : {MivoTypes::eVorn_112, MivoTypes::eTallek_110})
    {
        SCOPED_TRACE(type == MivoTypes::eVorn_112 ? "a Vorn" : "a worker");
        Wurmel* w = AtRest();
        Prey* prey = PreyAt(w, 100, type);
        prey->mDies = true;
        w->PullTargetIn_42BAF0();
        for (s32 update = 1; update <= 5; ++update)
        {
            w->TongueUpdate_42BD30();
        }
        // Emptied after five updates, so that the hit's row is gone and the death's row stands
        // alone.
        mSounds->Clear();
        w->TongueUpdate_42BD30();
        EXPECT_EQ(w->mTongueState, Wurmel::eTongueReelingIn_7);
        EXPECT_EQ(w->mTongueStep, 0);
        EXPECT_EQ(SoundRows(), std::vector<s32>{8}) << "the prey's death";

        const s32 vanishesOn = type == MivoTypes::eVorn_112 ? 5 : 7;
        // The expected position is carried along in fixed point with the same steps as the pull,
        // so the comparison can be exact.
        FixedPoint x = prey->mPosX;
        for (s32 update = 1; update <= 7; ++update)
        {
            SCOPED_TRACE(update);
            w->TongueUpdate_42BD30();
            if (update <= 6)
            {
                // 0x4000 is a quarter in 16.16. From 100 away the prey moves 650, 625, 606.25 and
                // so on, and the tip takes the whole part, 606. After six pulls almost 18 units
                // remain, which the seventh update closes in one go.
                x = x - FP_Multiply(x - w->mPosX, FP_FromRaw(0x4000));
                EXPECT_EQ(prey->mPosX, x) << "a quarter of the way in";
                EXPECT_EQ(w->mTongueTipX, FP_GetExponent(x));
            }
            const bool shown = (prey->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0;
            EXPECT_EQ(shown, update < vanishesOn);
            // The consuming motion is asked for on the fifth update for both types, two updates
            // before the prey arrives, and the request then stays in place.
            EXPECT_EQ(w->mNextMotion, update >= 5 ? Wurmel::eConsume_18 : -1);
        }
        // The prey ends exactly on the crawler's own point, which quarter steps alone would not
        // reach.
        EXPECT_EQ(prey->mPosX, w->mPosX) << "swallowed";
        EXPECT_EQ(prey->mPosY, w->mPosY);
        EXPECT_EQ(w->mTongueState, Wurmel::eTongueSwallowed_8);
        EXPECT_EQ(w->mTongueFlags & Wurmel::kTongueDrawn, 0);
        // The swallowed state lasts one update more, and that update clears what is left of the
        // flags.
        w->TongueUpdate_42BD30();
        EXPECT_EQ(w->mTongueState, Wurmel::eTongueIdle_1);
        EXPECT_EQ(w->mTongueFlags, 0);
        Destroy(w);
        Destroy(prey);
    }
}

TEST_F(WurmelTongueTest, PreyThatDisappearsMakesTheTongueWithdrawHalfwayAndGoIdle)
{
    for (const s16 state : {Wurmel::eTongueStriking_6, Wurmel::eTongueReelingIn_7, Wurmel::eTongueLetGoPrey_9})
    {
        SCOPED_TRACE(state);
        Wurmel* w = AtRest();
        Prey* prey = PreyAt(w, 100);
        w->PullTargetIn_42BAF0();
        // The state is set directly instead of being played through, so that losing the prey is
        // tried in each of the three states with the same tip and the same claim.
        w->mTongueState = state;
        w->mTongueTipX = kX + 100;
        w->mTongueTipY = kY - 10;
        w->SetTarget_42CF50();
        // From here the target's id names no living object, and the next update has to notice that
        // before it does anything with the prey.
        Destroy(prey);
        w->TongueUpdate_42BD30();
        EXPECT_EQ(w->mTongueState, Wurmel::eTongueWithdrawn_10);
        // Halfway between the tip at (650, 190) and the crawler at (550, 200) is (600, 195).
        EXPECT_EQ(w->mTongueTipX, kX + 50);
        EXPECT_EQ(w->mTongueTipY, kY - 5);
        EXPECT_EQ(current_target_object_id_551840, -1);
        w->TongueUpdate_42BD30();
        EXPECT_EQ(w->mTongueState, Wurmel::eTongueIdle_1);
        Destroy(w);
    }
    // Withdrawing an idle tongue only hides it.
    Wurmel* w = AtRest();
    w->mTongueFlags = Wurmel::kTongueDrawn;
    w->sub_42B8C0();
    EXPECT_EQ(w->mTongueState, Wurmel::eTongueIdle_1);
    EXPECT_EQ(w->mTongueFlags, 0);
    EXPECT_EQ(w->mTongueTipX, -1);
}

// ---- The ledge ----

TEST_F(WurmelTongueTest, TheReachForALedgeTakesSixUpdatesBeforeTheClimb)
{
    Wurmel* w = AtRest();
    // A ledge 12 to the right and 100 above, so the first throw ends at (556, 150), halfway to it.
    w->mHoistX = 562;
    w->mHoistY = 100;
    w->sub_42BA10();
    EXPECT_EQ(w->mTongueState, Wurmel::eTongueReachingLedge_3);
    EXPECT_EQ(w->mTongueTipX, (kX + 562) / 2);
    EXPECT_EQ(w->mTongueTipY, (kY + 100) / 2);
    EXPECT_EQ(w->TongueActive_42B8A0(), 1);
    std::vector<s16> waves;
    for (s32 update = 1; update <= 6; ++update)
    {
        w->TongueUpdate_42BD30();
        waves.push_back(w->mTongueWave);
        // The tongue counts as active for five updates and stops on the sixth, the one that
        // reaches the ledge, so a caller waiting on this value is held back until then.
        EXPECT_EQ(w->TongueActive_42B8A0(), update < 6 ? 1 : 0);
    }
    EXPECT_EQ(waves, (std::vector<s16>{0, 6, -6, 3, -3, 0}));
    // The sounds were not emptied beforehand, so this also shows that building the crawler made
    // none and that the whole reach makes one.
    EXPECT_EQ(SoundRows(), std::vector<s32>{11});
    EXPECT_EQ(w->mTongueTipX, 562);
    EXPECT_EQ(w->mTongueTipY, 100);
    EXPECT_EQ(w->mTongueState, Wurmel::eTongueOnLedge_4);
    // On the ledge the tongue is no longer active but is still drawn. It stays in this state until
    // SetTongueState5_42BAD0 lets go.
    EXPECT_EQ(w->mTongueFlags, Wurmel::kTongueDrawn);
    w->SetTongueState5_42BAD0();
    w->TongueUpdate_42BD30();
    EXPECT_EQ(w->mTongueState, Wurmel::eTongueIdle_1) << "let go of the ledge";
}

TEST_F(WurmelTongueTest, OutOfTheCameraOnlyTheStatesThatHoldSomethingShowIt)
{
    struct Case
    {
        s16 state;
        bool drawn;
    };
    const Case cases[] = {{Wurmel::eTongueHanging_2, true},
                          {Wurmel::eTongueOnLedge_4, true},
                          {Wurmel::eTongueLetGoLedge_5, false},
                          {Wurmel::eTongueWithdrawn_10, false}};
    Wurmel* w = AtRest();
    // The camera's corner is at x 375, so 100 is well to the left of it.
    w->mPosX = FP(100);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        w->mTongueState = c.state;
        // One crawler serves for the four cases, so the state and the flag are both set anew
        // before each update.
        w->mTongueFlags = Wurmel::kTongueDrawn;
        w->TongueUpdate_42BD30();
        EXPECT_EQ((w->mTongueFlags & Wurmel::kTongueDrawn) != 0, c.drawn);
    }
}

// ---- Drawing ----

class WurmelTongueDrawingTest : public WurmelTongueTest
{
protected:
    // The quads and the page the tongue adds at its layer, in the order the renderer meets them.
    std::vector<PrimHeader*> Draw(Wurmel* w)
    {
        // Each layer starts as an empty chain holding the end mark, which is where the walk below
        // stops.
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        w->RenderEx_42C5A0(mOt);
        std::vector<PrimHeader*> drawn;
        // A primitive is linked in at the head of its layer, so the walk meets the last one added
        // first. That is why the page, added after the quads, turns up at index 0.
        for (PrimHeader* p = mOt[w->mAnimation.mRenderLayer]; p && p != kOrderingTableEnd; p = p->mNext)
        {
            drawn.push_back(p);
        }
        return drawn;
    }

    // World x becomes screen x by taking off the camera's corner and then scaling from the PSX
    // width to the PC's. Heights need neither, since the corner's y is 0.
    static s16 ScreenX(s32 x) { return ScaleX_PsxToPc16(static_cast<s16>(x - 375), 0); }

    PrimHeader* mOt[43] = {};
};

TEST_F(WurmelTongueDrawingTest, WithNoWaveTheFourSegmentsLieEvenlyOnTheLineAndTheLastEndsOnTheTip)
{
    struct Case
    {
        const char* what;
        // A length of 300 squares to 90000 and one of 250 to 62500, both beyond the 32767 a signed
        // 16.16 number can hold. A length lost that way would put the inner joints in the wrong
        // place.
        s32 tipDx;
        s32 tipDy;
    };
    // The mouth at (500, 100); the camera's corner at (375, 0).
    const Case cases[] = {
        {"straight right", 100, 0},
        {"down and left", -60, 80},
        // Its square overflows 16.16: only the wide square keeps its length.
        {"hanging 300 below", 0, 300},
        {"up a long way", 40, -250},
    };
    Wurmel* w = AtRest();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        w->mTongueOriginX = 500;
        w->mTongueOriginY = 100;
        w->mTongueTipX = static_cast<s16>(500 + c.tipDx);
        w->mTongueTipY = static_cast<s16>(100 + c.tipDy);
        w->mTongueWave = 0;
        w->mTongueFlags = Wurmel::kTongueDrawn;
        const std::vector<PrimHeader*> drawn = Draw(w);
        // An assertion that stops the test, because the first entry is read right after it.
        ASSERT_EQ(drawn.size(), 9u) << "four opaque and four glowing quads, then the page";
        EXPECT_EQ(drawn[0], &w->mTongueTPage[0].mBase) << "the page comes first in the walk";
        for (s32 s = 0; s < Wurmel::kTongueSegments; ++s)
        {
            SCOPED_TRACE(s);
            const Poly_G4& quad = w->mTonguePolys[0][s];
            // The near end of each segment is its share of the way from the mouth to the tip.
            const s32 nearX = 500 + c.tipDx * s / 4;
            const s32 nearY = 100 + c.tipDy * s / 4;
            const s32 farX = 500 + c.tipDx * (s + 1) / 4;
            const s32 farY = 100 + c.tipDy * (s + 1) / 4;
            // The inner joints may be a unit or two off through rounding. The mouth and the tip
            // are compared exactly after the loop.
            EXPECT_NEAR(quad.mX0, ScreenX(nearX), 2);
            EXPECT_NEAR(quad.mY0, nearY - 1, 1);
            EXPECT_NEAR(quad.mVerts[0].mX, ScreenX(farX), 2);
            EXPECT_NEAR(quad.mVerts[0].mY, farY - 1, 1);
            EXPECT_EQ(quad.mVerts[1].mX, quad.mX0);
            // The quad is two units high, from one above the line to one below it: vertex 0 and
            // mVerts[0] are its upper edge, mVerts[1] and mVerts[2] its lower one.
            EXPECT_EQ(quad.mVerts[1].mY, quad.mY0 + 2);
            if (s + 1 < Wurmel::kTongueSegments)
            {
                EXPECT_EQ(w->mTonguePolys[0][s + 1].mX0, quad.mVerts[0].mX) << "the segments join";
            }
        }
        const Poly_G4& last = w->mTonguePolys[0][3];
        EXPECT_EQ(last.mVerts[0].mX, ScreenX(500 + c.tipDx)) << "exactly on the tip";
        EXPECT_EQ(last.mVerts[0].mY, 100 + c.tipDy - 1);
        EXPECT_EQ(w->mTonguePolys[0][0].mX0, ScreenX(500)) << "from the mouth";
        EXPECT_EQ(w->mTonguePolys[0][0].mY0, 99);
    }
}

TEST_F(WurmelTongueDrawingTest, TheTongueIsDarkAtTheMouthAndTipColouredAtTheEndWithAGlowBeside)
{
    Wurmel* w = AtRest();
    w->mTongueOriginX = 500;
    w->mTongueOriginY = 100;
    w->mTongueTipX = 600;
    w->mTongueTipY = 100;
    w->mTongueWave = 4;
    w->mTongueFlags = Wurmel::kTongueDrawn;
    // Cleared before drawing, so that the dirty mark found at the end must come from this Draw.
    mScreen->UnsetDirtyBits_40EDE0(1);
    Draw(w);
    struct Colour
    {
        u8 r;
        u8 g;
    };
    // The tip's 150 and 100 are shared out in quarters with the fraction dropped: 37.5 gives 37
    // and 112.5 gives 112. The far colour of one segment is the near colour of the next, so no
    // seam shows.
    const Colour nearColours[] = {{0, 0}, {37, 25}, {75, 50}, {112, 75}};
    const Colour farColours[] = {{37, 25}, {75, 50}, {112, 75}, {150, 100}};
    for (s32 s = 0; s < Wurmel::kTongueSegments; ++s)
    {
        SCOPED_TRACE(s);
        for (const Poly_G4* quad : {&w->mTonguePolys[0][s], &w->mTongueGlowPolys[0][s]})
        {
            EXPECT_EQ(quad->mBase.mR0, nearColours[s].r);
            EXPECT_EQ(quad->mBase.mG0, nearColours[s].g);
            EXPECT_EQ(quad->mBase.mB0, nearColours[s].g);
            EXPECT_EQ(quad->mVerts[1].mR, nearColours[s].r);
            EXPECT_EQ(quad->mVerts[0].mR, farColours[s].r);
            EXPECT_EQ(quad->mVerts[2].mG, farColours[s].g);
        }
        // Bit 0x2 of a primitive's code is the PSX flag for semi-transparency.
        EXPECT_FALSE(w->mTonguePolys[0][s].mBase.mCode & 0x2) << "opaque";
        EXPECT_TRUE(w->mTongueGlowPolys[0][s].mBase.mCode & 0x2) << "semi-transparent";
        // Pointing right (angle 64): the glow leans one unit the other way at the top.
        EXPECT_EQ(w->mTongueGlowPolys[0][s].mX0, w->mTonguePolys[0][s].mX0 - 1);
        // The bottom edge leans the opposite way to the top one, so the glow shows on both sides
        // of the opaque quad.
        EXPECT_EQ(w->mTongueGlowPolys[0][s].mVerts[1].mX, w->mTonguePolys[0][s].mVerts[1].mX + 1);
    }
    // Without a wave this joint would lie at 99, one above the straight line at y 100.
    EXPECT_NE(w->mTonguePolys[0][1].mY0, 99) << "the wave bends the middle of the tongue";
    const s16 midX = w->mTonguePolys[0][2].mX0;
    EXPECT_TRUE(mScreen->IsDirty_40EBC0(1, midX, w->mTonguePolys[0][2].mY0)) << "drawn again next frame";

    // The drawn flag alone decides: with it cleared not even the page is added.
    w->mTongueFlags = 0;
    EXPECT_TRUE(Draw(w).empty()) << "not drawn";
}

} // namespace

} // namespace WurmelTongueTests
