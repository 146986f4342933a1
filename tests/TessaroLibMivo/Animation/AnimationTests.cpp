/*
 * Checks animations from set-up through playback and decoding to drawing, and the fatal errors for
 * malformed resources. Most tests describe a resource with MakeFrame, Palette and OneTable, write
 * it into the heap, start an animation and then compare flags, video memory or the drawn quad.
 * Playback tests tell frames apart by a colour per frame and mark video memory again after each
 * look, so a step that decodes nothing is visible. Tests of fatal errors run in a child process,
 * because the fault ends the process, and read its signal and output.
 */
#include "Animation/Animation.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/AnimationSelfCheck.hpp"
#include "Animation/FrameDecompression.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "TessaroLibMivo/Animation/AnimationFixture.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace AnimationTests {

namespace {

using Fixtures::AnimFrame;
using Fixtures::AnimFrameTable;
using Fixtures::AnimResourceDesc;
using Fixtures::AnimResourceLayout;

// A multiple of four, as the table checks demand, and past the 12-byte resource header. The
// expected fault messages spell it out as "frame table at 16", so changing it means changing them
// as well.
constexpr u32 kTableOffset = 16;

// Texels that differ from column to column and row to row, none of them 0.
AnimFrame MakeFrame(u8 depth, u8 compression, u8 width, u8 height, u8 seed = 1)
{
    AnimFrame frame;
    frame.depth = depth;
    frame.compression = compression;
    frame.width = width;
    frame.height = height;
    // Texels run from 1 to this limit, so the limit must fit both the depth and the compression:
    // 15 for four bits, 63 for compressions 2 and 3, otherwise 255.
    const u32 limit = depth == 4 ? 15 : (compression == 2 || compression == 3) ? 63 : 255;
    for (u32 y = 0; y < height; ++y)
    {
        for (u32 x = 0; x < width; ++x)
        {
            // Each row starts three values after the one above, which exposes swapped or repeated
            // rows. With seed 1, column 2 of row 1 gives (1 + 2 + 3) % limit + 1 = 7.
            const u32 value = (seed + x + 3 * y) % limit + 1;
            if (depth == 16)
            {
                // The value fills the low bits, is repeated five bits up, and the seed goes ten
                // bits up; bit 15 stays clear. Value 7 with seed 1 gives 0x4E7.
                frame.colours.push_back(static_cast<u16>(value | (value % 32) << 5 | (seed % 32) << 10));
            }
            else
            {
                frame.texels.push_back(static_cast<u8>(value));
            }
        }
    }
    return frame;
}

// Gives a different colour for each index up to 1023, so a wrong palette entry cannot pass for the
// right one. Entry 0 is 0 and no other is, because the lowest and highest five bits add up to 31:
// entry 1 is 0x7801 and entry 33 is 0x7821.
std::vector<u16> Palette(u32 count)
{
    std::vector<u16> colours;
    for (u32 i = 0; i < count; ++i)
    {
        colours.push_back(static_cast<u16>(i == 0 ? 0 : (i % 32) | ((i / 32) % 32) << 5 | (31 - i % 32) << 10));
    }
    return colours;
}

// Describes a resource whose single table at kTableOffset plays the given frames in order. The
// palette and its count are left to the caller. loopStart is stored even when loop is false, so a
// test can show that it is then ignored.
AnimResourceDesc OneTable(std::vector<AnimFrame> frames, u16 delay = 1, bool loop = false, u16 loopStart = 0)
{
    AnimResourceDesc desc;
    desc.frames = std::move(frames);
    AnimFrameTable table;
    table.offset = kTableOffset;
    table.frameDelay = delay;
    table.loop = loop;
    table.loopStartFrame = loopStart;
    for (u32 i = 0; i < desc.frames.size(); ++i)
    {
        table.frames.push_back(i);
    }
    desc.tables.push_back(table);
    return desc;
}

// The console colour of one pixel of video memory.
u16 ConsoleColourAt(s32 x, s32 y)
{
    // Reads through the console's own image call instead of Pixel, so the result can be compared
    // with the 16-bit colours a frame was described with.
    const PSX_RECT rect{static_cast<s16>(x), static_cast<s16>(y), 1, 1};
    u16 colour = 0;
    PSX_StoreImage_4F5E90(&rect, &colour);
    return colour;
}

// ---- Set-up ------------------------------------------------------------------------------------

struct DepthCase
{
    // One row per depth and palette size. expectedPalette is the value mPalDepth must take, 0 for
    // frames without a palette, and expectedFlags covers the depth and video memory bits alone.
    u8 depth;
    u32 paletteCount;
    s16 expectedPalette;
    u32 expectedFlags;
};

TEST_F(AnimationTest, InitSetsUpVideoMemoryAndPaletteByDepth)
{
    // The two 8-bit rows differ in palette size alone: with 64 colours the frame is not marked as
    // kept in video memory, with 256 it is.
    const DepthCase cases[] = {
        {4, 16, 16, 0},
        {8, 64, 64, AnimationBase::eBit13_Is8Bit},
        {8, 256, 256, AnimationBase::eBit13_Is8Bit | AnimationBase::eBit25_FrameInVram},
        {16, 0, 0, AnimationBase::eBit14_Is16Bit | AnimationBase::eBit25_FrameInVram},
    };
    constexpr u32 kDepthFlags =
        AnimationBase::eBit13_Is8Bit | AnimationBase::eBit14_Is16Bit | AnimationBase::eBit25_FrameInVram;
    for (const DepthCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "depth " << int(c.depth) << ", " << c.paletteCount << " colours");
        // Each depth gets a compression that suits it: 6 for four bits, 3 for eight, and raw for
        // sixteen, which has no palette.
        const u8 compression = c.depth == 4 ? 6 : c.depth == 8 ? 3 : 0;
        AnimResourceDesc desc = OneTable({MakeFrame(c.depth, compression, 24, 10)}, 3, true);
        // The 16-bit case still writes 16 colours but declares a count of 0, so a palette depth of
        // 0 comes from the count and not from missing data.
        desc.palette = Palette(c.paletteCount == 0 ? 16 : c.paletteCount);
        desc.paletteCount = c.paletteCount;
        u8** handle = PutInHeap(Fixtures::WriteAnimResource(desc).bytes);

        s16 ok = 0;
        Animation* anim = InitAnimation(handle, kTableOffset, 30, 12, &ok);
        ASSERT_EQ(ok, 1);
        EXPECT_TRUE(InAnimationList(anim));
        EXPECT_EQ(anim->mAnimFlags & kDepthFlags, c.expectedFlags);
        const u32 set = AnimationBase::eBit21_Initialised | AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render |
                        AnimationBase::eBit16_Blending | AnimationBase::eBit8_Loop | AnimationBase::eBit17_OwnPalette;
        // Comparing with the whole mask proves that every one of these bits is set; a test against
        // 0 would pass with just one.
        EXPECT_EQ(anim->mAnimFlags & set, set);
        EXPECT_EQ(anim->mAnimFlags & AnimationBase::eBit15_SemiTrans, 0u);
        EXPECT_EQ(anim->mFrameDelay, 3);
        // A counter of 1 and a frame of -1 make the first step move on to frame 0, whatever the
        // delay is.
        EXPECT_EQ(anim->mFrameChangeCounter, 1);
        EXPECT_EQ(anim->mCurrentFrame, -1);
        EXPECT_EQ(anim->mSpriteScale.fpValue, 0x10000);
        // The rectangle is sized by the largest width and height given to Init, 30 x 12, and not
        // by the 24 x 10 frame.
        EXPECT_EQ(anim->mVramRect.w, Fixtures::FrameRowUnits(c.depth, 30));
        EXPECT_EQ(anim->mVramRect.h, 12);
        EXPECT_EQ(anim->mPalDepth, c.expectedPalette);

        if (c.expectedPalette > 0)
        {
            // The vector has exactly the expected number of entries, so the comparison below
            // checks the length as well as the colours.
            std::vector<u16> loaded(static_cast<std::size_t>(c.expectedPalette));
            Pal_Copy_483560(PSX_Point{anim->mPalX, anim->mPalY}, c.expectedPalette, loaded.data(), nullptr);
            EXPECT_EQ(loaded, desc.palette);
        }
    }
}

