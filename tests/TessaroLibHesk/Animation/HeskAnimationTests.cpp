/*
 * Builds animation resources in memory, sets animations up on them and checks which frame is
 * decoded at which step, what lands in video memory and which quad is drawn. For the step tests a
 * frame carries a callback whose data word is its number; RecordFrame notes it with the current
 * step, so the playing order can be compared as a list of pairs. AnimateAll_4034F0 advances what
 * is in the global list, so loops over step cases clean their animation up before the next one.
 */
#include "Animation/HeskAnimation.hpp"

#include "Animation/HeskAnimationUnknown.hpp"
#include "Animation/HeskFrameCallbacks.hpp"
#include "Psx/Primitives.hpp"
#include "TessaroLibHesk/Animation/HeskAnimationFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/FrameStream.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace HeskAnimationTests {

namespace {

using Fixtures::AnimFrame;
using Fixtures::AnimFrameTable;
using Fixtures::AnimResourceDesc;
using Hesk::Animation;
using Hesk::AnimationBase;

constexpr u32 kTableOffset = 16;
constexpr u32 kResourceId = 77;

AnimFrame MakeFrame(u8 depth, u8 compression, u8 width, u8 height, u8 seed = 1)
{
    AnimFrame frame;
    frame.depth = depth;
    frame.compression = compression;
    frame.width = width;
    frame.height = height;
    // The largest texel value the frame can carry: 15 at 4 bits, 63 where compression 2 or 3 packs
    // six-bit codes, else 255.
    const u32 limit = depth == 4 ? 15 : (compression == 2 || compression == 3) ? 63 : 255;
    for (u32 y = 0; y < height; ++y)
    {
        for (u32 x = 0; x < width; ++x)
        {
            // Stays within 1 to limit and is not 0. With seed 1 and limit 63, x 2 in row 1 gives
            // (1 + 2 + 3) % 63 + 1 = 7.
            const u32 value = (seed + x + 3 * y) % limit + 1;
            if (depth == 16)
            {
                frame.colours.push_back(static_cast<u16>(value | (seed % 32) << 10));
            }
            else
            {
                frame.texels.push_back(static_cast<u8>(value));
            }
        }
    }
    return frame;
}

std::vector<u16> Palette(u32 count)
{
    std::vector<u16> colours;
    for (u32 i = 0; i < count; ++i)
    {
        colours.push_back(static_cast<u16>(i * 7 + 1));
    }
    return colours;
}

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

// The first game's six-bit runs: a literal run of each row's texels, then a skip over the row's
// padding; the last (count & 3) codes one to a byte after the packed ones.
std::vector<u8> EncodeHeskType3(const AnimFrame& frame)
{
    // Row units are 16-bit words. An 8-bit row 7 wide takes 4 of them, 8 bytes, so one byte of
    // padding follows the texels.
    const s32 rowBytes = Fixtures::FrameRowUnits(frame.depth, frame.width) * 2;
    std::vector<u8> codes;
    for (s32 y = 0; y < frame.height; ++y)
    {
        // Bit 0x20 marks a literal run and the low five bits hold its length less one, so a row
        // can be 32 texels wide at most: width 7 gives 0x26.
        codes.push_back(static_cast<u8>(0x20 | (frame.width - 1)));
        for (s32 x = 0; x < frame.width; ++x)
        {
            codes.push_back(Fixtures::TexelAt(frame, x, y));
        }
        if (rowBytes > frame.width)
        {
            // A skip stores its length less one as well: 8 - 7 - 1 = 0 skips one byte.
            codes.push_back(static_cast<u8>(rowBytes - frame.width - 1));
        }
    }
    std::vector<u8> out;
    FrameStreamFixture::AppendU32(out, static_cast<u32>(codes.size()));
    // Four codes fill three bytes, so only whole groups of four are packed. Five rows of width 7
    // make 5 * 9 = 45 codes: 44 packed into 33 bytes, and one appended as a byte of its own. The
    // leading word holds the 45, not a byte count.
    const std::size_t packed = codes.size() & ~std::size_t{3};
    FrameStreamFixture::AppendSixBitCodes(out, std::vector<u8>(codes.begin(), codes.begin() + packed));
    out.insert(out.end(), codes.begin() + packed, codes.end());
    return out;
}

std::vector<u8> Encode(const AnimFrame& frame)
{
    return frame.compression == 3 && !frame.pixelData ? EncodeHeskType3(frame)
                                                      : Fixtures::EncodeSharedFramePixels(frame);
}

// Every frame's callback reports its frame number.
std::vector<std::pair<s32, s32>> sDecoded;
// Raised before the list is advanced, so the first step is recorded as 1.
s32 sStep = 0;

// Returns the address after the word it used. The walk over a frame's callbacks reads its next
// index there, so a callback has to step over exactly its own data.
const u32* RecordFrame(Hesk::BaseGameObject*, const u32* data)
{
    sDecoded.emplace_back(sStep, static_cast<s32>(data[0]));
    return data + 1;
}

const Hesk::TFrameCallBackType kRecorder[] = {RecordFrame};

AnimResourceDesc RecordingTable(u32 frames, u16 delay, bool loop, u16 loopStart)
{
    std::vector<AnimFrame> list;
    for (u32 i = 0; i < frames; ++i)
    {
        AnimFrame frame = MakeFrame(16, 0, 4, 2, static_cast<u8>(i + 1));
        frame.callbacks.push_back({0, {i}});
        list.push_back(frame);
    }
    return OneTable(list, delay, loop, loopStart);
}

} // namespace

