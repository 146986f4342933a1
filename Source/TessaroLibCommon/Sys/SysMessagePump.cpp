/*
 * Moves key, joystick, focus and quit events from SDL, or from a recording, into the game's state.
 * Sys_PumpMessages_4EE4F4 first replays the recorded events that are next in line, then drains the
 * SDL queue, where live keys are ignored during playback. Keys run through ScancodeToVirtualKey
 * and end up either in the save menu's name field or in the input state. Recording writes raw
 * scancodes and the quit answer, so playback takes the same paths. The player object must exist
 * before the pump runs, and the quit flag stays set once raised.
 */
#include "Sys/SysMessagePump.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Errors/Errors.hpp"
#include "Input/Input.hpp"
#include "Input/Settings.hpp"
#include "Logging/Logging.hpp"
#include "Psx/Psx.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/VGA.hpp"
#include "Sdl/SdlEvents.hpp"
#include "Sdl/SdlWindow.hpp"
#include "Sound/Sound.hpp"
#include "Sound/SoundApi.hpp"
#include "Sys/SysWindow.hpp"

s32 sIsAKeyDown_BD309C = 0;
s32 sLastPressedKey_BD30A0 = 0;
u32 sKeyEventModifiers = 0;
bool sSaveMenuOpen = false;
s32 sJoystickCount = 0;
bool sQuitRequested = false;
u8 sQuicksave_SaveNextFrame_5CA4D8 = 0;
u8 sQuicksave_LoadNextFrame_5CA4D9 = 0;