// Takes away one thing at a time that Init needs and checks that it returns 0. The places a first
// animation would get are learnt beforehand, so that a later successful Init shows whether the
// failed ones gave back what they had taken.
TEST_F(AnimationTest, InitFailsWithoutResourceVideoMemoryPaletteOrList)
{
    AnimResourceDesc desc = OneTable({MakeFrame(8, 3, 16, 16)});
    desc.palette = Palette(64);
    u8** handle = PutInHeap(Fixtures::WriteAnimResource(desc).bytes);

    // Where an animation of this size goes while nothing else is taken.
    PSX_RECT firstVram{};
    // Allocating and freeing at once tells where the next rectangle of this size will go. The
    // palette is probed in the same way below.
    ASSERT_EQ(Vram_alloc_4956C0(16, 16, 8, firstVram), 1);
    Vram_free_495A60(PSX_Point{firstVram.x, firstVram.y}, PSX_Point{firstVram.w, firstVram.h});
    PSX_RECT firstPalette{};
    ASSERT_EQ(Pal_Allocate_483110(firstPalette, 64), 1);
    Pal_free_483390(PSX_Point{firstPalette.x, firstPalette.y}, 64);

    // Starts at 1 so that the 0 expected below must have been written by Init.
    s16 ok = 1;
    Animation* none = InitAnimation(nullptr, kTableOffset, 16, 16, &ok);
    EXPECT_EQ(ok, 0);
    // Equality, not a mask: without a resource no flag but this one may be left set.
    EXPECT_EQ(none->mAnimFlags, static_cast<u32>(AnimationBase::eBit21_Initialised));

    // No palette room: the video memory taken is given back.
    Pal_Area_Init_483080(0, 240, 640, 0);
    // The palette area has a height of 0 here, so the 64 colours of the resource find no place.
    InitAnimation(handle, kTableOffset, 16, 16, &ok);
    EXPECT_EQ(ok, 0);
    Pal_Area_Init_483080(0, 240, 640, 32);

    // No animation list: both rectangles are given back.
    DynamicArrayT<AnimationBase>* list = gObjList_animations_5C1A24;
    gObjList_animations_5C1A24 = nullptr;
    Animation* unlisted = InitAnimation(handle, kTableOffset, 16, 16, &ok);
    // Put back before any check, because InAnimationList and TearDown work on the global list.
    gObjList_animations_5C1A24 = list;
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(unlisted->mVramRect.w, 0);
    EXPECT_EQ(unlisted->mPalDepth, 0);

    // Everything was given back: the next animation gets the first places again.
    Animation* first = InitAnimation(handle, kTableOffset, 16, 16, &ok);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(first->mVramRect.x, firstVram.x);
    EXPECT_EQ(first->mVramRect.y, firstVram.y);
    EXPECT_EQ(first->mPalX, firstPalette.x);
    EXPECT_EQ(first->mPalY, firstPalette.y);

    // No video memory left.
    Vram_alloc_explicit_4955F0(0, 0, 1023, 511);
    // The whole 1024 x 512 area has just been reserved. ok was 1 after the animation before, so a
    // 0 now comes from this Init.
    Animation* noRoom = InitAnimation(handle, kTableOffset, 16, 16, &ok);
    EXPECT_EQ(ok, 0);
    EXPECT_FALSE(InAnimationList(noRoom));
}

// ---- Playback ----------------------------------------------------------------------------------

// One 16-bit raw frame per colour, so that video memory shows which frame was decoded last.
class AnimationPlaybackTest : public AnimationTest
{
protected:
    // A 16-bit frame this wide takes four words a row, the same as the rectangle Start asks for,
    // so the frame fills it.
    static constexpr u8 kSize = 4;

    // Makes and starts an animation of the given number of frames. It already looks at video
    // memory once, so on return the rectangle is marked and the first call of Steps reports what
    // its own steps decode.
    Animation* Start(s32 frames, u16 delay, bool loop, u16 loopStart)
    {
        std::vector<AnimFrame> list;
        for (s32 i = 0; i < frames; ++i)
        {
            AnimFrame frame = MakeFrame(16, 0, kSize, kSize);
            // Replaces MakeFrame's pattern with one flat colour, which lets Decoded tell the frame
            // from a single pixel.
            frame.colours.assign(kSize * kSize, Colour(i));
            list.push_back(frame);
        }
        u8** handle = PutInHeap(Fixtures::WriteAnimResource(OneTable(list, delay, loop, loopStart)).bytes);
        s16 ok = 0;
        Animation* anim = InitAnimation(handle, kTableOffset, kSize, kSize, &ok);
        EXPECT_EQ(ok, 1);
        EXPECT_EQ(Decoded(anim), 0) << "Init decodes frame 0";
        return anim;
    }

    // Multiplying by 0x421 puts the same number in all three five-bit parts: frame 0 gives 0x0421,
    // frame 4 gives 0x14A5. None of the frames in use gives kSentinel, whose parts differ.
    static u16 Colour(s32 frame) { return static_cast<u16>((frame + 1) * 0x421); }

    // The frame decoded since the last look, or -1; video memory is marked again for the next.
    s32 Decoded(Animation* anim)
    {
        // The pixel must be read before FillVram overwrites it. The top left one is enough, since
        // a frame has one colour.
        const u16 colour = ConsoleColourAt(anim->mVramRect.x, anim->mVramRect.y);
        FillVram(anim->mVramRect, kSentinel);
        // The marker is read back through the same call as the frame, so both colours have gone
        // through the same conversion when they are compared.
        const u16 sentinel = ConsoleColourAt(anim->mVramRect.x, anim->mVramRect.y);
        if (colour == sentinel)
        {
            return -1;
        }
        // Sixteen candidates are tried, so a test with more frames than that would need a higher
        // limit.
        for (s32 frame = 0; frame < 16; ++frame)
        {
            if (Colour(frame) == colour)
            {
                return frame;
            }
        }
        ADD_FAILURE() << "video memory holds no frame";
        // Neither a frame nor the -1 for "nothing decoded", so a caller's own comparison fails as
        // well.
        return -2;
    }

    // The decoded frame (or -1) after each of the steps.
    std::vector<s32> Steps(Animation* anim, s32 steps, const std::function<void(s32)>& afterEach = {})
    {
        std::vector<s32> decoded;
        for (s32 i = 0; i < steps; ++i)
        {
            // Steps every animation in the global list, though only anim is looked at. Tests that
            // start several therefore clean each one up before the next.
            AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
            decoded.push_back(Decoded(anim));
            if (afterEach)
            {
                // Called after the look at video memory, with the step counted from 0.
                afterEach(i);
            }
        }
        return decoded;
    }
};

// Five frames with a delay of 2 and a loop start of 1. Frames 0 to 4 are decoded at steps 1, 3, 5,
// 7 and 9; step 11 wraps to frame 1, not 0. The end flag appears at that wrap and stays set, while
// the last-frame flag is set only as long as frame 4 is current.
TEST_F(AnimationPlaybackTest, LoopingTableWrapsToItsLoopStart)
{
    Animation* anim = Start(5, 2, true, 1);
    const std::vector<s32> decoded = Steps(anim, 20, [anim](s32 step) {
        SCOPED_TRACE(testing::Message() << "step " << step + 1);
        EXPECT_EQ((anim->mAnimFlags & AnimationBase::eBit18_IsLastFrame) != 0, anim->mCurrentFrame == 4);
        EXPECT_EQ((anim->mAnimFlags & AnimationBase::eBit12_EndReached) != 0, step + 1 >= 11);
    });
    EXPECT_EQ(decoded, (std::vector<s32>{0, -1, 1, -1, 2, -1, 3, -1, 4, -1, 1, -1, 2, -1, 3, -1, 4, -1, 1, -1}));
}

