#pragma once

#include "Core/Types.hpp"

// The kinds of blocking full-screen message.
enum class MessageType : s32
{
    eLongTitle_0 = 0,  // a level archive cannot be opened
    eSkipMovie_1 = 1,  // a movie cannot be played: nothing is shown
    eSkipDemo_2 = 2,   // before a demo; Escape skips it
    eShortTitle_3 = 3, // short title; Escape cancels
};

// Clears the screen, shows the title and blocks, pumping window events, until Enter is pressed,
// Escape is pressed (not for kind 0), or the wait runs out (1000 ms, 5000 ms for kind 3; no wait
// while recording or playing back). A confirmed quit ends the process from the event pump, as
// everywhere. Returns 1 to go on, 0 when cancelled and for kind 1. The lines are logged and drawn
// as Text objects on font 1, so nothing shows until font 1 is loaded. The disc number is not used.
s8 Display_Full_Screen_Message_Blocking_465820(s32 discNumber, MessageType kind);
