#pragma once

#include "AutoPlayer/BaseGameAutoPlayer.hpp"

// The second game's record-and-playback object. Its object states of a frame are tagged records:
// the frame number, the object count, then each object's type and, for living objects, their state.

class Recorder : public BaseRecorder
{
public:
    void SaveObjectStates() override;
};

class Player : public BasePlayer
{
public:
    bool ValidateObjectStates() override;

private:
    bool CompareObjectStates();
    // Consumes what is left of the frame's object-state records after a mismatch, so that a
    // playback told to carry on starts the next frame at its own records.
    void SkipRestOfObjectStates();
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