class HeskAnimationStepTest : public HeskAnimationTest
{
protected:
    Animation* InitRecording(const AnimResourceDesc& desc, u16 maxW = 4, u16 maxH = 2)
    {
        return InitRecording(Fixtures::WriteAnimResource(desc, Encode).bytes, maxW, maxH);
    }

    Animation* InitRecording(const std::vector<u8>& bytes, u16 maxW = 4, u16 maxH = 2)
    {
        u8** handle = PutInHeap(bytes, kResourceId);
        auto* anim = new Animation();
        mAnimations.push_back(anim);
        sDecoded.clear();
        sStep = 0;
        // As owners do, the callbacks are set after the set-up: its own decode is not seen.
        EXPECT_EQ(anim->Init_402D20(kTableOffset, Hesk::gObjList_animations_505564, nullptr, maxW, maxH, handle, 1,
                                    0, 0),
                  1);
        anim->SetFrameCallbacks(kRecorder, 1);
        return anim;
    }

    static void Step() { ++sStep, AnimationBase::AnimateAll_4034F0(Hesk::gObjList_animations_505564); }
};

TEST_F(HeskAnimationStepTest, FramesAreDecodedAtTheStepsThePlayRulesGive)
{
    struct Case
    {
        const char* name;
        u32 frames;
        u16 delay;
        bool loop;
        u16 loopStart;
        s32 steps;
        // After this step the animation plays backwards (0: never).
        s32 backwardsAfter;
        std::vector<std::pair<s32, s32>> decoded;
        bool ended;
    };
    // Delay counts steps: with 2, the single frame comes at steps 1 and 3, and with 0 only the
    // first decode happens. Forwards, a loop goes from the last frame to its start, 4 to 2.
    // Backwards it goes from the start to the last, 2 to 4, and without a loop it holds at frame
    // 0. The end bit belongs to passing the last frame forwards, so neither backwards case sets
    // it.
    const std::vector<Case> cases = {
        {"one frame, not looping", 1, 2, false, 0, 8, 0, {{1, 0}, {3, 0}}, true},
        {"one frame, looping", 1, 1, true, 0, 6, 0, {{1, 0}, {2, 0}}, true},
        {"delay 0", 3, 0, false, 0, 5, 0, {{1, 0}}, false},
        {"loop start 2 forwards", 5, 1, true, 2, 8, 0, {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 2}, {7, 3}, {8, 4}},
         true},
        {"loop start 2 backwards", 5, 1, true, 2, 10, 5,
         {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 3}, {7, 2}, {8, 4}, {9, 3}, {10, 2}}, false},
        {"not looping backwards holds on frame 0", 3, 1, false, 0, 8, 3, {{1, 0}, {2, 1}, {3, 2}, {4, 1}, {5, 0}, {6, 0}},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Animation* anim = InitRecording(RecordingTable(c.frames, c.delay, c.loop, c.loopStart));
        for (s32 i = 0; i < c.steps; ++i)
        {
            Step();
            if (sStep == c.backwardsAfter)
            {
                // Set after the step has run, so the next step is the first to go back: frame 4 at
                // step 5, frame 3 at step 6.
                anim->mFlags |= AnimationBase::eBit19_LoopBackwards;
            }
        }
        EXPECT_EQ(sDecoded, c.decoded);
        EXPECT_EQ((anim->mFlags & AnimationBase::eBit12_ForwardLoopCompleted) != 0, c.ended);
        // Takes the animation off the list; otherwise the next case's steps would advance it too
        // and mix its records in.
        anim->VCleanUp_403F40();
    }
}