// Frame 4 is reached at step 9. Step 11 runs past the end, decodes frame 4 a second time and
// leaves the counter at 0, after which no further step decodes anything. The loop start of 1 has
// no effect.
TEST_F(AnimationPlaybackTest, TableWithoutLoopHoldsItsLastFrame)
{
    Animation* anim = Start(5, 2, false, 1);
    const std::vector<s32> decoded = Steps(anim, 16);
    EXPECT_EQ(decoded, (std::vector<s32>{0, -1, 1, -1, 2, -1, 3, -1, 4, -1, 4, -1, -1, -1, -1, -1}));
    EXPECT_EQ(anim->mCurrentFrame, 4);
    EXPECT_EQ(anim->mFrameChangeCounter, 0);
    EXPECT_NE(anim->mAnimFlags & AnimationBase::eBit12_EndReached, 0u);
}

// With a delay of 3, step 1 decodes frame 0 and step 4 runs past the end and decodes it again.
// Nothing follows, and the loop flag makes no difference to a table of one frame.
TEST_F(AnimationPlaybackTest, OneFrameTableIsDecodedOnceMorePastItsEnd)
{
    for (const bool loop : {false, true})
    {
        SCOPED_TRACE(loop ? "looping" : "not looping");
        Animation* anim = Start(1, 3, loop, 0);
        EXPECT_EQ(Steps(anim, 10), (std::vector<s32>{0, -1, -1, 0, -1, -1, -1, -1, -1, -1}));
        EXPECT_NE(anim->mAnimFlags & AnimationBase::eBit12_EndReached, 0u);
        anim->vCleanUp_40C630();
    }
}

// The first step decodes frame 0 and then reloads the counter from the delay, which is 0. A
// counter of 0 means stopped, so the looping table of three frames goes no further.
TEST_F(AnimationPlaybackTest, FrameDelayZeroStopsAtTheFirstStep)
{
    Animation* anim = Start(3, 0, true, 0);
    EXPECT_EQ(Steps(anim, 4), (std::vector<s32>{0, -1, -1, -1}));
    EXPECT_EQ(anim->mFrameChangeCounter, 0);
}

