// The invisibility: the fade of the hero's palette to black and back.
#include "Effects/InvisibleEffect.hpp"
#include "Effects/PossessionFlicker.hpp"

#include "Psx/VramAllocator.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace InvisibleEffectTests {

namespace {

// Byte offset of the frame table inside the art. SetUp passes the same value to Animation_Init, so
// the two have to agree.
constexpr u32 kTable = 16;
constexpr u32 kResource = 5175;
constexpr u16 kWhite = 0x7FFF;
// Any colour other than white would do here: the tests read it back through entry 3 to show that
// the first eight colours are left alone.
constexpr u16 kLow = 0x1234;

// One 4-bit frame over 16 colours: entry 3 kLow, entries 8 and up white.
Fixtures::AnimResourceDesc Figure()
{
    Fixtures::AnimFrame frame = Fixtures::CentredFrame(8, 8, 4, 0);
    // All 8 x 8 = 64 texels use palette index 8, the first entry that the effect fades.
    frame.texels.assign(64, 8);
    Fixtures::AnimFrameTable table;
    table.offset = kTable;
    table.frames = {0};
    Fixtures::AnimResourceDesc desc;
    desc.frames = {frame};
    desc.tables = {table};
    desc.palette.assign(16, kLow);
    for (std::size_t i = 8; i < 16; ++i)
    {
        desc.palette[i] = kWhite;
    }
    return desc;
}

// Gives each test a living target drawn with a 16-colour palette. A test makes an effect with
// Make, starts it through one of its entry points, steps it with Frame and reads the colours back
// with Palette.
class InvisibleEffectTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        // The art has to be in the heap before the target is initialised, because Animation_Init
        // is given its handle.
        mArt = PutInHeap(Fixtures::WriteAnimResource(Figure()).bytes, kResource);
        mTarget = mivo_new<LivingWorld::Living>();
        mTarget->ctor_408240(0);
        mTarget->SetType(MivoTypes::eJex_69);
        mTarget->Animation_Init_424E10(static_cast<s32>(kTable), 8, 8, mArt, 1, 1);
        mTarget->mPosX = FP(500);
        mTarget->mPosY = FP(100);
    }

    void TearDown() override
    {
        // The base teardown runs first and the art is freed last, since the target's animation was
        // set up on it.
        LivingWorldTest::TearDown();
        ResourceManager::FreeResource_49C330(mArt);
    }

    // One main-loop frame of the effect: its delay counts down instead of an update.
    static bool Frame(InvisibleEffect* effect)
    {
        // A frame that counts the delay down returns false and does no update. A delay of 1
        // therefore puts updates two frames apart, and a delay of 5 puts them six apart, which is
        // the spacing the tests measure.
        if (effect->UpdateDelay() > 0)
        {
            effect->SetUpdateDelay(effect->UpdateDelay() - 1);
            return false;
        }
        effect->vUpdate();
        return true;
    }

    // Reads the 16 colours back from video memory at the animation's own palette position, so the
    // tests see what would be drawn and not the effect's working copy in mPal2.
    std::vector<u16> Palette() const
    {
        std::vector<u16> colours(16);
        Pal_Copy_483560(PSX_Point{mTarget->mAnimation.mPalX, mTarget->mAnimation.mPalY}, 16, colours.data(), nullptr);
        return colours;
    }

    // Only attaches the effect to the target. No fade begins until a test calls BecomeInvisible,
    // InstantInvisibility or BecomeVisible.
    InvisibleEffect* Make()
    {
        auto* effect = mivo_new<InvisibleEffect>();
        effect->ctor_45F280(mTarget);
        return effect;
    }

    u8** mArt = nullptr;
    LivingWorld::Living* mTarget = nullptr;
};

