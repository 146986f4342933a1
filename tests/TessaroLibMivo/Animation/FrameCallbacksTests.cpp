// The frame-command dispatch over real "Anim" resources: the commands a frame names run in order
// with their parameter words, and callback words that are wrong (an index past the table, a null
// entry, words running past the resource) end the frame's commands without reading outside it.
#include "AnimationFixture.hpp"

#include "Animation/FrameCallbacks.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FrameCallbacksTests {

namespace {

using Fixtures::AnimFrame;
using Fixtures::CallbackOffsets;
using Fixtures::FrameCallbackDesc;

constexpr u32 kTableOffset = 16;
constexpr u32 kResourceId = 912;

struct Call
{
    u32 index;
    s16 x;
    s16 y;
    BaseGameObject* owner;

    bool operator==(const Call&) const = default;
};

std::vector<Call> sCalls;
s32 sWordsUsedByCommand3 = 1;

template <u32 Index>
s32 Record(BaseGameObject* pObj, s16* pData)
{
    sCalls.push_back({Index, pData[0], pData[1], pObj});
    return Index == 3 ? sWordsUsedByCommand3 : 1;
}

// Index 2 is empty: a frame naming it ends its commands there.
const TFrameCallBackType kTestTable[4] = {&Record<0>, &Record<1>, nullptr, &Record<3>};

AnimFrame Picture()
{
    AnimFrame frame;
    frame.width = 2;
    frame.height = 2;
    frame.depth = 16;
    frame.compression = 0;
    frame.colours = {1, 2, 3, 4};
    return frame;
}

class FrameCallbacksTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        sCalls.clear();
        sWordsUsedByCommand3 = 1;
    }

    // A one-frame table whose frame carries the callbacks. With cutAfterWords, the frame's record
    // is the last thing in the resource and the resource ends that many words after its header
    // (the frame borrows the picture of another frame, which comes first).
    Animation* Play(const std::vector<FrameCallbackDesc>& callbacks, std::optional<s16> count = {},
                    std::optional<u32> cutAfterWords = {})
    {
        Fixtures::AnimResourceDesc desc;
        desc.frames.push_back(Picture());
        AnimFrame frame = Picture();
        frame.callbacks = callbacks;
        frame.callbackCount = count;
        desc.frames.push_back(frame);
        Fixtures::AnimFrameTable table;
        table.offset = kTableOffset;
        table.frames = {1};
        desc.tables = {table};
        Fixtures::AnimResourceLayout layout = Fixtures::WriteAnimResource(desc);
        if (cutAfterWords)
        {
            const u32 info = layout.frameInfoOffsets[1];
            for (u32 i = 0; i < 4; ++i)
            {
                layout.bytes[info + i] = static_cast<u8>(layout.frameHeaderOffsets[0] >> (8 * i));
            }
            layout.bytes.resize(info + Fixtures::kFrameInfoHeaderSize + 4 * *cutAfterWords);
        }
        Animation* anim = InitAnimation(PutInHeap(layout.bytes, kResourceId), kTableOffset, 2, 2);
        anim->mGameObj = &mOwner;
        anim->SetFrameCallbacks(kTestTable);
        anim->vDecode_40AC90();
        return anim;
    }

    // Never constructed: only its address is handed to the commands.
    alignas(BaseGameObject) unsigned char mOwnerBytes[sizeof(BaseGameObject)] = {};
    BaseGameObject& mOwner = *reinterpret_cast<BaseGameObject*>(mOwnerBytes);
};

TEST_F(FrameCallbacksTest, CommandsRunInOrderWithTheirWordAndSkipWhatTheyConsume)
{
    // Command 3 consumes two words: the word after its parameter is not taken for an index.
    sWordsUsedByCommand3 = 2;
    Play({{0, {CallbackOffsets(10, -4)}},
          {3, {CallbackOffsets(-7, 300), 2}},
          {1, {CallbackOffsets(5, 6)}}});
    const std::vector<Call> expected = {{0, 10, -4, &mOwner}, {3, -7, 300, &mOwner}, {1, 5, 6, &mOwner}};
    EXPECT_EQ(sCalls, expected);
}

TEST_F(FrameCallbacksTest, NothingRunsWithoutATableOrAtACountOfZero)
{
    Animation* anim = Play({{0, {0}}}, 0);
    EXPECT_TRUE(sCalls.empty());
    anim->mFnPtrArray = nullptr;
    anim->mFnPtrArrayCount = 0;
    anim->Invoke_CallBacks_40B7A0();
    EXPECT_TRUE(sCalls.empty());
}

TEST_F(FrameCallbacksTest, WrongCallbackWordsEndTheFramesCommands)
{
    const struct
    {
        const char* what;
        std::vector<FrameCallbackDesc> callbacks;
        std::optional<s16> count;
        std::optional<u32> cutAfterWords;
        std::size_t callsRun;
        // The error line; empty when there is none.
        std::string error;
    } cases[] = {
        {"a null entry", {{0, {0}}, {2, {0}}, {1, {0}}}, {}, {}, 1, ""},
        {"an index past the table", {{0, {0}}, {4, {0}}, {1, {0}}}, {}, {}, 1,
         "Frame callback index 4 is past the table of 4 in frame 0 (record at "},
        {"a huge index", {{0xFFFFFFFFu, {0}}}, {}, {}, 0, "Frame callback index 4294967295 is past the table of 4"},
        {"a count past the resource's end", {{0, {0}}}, 2, 2u, 1, "Frame callback 1 of 2 runs past the end of frame 0"},
        {"a parameter word past the end", {{0, {0}}, {1, {0}}}, {}, 3u, 1,
         "The parameter word of frame callback index 1 runs past the end of frame 0"},
        {"a command skipping past the end", {{3, {0}}}, {}, 2u, 1,
         "Frame callback index 3 skips 5 parameter words past the end of frame 0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        sCalls.clear();
        sWordsUsedByCommand3 = c.what == std::string("a command skipping past the end") ? 5 : 1;
        Fixtures::LogCapture log;
        Play(c.callbacks, c.count, c.cutAfterWords);
        EXPECT_EQ(sCalls.size(), c.callsRun);
        if (c.error.empty())
        {
            EXPECT_FALSE(log.Contains("callback"));
        }
        else
        {
            EXPECT_TRUE(log.Contains(c.error)) << c.error;
            EXPECT_TRUE(log.Contains("of animation resource " + std::to_string(kResourceId)));
        }
    }
}

} // namespace

} // namespace FrameCallbacksTests
