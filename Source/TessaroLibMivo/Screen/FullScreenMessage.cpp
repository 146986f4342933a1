#include "Screen/FullScreenMessage.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Game/GameLoop.hpp"
#include "Input/Input.hpp"
#include "Logging/Logging.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Renderer/Tiles.hpp"
#include "Renderer/VGA.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/Text.hpp"
#include "Sound/GameSound.hpp"
#include "Sound/SoundApi.hpp"
#include "Sdl/SdlClock.hpp"
#include "Sys/SysTicks.hpp"

namespace {
constexpr const char* kLongTitle = "       Farrowmere Jex's Kelvane        ";
constexpr const char* kShortTitle = "    Jex's Kelvane    ";
constexpr const char* kSkipDemoLine = "or esc to skip the demo";
constexpr u32 kWaitMs = 1000;
constexpr u32 kShortTitleWaitMs = 5000;
// While recording or playing back the deadline is this fixed tick value, so nothing waits.
constexpr u32 kRecordedDeadline = 200;
constexpr s32 kEnterKey = 13;
constexpr s32 kEscapeKey = 27;
constexpr u32 kReclaimBudget = 500000;
constexpr s16 kSecondLineY = 30;

// A line of the message: drawn in every present while the message is up.
Text* MakeLine(const char* line)
{
    Text* text = mivo_new<Text>();
    if (text)
    {
        text->ctor_46ADA0(line, 1, 0);
    }
    return text;
}

void DeleteLine(Text* text)
{
    if (!text)
    {
        return;
    }
    if (!text->mFlags.Get(BaseGameObject::kListAddFailed) && gBaseGameObject_list_BB47C4)
    {
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(text);
    }
    delete text;
}

void Present()
{
    PSX_DrawSync_4F6280(0);
    Add_Dirty_Area_4ED970(0, 0, 640, 240);
    ResourceManager::Reclaim_Memory_49C470(kReclaimBudget);
    gPsxDisplay_5C1130.PSX_Display_Render_OT_41DDF0();
}

void ClearScreen()
{
    const PSX_RECT screen = {0, 0, 640, 240};
    PSX_ClearImage_4F5BD0(&screen, 0, 0, 0);
}

// Straight into the ordering table of the display's current buffer.
void RenderLines(Text* title, Text* secondLine)
{
    for (Text* text : {title, secondLine})
    {
        if (text)
        {
            text->vRender(gPsxDisplay_5C1130.OrderingTable());
        }
    }
}

// Pumps events until the key is no longer reported.
void WaitForRelease(s32 key)
{
    while (Input_IsVKPressed_4EDD40(key))
    {
        SYS_EventsPump_494580();
    }
}
} // namespace

s8 Display_Full_Screen_Message_Blocking_465820(s32 /*discNumber*/, MessageType kind)
{
    if (kind == MessageType::eSkipMovie_1)
    {
        return 0;
    }

    const char* title = kind == MessageType::eShortTitle_3 ? kShortTitle : kLongTitle;
    const char* secondLine = kind == MessageType::eSkipDemo_2 ? kSkipDemoLine : nullptr;
    LOG_INFO(title << (secondLine ? " / " : "") << (secondLine ? secondLine : ""));
    Text* titleText = MakeLine(title);
    Text* secondText = nullptr;
    if (secondLine)
    {
        secondText = MakeLine(secondLine);
        if (secondText)
        {
            secondText->SetYPos_46AFB0(0, kSecondLineY);
        }
    }
    ClearScreen();
    SYS_EventsPump_494580();
    RenderLines(titleText, secondText);
    Present();

    const bool soundRunning = SND_Seq_Table_Valid_4CAFE0();
    if (soundRunning)
    {
        SND_StopAll_4CB060();
    }

    BaseGameAutoPlayer& autoPlayer = *GetGameAutoPlayer();
    const bool recordedRun = autoPlayer.IsRecording() || autoPlayer.IsPlaying();
    const u32 wait = kind == MessageType::eShortTitle_3 ? kShortTitleWaitMs : kWaitMs;
    const u32 deadline = recordedRun ? kRecordedDeadline : autoPlayer.GetTicks() + wait;

    s8 result = 1;
    bool enterPressed = false;
    while (autoPlayer.GetTicks() < deadline)
    {
        SYS_EventsPump_494580();
        if (Input_IsVKPressed_4EDD40(kEnterKey))
        {
            enterPressed = true;
            break;
        }
        if (kind != MessageType::eLongTitle_0 && Input_IsVKPressed_4EDD40(kEscapeKey))
        {
            result = 0;
            WaitForRelease(kEscapeKey);
            break;
        }
        if (!recordedRun)
        {
            // Events are pumped about once a millisecond instead of by a spinning core; only the
            // last millisecond is waited out exactly.
            if (Sys_GetTicks() + 1 < deadline)
            {
                Sdl::Delay(1);
            }
            else
            {
                Sys_SleepUntilTicks(deadline);
            }
        }
    }
    if (enterPressed && !recordedRun)
    {
        WaitForRelease(kEnterKey);
    }

    if (soundRunning)
    {
        GetSoundAPI().mRestart();
    }

    // The lines are drawn once more on the last black screen; they go with the message.
    SYS_EventsPump_494580();
    ClearScreen();
    RenderLines(titleText, secondText);
    Present();

    DeleteLine(titleText);
    DeleteLine(secondText);
    return result;
}