TEST_F(HeskAnimationStepTest, SetFrameLandsTheNextStepOnTheFrameOrOnTheEndOfTheTable)
{
    struct Case
    {
        s16 frame;
        s32 decoded;
        s16 counterAfter;
        bool lastFrame;
    };
    // The three steps before have reached frame 2. Negative numbers count as 0, while 8 in a table
    // of 5 is held to 4, the last, with the last-frame bit set and the counter at 0 rather than
    // the delay of 1.
    const std::vector<Case> cases = {{-1, 0, 1, false}, {-7, 0, 1, false}, {2, 2, 1, false}, {5 + 3, 4, 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frame);
        Animation* anim = InitRecording(RecordingTable(5, 1, false, 0));
        Step();
        Step();
        Step();
        anim->SetFrame_402AC0(c.frame);
        sDecoded.clear();
        Step();
        ASSERT_EQ(sDecoded.size(), 1u);
        EXPECT_EQ(sDecoded[0].second, c.decoded);
        EXPECT_EQ(anim->mFrameChangeCounter, c.counterAfter);
        EXPECT_EQ((anim->mFlags & AnimationBase::eBit18_IsLastFrame) != 0, c.lastFrame);
        anim->VCleanUp_403F40();
    }
}

TEST_F(HeskAnimationStepTest, SwitchingTablesRestartsAtFrameZeroAndTakesTheLoopBit)
{
    AnimResourceDesc desc = RecordingTable(3, 1, false, 0);
    AnimFrameTable looping = desc.tables[0];
    looping.offset = kTableOffset + 32;
    looping.loop = true;
    looping.frames = {2, 1};
    desc.tables.push_back(looping);
    Animation* anim = InitRecording(desc);
    Step();
    Step();
    Step();
    Step();
    ASSERT_TRUE(anim->mFlags & AnimationBase::eBit12_ForwardLoopCompleted);

    sDecoded.clear();
    EXPECT_EQ(anim->Set_Animation_Data_402A40(static_cast<s32>(looping.offset), nullptr), 1);
    EXPECT_EQ(anim->mFlags & (AnimationBase::eBit12_ForwardLoopCompleted | AnimationBase::eBit8_Loop),
              AnimationBase::eBit8_Loop);
    Step();
    Step();
    Step();
    // The switch decodes frame 0 at once (step 4), then the steps play 0, 1, 0.
    EXPECT_EQ(sDecoded, (std::vector<std::pair<s32, s32>>{{4, 2}, {5, 2}, {6, 1}, {7, 2}}));
}

TEST_F(HeskAnimationStepTest, ACallbackIndexPastTheTableEndsTheFramesCallbacksWithAnErrorLine)
{
    AnimResourceDesc desc = RecordingTable(2, 1, false, 0);
    // An index outside the table has no function to say how long its data is, so the walk cannot
    // find the next entry. The second callback would record 9; its absence shows that the walk
    // stopped.
    desc.frames[1].callbacks = {{3, {}}, {0, {9}}};
    InitRecording(desc);
    Step();
    Fixtures::LogCapture log;
    Step();
    EXPECT_EQ(sDecoded, (std::vector<std::pair<s32, s32>>{{1, 0}}));
    EXPECT_TRUE(log.Contains("Frame callback index 3 is past the table of 1"));
}

