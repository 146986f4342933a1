#include "Animation/Animation.hpp"

#include "Psx/VramWriteJournal.hpp"
#include "Renderer/Tiles.hpp"
#include "Sdl/SdlSurface.hpp"
#include "TessaroLibMivo/Animation/AnimationFixture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace AnimationUploadRepeatTests {

namespace {

using Fixtures::AnimFrame;
using Fixtures::AnimFrameTable;
using Fixtures::AnimResourceDesc;

// ---- The journal against a plain list of every write --------------------------------------------

struct Write
{
    PSX_RECT rect;
    bool all;
};

bool Meets(const PSX_RECT& a, const PSX_RECT& b)
{
    return a.x < b.x + b.w && a.y < b.y + b.h && b.x < a.x + a.w && b.y < a.y + a.h;
}

PSX_RECT RandomRect(std::mt19937& random)
{
    std::uniform_int_distribution<s32> x(0, 60);
    std::uniform_int_distribution<s32> size(0, 12);
    const s32 left = x(random);
    const s32 top = x(random);
    const s32 w = size(random);
    const s32 h = size(random);
    return PSX_RECT{static_cast<s16>(left), static_cast<s16>(top), static_cast<s16>(w), static_cast<s16>(h)};
}

TEST(VramWriteJournalTest, AnswersAsAPlainListOfEveryWriteDoes)
{
    std::mt19937 random(71);
    const VramWriteJournal::Mark start = VramWriteJournal::Now();
    std::vector<Write> writes;
    s32 unwrittenAnswers = 0;
    for (s32 step = 0; step < 4000; ++step)
    {
        const u32 kind = random() % 100;
        if (kind < 3)
        {
            VramWriteJournal::NoteAll();
            writes.push_back({PSX_RECT{}, true});
        }
        else if (kind < 60)
        {
            const PSX_RECT rect = RandomRect(random);
            VramWriteJournal::NoteRect(rect);
            writes.push_back({rect, false});
        }
        else
        {
            // A mark somewhere in the last stretch of writes, or one from before them all.
            const u64 back = random() % (VramWriteJournal::kRingEntries + 20);
            const u64 mark = back > writes.size() ? start : start + writes.size() - back;
            const PSX_RECT rect = RandomRect(random);
            bool plain = true;
            for (u64 n = mark - start; n < writes.size(); ++n)
            {
                plain = plain && !writes[n].all && !Meets(writes[n].rect, rect);
            }
            const bool kept = VramWriteJournal::UnwrittenSince(mark, rect);
            // The journal may forget (then it answers "written"), never the other way round; within
            // its ring it answers exactly.
            if (writes.size() - (mark - start) < VramWriteJournal::kRingEntries)
            {
                ASSERT_EQ(kept, plain) << "step " << step << ", " << writes.size() - (mark - start) << " writes back";
            }
            else
            {
                ASSERT_FALSE(kept) << "step " << step;
            }
            unwrittenAnswers += kept ? 1 : 0;
        }
    }
    EXPECT_GT(unwrittenAnswers, 50);
    EXPECT_FALSE(VramWriteJournal::UnwrittenSince(VramWriteJournal::Now() + 1, PSX_RECT{0, 0, 1, 1}));
}

// ---- Animations: the same video memory as when every frame is uploaded --------------------------

constexpr std::array<u32, 3> kTables = {16, 80, 144};

// Frames of a few sizes and compressions; tables that share frames and repeat them, so that many
// steps upload what is already in place.
AnimResourceDesc Resource(u8 depth, u8 seed)
{
    AnimResourceDesc desc;
    const std::array<u8, 2> compressions = depth == 16 ? std::array<u8, 2>{0, 5} : std::array<u8, 2>{0, 3};
    for (u32 i = 0; i < 6; ++i)
    {
        AnimFrame frame;
        frame.depth = depth;
        frame.compression = i == 5 && depth == 8 ? 2 : compressions[i % 2];
        frame.width = static_cast<u8>(8 + 4 * (i % 3));
        frame.height = static_cast<u8>(5 + i);
        for (u32 y = 0; y < frame.height; ++y)
        {
            for (u32 x = 0; x < frame.width; ++x)
            {
                const u32 value = (seed + 7 * i + x + 3 * y) % 63 + 1;
                if (depth == 16)
                {
                    frame.colours.push_back(static_cast<u16>(value | (value % 32) << 5 | (i % 32) << 10));
                }
                else
                {
                    frame.texels.push_back(static_cast<u8>(value));
                }
            }
        }
        desc.frames.push_back(frame);
    }
    const std::array<std::vector<u32>, 3> frames = {{{0, 0, 1, 1, 0}, {2, 3, 3, 2}, {4, 5, 4, 0, 5, 1}}};
    for (u32 t = 0; t < kTables.size(); ++t)
    {
        AnimFrameTable table;
        table.offset = kTables[t];
        table.frameDelay = static_cast<u16>(1 + t % 2);
        table.loop = t != 1;
        table.frames = frames[t];
        desc.tables.push_back(table);
    }
    if (depth == 8)
    {
        for (u32 i = 0; i < 256; ++i)
        {
            desc.palette.push_back(static_cast<u16>(i % 32 | (i / 8 % 32) << 5));
        }
    }
    return desc;
}

// A hash of all of video memory, eight bytes at a time. Read without a lock, which would count as
// a write to all of it and hide every repeat from one frame to the next.
u64 VramHash()
{
    SDL_Surface* surface = GetPsxVram()->mSurface;
    const u8* pixels = static_cast<const u8*>(Sdl::SurfacePixels(surface));
    const s32 pitch = Sdl::SurfacePitch(surface);
    u64 hash = 14695981039346656037ull;
    for (s32 y = 0; pixels && y < kPsxVramHeight; ++y)
    {
        const u8* row = pixels + y * pitch;
        for (s32 i = 0; i < kPsxVramWidth * 2; i += 8)
        {
            u64 word = 0;
            std::memcpy(&word, row + i, sizeof(word));
            hash = (hash ^ word) * 1099511628211ull;
            hash ^= hash >> 29;
        }
    }
    return hash;
}

class AnimationUploadRepeatTest : public AnimationTest
{
protected:
    void TearDown() override
    {
        Animation::SetUploadEveryFrameForTests(false);
        AnimationTest::TearDown();
    }

