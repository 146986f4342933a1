#pragma once

// The sound-device table. The sound engine is not built yet: only the two device slots that the
// game run and the quit box use exist, and they do nothing.
struct SoundApi
{
    void (*mSsQuit)();  // slot 2: shut the sound back end down
    void (*mRestart)(); // slot 9: resume sound after a box
};

SoundApi& GetSoundAPI();

void SND_SsQuit_4EFD50();
void SND_Restart_4CB0E0();
