/*
 * Checks how a worker looks and sounds. The palette tests load the emotion palettes, let the
 * worker pick one and read the result back from video memory along with its tint. The voice tests
 * place it on the current camera or the one below and compare each recorded sound: its table
 * entry, two volumes and two pitches. Both lean on exact numbers, so the palettes are generated
 * and the random seed is replayed.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "Hero/JexSounds.hpp"
#include "Map/Camera.hpp"
#include "Math/Math.hpp"
#include "Psx/VramAllocator.hpp"
#include "TessaroLibMivo/Creatures/Tallek/TallekWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace TallekLooksAndVoiceTests {

namespace {

using TallekWorld::kX;

// The standing animation's own palette: entry i a grey of its own.
u16 OwnColour(u32 i)
{
    // The low five bits go into all three colour channels and the top bit is set: entry 17 becomes
    // 0xC631. The greys repeat every 32 entries, so entries to be told apart must be chosen below
    // 32.
    const u16 v = static_cast<u16>(i & 31);
    return static_cast<u16>(v | v << 5 | v << 10 | 0x8000);
}

// The hero's basic file made 8-bit (so that palettes can be loaded into its animations) in place
// of his own, and the five palettes.
class TallekPaletteTest : public TallekWorldTest
{
protected:
    void PutFilesInHeap() override
    {
        // The hero's basic file with every table it holds, its frames made 8-bit over a palette.
        Fixtures::AnimResourceDesc desc = Fixtures::JexAnimResource(55);
        desc.palette.resize(256);
        for (u32 i = 0; i < 256; i++)
        {
            desc.palette[i] = OwnColour(i);
        }
        // Each frame becomes uncompressed, one byte per pixel, with every texel 1. The old pixel
        // data and colours are dropped so that they do not contradict the new depth.
        for (Fixtures::AnimFrame& frame : desc.frames)
        {
            frame.depth = 8;
            frame.compression = 0;
            frame.pixelData.reset();
            frame.colours.clear();
            frame.texels.assign(static_cast<std::size_t>(frame.width) * frame.height, 1);
        }
        // The base class must run first, because the next step looks up the handle it made for
        // file 55. That file is renumbered 9055, so a search for 55 finds the 8-bit one.
        TallekWorldTest::PutFilesInHeap();
        // The hero's own basic file steps aside for the 8-bit one.
        ResourceManager::Get_Header_49C410(mFiles->Handle(55))->mResourceId = 9055;
        PutInHeap(Fixtures::WriteAnimResource(desc).bytes, 55);
        for (s32 id = 530; id <= 534; id++)
        {
            const std::vector<u8> bytes = Fixtures::TallekPalette(id);
            u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Palt, static_cast<u32>(id),
                                                                     static_cast<u32>(bytes.size()));
            // An ASSERT leaves just this function, which is enough to keep the copy below from
            // writing through a null handle.
            ASSERT_NE(handle, nullptr);
            std::memcpy(*handle, bytes.data(), bytes.size());
        }
    }

    // The animation's palette in video memory, entry i.
    static u16 PaletteEntry(const Tallek* worker, s32 i)
    {
        // Reads the whole palette back from where the animation keeps it; at() throws on an index
        // outside 0 to 255 instead of reading past the end.
        std::vector<u16> colours(256);
        Pal_Copy_483560(PSX_Point{worker->mAnimation.mPalX, worker->mAnimation.mPalY}, 256, colours.data(), nullptr);
        return colours.at(static_cast<std::size_t>(i));
    }
};

TEST_F(TallekPaletteTest, EachEmotionHasItsPaletteAndTint)
{
    // Moods share palettes in pairs: angry and furious 530, sad and despairing 531, cheerful and
    // laughing 532. Despite its name, greenOfCalm holds the expected green of every row; it
    // differs from the red just for the seeing calm worker, 87 against 103.
    const struct
    {
        Qel_Emotion emotion;
        bool blind;
        s16 rgb;
        s16 greenOfCalm;
        s32 palette; // 0: the animation's own
    } cases[] = {
        {eCalm_0, true, 63, 63, 533},   {eCalm_0, false, 87, 103, 0},  {eAngry_1, false, 63, 63, 530},
        {eFurious_2, false, 63, 63, 530}, {eSad_3, false, 63, 63, 531},  {eDespairing_4, false, 63, 63, 531},
        {eCheerful_5, false, 74, 74, 532}, {eLaughing_6, false, 74, 74, 532}, {eSick_7, false, 63, 63, 534},
    };
    for (const auto& c : cases)
    {
        Tallek* worker = Build();
        // Standing, in an animation of the 8-bit basic file.
        worker->mCurrentMotion = 0;
        // Has to come before SetPal, which loads the colours into the animation the worker has at
        // that moment.
        worker->vUpdateAnimRes();
        worker->mBrainFlags = static_cast<u16>(c.blind ? Tallek::kBlind : 0);
        worker->SetPal_4772D0(c.emotion);
        EXPECT_EQ(worker->mRed, c.rgb) << c.emotion;
        EXPECT_EQ(worker->mGreen, c.greenOfCalm) << c.emotion;
        for (s32 i : {1, 17, 30})
        {
            const u16 expected =
                c.palette ? Fixtures::TallekPaltColour(c.palette, static_cast<u32>(i)) : OwnColour(static_cast<u32>(i));
            EXPECT_EQ(PaletteEntry(worker, i), expected) << c.emotion << " entry " << i;
        }
        Destroy(worker);
    }

    // Above 7: nothing changes.
    Tallek* worker = Build();
    // A tint that no emotion uses, so a red still at 1 shows that 8, one past eSick_7, was turned
    // away.
    worker->SetRGB(1, 2, 3);
    worker->SetPal_4772D0(static_cast<Qel_Emotion>(8));
    EXPECT_EQ(worker->mRed, 1);
}

// Here the colours come from building the worker, not from a direct call to SetPal. Blindness wins
// over the mood: the worker is angry yet wears palette 533.
TEST_F(TallekPaletteTest, ABlindWorkerTakesTheBlindPaletteWhateverItsEmotion)
{
    Fixtures::TallekFields f;
    f.blind = 1;
    f.emotion = 1;
    Tallek* blind = Build(f);
    EXPECT_EQ(blind->mEmotion, eAngry_1);
    EXPECT_EQ(blind->mRed, 63);
    EXPECT_EQ(PaletteEntry(blind, 17), Fixtures::TallekPaltColour(533, 17));
    Destroy(blind);

    f.blind = 0;
    // The emotion field is still 1, but the seeing worker is built with the look the table above
    // gives to calm: tint 87 and 103 over the animation's own palette.
    Tallek* seeing = Build(f);
    EXPECT_EQ(seeing->mRed, 87);
    EXPECT_EQ(seeing->mGreen, 103);
    EXPECT_EQ(seeing->mBlue, 67);
    EXPECT_EQ(PaletteEntry(seeing, 17), OwnColour(17));
}

// The voice as it reaches the sound layer: the current camera and the one below it.
class TallekVoiceTest : public TallekWorldTest
{
protected:
    void SetUp() override
    {
        TallekWorldTest::SetUp();
        const struct
        {
            CameraPos pos;
            s16 cellX;
            s16 cellY;
        } cameras[] = {{CameraPos::eCamCurrent_0, 1, 0}, {CameraPos::eCamBottom_2, 1, 1}};
        // The two cameras are one cell apart vertically. A worker moved 260 below the floor falls
        // into the lower cell and is heard from there.
        for (const auto& c : cameras)
        {
            Camera* camera = mivo_new<Camera>();
            camera->ctor_480DD0();
            camera->cameraLevel = gMap_5C3030.currentLevel;
            camera->cameraPath = gMap_5C3030.currentPath;
            camera->cameraCellX = c.cellX;
            camera->cameraCellY = c.cellY;
            gMap_5C3030.cameras[static_cast<s32>(c.pos)] = camera;
        }
    }

    void TearDown() override
    {
        // The loop variable is a reference into the map's array, so each slot itself is set to
        // null once its camera is freed.
        for (Camera*& camera : gMap_5C3030.cameras)
        {
            if (camera)
            {
                camera->dtor_480E00();
                mivo_delete_free_495540(camera);
                camera = nullptr;
            }
        }
        TallekWorldTest::TearDown();
    }

    static const SfxDefinition* Voice(s32 entry) { return &sTallek_sfx_table[static_cast<std::size_t>(entry)]; }

    Fixtures::SoundCalls mSounds;
};

using Played = Fixtures::SoundCalls::Definition;

// Off the camera the base volume is 80 whatever the entry's default, and 80 * 2 / 3 is cut to 53.
// Sickness turns the pitch from 40 to -40 one camera down, but leaves it at 40 on the camera.
TEST_F(TallekVoiceTest, TheVoiceFollowsTheWorkersPitchCameraAndSickness)
{
    // Entry 3 plays at 115 by default; 80 off the camera is two thirds of it one camera down.
    const struct
    {
        const char* what;
        bool sick;
        bool inCamera;
        Played played;
    } cases[] = {
        {"on the camera", false, true, {Voice(3), 115, 115, 40, 40}},
        {"one camera down", false, false, {Voice(3), 53, 53, 40, 40}},
        {"sick, on the camera", true, true, {Voice(3), 115, 115, 40, 40}},
        {"sick, one camera down", true, false, {Voice(3), 53, 53, -40, -40}},
    };
    for (const auto& c : cases)
    {
        Fixtures::TallekFields f;
        f.voicePitch = 40;
        Tallek* worker = Build(f);
        worker->mEmotion = c.sick ? eSick_7 : eCalm_0;
        if (!c.inCamera)
        {
            worker->mPosY = FP(TallekWorld::kFloorY + 260);
        }
        // Forgets anything recorded while building, since the comparison is with the whole list
        // and one stray sound would fail it.
        mSounds.Clear();
        worker->Sound_475EC0(3);
        EXPECT_EQ(mSounds.Definitions(), std::vector<Played>{c.played}) << c.what;
        Destroy(worker);
    }
}

TEST_F(TallekVoiceTest, ASickCoughDrawsEachPitchBeforeItsVolume)
{
    for (bool inCamera : {true, false})
    {
        Fixtures::TallekFields f;
        f.voicePitch = 30;
        f.emotion = 4;
        Tallek* worker = Build(f);
        if (!inCamera)
        {
            worker->mPosY = FP(TallekWorld::kFloorY + 260);
        }
        sRandomSeed_5D1E10 = 17;
        // The four draws are separate statements in the order the cough makes them: pitch, volume,
        // pitch, volume. Swapping two, or merging them into one expression, would hand the bytes
        // to the wrong values.
        const s16 step1 = Math_RandomRange_496AB0(-5, 0);
        const s16 volume1 = inCamera ? Math_RandomRange_496AB0(55, 90) : Math_RandomRange_496AB0(20, 50);
        const s16 step2 = Math_RandomRange_496AB0(-5, 0);
        const s16 volume2 = inCamera ? Math_RandomRange_496AB0(60, 110) : Math_RandomRange_496AB0(20, 60);
        // A step from -5 to 0 is scaled by 100 and the worker's own pitch of 30 is taken off: a
        // step of -3 gives -330, and the range is -530 to -30.
        const s16 pitch1 = static_cast<s16>(step1 * 100 - 30);
        const s16 pitch2 = static_cast<s16>(step2 * 100 - 30);
        // The reduction comes after the draw and truncates: a drawn 50 is heard as 33 one camera
        // down.
        const auto heard = [inCamera](s16 v) { return static_cast<s16>(inCamera ? v : v * 2 / 3); };

        // Back to the same seed, so the cough repeats the draws made above. Ending at 21 proves it
        // made four of them, no more and no fewer.
        sRandomSeed_5D1E10 = 17;
        mSounds.Clear();
        worker->Sound_475EC0(24);
        EXPECT_EQ(sRandomSeed_5D1E10, 21) << "four draws";
        const std::vector<Played> expected = {{Voice(24), heard(volume1), heard(volume1), pitch1, pitch1},
                                              {Voice(28), heard(volume2), heard(volume2), pitch2, pitch2}};
        EXPECT_EQ(mSounds.Definitions(), expected) << inCamera;
        Destroy(worker);
    }
}

} // namespace

} // namespace TallekLooksAndVoiceTests
