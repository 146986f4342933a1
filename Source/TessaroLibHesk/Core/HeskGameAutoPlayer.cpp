#include "Core/HeskGameAutoPlayer.hpp"

namespace Hesk {

// Recording is not built yet: nothing is written.
void Recorder::SaveObjectStates()
{
}

// Playback is not built yet: nothing was compared, so nothing can be said to match.
bool Player::ValidateObjectStates()
{
    return false;
}

// The base only keeps the addresses of the recorder and player; they are built right after it.
GameAutoPlayer::GameAutoPlayer()
    : BaseGameAutoPlayer(mRecorder, mPlayer)
{
}

// The first game's pad conversion is not built yet: no buttons are ever reported.
u32 GameAutoPlayer::ReadInput(u32 /*pad*/)
{
    return 0;
}

} // namespace Hesk

BaseGameAutoPlayer* GetHeskGameAutoPlayer()
{
    static Hesk::GameAutoPlayer sGameAutoPlayer;
    return &sGameAutoPlayer;
}