namespace {

constexpr u32 kModShift = Sdl::kModLeftShift | Sdl::kModRightShift;
constexpr u32 kModShiftOrCaps = kModShift | Sdl::kModCapsLock;

constexpr s32 kVkF1 = 112;
constexpr s32 kVkF5 = 116;
constexpr s32 kVkF6 = 117;
constexpr s32 kVkF10 = 121;
constexpr s32 kVkF11 = 122;
constexpr s32 kVkF12 = 123;
constexpr s32 kVkA = 65;
constexpr s32 kVkZ = 90;
// These codes cover both rows of digits, because the table below maps the number row to the keypad
// codes too.
constexpr s32 kVkDigit0 = 96;
constexpr s32 kVkDigit9 = 105;
constexpr s32 kVkMinus = 109;

// Both ends are inclusive, and the key code grows with the distance from the first scancode.
// Scancode 32 in the range 30 to 38 gives 97 + 2 = 99.
struct ScancodeRange
{
    s32 firstScancode;
    s32 lastScancode;
    s32 firstKey;
};

// Consecutive scancodes that map to consecutive key codes; single keys are ranges of one.
constexpr ScancodeRange kScancodeTable[] = {
    {4, 29, 65},    // A to Z
    {30, 38, 97},   // number row 1 to 9: the keypad codes
    {39, 39, 96},   // number row 0
    {40, 40, 13},   // return
    {41, 41, 27},   // escape
    {42, 42, 8},    // backspace
    {43, 43, 9},    // tab
    {44, 44, 32},   // space
    {45, 45, 109},  // minus
    {53, 53, 192},  // grave accent
    {54, 54, 188},  // comma
    {55, 55, 190},  // period
    {56, 56, 226},  // slash
    {57, 57, 20},   // caps lock
    {58, 69, 112},  // F1 to F12
    {70, 70, 42},   // print screen
    {71, 71, 145},  // scroll lock
    {72, 72, 19},   // pause
    {73, 73, 45},   // insert
    {74, 74, 36},   // home
    {75, 75, 33},   // page up
    {76, 76, 46},   // delete
    {77, 77, 35},   // end
    {78, 78, 34},   // page down
    {79, 79, 39},   // right
    {80, 80, 37},   // left
    {81, 81, 40},   // down
    {82, 82, 38},   // up
    {86, 86, 109},  // keypad minus
    {88, 88, 13},   // keypad enter
    {89, 97, 97},   // keypad 1 to 9
    {98, 98, 96},   // keypad 0
    {224, 224, 17}, // left control
    {225, 225, 16}, // left shift
    {226, 226, 18}, // left alt
    {227, 227, 91}, // left GUI
    {228, 228, 17}, // right control
    {229, 229, 16}, // right shift
    {230, 230, 18}, // right alt
    {231, 231, 92}, // right GUI
};

constexpr s32 kScancodeCapsLock = 57;
constexpr s32 kScancodeLeftShift = 225;
constexpr s32 kScancodeRightShift = 229;

void TrackModifiers(s32 scancode, bool down)
{
    // Left and right shift keep separate bits, so releasing one while the other is held still
    // counts as shifted. Caps lock flips on the press and ignores the release.
    u32 shift = 0;
    if (scancode == kScancodeLeftShift)
    {
        shift = Sdl::kModLeftShift;
    }
    else if (scancode == kScancodeRightShift)
    {
        shift = Sdl::kModRightShift;
    }
    if (shift)
    {
        sKeyEventModifiers = down ? (sKeyEventModifiers | shift) : (sKeyEventModifiers & ~shift);
    }
    else if (scancode == kScancodeCapsLock && down)
    {
        sKeyEventModifiers ^= Sdl::kModCapsLock;
    }
}

BaseGameAutoPlayer& AutoPlayer()
{
    // Dereferenced without a test, so a player must be installed even when nothing is recorded or
    // played back.
    return *GetGameAutoPlayer();
}

void RecordEvent(u32 type, u32 value)
{
    // The order is type, then value; the playback loop reads them back as record[0] and record[1].
    const u32 record[2] = {type, value};
    AutoPlayer().RecordEvent(record);
}

// The character the save menu's name field receives for a key, or the key code itself.
s32 TypedCharacter(s32 key, u32 modifiers)
{
    if (key >= kVkA && key <= kVkZ)
    {
        // Shift and caps lock do not cancel each other: either one, or both, gives the capital.
        // Without them key 65 becomes 97, 'a'.
        return (modifiers & kModShiftOrCaps) ? key : key - kVkA + 'a';
    }
    if (key >= kVkDigit0 && key <= kVkDigit9)
    {
        const s32 digit = key - kVkDigit0;
        // The one digit with a shifted character. Caps lock does not count here, and keypad 1
        // behaves the same because it shares the code.
        if (digit == 1 && (modifiers & kModShift))
        {
            return '!';
        }
        return '0' + digit;
    }
    if (key == kVkMinus)
    {
        return '-';
    }
    // Keys such as backspace (8) and return (13) reach the name field as their plain codes.
    return key;
}

void ToggleFullscreen()
{
    Sdl::SetFullscreen(sHwnd_BBB9F4, !Sdl::IsFullscreen(sHwnd_BBB9F4));
}

} // namespace

s32 ScancodeToVirtualKey(s32 scancode)
{
    // The ranges do not overlap, so at most one entry can match and their order does not affect
    // the result.
    for (const ScancodeRange& range : kScancodeTable)
    {
        if (scancode >= range.firstScancode && scancode <= range.lastScancode)
        {
            return range.firstKey + (scancode - range.firstScancode);
        }
    }
    return 0;
}

void setSaveMenuOpen(bool open)
{
    sSaveMenuOpen = open;
}

void KeyDownEvent(s32 scancode)
{
    // Played back: the recording's own shift and caps-lock events give the case.
    TrackModifiers(scancode, true);
    KeyDownEventWithModifiers(scancode, sKeyEventModifiers);
}