// The resource ends just after the last callback's index: its data word would lie outside.
TEST_F(HeskAnimationStepTest, ACallbackWhoseDataWordLiesPastTheResourceIsNotCalled)
{
    AnimResourceDesc desc = RecordingTable(2, 1, false, 0);
    desc.frames[1].callbacks = {{0, {}}};
    Fixtures::AnimResourceLayout layout = Fixtures::WriteAnimResource(desc, Encode);
    // Frame 1 shows frame 0's picture, so that nothing of the resource follows its record.
    const u32 record = layout.frameInfoOffsets[1];
    // A frame's record starts with the offset of its header, so overwriting that word makes frame
    // 1 point to frame 0's picture.
    const u32 header = layout.frameHeaderOffsets[0];
    std::memcpy(layout.bytes.data() + record, &header, sizeof(header));
    // Keeps the record's head and the one index word. The callback's data would begin at exactly
    // the new end.
    layout.bytes.resize(record + Fixtures::kFrameInfoHeaderSize + sizeof(u32));
    InitRecording(layout.bytes);
    Step();
    Fixtures::LogCapture log;
    Step();
    EXPECT_EQ(sDecoded, (std::vector<std::pair<s32, s32>>{{1, 0}}));
    EXPECT_TRUE(log.Contains("The data word of frame callback index 0 runs past the end of frame 1 (record at " +
                             std::to_string(record) + ") of animation resource " + std::to_string(kResourceId)));
}

// The guard dog's entry is the table's third: the ball's follows it, and nothing after that.
TEST_F(HeskAnimationStepTest, AnOwnersIndexesReachOnlyTheTableFromItsOwnEntry)
{
    AnimResourceDesc desc = RecordingTable(1, 1, false, 0);
    // Index 0 is the dog's and takes one word, index 1 the ball's and takes two. Index 2 ends the
    // walk, so the last callback with 10 is not reached.
    desc.frames[0].callbacks = {{1, {7, 8}}, {0, {9}}, {2, {}}, {0, {10}}};
    Animation* anim = InitRecording(desc);
    Hesk::SetOwnFrameCallbacks(*anim, Hesk::FrameCallbackOwner::eDurg_2);
    Fixtures::LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains("Hesk::Animation_OnFrame_ZBallSmacker_41FB00 [W] Not implemented"));
    EXPECT_TRUE(log.Contains("Frame callback index 2 is past the table of 2"));
    // The walk stepped over the ball's two words and the dog's one to reach index 2.
    EXPECT_FALSE(log.Contains("leaves its data"));
}

TEST_F(HeskAnimationStepTest, EachCallbackContinuesTheWalkWhereItsDataEnded)
{
    AnimResourceDesc desc = RecordingTable(1, 1, false, 0);
    // If the walk did not go on from the returned address, the 5 would be taken for a callback
    // index and only the first pair would be recorded.
    desc.frames[0].callbacks = {{0, {5}}, {0, {6}}, {0, {7}}};
    InitRecording(desc);
    Step();
    EXPECT_EQ(sDecoded, (std::vector<std::pair<s32, s32>>{{1, 5}, {1, 6}, {1, 7}}));
}

TEST_F(HeskAnimationTest, AFrameTakesTheVramWidthOfItsDepth)
{
    struct Case
    {
        u8 depth;
        s16 units;
    };
    // Rows are rounded up to an even number of words: 13 texels need 3.25 words at 4 bits and take
    // 4, need 6.5 at 8 bits and take 8, need 13 at 16 bits and take 14.
    for (const Case c : {Case{4, 4}, Case{8, 8}, Case{16, 14}})
    {
        SCOPED_TRACE(static_cast<int>(c.depth));
        AnimResourceDesc desc = OneTable({MakeFrame(c.depth, 0, 13, 3)});
        desc.palette = Palette(c.depth == 4 ? 16 : 256);
        // A buffer 40 wide leaves room in the rectangle to the right of the frame, where the last
        // check looks for an untouched column.
        Animation* anim = InitAnimation(PutInHeap(Fixtures::WriteAnimResource(desc, Encode).bytes), kTableOffset, 40, 3);
        const PSX_RECT rect = anim->mVramRect;
        FillVram(rect, 0x7A5A);
        anim->SetFrame_402AC0(0);
        AnimationBase::AnimateAll_4034F0(Hesk::gObjList_animations_505564);
        // 16-bit colours are converted on their way in: only where the upload wrote is compared.
        for (const u16 word : ReadVram({rect.x, rect.y, c.units, 3}))
        {
            EXPECT_NE(word, 0x7A5A);
        }
        EXPECT_EQ(ReadVram({static_cast<s16>(rect.x + c.units), rect.y, 1, 3}), std::vector<u16>(3, 0x7A5A));
        anim->VCleanUp_403F40();
    }
}

