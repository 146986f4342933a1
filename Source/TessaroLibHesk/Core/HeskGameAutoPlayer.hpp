#pragma once

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/HeskObjectStates.hpp"

namespace Hesk {

// The first game's object states of a frame are one untagged record: a u32 count, then per object
// a u16 type id, a u32 living flag and, for living objects, seven state fields (28 bytes an entry).
class Recorder final : public BaseRecorder
{
public:
    void SaveObjectStates() override;
};

class Player final : public BasePlayer
{
public:
    bool ValidateObjectStates() override;
    // Reads one entry's living flag and fields; null consumes the entry without comparing.
    bool ValidateBaseZaduzGameObject(const ObjectState* object);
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