// Starting from frame 2, a loop start of 1 gives 1, then 4, then 3: the step below the loop start
// goes to the last frame. With a loop start of 0 the order is 1, 0, 4. The last-frame flag is
// expected at frame 0 alone, neither at a loop start of 1 nor at frame 4.
TEST_F(AnimationPlaybackTest, BackwardsStepsWrapBelowTheLoopStart)
{
    struct Case
    {
        u16 loopStart;
        std::vector<s32> frames;
        std::vector<bool> last;
    };
    const Case cases[] = {
        {1, {1, 4, 3}, {false, false, false}},
        {0, {1, 0, 4}, {false, true, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "loop start " << c.loopStart);
        Animation* anim = Start(5, 1, true, c.loopStart);
        // Put in place by hand after Start: frame 2 is current and a counter of 1 makes the very
        // next step move.
        anim->mCurrentFrame = 2;
        anim->mFrameChangeCounter = 1;
        anim->mAnimFlags |= AnimationBase::eBit19_LoopBackwards;
        std::vector<bool> last;
        EXPECT_EQ(Steps(anim, 3, [&](s32) { last.push_back(anim->mAnimFlags & AnimationBase::eBit18_IsLastFrame); }),
                  c.frames);
        EXPECT_EQ(last, c.last);
        anim->vCleanUp_40C630();
    }
}

// Two tables over the frames of Start's colours: the first plays 0 to 4, the second 4, 3, 2.
class AnimationSwitchTest : public AnimationPlaybackTest
{
protected:
    // Has to lie behind the first table, which starts at 16 with its header and five entries of
    // four bytes each, and has to be a multiple of four.
    static constexpr u32 kSecondTable = 64;

    // The second table has a delay of 2 and loops to its position 1, which holds frame 3.
    // Positions in the table and frame numbers differ here, and Decoded reports frame numbers. The
    // offsets depend on the frame too: frame 2 has (12, -2).
    u8** TwoTables(bool secondLoops, u32 id = 77)
    {
        std::vector<AnimFrame> frames;
        for (s32 i = 0; i < 5; ++i)
        {
            AnimFrame frame = MakeFrame(16, 0, kSize, kSize);
            frame.colours.assign(kSize * kSize, Colour(i));
            frame.xOffset = static_cast<s16>(10 + i);
            frame.yOffset = static_cast<s16>(-i);
            frames.push_back(frame);
        }
        AnimResourceDesc desc = OneTable(frames, 1);
        AnimFrameTable second;
        second.offset = kSecondTable;
        second.frameDelay = 2;
        second.loop = secondLoops;
        second.loopStartFrame = 1;
        second.frames = {4, 3, 2};
        desc.tables.push_back(second);
        return PutInHeap(Fixtures::WriteAnimResource(desc).bytes, id);
    }
};

// Switches first within one resource and then to another. Both switches must decode the new first
// frame at once and still start at position -1, so the next step decodes the same frame again.
TEST_F(AnimationSwitchTest, ASwitchRestartsAtFrameZeroOfTheNewTable)
{
    u8** handle = TwoTables(true);
    s16 ok = 0;
    Animation* anim = InitAnimation(handle, kTableOffset, kSize, kSize, &ok);
    ASSERT_EQ(ok, 1);
    // Only marks video memory again; what Init decoded is not of interest here.
    Decoded(anim);
    Steps(anim, 5);
    ASSERT_EQ(anim->mCurrentFrame, 4);
    // Set by hand, so that the check for cleared flags below has something to prove.
    anim->mAnimFlags |= AnimationBase::eBit19_LoopBackwards | AnimationBase::eBit12_EndReached;

    // A null resource means that the animation keeps the one it has and changes the table only.
    EXPECT_EQ(anim->Set_Animation_Data_409C80(kSecondTable, nullptr), 1);
    EXPECT_EQ(Decoded(anim), 4) << "the new table's first frame is decoded at once";
    EXPECT_EQ(anim->mCurrentFrame, -1);
    EXPECT_EQ(anim->mFrameChangeCounter, 1);
    EXPECT_EQ(anim->mFrameDelay, 2);
    EXPECT_EQ(anim->mAnimFlags & (AnimationBase::eBit19_LoopBackwards | AnimationBase::eBit12_EndReached |
                                  AnimationBase::eBit18_IsLastFrame),
              0u);
    EXPECT_NE(anim->mAnimFlags & AnimationBase::eBit8_Loop, 0u);
    // Frame 4 comes at step 1, 3 at step 3 and 2 at step 5; step 7 wraps to position 1, which is
    // frame 3 again.
    EXPECT_EQ(Steps(anim, 7), (std::vector<s32>{4, -1, 3, -1, 2, -1, 3}));

    // Another resource: its table replaces the first, and the loop flag follows the new header.
    u8** other = TwoTables(false, 78);
    EXPECT_EQ(anim->Set_Animation_Data_409C80(kSecondTable, other), 1);
    EXPECT_EQ(anim->mAnimRes, other);
    EXPECT_EQ(anim->mAnimFlags & AnimationBase::eBit8_Loop, 0u);
    EXPECT_EQ(Decoded(anim), 4);
    // The table does not loop in this resource, so step 7 decodes the last frame, 2, once more
    // instead of wrapping.
    EXPECT_EQ(Steps(anim, 8), (std::vector<s32>{4, -1, 3, -1, 2, -1, 2, -1}));
    EXPECT_TRUE(Animation_IsLastFrame(anim));
}

// An animation without a resource refuses both a new table and a new frame: the switch returns 0
// and mCurrentFrame stays 0. In dead mode the switch is refused even with two well-formed
// resources at hand.
TEST_F(AnimationSwitchTest, WithoutAResourceNothingSwitches)
{
    Animation none;
    EXPECT_EQ(none.Set_Animation_Data_409C80(kTableOffset, nullptr), 0);
    none.SetFrame_409D50(2);
    EXPECT_EQ(none.mCurrentFrame, 0) << "no resource, no change";

    // The kind of data that does not exist keeps its resource.
    Animation dead;
    dead.mAnimFlags = AnimationBase::eBit22_DeadMode;
    dead.mAnimRes = TwoTables(true);
    EXPECT_EQ(dead.Set_Animation_Data_409C80(kTableOffset, TwoTables(true, 78)), 0);
}

// Uses the second table, positions 0 to 2 holding frames 4, 3 and 2, with a delay of 2. Any
// negative frame lands on position 0. Position 2 decodes frame 2 and then wraps to frame 3. A
// frame of 100 is past the end: a looping table goes to position 1, frame 3, and one without a
// loop decodes its last frame and stops with a counter of 0.
TEST_F(AnimationSwitchTest, SetFrameLandsOnTheFrameAtTheNextStep)
{
    struct Case
    {
        s16 frame;
        bool loops;
        std::vector<s32> decoded;
        s16 counterAfter;
    };
    const Case cases[] = {
        {-1, true, {4, -1, 3}, 2},
        {-7, true, {4, -1, 3}, 2},
        {2, true, {2, -1, 3}, 2},
        // Past the end: the step runs into the end of the table.
        {100, true, {3, -1, 2}, 2},
        {100, false, {2, -1, -1}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << (c.loops ? ", looping" : ""));
        s16 ok = 0;
        Animation* anim = InitAnimation(TwoTables(c.loops), kSecondTable, kSize, kSize, &ok);
        ASSERT_EQ(ok, 1);
        anim->SetFrame_409D50(c.frame);
        EXPECT_EQ(anim->mFrameChangeCounter, 1);
        // Drops what Init decoded, so the first entry of Steps belongs to the frame that was set.
        Decoded(anim);
        EXPECT_EQ(Steps(anim, 3), c.decoded);
        EXPECT_EQ(anim->mFrameChangeCounter, c.counterAfter);
        anim->vCleanUp_40C630();
    }
}

TEST_F(AnimationSwitchTest, TheCurrentFramesOffsetAndSize)
{
    s16 ok = 0;
    Animation* anim = InitAnimation(TwoTables(true), kTableOffset, kSize, kSize, &ok);
    ASSERT_EQ(ok, 1);
    s16 x = 0;
    s16 y = 0;
    // mCurrentFrame is still -1 here, so this checks that the position before the first step is
    // read as frame 0.
    anim->Get_Frame_Offset_40C480(&x, &y);
    EXPECT_EQ(x, 10) << "frame 0 before the first step";
    EXPECT_EQ(y, 0);
    // The delay is 1, so three steps reach frame 2 with its offset of 10 + 2 and -2. Two more
    // steps reach frame 4, the last.
    Steps(anim, 3);
    anim->Get_Frame_Offset_40C480(&x, &y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, -2);
    s16 w = 0;
    s16 h = 0;
    anim->Get_Frame_Width_Height_40C400(&w, &h);
    EXPECT_EQ(w, kSize);
    EXPECT_EQ(h, kSize);
    EXPECT_FALSE(Animation_IsLastFrame(anim));
    Steps(anim, 2);
    EXPECT_TRUE(Animation_IsLastFrame(anim));
}

TEST_F(AnimationTest, LoadPalReplacesThePalettesColours)
{
    AnimResourceDesc desc = OneTable({MakeFrame(8, 0, 8, 8)});
    desc.palette = Palette(64);
    desc.paletteCount = 256;
    // Fills the palette up to the declared 256 entries with zeros. None of the old entries equals
    // one of the new colours made below.
    desc.palette.resize(256);
    u8** handle = PutInHeap(Fixtures::WriteAnimResource(desc).bytes);
    s16 ok = 0;
    Animation* anim = InitAnimation(handle, kTableOffset, 8, 8, &ok);
    ASSERT_EQ(ok, 1);
    ASSERT_EQ(anim->mPalDepth, 256);

    // A palette block of another resource: a word of padding, the count word (not read), colours.
    std::vector<u8> block(4 + 4 + 512, 0);
    std::vector<u16> colours(256);
    for (u32 i = 0; i < 256; ++i)
    {
        // Counts down from 0x7FFF, so all 256 colours differ.
        colours[i] = static_cast<u16>(0x7FFF - i);
        // Colours begin at byte 8: the offset of 4 passed below plus four bytes for the count
        // word. Each is stored low byte first, so colour 1, 0x7FFE, becomes FE at byte 10 and 7F
        // at byte 11.
        block[8 + 2 * i] = static_cast<u8>(colours[i]);
        block[9 + 2 * i] = static_cast<u8>(colours[i] >> 8);
    }
    anim->Load_Pal_40A530(PutInHeap(block, 90), 4);
    std::vector<u16> loaded(256);
    Pal_Copy_483560(PSX_Point{anim->mPalX, anim->mPalY}, 256, loaded.data(), nullptr);
    EXPECT_EQ(loaded, colours);

    anim->Load_Pal_40A530(nullptr, 0);
    Pal_Copy_483560(PSX_Point{anim->mPalX, anim->mPalY}, 256, loaded.data(), nullptr);
    EXPECT_EQ(loaded, colours) << "no resource, no change";
}

// ---- Decoding into video memory ----------------------------------------------------------------

struct DecodeCase
{
    // A frame's depth and compression with the number of colours that goes with them; 0 means no
    // palette.
    u8 depth;
    u8 compression;
    u32 paletteCount;
    // LZ frames are uploaded without marking the frames as kept in video memory.
    bool inVram = true;
};

// Starts one animation for each pair of depth and compression and compares its rectangle with the
// picture the frame was made from. Init alone decodes frame 0, so no step is needed.
TEST_F(AnimationTest, EachCompressionUploadsTheFrameIntoVideoMemory)
{
    const DecodeCase cases[] = {
        {4, 0, 16}, {8, 0, 256}, {16, 0, 0}, {8, 2, 256}, {8, 3, 256}, {8, 4, 256}, {16, 5, 0}, {4, 4, 16, false},
    };
    for (const DecodeCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "depth " << int(c.depth) << ", compression " << int(c.compression));
        // Widths of a whole number of units, so no row ends in padding the decoders leave alone.
        const AnimFrame frame = MakeFrame(c.depth, c.compression, 24, 9, c.compression);
        AnimResourceDesc desc = OneTable({frame});
        desc.palette = Palette(c.paletteCount == 0 ? 16 : c.paletteCount);
        desc.paletteCount = c.paletteCount;
        u8** handle = PutInHeap(Fixtures::WriteAnimResource(desc).bytes);

        s16 ok = 0;
        Animation* anim = InitAnimation(handle, kTableOffset, 24, 9, &ok);
        ASSERT_EQ(ok, 1);
        // A 16-bit frame is described by its colours and is compared pixel by pixel. The other
        // depths are described by texels, several of which share a word, so there the whole upload
        // image is compared word by word.
        if (c.depth == 16)
        {
            for (s32 y = 0; y < frame.height; ++y)
            {
                for (s32 x = 0; x < frame.width; ++x)
                {
                    ASSERT_EQ(ConsoleColourAt(anim->mVramRect.x + x, anim->mVramRect.y + y),
                              frame.colours[static_cast<std::size_t>(y) * frame.width + x]);
                }
            }
        }
        else
        {
            EXPECT_EQ(ReadVram(anim->mVramRect), Words(Fixtures::FrameUploadImage(frame)));
        }
        EXPECT_EQ((anim->mAnimFlags & AnimationBase::eBit25_FrameInVram) != 0, c.inVram);
        anim->vCleanUp_40C630();
    }
}

// Small-palette frames with compressions 6 and 3 are drawn straight from the resource. After Init
// and two steps, which reach frame 1, the rectangle must still hold nothing but the marker.
TEST_F(AnimationTest, FramesDrawnFromTheirDataAreNeverUploaded)
{
    const DecodeCase cases[] = {{4, 6, 16}, {8, 3, 64}};
    for (const DecodeCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "depth " << int(c.depth));
        AnimResourceDesc desc = OneTable({MakeFrame(c.depth, c.compression, 16, 8), MakeFrame(c.depth, c.compression, 16, 8, 5)});
        desc.palette = Palette(c.paletteCount);
        u8** handle = PutInHeap(Fixtures::WriteAnimResource(desc).bytes);

        // The rectangle is marked before Init can decode anything into it.
        PSX_RECT next{};
        ASSERT_EQ(Vram_alloc_4956C0(16, 8, c.depth, next), 1);
        Vram_free_495A60(PSX_Point{next.x, next.y}, PSX_Point{next.w, next.h});
        FillVram(next, kSentinel);

        s16 ok = 0;
        Animation* anim = InitAnimation(handle, kTableOffset, 16, 8, &ok);
        ASSERT_EQ(ok, 1);
        // Without this the test could look at a rectangle the animation does not own, where the
        // marker would survive anyway.
        ASSERT_EQ(anim->mVramRect.x, next.x);
        ASSERT_EQ(anim->mVramRect.y, next.y);
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        EXPECT_EQ(anim->mCurrentFrame, 1);
        EXPECT_EQ(ReadVram(next), std::vector<u16>(static_cast<std::size_t>(next.w) * next.h, kSentinel));
        EXPECT_EQ(anim->mAnimFlags & AnimationBase::eBit25_FrameInVram, 0u);
        anim->vCleanUp_40C630();
    }
}

