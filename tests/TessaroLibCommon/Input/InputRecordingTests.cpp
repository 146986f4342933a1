/*
 * Records held keys to a file through a GameAutoPlayer, compares the bytes, then plays the file
 * back and expects the same words on the same pads. The auto player and the active flag are
 * globals, saved first and restored at the end.
 */
#include "Input/Input.hpp"

#include "Core/GameAutoPlayer.hpp"
#include "Input/InputObject.hpp"
#include "Input/Settings.hpp"
#include "Sys/SysWindow.hpp"

#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

namespace InputRecordingTests {

using namespace InputCommands;

// Keys held while recording reach the file as command words, pad 0 normally and pad 1 through F2;
// a playback gives the same words back without reading the keyboard.
TEST(InputRecordingTest, HeldKeysAreRecordedAsCommandWordsForTheirPad)
{
    Fixtures::TempDir dir;
    Fixtures::ScopedWorkingDirectory cwd(dir.path());
    BaseGameAutoPlayer* saved = GetGameAutoPlayer();
    const s32 savedActive = sAppIsActivated_BBBA00;
    sAppIsActivated_BBBA00 = 1;

    constexpr s32 kVkF2 = 0x71;
    {
        GameAutoPlayer recorder;
        recorder.ParseCommandLine(" -record=keys.rec");
        SetGameAutoPlayer(&recorder);
        Input_Init_491BC0();
        Input_Reset_492660();
        Input_Pads_Reset_4FA960();

        InputObject input;
        // With the default bindings these two keys give eJump and eLeft.
        Input_SetKeyState_4EDD80(0x20, 1);
        Input_SetKeyState_4EDD80(0x25, 1);
        input.Update(recorder);

        // Both keys are still down; F2 moves their words from pad 0 to pad 1.
        Input_SetKeyState_4EDD80(kVkF2, 1);
        input.Update(recorder);
        EXPECT_EQ(input.mPads[0].mHeld, 0u);
        EXPECT_EQ(input.mPads[1].mHeld, eJump | eLeft);
        // Clears the held keys, so the playback below can get its words only from the file.
        Input_InitKeyStateArray_4EDD60();
    }

    auto expected = Fixtures::RecordingWriter();
    // Two updates leave four entries, one for each pad read; the middle two are empty.
    expected.Buffer({}).Input(eJump | eLeft, 0).Input(0, 0).Input(0, 0).Input(0, eJump | eLeft);
    EXPECT_EQ(Fixtures::ReadFileBytes("keys.rec"), expected.bytes());

    {
        GameAutoPlayer player;
        player.ParseCommandLine(" -play=keys.rec");
        SetGameAutoPlayer(&player);
        Input_Init_491BC0();
        InputObject input;
        input.Update(player);
        EXPECT_EQ(input.mPads[0].mHeld, eJump | eLeft);
        input.Update(player);
        EXPECT_EQ(input.mPads[1].mHeld, eJump | eLeft);
    }

    Settings::ResetToDefaults();
    sAppIsActivated_BBBA00 = savedActive;
    SetGameAutoPlayer(saved);
}

} // namespace InputRecordingTests
