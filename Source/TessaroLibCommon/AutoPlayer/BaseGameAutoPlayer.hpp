#pragma once

#include "Core/Types.hpp"

#include <vector>

// Record-and-playback object through which every value that can differ between two runs passes.
// Mode 0 (neither recording nor playing back) is the only mode so far: every value is the live one.

class BaseRecorder
{
public:
    virtual ~BaseRecorder() = default;
    virtual void SaveObjectStates() = 0;
};

class BasePlayer
{
public:
    virtual ~BasePlayer() = default;
    virtual bool ValidateObjectStates() = 0;
};

class BaseGameAutoPlayer
{
public:
    enum Mode : s32
    {
        eNone = 0,
        ePlaying = 1,
        eRecording = 2,
    };

    BaseGameAutoPlayer(BaseRecorder& recorder, BasePlayer& player);
    virtual ~BaseGameAutoPlayer() = default;

    // The live pad word of the game.
    virtual u32 ReadInput(u32 pad) = 0;

    void ParseCommandLine(const char* commandLine);

    bool IsPlaying() const { return mMode == ePlaying; }
    bool IsRecording() const { return mMode == eRecording; }

    u32 GetInput(u32 pad);
    s32 Rng(s32 value);
    u32 GetTicks();
    void SyncPoint(u32 id);
    void RecordEvent(const u32 event[2]);
    void GetEvent(u32 event[2]);
    u32 PeekNextType();
    std::vector<u8> SyncBuffer(const std::vector<u8>& buffer);
    void ValidateObjectStates();

    void Disable() { mDisabled = true; }
    void Enable() { mDisabled = false; }

    bool IsFastest() const { return mFastest; }

protected:
    s32 mMode = eNone;
    bool mDisabled = false;
    BaseRecorder* mRecorder = nullptr;
    BasePlayer* mPlayer = nullptr;
    bool mFastest = false;
    bool mIgnoreDesyncs = false;
};

// The record-and-playback object chosen by the launcher; never null once the choice is made.
BaseGameAutoPlayer* GetGameAutoPlayer();
void SetGameAutoPlayer(BaseGameAutoPlayer* autoPlayer);