TEST_F(AnimationTest, LzFramesAreNotUploadedOnceTheVideoMemoryWasGivenBack)
{
    // Frame 0 of four-bit runs, frame 1 LZ: the first render gives the rectangle back and leaves it
    // at (0, 0), in the display area.
    AnimResourceDesc desc = OneTable({MakeFrame(4, 6, 16, 8), MakeFrame(4, 4, 16, 8, 5)});
    desc.palette = Palette(16);
    u8** handle = PutInHeap(Fixtures::WriteAnimResource(desc).bytes);
    s16 ok = 0;
    Animation* anim = InitAnimation(handle, kTableOffset, 16, 8, &ok);
    ASSERT_EQ(ok, 1);
    PrimHeader* ot[1] = {kOrderingTableEnd};
    // This render gives the rectangle back, because frame 0 is drawn from its own data.
    anim->vRender_40B820(0, 0, ot, 0, 0);
    ASSERT_EQ(anim->mVramRect.x, 0);
    ASSERT_EQ(anim->mVramRect.y, 0);

    // The width and height outlive the release, so this is the area an upload to the stale
    // position would overwrite.
    const PSX_RECT origin{0, 0, anim->mVramRect.w, anim->mVramRect.h};
    FillVram(origin, kSentinel);
    Fixtures::LogCapture log;
    // With a delay of 1 and no loop, frame 1 is due at step 2 and again at step 3, when the table
    // runs past its end. The LZ frame thus comes up twice, while the message may appear once at
    // most; none at all passes too.
    for (s32 i = 0; i < 6; ++i)
    {
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    }
    EXPECT_EQ(ReadVram(origin), std::vector<u16>(static_cast<std::size_t>(origin.w) * origin.h, kSentinel));
    const std::vector<std::string> lines = log.Lines();
    EXPECT_LE(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("is not uploaded") != std::string::npos; }),
              1)
        << "said once at most";
}

TEST_F(AnimationTest, RawFrameKeepsTheVideoMemoryOfASmallPaletteAnimation)
{
    // Frame 0 raw, frame 1 of four-bit runs: once a raw frame has been decoded the runs are
    // decoded into video memory too.
    const AnimFrame raw = MakeFrame(4, 0, 16, 8);
    // Another seed than the raw frame's, so the two images differ and the last check cannot pass
    // on old contents.
    const AnimFrame runs = MakeFrame(4, 6, 16, 8, 9);
    AnimResourceDesc desc = OneTable({raw, runs});
    desc.palette = Palette(16);
    u8** handle = PutInHeap(Fixtures::WriteAnimResource(desc).bytes);

    s16 ok = 0;
    Animation* anim = InitAnimation(handle, kTableOffset, 16, 8, &ok);
    ASSERT_EQ(ok, 1);
    EXPECT_NE(anim->mAnimFlags & AnimationBase::eBit25_FrameInVram, 0u);
    // A copy, because a render that released the rectangle would change the animation's own one.
    const PSX_RECT rect = anim->mVramRect;
    EXPECT_EQ(ReadVram(rect), Words(Fixtures::FrameUploadImage(raw)));

    PrimHeader* ot[1] = {kOrderingTableEnd};
    anim->vRender_40B820(0, 0, ot, 0, 0);
    EXPECT_EQ(anim->mVramRect.x, rect.x) << "the rectangle is kept";

    // The first step decodes frame 0 again and the second reaches frame 1.
    AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    EXPECT_EQ(anim->mCurrentFrame, 1);
    EXPECT_EQ(ReadVram(rect), Words(Fixtures::FrameUploadImage(runs)));
}

// Measures how many words a row and how many rows an upload touches. Row widths are rounded up to
// an even number of words: 21 texels of eight bits need 11 words and take 12, and 20 texels of
// four bits need 5 and take 6. The last case has 60 rows in a rectangle of 44, and no more than 44
// may be written.
TEST_F(AnimationTest, UploadCoversTheRowWidthAndStaysInsideTheRectangle)
{
    struct Case
    {
        u8 depth;
        u8 width;
        u8 height;
        u16 maxW;
        u16 maxH;
        s16 units;
        s16 rows;
    };
    const Case cases[] = {
        {8, 20, 4, 40, 4, 10, 4}, {8, 21, 4, 40, 4, 12, 4}, {4, 20, 4, 60, 4, 6, 4},
        {16, 21, 4, 30, 4, 22, 4}, {16, 8, 60, 8, 44, 8, 44},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "depth " << int(c.depth) << ", " << int(c.width) << " x " << int(c.height));
        AnimResourceDesc desc = OneTable({MakeFrame(c.depth, 0, c.width, c.height)});
        desc.palette = Palette(c.depth == 4 ? 16 : 256);
        u8** handle = PutInHeap(Fixtures::WriteAnimResource(desc).bytes);

        PSX_RECT next{};
        ASSERT_EQ(Vram_alloc_4956C0(c.maxW, static_cast<s16>(c.maxH), c.depth, next), 1);
        Vram_free_495A60(PSX_Point{next.x, next.y}, PSX_Point{next.w, next.h});
        // Reaches four rows below the rectangle, so that rows written past its end are counted as
        // well.
        const PSX_RECT around{next.x, next.y, next.w, static_cast<s16>(next.h + 4)};
        FillVram(around, kSentinel);

        s16 ok = 0;
        Animation* anim = InitAnimation(handle, kTableOffset, c.maxW, c.maxH, &ok);
        ASSERT_EQ(ok, 1);
        ASSERT_EQ(anim->mVramRect.x, next.x);
        s16 units = 0;
        // Counts along the first row up to the first word that still holds the marker. The loop
        // below does the same down the first column.
        while (units < around.w && Pixel(around.x + units, around.y) != kSentinel)
        {
            ++units;
        }
        s16 rows = 0;
        while (rows < around.h && Pixel(around.x, around.y + rows) != kSentinel)
        {
            ++rows;
        }
        EXPECT_EQ(units, c.units);
        EXPECT_EQ(rows, c.rows);
        anim->vCleanUp_40C630();
    }
}

// ---- Rendering ---------------------------------------------------------------------------------

TEST(AnimationSelfCheckTest, PassesWithThrowOnFailure)
{
    // The flag belongs to the whole test program, so it is saved here and put back even when the
    // check throws.
    const bool saved = GTEST_FLAG_GET(throw_on_failure);
    // With this flag a failed assertion inside the check becomes an exception, which the catch
    // below turns into threw.
    GTEST_FLAG_SET(throw_on_failure, true);
    bool threw = false;
    try
    {
        MivoTest::AnimationSelfCheck();
    }
    catch (...)
    {
        threw = true;
    }
    // Restored before the assertion below, so that a failure there is reported in the ordinary
    // way.
    GTEST_FLAG_SET(throw_on_failure, saved);
    EXPECT_FALSE(threw);
}

class AnimationRenderTest : public AnimationTest
{
protected:
    // A 20 x 30 frame offset by (3, 7), as the start-up check has it.
    Animation* Make(u8 depth, u8 compression, u32 paletteCount)
    {
        // The expected corners in the tests below depend on this size and offset. The layout and
        // the handle are kept in members, because one test works out the address of the frame's
        // data from them.
        AnimFrame frame = MakeFrame(depth, compression, 20, 30);
        frame.xOffset = 3;
        frame.yOffset = 7;
        AnimResourceDesc desc = OneTable({frame});
        desc.palette = Palette(paletteCount);
        mLayout = Fixtures::WriteAnimResource(desc);
        mHandle = PutInHeap(mLayout.bytes);
        s16 ok = 0;
        Animation* anim = InitAnimation(mHandle, kTableOffset, 20, 30, &ok);
        EXPECT_EQ(ok, 1);
        return anim;
    }

