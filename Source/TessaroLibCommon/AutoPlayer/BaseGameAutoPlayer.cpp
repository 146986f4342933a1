#include "AutoPlayer/BaseGameAutoPlayer.hpp"

#include "Sys/SysTicks.hpp"

namespace {
BaseGameAutoPlayer* sGameAutoPlayer = nullptr;
}

BaseGameAutoPlayer* GetGameAutoPlayer()
{
    return sGameAutoPlayer;
}

void SetGameAutoPlayer(BaseGameAutoPlayer* autoPlayer)
{
    sGameAutoPlayer = autoPlayer;
}

BaseGameAutoPlayer::BaseGameAutoPlayer(BaseRecorder& recorder, BasePlayer& player)
    : mRecorder(&recorder)
    , mPlayer(&player)
{
}

// Recording and playback files are not opened yet: the run stays in mode 0 whatever the switches say.
void BaseGameAutoPlayer::ParseCommandLine(const char* /*commandLine*/)
{
}

u32 BaseGameAutoPlayer::GetInput(u32 pad)
{
    if (mDisabled)
    {
        return 0;
    }
    return ReadInput(pad);
}

s32 BaseGameAutoPlayer::Rng(s32 value)
{
    return value;
}

u32 BaseGameAutoPlayer::GetTicks()
{
    return static_cast<u32>(Sys_GetTicks());
}

void BaseGameAutoPlayer::SyncPoint(u32 /*id*/)
{
}

void BaseGameAutoPlayer::RecordEvent(const u32 /*event*/[2])
{
}

void BaseGameAutoPlayer::GetEvent(u32 event[2])
{
    event[0] = 0;
    event[1] = 0;
}

u32 BaseGameAutoPlayer::PeekNextType()
{
    return 0;
}

std::vector<u8> BaseGameAutoPlayer::SyncBuffer(const std::vector<u8>& buffer)
{
    return buffer;
}

void BaseGameAutoPlayer::ValidateObjectStates()
{
}
