#pragma once

#include "AutoPlayer/BaseGameAutoPlayer.hpp"

// The second game's record-and-playback object.

// Object states of a frame. Recording is not built yet: nothing is written.
class Recorder : public BaseRecorder
{
public:
    void SaveObjectStates() override;
};

// Object states of a frame. Playback is not built yet: nothing is compared, so no frame can be
// said to match.
class Player : public BasePlayer
{
public:
    bool ValidateObjectStates() override;
};

class GameAutoPlayer : public BaseGameAutoPlayer
{
public:
    GameAutoPlayer();

    // The live pad word.
    u32 ReadInput(u32 pad) override;

private:
    Recorder mRecorderImpl;
    Player mPlayerImpl;
};

// Created on first request; lives until process exit.
BaseGameAutoPlayer* GetMivoGameAutoPlayer();