TEST_F(InvisibleEffectTest, WhiteTurnsSemiTransparentThenBlackAfterThirtyOneStepsEverySecondFrameAndThenTransparent)
{
    InvisibleEffect* effect = Make();
    EXPECT_EQ(effect->Type(), MivoTypes::eInvisibleEffect_75);
    effect->BecomeInvisible_45F9E0();
    std::vector<s32> stepFrames;
    s32 frame = 0;
    // The limit of 200 frames ends the loop if the effect never gets back to idle; the step count
    // below then shows what went wrong.
    while (effect->mState != InvisibleEffect::InvisibleState::eIdle_0 && frame < 200)
    {
        ++frame;
        // Taken before the update, because the update may move on to the next state and the checks
        // depend on the state it ran in.
        const InvisibleEffect::InvisibleState state = effect->mState;
        const bool updated = Frame(effect);
        if (updated && state == InvisibleEffect::InvisibleState::eStartFadeOut_1)
        {
            // 0xFFFF is white 0x7FFF with bit 15 added, the bit that marks a colour as
            // semi-transparent.
            EXPECT_EQ(effect->mPal2[8], 0xFFFF);
            EXPECT_TRUE(mTarget->mLivingFlags & BaseZaduzGameObject::kInvisible);
            EXPECT_TRUE(mTarget->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
            EXPECT_FALSE(mTarget->mAnimation.mAnimFlags & AnimationBase::eBit16_Blending);
            EXPECT_EQ(mTarget->mAnimation.mBlendMode, 1);
        }
        // The state must be fading both before and after the update, so the update that leaves the
        // fade is not counted as a step.
        if (updated && state == InvisibleEffect::InvisibleState::eFadingOut_2 &&
            effect->mState == InvisibleEffect::InvisibleState::eFadingOut_2)
        {
            stepFrames.push_back(frame);
            const std::vector<u16> shown = Palette();
            EXPECT_EQ(shown[3], kLow) << "the first eight colours stay";
            // 0x421 is one unit in each of the three five-bit channels. Step 1 gives 0x8000 | 30 *
            // 0x421 = 0xFBDE and step 30 gives 0x8421. Step 31 is the exception: it is 0 and not
            // 0x8000, and the PlayStation treats a colour of 0 as fully transparent.
            const u16 expected = stepFrames.size() == 31 ? 0 : static_cast<u16>(0x8000 | (31 - stepFrames.size()) * 0x421);
            EXPECT_EQ(shown[8], expected) << "step " << stepFrames.size();
        }
    }
    ASSERT_EQ(stepFrames.size(), 31u);
    for (std::size_t i = 1; i < stepFrames.size(); ++i)
    {
        EXPECT_EQ(stepFrames[i] - stepFrames[i - 1], 2);
    }
    EXPECT_EQ(Palette()[8], 0);
}

TEST_F(InvisibleEffectTest, APaletteOfEightColoursOrFewerGoesStraightToIdleAndInstantIsBlackAtOnce)
{
    InvisibleEffect* few = Make();
    // Narrows the palette to exactly the eight colours that are left alone, so there is nothing to
    // fade.
    few->mPal2Rect.w = 8;
    few->BecomeInvisible_45F9E0();
    for (s32 i = 0; i < 4; ++i)
    {
        Frame(few);
    }
    EXPECT_EQ(few->mState, InvisibleEffect::InvisibleState::eIdle_0);
    EXPECT_EQ(Palette()[8], kWhite) << "nothing faded";
    few->mFlags.Set(BaseGameObject::kDead);

    InvisibleEffect* instant = Make();
    instant->InstantInvisibility_45FA00();
    for (s32 i = 0; i < 4; ++i)
    {
        Frame(instant);
    }
    EXPECT_EQ(instant->mState, InvisibleEffect::InvisibleState::eIdle_0);
    const std::vector<u16> shown = Palette();
    // The instant way stops at 0x8000, black with the semi-transparent bit, whereas the stepped
    // fade ends at 0.
    EXPECT_EQ(shown[8], 0x8000);
    EXPECT_EQ(shown[15], 0x8000);
    EXPECT_EQ(shown[3], kLow);
}

TEST_F(InvisibleEffectTest, TheFadeBackStepsEverySixthFrameThenRestoresEverythingWithAPinkFlicker)
{
    // Set before the effect starts, so that there is a non-default blend state for it to save and
    // put back.
    mTarget->mAnimation.mBlendMode = 2;
    mTarget->mAnimation.mAnimFlags |= AnimationBase::eBit16_Blending;
    InvisibleEffect* effect = Make();
    effect->InstantInvisibility_45FA00();
    // Six frames are enough for the instant blackout to finish; the test above finds it idle after
    // four.
    for (s32 i = 0; i < 6; ++i)
    {
        Frame(effect);
    }
    effect->BecomeVisible_45FA30();
    std::vector<s32> stepFrames;
    s32 frame = 0;
    while (effect->mState == InvisibleEffect::InvisibleState::eFadingBack_4 && frame < 2000)
    {
        ++frame;
        if (Frame(effect) && effect->mState == InvisibleEffect::InvisibleState::eFadingBack_4)
        {
            stepFrames.push_back(frame);
            // From the instant's semi-transparent black, a unit more of red, green and blue each step.
            EXPECT_EQ(Palette()[8], static_cast<u16>(0x8000 | stepFrames.size() * 0x421))
                << "step " << stepFrames.size();
        }
    }
    ASSERT_EQ(stepFrames.size(), 31u) << "black back to white, a unit a step";
    for (std::size_t i = 1; i < stepFrames.size(); ++i)
    {
        EXPECT_EQ(stepFrames[i] - stepFrames[i - 1], 6);
    }
    // The frame count carries on from the loop above, so the restore has whatever is left up to
    // 2100.
    while (!effect->mFlags.Get(BaseGameObject::kDead) && frame < 2100)
    {
        ++frame;
        Frame(effect);
    }
    // All 16 colours must match the copy the effect saved. If mPal1 were null the comparison would
    // be with an empty vector and fail, instead of reading through the pointer. The effect is only
    // flagged dead here, so its fields can still be read.
    EXPECT_EQ(Palette(), effect->mPal1 ? std::vector<u16>(effect->mPal1, effect->mPal1 + 16) : std::vector<u16>{});
    EXPECT_EQ(Palette()[8], kWhite);
    EXPECT_FALSE(mTarget->mLivingFlags & BaseZaduzGameObject::kInvisible);
    EXPECT_TRUE(mTarget->mAnimation.mAnimFlags & AnimationBase::eBit16_Blending);
    const std::vector<PossessionFlicker*> flickers =
        Fixtures::ObjectsOfType<PossessionFlicker>(MivoTypes::ePossessionFlicker_51);
    ASSERT_EQ(flickers.size(), 1u);
    EXPECT_EQ(flickers[0]->mTargetId, mTarget->mObjectId);
    EXPECT_EQ(flickers[0]->mFlickerRed, 255);
    EXPECT_EQ(flickers[0]->mFlickerGreen, 128);
    EXPECT_EQ(flickers[0]->mFlickerBlue, 128);
    // The flicker's end is counted from the global frame counter, 16 frames on.
    EXPECT_EQ(flickers[0]->mEndFrame, static_cast<s32>(sGnFrame_5C1B84) + 16);
    // The flicker set its own blend mode; the effect put back the saved one before it.
    EXPECT_TRUE(effect->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(InvisibleEffectTest, ItEndsWithItsTargetOrADeathResetAndAClearJumpsToTheRestore)
{
    InvisibleEffect* effect = Make();
    effect->BecomeInvisible_45F9E0();
    Frame(effect);
    Frame(effect);
    // Called after only two frames of the fade out. Two more frames must then bring back the full
    // palette, with no stepping through the colours between.
    effect->ClearInvisibility_45FA50();
    Frame(effect);
    Frame(effect);
    EXPECT_FALSE(mTarget->mLivingFlags & BaseZaduzGameObject::kInvisible);
    EXPECT_EQ(Palette()[8], kWhite);

    InvisibleEffect* orphan = Make();
    mTarget->mFlags.Set(BaseGameObject::kDead);
    // Updated directly and not through Frame, so a pending delay could not put off the check of
    // the target.
    orphan->vUpdate();
    EXPECT_TRUE(orphan->mFlags.Get(BaseGameObject::kDead));
}

} // namespace

} // namespace InvisibleEffectTests