void KeyDownEventWithModifiers(s32 scancode, u32 modifiers)
{
    const s32 key = ScancodeToVirtualKey(scancode);

    // While the save menu is open a key press goes to the name field alone: it is not marked as
    // down in the input state and triggers no function key.
    if (sSaveMenuOpen)
    {
        // The name field takes no function keys at all.
        if (key >= kVkF1 && key <= kVkF12)
        {
            return;
        }
        if (key >= kVkDigit0 && key <= kVkDigit9)
        {
            LOG_INFO(key - kVkDigit0);
        }
        // The character is stored before the flag that announces it. KeyUpEvent clears both.
        sLastPressedKey_BD30A0 = TypedCharacter(key, modifiers);
        sIsAKeyDown_BD309C = 1;
        return;
    }

    // Function keys are marked as down too, in addition to their action below.
    Input_SetKeyState_4EDD80(key, 1);
    switch (key)
    {
        case kVkF5:
            LOG_INFO("Save next frame for " << kVkF5);
            // F5 and F6 merely raise a flag here; no saving or loading happens inside the event
            // handling.
            sQuicksave_SaveNextFrame_5CA4D8 = 1;
            break;
        case kVkF6:
            LOG_INFO("Load next frame for " << kVkF6);
            sQuicksave_LoadNextFrame_5CA4D9 = 1;
            break;
        case kVkF10:
            Settings::filter_screen = !Settings::filter_screen;
            break;
        case kVkF11:
            Settings::keep_aspect = !Settings::keep_aspect;
            break;
        case kVkF12:
            ToggleFullscreen();
            break;
        default:
            break;
    }
}

void KeyUpEvent(s32 scancode)
{
    // Releases are handled alike whether or not the save menu is open, so a key held while the
    // menu opens does not stay down in the input state.
    TrackModifiers(scancode, false);
    Input_SetKeyState_4EDD80(ScancodeToVirtualKey(scancode), 0);
    sIsAKeyDown_BD309C = 0;
    sLastPressedKey_BD30A0 = 0;
}

// Silences the sound, leaves fullscreen, obtains the answer and then restores what was changed.
// The answer comes either from the recording or from a message box, and a confirmed quit only sets
// sQuitRequested, which the pump reports to its caller.
void QuitRequestEvent(bool answerFromRecording, bool recordAnswer)
{
    // Remembered up front, so that sound is restarted below only if it was stopped here.
    const bool soundRunning = SND_Seq_Table_Valid_4CAFE0();
    if (soundRunning)
    {
        SND_StopAll_4CB060();
    }

    const bool wasFullscreen = Sdl::IsFullscreen(sHwnd_BBB9F4);
    if (wasFullscreen)
    {
        // The box must not hide behind a fullscreen window.
        Sdl::SetFullscreen(sHwnd_BBB9F4, false);
        // The picture is copied to the window before the box waits for an answer. The rectangle
        // limits the copy to 640 x 240 unless the whole video memory is being shown.
        RECT screen = {0, 0, 640, 240};
        VGA_CopyToFront_4F3710(&sPsxVram_C1D160, sPsxEMU_show_vram_BD1465 ? nullptr : &screen);
    }

    bool quit = false;
    if (answerFromRecording)
    {
        u32 event[2] = {};
        // Takes the answer record that follows the close request; its second word is 1 for quit
        // and 0 for stay.
        AutoPlayer().GetEvent(event);
        quit = event[1] != 0;
    }
    else
    {
        // Any answer but "No", including a box that could not be shown, means quit.
        quit = Sys_MessageBox(sHwnd_BBB9F4, "Do you really want to quit?", "V.A.N.T.I.R.", 2) != 1;
    }

    if (recordAnswer)
    {
        RecordEvent(kEventRecord_QuitAnswer, quit ? 1 : 0);
    }

    if (soundRunning)
    {
        GetSoundAPI().mRestart();
    }

    if (quit)
    {
        sQuitRequested = true;
    }
    else if (wasFullscreen)
    {
        Sdl::SetFullscreen(sHwnd_BBB9F4, true);
    }
}