    // Renders into an emptied table of one entry and checks that the animation's own quad was
    // linked there. With mBufferIndex at 0, as SetUp leaves it, that is entry 0 of mOtData. The
    // reference points into the animation, so the next render overwrites what it shows.
    const Poly_FT4& Render(Animation* anim, s32 x = 20, s32 y = 30)
    {
        mOt[0] = kOrderingTableEnd;
        anim->vRender_40B820(x, y, mOt, 0, 0);
        EXPECT_EQ(mOt[0], &anim->mOtData[0].mBase);
        return anim->mOtData[0];
    }

    AnimResourceLayout mLayout;
    u8** mHandle = nullptr;
    PrimHeader* mOt[1] = {kOrderingTableEnd};
};

// Rendered at (20, 30). The offset of (3, 7) counts from (34, 30) in the expected numbers: 34 + 3
// = 37 and 30 + 7 = 37, with the far corner 19 and 29 further on. Flipped, the frame lies on the
// other side of that point, from 34 - 3 - 20 = 11 and 30 - 7 - 30 = -7. Half scale spans 10 by 15,
// while the texture corners keep the full frame.
TEST_F(AnimationRenderTest, CornersFollowMirroringAndHalfScale)
{
    struct Case
    {
        u32 flags;
        s32 scale;
        s16 x0, y0, x3, y3;
        u8 u0, v0, u3, v3;
    };
    const Case cases[] = {
        {0, 0x10000, 37, 37, 56, 66, 0, 0, 19, 29},
        {AnimationBase::eBit6_FlipY, 0x10000, 37, -7, 56, 22, 0, 29, 19, 0},
        {AnimationBase::eBit5_FlipX | AnimationBase::eBit6_FlipY, 0x10000, 11, -7, 30, 22, 19, 29, 0, 0},
        {0, 0x8000, 35, 32, 45, 47, 0, 0, 19, 29},
    };
    Animation* anim = Make(16, 0, 16);
    // Moved to the origin, so the texture corners are plain positions within the frame, 0 to 19
    // and 0 to 29.
    anim->mVramRect.x = 0;
    anim->mVramRect.y = 0;
    anim->mAnimFlags &= ~AnimationBase::eBit14_Is16Bit;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", scale " << c.scale);
        // Both mirror bits are cleared first; otherwise the flips of the third case would still be
        // on in the fourth.
        anim->mAnimFlags = (anim->mAnimFlags & ~(AnimationBase::eBit5_FlipX | AnimationBase::eBit6_FlipY)) | c.flags;
        anim->mSpriteScale = FP_FromRaw(c.scale);
        const Poly_FT4& quad = Render(anim);
        EXPECT_EQ(Prim_GetX0(&quad), c.x0);
        EXPECT_EQ(Prim_GetY0(&quad), c.y0);
        EXPECT_EQ(Prim_GetX3(&quad), c.x3);
        EXPECT_EQ(Prim_GetY3(&quad), c.y3);
        // The other two corners share their coordinates with corner 3, which shows that the quad
        // is an upright rectangle.
        EXPECT_EQ(Prim_GetX1(&quad), c.x3);
        EXPECT_EQ(Prim_GetY2(&quad), c.y3);
        EXPECT_EQ(Prim_GetU0(&quad), c.u0);
        EXPECT_EQ(Prim_GetV0(&quad), c.v0);
        EXPECT_EQ(Prim_GetU3(&quad), c.u3);
        EXPECT_EQ(Prim_GetV3(&quad), c.v3);
    }
}

TEST_F(AnimationRenderTest, QuadCarriesTheAnimationsPageColourAndLayer)
{
    Animation* anim = Make(8, 0, 256);
    anim->mAnimFlags |= AnimationBase::eBit15_SemiTrans;
    anim->mAnimFlags &= ~AnimationBase::eBit16_Blending;
    anim->mRed = 10;
    anim->mGreen = 20;
    anim->mBlue = 30;
    anim->mBlendMode = 2;
    anim->mRenderLayer = 3;
    // Layer 3 needs a table of at least four entries; the quad must be linked at exactly that
    // index.
    PrimHeader* ot[4];
    PSX_ClearOTag_4F6290(ot, 4);
    anim->vRender_40B820(20, 30, ot, 0, 0);
    const Poly_FT4& quad = anim->mOtData[0];
    EXPECT_EQ(ot[3], &quad.mBase);
    // Semi-transparency adds 0x02 to the code. The lowest bit stays clear with eBit16_Blending
    // off, and the three colours set above are carried in the quad.
    EXPECT_EQ(quad.mBase.mCode, ePolyFT4 | 0x02);
    EXPECT_EQ(quad.mBase.mR0, 10);
    EXPECT_EQ(quad.mBase.mG0, 20);
    EXPECT_EQ(quad.mBase.mB0, 30);
    EXPECT_EQ(quad.mVerts[0].mWord,
              static_cast<u16>(PSX_getTPage_4F60E0(TPageMode::e8Bit_1, TPageAbr::eBlend_2, anim->mVramRect.x,
                                                   anim->mVramRect.y)));
    EXPECT_EQ(quad.mClut, static_cast<u16>(PSX_getClut_4F6350(anim->mPalX, anim->mPalY)));
    // A texture page starts at a multiple of 64 words and an 8-bit word holds two texels, so a
    // rectangle at x = 70 starts at (70 & 63) * 2 = 12. The row keeps its low eight bits: y = 272
    // becomes 16.
    EXPECT_EQ(Prim_GetU0(&quad), static_cast<u8>((anim->mVramRect.x & 63) * 2));
    EXPECT_EQ(Prim_GetV0(&quad), static_cast<u8>(anim->mVramRect.y));
    EXPECT_EQ(GetPrimExtraPointer(&quad.mBase), nullptr) << "raw frames are drawn from video memory";
    // Nothing is compared afterwards; the finished table just has to get through drawing.
    PSX_DrawOTag_4F6540(ot);
}

// After the first render such an animation has its rectangle's position set to (0, 0) while the
// size stays. The place must be free for others, and the quad must point to the compressed data in
// the resource instead.
TEST_F(AnimationRenderTest, SmallPaletteFramesGiveTheirVideoMemoryBackAndCarryTheirData)
{
    const DecodeCase cases[] = {{4, 6, 16}, {8, 3, 64}};
    for (const DecodeCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "depth " << int(c.depth));
        Animation* anim = Make(c.depth, c.compression, c.paletteCount);
        const PSX_RECT taken = anim->mVramRect;
        // Makes sure that the (0, 0) found after the render is a change.
        ASSERT_TRUE(taken.x != 0 || taken.y != 0);
        const Poly_FT4& quad = Render(anim);
        EXPECT_EQ(anim->mVramRect.x, 0);
        EXPECT_EQ(anim->mVramRect.y, 0);
        EXPECT_EQ(anim->mVramRect.w, taken.w);
        EXPECT_EQ(Prim_GetU0(&quad), 0);
        EXPECT_EQ(Prim_GetV0(&quad), 0);

        // The rectangle is free again.
        PSX_RECT again{};
        // The allocator hands out the first free place, so getting the same position again shows
        // that the rectangle was released. It is freed at once for the next case.
        ASSERT_EQ(Vram_alloc_4956C0(20, 30, c.depth, again), 1);
        EXPECT_EQ(again.x, taken.x);
        EXPECT_EQ(again.y, taken.y);
        Vram_free_495A60(PSX_Point{again.x, again.y}, PSX_Point{again.w, again.h});

        const auto* data = static_cast<const DirectQuadData*>(GetPrimExtraPointer(&quad.mBase));
        ASSERT_EQ(data, &anim->mDirectQuadData[0]);
        // The compressed data follows directly after the frame's header in the resource.
        const u32 stream = mLayout.frameHeaderOffsets[0] + Fixtures::kFrameHeaderSize;
        EXPECT_EQ(data->mData, *mHandle + stream);
        // The size reaches to the end of the resource, not just of the frame. mSize counts 16
        // bytes that lie before the data: with an mSize of 1016 and a stream at 200, the size is
        // 800.
        EXPECT_EQ(data->mSize, ResourceManager::Get_Header_49C410(mHandle)->mSize - 16 - stream);
        anim->vCleanUp_40C630();
    }
}