TEST_F(HeskAnimationTest, EveryCompressionTheFirstGameUsesUploadsTheSameImage)
{
    for (const u8 compression : {0, 2, 3, 4, 5})
    {
        SCOPED_TRACE(static_cast<int>(compression));
        AnimResourceDesc desc = OneTable({MakeFrame(8, compression, 7, 5)});
        desc.palette = Palette(256);
        Animation* anim = InitAnimation(PutInHeap(Fixtures::WriteAnimResource(desc, Encode).bytes), kTableOffset, 7, 5);
        // Seven 8-bit texels and a padding byte make 4 words a row. The set-up's own decode has
        // uploaded them, so no step is needed.
        EXPECT_EQ(ReadVram({anim->mVramRect.x, anim->mVramRect.y, 4, 5}),
                  Words(Fixtures::FrameUploadImage(desc.frames[0])));
        anim->VCleanUp_403F40();
    }
}

TEST_F(HeskAnimationTest, AFrameLargerThanItsDecodeBufferIsNotUploaded)
{
    AnimResourceDesc desc = OneTable({MakeFrame(8, 2, 4, 4), MakeFrame(8, 2, 30, 30, 5)});
    desc.palette = Palette(256);
    Animation* anim = InitAnimation(PutInHeap(Fixtures::WriteAnimResource(desc, Encode).bytes), kTableOffset, 4, 4);
    const PSX_RECT rect = anim->mVramRect;
    AnimationBase::AnimateAll_4034F0(Hesk::gObjList_animations_505564);
    // Filled between the two steps: the first has shown the 4 x 4 frame, the second moves to the
    // 30 x 30 one. The frame number still advances, but the marker has to survive in the whole
    // rectangle.
    FillVram(rect, 0x7A5A);
    Fixtures::LogCapture log;
    AnimationBase::AnimateAll_4034F0(Hesk::gObjList_animations_505564);
    EXPECT_EQ(anim->mCurrentFrame, 1);
    EXPECT_TRUE(log.Contains("does not fit its decode buffer"));
    EXPECT_EQ(ReadVram(rect), std::vector<u16>(static_cast<std::size_t>(rect.w * rect.h), 0x7A5A));
}

TEST_F(HeskAnimationTest, MalformedFramesAndTablesAreFatalAndSaySo)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> says;
        AnimResourceDesc desc;
        // Patches the written bytes; offset of the table's frame count when true.
        bool countPastTheEnd;
    };
    AnimFrame unknown = MakeFrame(16, 0, 4, 2);
    unknown.compression = 6;
    unknown.pixelData = std::vector<u8>(16, 0);
    const std::vector<Case> cases = {
        {"a compression above 5", {"Unknown compression type"}, OneTable({unknown}), false},
        {"a frame count past the end", {"Animation resource 77", "runs past the end"}, OneTable({MakeFrame(16, 0, 4, 2)}),
         true},
        {"a loop start past the frames", {"Animation resource 77", "loops to frame 3 of 1"},
         OneTable({MakeFrame(16, 0, 4, 2)}, 1, true, 3), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<u8> bytes = Fixtures::WriteAnimResource(c.desc, Encode).bytes;
        if (c.countPastTheEnd)
        {
            // Overwrites the low byte of the table's frame count, turning 1 into 240, far more
            // entries than the resource holds.
            bytes[kTableOffset + 2] = 0xF0;
        }
        u8** handle = PutInHeap(bytes);
        const std::string fatal = Fixtures::FatalOf([&] { InitAnimation(handle, kTableOffset, 4, 2); });
        for (const std::string& text : c.says)
        {
            EXPECT_NE(fatal.find(text), std::string::npos) << fatal;
        }
        Hesk::ResourceManager::FreeResource_455550(handle);
    }
}

TEST_F(HeskAnimationTest, AFramePastTheCountIsFatalNamingTheResourceAndTheFrame)
{
    Animation* anim = InitAnimation(PutInHeap(Fixtures::WriteAnimResource(RecordingTable(2, 1, false, 0), Encode).bytes),
                                    kTableOffset, 4, 2);
    EXPECT_NE(anim->Get_FrameHeader_403A00(1), nullptr);
    const std::string fatal = Fixtures::FatalOf([&] { anim->Get_FrameHeader_403A00(2); });
    EXPECT_NE(fatal.find("Animation resource 77"), std::string::npos) << fatal;
    EXPECT_NE(fatal.find("frame 2 of a table of 2"), std::string::npos) << fatal;
}

