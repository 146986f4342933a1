// The bell song through the frame's update pass: which note each digit plays and on which pass.
#include "Sound/HeskBellSong.hpp"

#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Game/HeskGameLoop.hpp"
#include "TessaroLibHesk/Sound/HeskSoundRecorder.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace HeskBellSongTests {

namespace {

using Hesk::BellsongTypes;

class HeskBellSongTest : public HeskSoundTestSupport::HeskSoundTest
{
protected:
    Hesk::BellSong* Make(BellsongTypes kind, u32 code)
    {
        Hesk::BellSong* song = Hesk::hesk_new<Hesk::BellSong>();
        song->ctor_4760B0(kind, code);
        return song;
    }

    // Runs update passes up to the last one; the notes as (pass, note) and the first pass after
    // which the song is done (0: never).
    std::pair<std::vector<std::pair<s32, s32>>, s32> Run(const Hesk::BellSong& song, s32 lastPass)
    {
        std::vector<std::pair<s32, s32>> notes;
        s32 donePass = 0;
        for (s32 pass = 1; pass <= lastPass; ++pass)
        {
            ForgetSounds();
            Hesk::Game_UpdateObjects();
            for (const auto& played : Played())
            {
                notes.emplace_back(pass, played.note);
            }
            if (song.mDone && !donePass)
            {
                donePass = pass;
            }
        }
        return {notes, donePass};
    }
};

// Chimes: digit 1 is sound effect 52 (note 36), 2 is 51 (note 43), any other 50 (note 48); the
// first after the 15-frame start, then one every 16th pass, and done 31 passes after the last.
TEST_F(HeskBellSongTest, ChimesPlayEachDigitAfterItsWait)
{
    struct Case
    {
        u32 code;
        std::vector<std::pair<s32, s32>> notes;
        s32 donePass;
    };
    const Case cases[] = {
        {1212, {{16, 36}, {32, 43}, {48, 36}, {64, 43}}, 95},
        {30, {{16, 48}, {32, 48}}, 63},
        {7, {{16, 48}}, 47},
        {0, {}, 16},
    };
    for (const Case& c : cases)
    {
        const Hesk::BellSong* song = Make(BellsongTypes::eChimes_1, c.code);
        EXPECT_EQ(song->mCodeLength, static_cast<s16>(c.notes.size()));
        const auto [notes, donePass] = Run(*song, 120);
        EXPECT_EQ(notes, c.notes) << "code " << c.code;
        EXPECT_EQ(donePass, c.donePass) << "code " << c.code;
        EXPECT_FALSE(song->IsDead()) << "its owner removes it";
        EXPECT_EQ(song->mNextDigit, song->mCodeLength);
        Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(const_cast<Hesk::BellSong*>(song));
        const_cast<Hesk::BellSong*>(song)->Vdtor(1);
    }
}

// Chimes play at the table's own volume, without an object.
TEST_F(HeskBellSongTest, ChimesPlayAtTheirOwnVolume)
{
    Make(BellsongTypes::eChimes_1, 2);
    for (s32 pass = 0; pass < 16; ++pass)
    {
        Hesk::Game_UpdateObjects();
    }
    const std::vector<HeskSoundTestSupport::PlayedDefinition> expected = {{0, 20, 43, 90, 0, 0, 0, 0, 0, 0}};
    EXPECT_EQ(Played(), expected);
}

// Whistles are the workers' voice sounds 1 (digit 1), 2 (digit 2) and 7 (any other) at their own
// volume and unchanged pitch, with 30 frames between them.
TEST_F(HeskBellSongTest, WhistlesWaitThirtyFramesBetweenDigits)
{
    using HeskSoundTestSupport::PlayedDefinition;
    const Hesk::BellSong* song = Make(BellsongTypes::eWhistles_0, 123);
    std::vector<std::pair<s32, PlayedDefinition>> whistles;
    s32 donePass = 0;
    for (s32 pass = 1; pass <= 140; ++pass)
    {
        ForgetSounds();
        Hesk::Game_UpdateObjects();
        for (const PlayedDefinition& played : Played())
        {
            whistles.emplace_back(pass, played);
        }
        if (song->mDone && !donePass)
        {
            donePass = pass;
        }
    }
    const std::vector<std::pair<s32, PlayedDefinition>> expected = {
        {16, {0, 58, 61, 97, 0, 0, 97, 97, 0, 0}},
        {47, {0, 58, 60, 97, 0, 0, 97, 97, 0, 0}},
        {78, {0, 60, 61, 127, 0, 0, 127, 127, 0, 0}},
    };
    EXPECT_EQ(whistles, expected);
    EXPECT_EQ(donePass, 109) << "31 passes after the last digit";
}

} // namespace

} // namespace HeskBellSongTests