// Draws a frame from its compressed data and compares the screen with the palette, texel by texel.
// This covers the whole way from the quad's data pointer to the pixels.
TEST_F(AnimationRenderTest, CompressedFrameIsDrawnWithItsPaletteAtItsPlace)
{
    Animation* anim = Make(8, 3, 64);
    // Read before drawing, so that pixels beside the frame can be compared with what was there.
    const u16 background = Pixel(36, 37);
    PSX_DRAWENV env{};
    PSX_SetDefDrawEnv_4F5AA0(&env, 0, 0, 640, 240);
    PSX_PutDrawEnv_4F5980(&env);
    PrimHeader* ot[2];
    PSX_ClearOTag_4F6290(ot, 2);
    anim->vRender_40B820(20, 30, ot, 0, 0);
    PSX_DrawOTag_4F6540(ot);

    // Raw texture: each pixel is its texel's palette entry. The quad spans corners 37 to 56 and 37
    // to 66, which the rasteriser fills up to the last corner, not including it.
    const AnimFrame frame = MakeFrame(8, 3, 20, 30);
    for (s32 y = 0; y < 29; ++y)
    {
        for (s32 x = 0; x < 19; ++x)
        {
            const u8 texel = frame.texels[static_cast<std::size_t>(y) * 20 + x];
            // The palette lies in video memory as a row of words, so texel n has its colour n
            // words to the right of mPalX.
            ASSERT_EQ(Pixel(37 + x, 37 + y), Pixel(anim->mPalX + texel, anim->mPalY)) << x << ", " << y;
        }
    }
    EXPECT_EQ(Pixel(36, 37), background) << "nothing left of the frame";
    EXPECT_EQ(Pixel(57, 66), background) << "nothing right of the frame";
}

// With the render flag off the ordering table must keep its end marker, but the release of the
// small-palette frame's rectangle still takes place.
TEST_F(AnimationRenderTest, HiddenAnimationsAddNothing)
{
    Animation* anim = Make(8, 3, 64);
    anim->mAnimFlags &= ~AnimationBase::eBit3_Render;
    PrimHeader* ot[1] = {kOrderingTableEnd};
    anim->vRender_40B820(20, 30, ot, 0, 0);
    EXPECT_EQ(ot[0], kOrderingTableEnd);
    EXPECT_EQ(anim->mVramRect.x, 0) << "the video memory is given back all the same";
}

// ---- Malformed resources -----------------------------------------------------------------------

struct FaultCase
{
    const char* what;
    // Two ways to spoil a resource, either of which may be empty: spoilDesc changes the
    // description before it is written, and spoilBytes patches the written bytes, for faults the
    // writer would not produce from a description.
    std::function<void(AnimResourceDesc&)> spoilDesc;
    std::function<void(AnimResourceLayout&)> spoilBytes;
    std::string fault;
    u32 tableOffset = kTableOffset;
    // A fault of the resource's layout, named with the resource; else the message is the fault.
    bool layoutFault = true;
};

// What Init needs in a child process: the heap, video memory and palette allocation, the
// renderer and the animation list.
void PrepareChild()
{
    // Children of the plain validation tests have no fixture behind them, so all of this has to be
    // set up by hand before Init can get as far as the fault.
    sResources_Pending_Loading_AB49F4 = 0;
    ResourceManager::Init_49BCE0();
    Vram_init_495660();
    Pal_Area_Init_483080(0, 240, 640, 32);
    IRenderer::CreateRenderer(IRenderer::Renderers::Software);
    gObjList_animations_5C1A24 = AnimationTest::NewList<AnimationBase>();
}

// Spoils a well-formed resource as the case says, starts an animation from it in a child process
// and expects the child to abort with the fault in its output.
void ExpectInitFatal(const FaultCase& c)
{
    SCOPED_TRACE(c.what);
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [&c] {
        PrepareChild();
        // Two frames looping from frame 1, with 256 colours: the well-formed state that each case
        // departs from in one point. Several expected messages depend on the two frames.
        AnimResourceDesc desc = OneTable({MakeFrame(8, 3, 16, 16), MakeFrame(8, 3, 16, 16)}, 1, true, 1);
        desc.palette = Palette(256);
        if (c.spoilDesc)
        {
            c.spoilDesc(desc);
        }
        AnimResourceLayout layout = Fixtures::WriteAnimResource(desc);
        if (c.spoilBytes)
        {
            c.spoilBytes(layout);
        }
        u8** handle = AnimationTest::PutInHeap(layout.bytes);
        Animation anim;
        // The list argument is null in the child; with the global list from PrepareChild in place
        // such an Init can still succeed, so a null list does not hide the fault.
        anim.Init_40A030(static_cast<s32>(c.tableOffset), nullptr, nullptr, 16, 16, handle, 1, 0, 0);
    });
    // If Init returned, the child would end without a signal and the test would stop here, showing
    // the child's output.
    ASSERT_TRUE(child.signalled) << child.output;
    // An abort is wanted; a crash on a bad address would end the child with another signal.
    EXPECT_EQ(child.signal, SIGABRT);
    const std::string box = "Message box \"TESSARO Hook fatal error.\": ";
    const std::vector<std::string> lines = child.Lines();
    // A layout fault is found by the resource it names, 77 being PutInHeap's default id, and its
    // text is checked on that same line below. For the other faults the text follows the box title
    // directly.
    const int line = Fixtures::FindLine(lines, c.layoutFault ? box + "Animation resource 77 (" : box + c.fault);
    ASSERT_GE(line, 0) << child.output;
    EXPECT_NE(lines[line].find(c.fault), std::string::npos) << lines[line];
}

// Overwrites four bytes, low byte first, and does not grow the vector, so the place must already
// exist. 99996 is written as 9C 86 01 00.
void PutU32(std::vector<u8>& bytes, std::size_t at, u32 value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[at + i] = static_cast<u8>(value >> (8 * i));
    }
}

void PutU16(std::vector<u8>& bytes, std::size_t at, u16 value)
{
    bytes[at] = static_cast<u8>(value);
    bytes[at + 1] = static_cast<u8>(value >> 8);
}