TEST_F(HeskAnimationTest, ASetUpThatCannotPlayReturnsZero)
{
    Fixtures::LogCapture log;
    Animation* none = InitAnimation(nullptr, kTableOffset, 4, 2);
    EXPECT_EQ(none->mFlags, 0u);
    EXPECT_TRUE(log.Contains("Animation init failed because the resource wasn't loaded!"));

    AnimFrame odd = MakeFrame(16, 0, 4, 2);
    AnimResourceDesc desc = OneTable({odd});
    std::vector<u8> bytes = Fixtures::WriteAnimResource(desc, Encode).bytes;
    const u32 header = Fixtures::WriteAnimResource(desc, Encode).frameHeaderOffsets[0];
    bytes[header + 6] = 7;
    s16 result = 1;
    InitAnimation(PutInHeap(bytes), kTableOffset, 4, 2, &result);
    EXPECT_EQ(result, 0);
    // Neither failed set-up may leave its animation in the list, where later steps would advance
    // it.
    EXPECT_EQ(Hesk::gObjList_animations_505564->Size(), 0);
}

TEST_F(HeskAnimationTest, TheCleanUpGivesBackEverythingTheSetUpTook)
{
    AnimResourceDesc desc = OneTable({MakeFrame(8, 2, 6, 4)});
    desc.palette = Palette(256);
    u8** handle = PutInHeap(Fixtures::WriteAnimResource(desc, Encode).bytes);
    // Counted before the set-up. Ending one below this value means that the clean-up also gives up
    // the reference the allocation made.
    const s16 refs = Hesk::ResourceManager::Get_Header_455620(handle)->mRefCount;
    Animation* anim = InitAnimation(handle, kTableOffset, 6, 4);
    const PSX_RECT vram = anim->mVramRect;
    const auto dbufs = [] {
        s32 count = 0;
        for (const ResourceHeapBlock& block : Hesk::HeskResourceHeapBlocks())
        {
            count += block.mType == 0x66754244 ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(dbufs(), 1);
    EXPECT_EQ(Hesk::gObjList_animations_505564->Size(), 1);

    anim->VCleanUp_403F40();
    EXPECT_EQ(dbufs(), 0);
    EXPECT_EQ(Hesk::gObjList_animations_505564->Size(), 0);
    EXPECT_EQ(Hesk::ResourceManager::Get_Header_455620(handle)->mRefCount, refs - 1);
    PSX_RECT again{};
    // Asking for the same size has to yield the same place; were the old area still held, the
    // request would land elsewhere.
    ASSERT_NE(Hesk::vram_alloc_450B20(6, 4, 8, again), 0);
    EXPECT_EQ(again.x, vram.x);
    EXPECT_EQ(again.y, vram.y);
}

class HeskAnimationRenderTest : public HeskAnimationTest
{
protected:
    static constexpr s32 kOtSlots = 48;
    // Serves as the ordering table: a primitive is linked in at the slot of its render layer, so
    // the layers used, 12 and 27, have to be below 48.
    PrimHeader* mOt[kOtSlots] = {};
};

// Without the frame offset the numbers can be followed directly: x 100 * 40 / 23 is cut to 173,
// the right edge 100 + 26 - 1 = 125 to 217, and y is taken as it is, 50 to 50 + 20 - 1 = 69. Left
// of the screen the cut goes towards zero, -60 to -104. A given width of 0 means the frame's own
// size; with a width given, height 0 draws one line, as height 1 does.
TEST_F(HeskAnimationRenderTest, TheQuadTakesGameUnitsTheRoundingsAndTheScreenConversion)
{
    struct Case
    {
        const char* name;
        u32 flags;
        s32 scale;
        s32 x;
        s16 width;
        s16 height;
        s16 x0, x1, y0, y1;
        bool uvMirrored;
    };
    // A 46 x 20 frame (26 game units wide) with its corner at (-10, -20), drawn at y 50.
    const std::vector<Case> cases = {
        {"as it is", 0, 0x10000, 100, 0, 0, 158, 202, 31, 50, false},
        {"mirrored", AnimationBase::eBit5_FlipX, 0x10000, 100, 0, 0, 146, 190, 31, 50, true},
        {"half size", 0, 0x8000, 100, 0, 0, 166, 188, 40, 49, false},
        {"no frame offset", AnimationBase::eBit20_NoFrameOffset, 0x10000, 100, 0, 0, 173, 217, 50, 69, false},
        {"left of the screen", AnimationBase::eBit20_NoFrameOffset, 0x10000, -60, 0, 0, -104, -60, 50, 69, false},
        {"given width, height 0", 0, 0x10000, 100, 30, 0, 158, 209, 31, 31, false},
        {"given width, height 1", 0, 0x10000, 100, 30, 1, 158, 209, 31, 31, false},
    };
    AnimFrame frame = MakeFrame(16, 0, 46, 20);
    frame.xOffset = -10;
    frame.yOffset = -20;
    Animation* anim =
        InitAnimation(PutInHeap(Fixtures::WriteAnimResource(OneTable({frame}), Encode).bytes), kTableOffset, 46, 20);
    // A texture page starts at a multiple of 64 words, and a 16-bit texel is one word, so this is
    // the frame's left edge within its page.
    const u8 uLeft = static_cast<u8>(anim->mVramRect.x & 63);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        anim->mFlags = (anim->mFlags & ~(AnimationBase::eBit5_FlipX | AnimationBase::eBit20_NoFrameOffset)) | c.flags;
        // Fixed point with 16 fraction bits: 0x10000 is 1, 0x8000 a half.
        anim->mSpriteScale = FP_FromRaw(c.scale);
        anim->mRenderLayer = 27;
        anim->VRender_403AE0(c.x, 50, mOt, c.width, c.height);
        const Poly_FT4& poly = anim->mOtData[0];
        EXPECT_EQ(Prim_GetX0(&poly), c.x0);
        EXPECT_EQ(Prim_GetX1(&poly), c.x1);
        EXPECT_EQ(Prim_GetX2(&poly), c.x0);
        EXPECT_EQ(Prim_GetY0(&poly), c.y0);
        EXPECT_EQ(Prim_GetY2(&poly), c.y1);
        EXPECT_EQ(Prim_GetY3(&poly), c.y1);
        EXPECT_EQ(Prim_GetU0(&poly) == uLeft, !c.uvMirrored);
        EXPECT_EQ(mOt[27], &anim->mOtData[0].mBase);
        // A pointer left from this case would satisfy the check of the next one even if that drew
        // nothing.
        mOt[27] = nullptr;
    }
}

TEST_F(HeskAnimationRenderTest, ACopyOfTheFrameIsPlacedAsGivenAtItsOwnScale)
{
    AnimFrame frame = MakeFrame(16, 0, 20, 10);
    frame.xOffset = -6;
    frame.yOffset = -10;
    Animation* source =
        InitAnimation(PutInHeap(Fixtures::WriteAnimResource(OneTable({frame}), Encode).bytes), kTableOffset, 20, 10);
    // The copy's own flags hold no flip; it has to take the mirroring from its source.
    source->mFlags |= AnimationBase::eBit5_FlipX;
    source->VRender_403AE0(100, 50, mOt, 0, 0);

    Hesk::AnimationUnknown copy;
    copy.mAnimPtr = source;
    copy.mFlags = AnimationBase::eBit3_Render;
    copy.mSpriteScale = FP_FromRaw(0x8000);
    copy.mRed = 9;
    copy.mRenderLayer = 12;
    copy.VRender2_403FD0(200, 40, mOt);
    // Offset -3, -5 and size 10 x 5 at half size, mirrored in x: 200 + 3 - 10.
    const Poly_FT4& poly = copy.mOtData[0];
    // Placed without the screen conversion, edges inclusive: right 193 + 10 - 1 = 202, top 40 - 5
    // = 35, bottom 35 + 5 - 1 = 39.
    EXPECT_EQ(Prim_GetX0(&poly), 193);
    EXPECT_EQ(Prim_GetX1(&poly), 202);
    EXPECT_EQ(Prim_GetY0(&poly), 35);
    EXPECT_EQ(Prim_GetY3(&poly), 39);
    EXPECT_EQ(poly.mBase.mR0, 9);
    EXPECT_EQ(Prim_GetU0(&poly), Prim_GetU0(&source->mOtData[0]));
    EXPECT_EQ(mOt[12], &copy.mOtData[0].mBase);
}

} // namespace HeskAnimationTests