s8 Sys_PumpMessages_4EE4F4()
{
    AutoPlayer().SyncPoint(3);
    // Both modes are read once, so the whole pump works with the same answer.
    const bool recording = AutoPlayer().IsRecording();
    const bool playing = AutoPlayer().IsPlaying();

    if (playing)
    {
        // Stops at the first record that is not an event and leaves it for its own reader. A quit
        // answer never reaches this switch in a well-formed recording, since QuitRequestEvent
        // consumes it right after the close request.
        while (AutoPlayer().PeekNextType() == eEvent)
        {
            u32 record[2] = {};
            AutoPlayer().GetEvent(record);
            switch (record[0])
            {
                case kEventRecord_CloseRequest:
                    QuitRequestEvent(true, false);
                    break;
                case kEventRecord_KeyDown:
                    KeyDownEvent(static_cast<s32>(record[1]));
                    break;
                case kEventRecord_KeyUp:
                    KeyUpEvent(static_cast<s32>(record[1]));
                    break;
                default:
                    LOG_ERROR("Unknown event type " << record[0]);
                    Sys_FatalError("Unknow event type");
            }
        }
    }

    Sdl::Event event;
    // The queue is drained during playback too, so that focus changes, redraws and a quit still
    // take effect while live keys and joystick changes are dropped.
    while (Sdl::PollEvent(event))
    {
        switch (event.type)
        {
            case Sdl::kEventJoystickAdded:
                // Joystick arrivals and removals have no event record, so acting on them during a
                // recording would change the input in a way its playback could not repeat.
                if (!recording && !playing)
                {
                    ++sJoystickCount;
                    LOG_INFO("User just inserted joystick!");
                    Input_Init_491BC0();
                    sJoystickEnabled_5C9F70 = 1;
                }
                break;
            case Sdl::kEventJoystickRemoved:
                if (!recording && !playing)
                {
                    --sJoystickCount;
                    LOG_INFO("User just removed joystick!");
                    // With joysticks left the input is initialised again; after the last one is
                    // gone it is just switched off.
                    if (sJoystickCount <= 0)
                    {
                        sJoystickEnabled_5C9F70 = 0;
                    }
                    else
                    {
                        Input_Init_491BC0();
                    }
                }
                break;
            case Sdl::kEventKeyDown:
                if (recording)
                {
                    // What is recorded must type what its playback types.
                    KeyDownEvent(event.value);
                }
                else if (!playing)
                {
                    // SDL's own modifiers decide the typed case here, but the tracked ones are
                    // kept up to date as well.
                    TrackModifiers(event.value, true);
                    KeyDownEventWithModifiers(event.value, event.modifiers);
                }
                if (recording)
                {
                    RecordEvent(kEventRecord_KeyDown, static_cast<u32>(event.value));
                }
                break;
            case Sdl::kEventKeyUp:
                if (!playing)
                {
                    KeyUpEvent(event.value);
                }
                if (recording)
                {
                    RecordEvent(kEventRecord_KeyUp, static_cast<u32>(event.value));
                }
                break;
            case Sdl::kEventWindowFocusGained:
                sAppIsActivated_BBBA00 = 1;
                break;
            case Sdl::kEventWindowFocusLost:
                sAppIsActivated_BBBA00 = 0;
                break;
            case Sdl::kEventWindowExposed:
                Add_Dirty_Area_4ED970(0, 0, 640, 240);
                break;
            case Sdl::kEventQuit:
                if (playing)
                {
                    // A playback ends at once: no box, nothing read.
                    sQuitRequested = true;
                }
                else
                {
                    if (recording)
                    {
                        // Must be written before the answer. Playback enters QuitRequestEvent on
                        // this record and reads the answer there; in the reverse order the answer
                        // would arrive as an unknown event type, which is fatal.
                        RecordEvent(kEventRecord_CloseRequest, 0);
                    }
                    QuitRequestEvent(false, recording);
                }
                break;
            default:
                break;
        }
    }

    AutoPlayer().SyncPoint(17);
    // The flag is not reset, so later calls keep returning 1 after a confirmed quit.
    return sQuitRequested ? 1 : 0;
}