TEST(AnimationValidationTest, MalformedResourcesAreFatal)
{
    using Desc = AnimResourceDesc;
    using Layout = AnimResourceLayout;
    // Gives the place of a frame's entry in the table: entries are four bytes each and follow the
    // table's header.
    const auto entry = [](u32 frame) { return kTableOffset + Fixtures::kFrameTableHeaderSize + 4 * frame; };
    // Cases patch the frame count at byte 2 of the table and the loop start at byte 4. The offset
    // 99996 is a multiple of four, so it can fail only for lying outside. A loop start of 2 is the
    // first that is wrong for two frames. A palette eight bytes before the end has room for its
    // count word and two colours, far fewer than 256.
    const FaultCase cases[] = {
        {"a resource of 8 bytes", {}, [](Layout& l) { l.bytes.resize(8); },
         "(8 bytes): shorter than its 12-byte header"},
        {"a kind of data that does not exist", {}, [](Layout& l) { PutU32(l.bytes, 8, 1); }, "This can't happen",
         kTableOffset, false},
        {"a table past the end", {}, {}, "frame table at 100000 lies outside the resource", 100000},
        {"an unaligned table", {}, {}, "frame table at 18 is not word aligned", 18},
        {"no frames", {}, [](Layout& l) { PutU16(l.bytes, kTableOffset + 2, 0); }, "frame table at 16 has no frames"},
        {"too many frames", {}, [](Layout& l) { PutU16(l.bytes, kTableOffset + 2, 60000); },
         "frame table at 16 with 60000 frames runs past the end"},
        {"a loop start past the last frame", {}, [](Layout& l) { PutU16(l.bytes, kTableOffset + 4, 2); },
         "frame table at 16 loops to frame 2 of 2"},
        {"a frame record outside", {}, [&entry](Layout& l) { PutU32(l.bytes, entry(1), 99996); },
         "frame table at 16, frame 1: record at 99996 is unaligned or outside"},
        {"an unaligned frame record", {}, [&entry](Layout& l) { PutU32(l.bytes, entry(0), l.frameInfoOffsets[0] + 2); },
         "frame 0: record at"},
        {"a frame header outside", {}, [](Layout& l) { PutU32(l.bytes, l.frameInfoOffsets[1], 99996); },
         "frame table at 16, frame 1: frame header at 99996 is unaligned or outside"},
        {"a palette outside", {}, [](Layout& l) { PutU32(l.bytes, l.frameHeaderOffsets[0], 99996); },
         "palette of frame header"},
        {"a palette running past the end", {},
         [](Layout& l) { PutU32(l.bytes, l.frameHeaderOffsets[0], static_cast<u32>(l.bytes.size() - 8)); },
         "colours is unaligned or outside"},
        // The first frame of the table is the last in the resource, so its pixels run into its end.
        {"a raw frame past the end",
         [](Desc& d) {
             // Raw and 16 x 16 at eight bits, the frame needs 256 bytes and gets two.
             d.frames[1].compression = 0;
             d.frames[1].pixelData = {{1, 2}};
             d.tables[0].frames = {1, 0};
         },
         {}, "bytes of raw pixels run past the end"},
        {"a cut LZ stream",
         [](Desc& d) {
             // The stream stops before the frame is complete. As above, the order {1, 0} makes
             // this the frame that Init decodes.
             d.frames[1].compression = 4;
             d.frames[1].pixelData = {{0x00, 0x01, 0, 0, 0x7F, 1, 2, 3}};
             d.tables[0].frames = {1, 0};
         },
         {}, std::string("(compression 4): ") + DecompressResultText(DecompressResult::eSourceTruncated)},
        {"compression 1", [](Desc& d) { d.frames[0].compression = 1; }, {},
         "Compression type 1 never expected to be used.", kTableOffset, false},
        {"compression 7", [](Desc& d) { d.frames[0].compression = 7; }, {},
         "Decompression 7 and 8 never expected to be used", kTableOffset, false},
    };
    for (const FaultCase& c : cases)
    {
        ExpectInitFatal(c);
    }
}

// A table found sound is walked once in its block's life: the handle given to another block, of the
// same size, has that block's tables walked afresh, and its fault is as fatal as ever.
TEST(AnimationValidationTest, AHandleGivenToAnotherBlockHasItsTablesWalkedAgain)
{
    Fixtures::TempDir dir;
    // Exit code 3 stands for a broken premise; the child then ends without a signal, and the
    // parent's first check fails with the child's message.
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        PrepareChild();
        AnimResourceDesc desc = OneTable({MakeFrame(8, 3, 16, 16), MakeFrame(8, 3, 16, 16)}, 1, true, 1);
        desc.palette = Palette(256);
        AnimResourceLayout layout = Fixtures::WriteAnimResource(desc);
        u8** first = AnimationTest::PutInHeap(layout.bytes);
        // Never destroyed: the child ends at the fault below.
        auto* sound = new Animation();
        auto* again = new Animation();
        // Two Inits over one handle, both of which must succeed: the second meets a table that has
        // already been walked.
        if (!sound->Init_40A030(static_cast<s32>(kTableOffset), nullptr, nullptr, 16, 16, first, 1, 0, 0) ||
            !again->Init_40A030(static_cast<s32>(kTableOffset), nullptr, nullptr, 16, 16, first, 1, 0, 0))
        {
            std::fprintf(stderr, "the sound table was refused\n");
            std::_Exit(3);
        }
        sound->Animation_Pal_Free_40C4C0();
        again->Animation_Pal_Free_40C4C0();
        ResourceManager::FreeResource_49C330(first);
        // Sets the frame count to 0 in place, so the second block has the same size as the first
        // and differs in its contents alone.
        PutU16(layout.bytes, kTableOffset + 2, 0);
        u8** second = AnimationTest::PutInHeap(layout.bytes);
        // The test means something only if the heap hands out the same handle again, so this is
        // checked before the faulty Init.
        if (second != first)
        {
            std::fprintf(stderr, "the heap gave another handle\n");
            std::_Exit(3);
        }
        auto* spoilt = new Animation();
        spoilt->Init_40A030(static_cast<s32>(kTableOffset), nullptr, nullptr, 16, 16, second, 1, 0, 0);
    });
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    // The frame count of 0 exists only in the second block, so this message proves that its table
    // was looked at.
    EXPECT_GE(Fixtures::FindLine(child.Lines(), "frame table at 16 has no frames"), 0) << child.output;
}

// Compression 9 is not fatal, unlike 1 and 7: Init still returns 1 and the child ends normally
// with exit code 0.
TEST(AnimationValidationTest, UnknownCompressionsDecodeNothing)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        PrepareChild();
        AnimResourceDesc desc = OneTable({MakeFrame(8, 9, 16, 16)});
        desc.palette = Palette(256);
        u8** handle = AnimationTest::PutInHeap(Fixtures::WriteAnimResource(desc).bytes);
        Animation anim;
        if (anim.Init_40A030(static_cast<s32>(kTableOffset), nullptr, nullptr, 16, 16, handle, 1, 0, 0) != 1)
        {
            std::_Exit(3);
        }
    });
    EXPECT_TRUE(child.exited && child.exitCode == 0) << child.output;
}

// Rendering in dead mode must end the process. The child skips PrepareChild, so the fault has to
// come before the render needs a renderer, a heap or a resource.
TEST(AnimationValidationTest, DeadModeRenderIsFatal)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        Animation anim;
        anim.mAnimFlags = AnimationBase::eBit22_DeadMode;
        PrimHeader* ot[1] = {kOrderingTableEnd};
        anim.vRender_40B820(0, 0, ot, 0, 0);
    });
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_GE(Fixtures::FindLine(child.Lines(), "Unexpected flag 0x200000 / eBit22_DeadMode"), 0) << child.output;
}

// Sixteen colours need 4 + 32 = 36 bytes from the given offset. A block of 32 is too short, and in
// one of 64 an offset of 40 would reach to 76. A depth of 0 is refused although the block itself
// is large enough.
TEST(AnimationPaletteTest, ABadDepthOrAShortBlockIsFatal)
{
    struct Case
    {
        const char* what;
        s16 depth;
        u32 blockBytes;
        s32 offset;
        const char* message;
    };
    const Case cases[] = {
        {"no palette", 0, 64, 0, "Bad pal depth"},
        {"a block too short for 16 colours", 16, 32, 0, "palette block at 0 with 16 colours runs past the end"},
        {"a block past the end", 16, 64, 40, "palette block at 40 with 16 colours runs past the end"},
        {"a negative offset", 16, 64, -4, "palette block at -4"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::TempDir dir;
        const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [&c] {
            PrepareChild();
            Animation anim;
            // Set directly, as no Init has run; Load_Pal_40A530 takes the number of colours from
            // it.
            anim.mPalDepth = c.depth;
            // The block size is rounded up to a multiple of four; the 32 and 64 in use stay as
            // they are. The id 91 is what the messages are searched for below.
            anim.Load_Pal_40A530(AnimationTest::PutInHeap(std::vector<u8>((c.blockBytes + 3) & ~3u, 0), 91),
                                 c.offset);
        });
        ASSERT_TRUE(child.signalled) << child.output;
        const std::vector<std::string> lines = child.Lines();
        const std::string box = "TESSARO Hook fatal error.\": ";
        // A bad depth is reported without naming a resource, so that case is found by its message
        // and the others by the resource id.
        const int line = Fixtures::FindLine(lines, c.depth == 0 ? box + c.message : box + "Animation resource 91 (");
        ASSERT_GE(line, 0) << child.output;
        EXPECT_NE(lines[line].find(c.message), std::string::npos) << lines[line];
        if (c.depth == 0)
        {
            // A bad depth is also written to the log as an error, apart from the message box.
            EXPECT_GE(Fixtures::FindLine(child.Lines(), " [E] Bad pal depth 0"), 0) << child.output;
        }
    }
}

} // namespace

} // namespace AnimationTests
