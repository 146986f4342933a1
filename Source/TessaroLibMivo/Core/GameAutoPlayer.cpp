#include "Core/GameAutoPlayer.hpp"

#include "Input/Input.hpp"

void Recorder::SaveObjectStates()
{
}

bool Player::ValidateObjectStates()
{
    return false;
}

// The members are handed to the base before they are constructed; the base only keeps their addresses.
GameAutoPlayer::GameAutoPlayer()
    : BaseGameAutoPlayer(mRecorderImpl, mPlayerImpl)
{
}

u32 GameAutoPlayer::ReadInput(u32 pad)
{
    return static_cast<u32>(Input_Read_Pad_4FA9C0(static_cast<s32>(pad)));
}

BaseGameAutoPlayer* GetMivoGameAutoPlayer()
{
    static GameAutoPlayer sAutoPlayer;
    return &sAutoPlayer;
}