    // Starts afresh, then runs the seed's frames: motion changes (some to another resource), set
    // frames, other writes into the animations' video memory (another animation's upload into a
    // shared slot, clears, a palette put onto a slot, pixels written straight in), and the
    // animation step. Gives video memory's hash after every frame; counts the writes the journal
    // saw.
    std::vector<u64> Run(u32 seed, bool everyFrame, u64& writes)
    {
        for (Animation* anim : mAnimations)
        {
            anim->vCleanUp_40C630();
            delete anim;
        }
        mAnimations.clear();
        Fixtures::DeleteList(gObjList_animations_5C1A24);
        gObjList_animations_5C1A24 = NewList<AnimationBase>();
        ResourceManager::Init_49BCE0();
        Vram_init_495660();
        Vram_alloc_explicit_4955F0(0, 0, 639, 271);
        Pal_Area_Init_483080(0, 240, 640, 32);
        const PSX_RECT all{0, 0, kPsxVramWidth, kPsxVramHeight};
        PSX_ClearImage_4F5BD0(&all, 0, 0, 0);
        Animation::SetUploadEveryFrameForTests(everyFrame);

        u8** eight = PutInHeap(Fixtures::WriteAnimResource(Resource(8, 3)).bytes, 77);
        u8** sixteen = PutInHeap(Fixtures::WriteAnimResource(Resource(16, 9)).bytes, 78);
        // The same layout with other pixels: a motion change may switch to it.
        u8** otherEight = PutInHeap(Fixtures::WriteAnimResource(Resource(8, 5)).bytes, 79);
        std::vector<u8**> resources;
        for (s32 i = 0; i < 6; ++i)
        {
            u8** res = i % 3 == 2 ? sixteen : eight;
            resources.push_back(res);
            s16 ok = 0;
            InitAnimation(res, kTables[static_cast<std::size_t>(i) % kTables.size()], 16, 12, &ok);
            EXPECT_EQ(ok, 1) << "animation " << i;
        }
        // Animations 1 and 4 upload into the slots of 0 and 3.
        mAnimations[1]->mVramRect = mAnimations[0]->mVramRect;
        mAnimations[4]->mVramRect = mAnimations[3]->mVramRect;

        std::mt19937 random(seed);
        std::vector<u64> hashes;
        const VramWriteJournal::Mark start = VramWriteJournal::Now();
        for (s32 frame = 0; frame < 150; ++frame)
        {
            for (std::size_t i = 0; i < mAnimations.size(); ++i)
            {
                Animation* anim = mAnimations[i];
                const u32 action = random() % 100;
                if (action < 20)
                {
                    const u32 table = random() % kTables.size();
                    // Half the time the same table of the other resource, as a change of bundle.
                    const u32 kind = random() % 4;
                    if (resources[i] != sixteen && kind < 2)
                    {
                        const s32 offset = kind == 0 ? static_cast<s32>(anim->mFrameTableOffset)
                                                     : static_cast<s32>(kTables[table]);
                        anim->Set_Animation_Data_409C80(offset, anim->mAnimRes == eight ? otherEight : eight);
                    }
                    else
                    {
                        anim->Set_Animation_Data_409C80(static_cast<s32>(kTables[table]), resources[i]);
                    }
                }
                else if (action < 25)
                {
                    const s16 to = static_cast<s16>(random() % 7);
                    anim->SetFrame_409D50(to);
                }
            }
            const u32 other = random() % 100;
            const std::size_t victim = random() % mAnimations.size();
            const PSX_RECT slot = mAnimations[victim]->mVramRect;
            if (other < 6)
            {
                const PSX_RECT part{static_cast<s16>(slot.x + 1), static_cast<s16>(slot.y + 2), 3, 2};
                PSX_ClearImage_4F5BD0(&part, 8, 16, 24);
            }
            else if (other < 10 && mAnimations[0]->mPalDepth > 0)
            {
                // Animation 0's palette put onto the slot's first row.
                Animation* pal = mAnimations[0];
                const s16 palX = pal->mPalX;
                const s16 palY = pal->mPalY;
                pal->mPalX = slot.x;
                pal->mPalY = static_cast<s16>(slot.y + 1);
                pal->Load_Pal_40A530(eight, static_cast<s32>(Fixtures::WriteAnimResource(Resource(8, 3)).paletteOffset));
                pal->mPalX = palX;
                pal->mPalY = palY;
            }
            else if (other < 13)
            {
                SetPixel(slot.x + 2, slot.y + 1, static_cast<u16>(frame * 31 + 5));
            }
            AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
            hashes.push_back(VramHash());
        }
        writes = VramWriteJournal::Now() - start;
        return hashes;
    }
};

TEST_F(AnimationUploadRepeatTest, VideoMemoryAfterEveryFrameIsThatOfUploadingEveryFrame)
{
    for (const u32 seed : {1u, 2u, 3u, 4u})
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        u64 plainWrites = 0;
        u64 keptWrites = 0;
        const std::vector<u64> plain = Run(seed, true, plainWrites);
        const std::vector<u64> kept = Run(seed, false, keptWrites);
        ASSERT_EQ(plain.size(), kept.size());
        for (std::size_t frame = 0; frame < plain.size(); ++frame)
        {
            ASSERT_EQ(kept[frame], plain[frame]) << "video memory differs after frame " << frame;
        }
        // Fewer writes are skipped uploads.
        EXPECT_LT(keptWrites + 50, plainWrites);
    }
}

} // namespace

} // namespace AnimationUploadRepeatTests
