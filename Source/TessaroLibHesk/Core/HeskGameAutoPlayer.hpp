#pragma once

#include "AutoPlayer/BaseGameAutoPlayer.hpp"

namespace Hesk {

// The first game's object states are written without record tags; neither side is built yet.
class Recorder final : public BaseRecorder
{
public:
    void SaveObjectStates() override;
};

class Player final : public BasePlayer
{
public:
    bool ValidateObjectStates() override;
};

class GameAutoPlayer final : public BaseGameAutoPlayer
{
public:
    GameAutoPlayer();

    u32 ReadInput(u32 pad) override;

private:
    Recorder mRecorder;
    Player mPlayer;
};

} // namespace Hesk

// The first game's record-and-playback object, created on the first call.
BaseGameAutoPlayer* GetHeskGameAutoPlayer();
