#pragma once

#include "AutoPlayer/AutoFILE.hpp"
#include "AutoPlayer/RecordTypes.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <vector>

// Record and playback: every value that can differ between two runs (pad words, random numbers,
// clock reads, window events, the settings file) passes through one object. Recording appends each
// value as a tagged record in call order; playback returns the recorded values and checks the ones
// it can check, ending the program at the first difference.

class BaseRecorder
{
public:
    virtual ~BaseRecorder() = default;
    // The game's object states of the frame.
    virtual void SaveObjectStates() = 0;

    // Opens the file for writing (fatal when it cannot) and writes the version.
    void Init(const char* fileName, bool autoFlush);

    void SaveInput(u32 pad, u32 value);
    void SaveRng(s32 value);
    void SaveTicks(u32 ticks);
    void SaveSyncPoint(u32 id);
    void SaveEvent(const u32 event[2]);
    void SaveBuffer(const std::vector<u8>& buffer);

    AutoFILE& File() { return mFile; }

protected:
    AutoFILE mFile;
};

class BasePlayer
{
public:
    virtual ~BasePlayer() = default;
    // Compares the recorded object states of the frame with the live ones; true when they match.
    virtual bool ValidateObjectStates() = 0;

    // Opens the file for reading and checks its version; both failures are fatal.
    void Init(const char* fileName);

    // Reads the next tag; any other tag than the expected one is fatal.
    void ValidateNextTypeIs(RecordTypes expected);
    u32 PeekNextType();

    // Each reads one whole record of its kind.
    u32 ReadInput(u32 pad);
    s32 ReadRng();
    u32 ReadTicks();
    u32 ReadSyncPoint();
    void ReadEvent(u32 event[2]);
    std::vector<u8> ReadBuffer();

    // Reads the recorded field and compares it with the live one; a difference is logged.
    template <class T>
    bool ValidField(const T& live, const char* name);

    AutoFILE& File() { return mFile; }

protected:
    AutoFILE mFile;
};

template <>
bool BasePlayer::ValidField<s16>(const s16& live, const char* name);
template <>
bool BasePlayer::ValidField<u16>(const u16& live, const char* name);
template <>
bool BasePlayer::ValidField<FixedPoint>(const FixedPoint& live, const char* name);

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

    // "-record=FILE" (with "-flush"), else "-play=FILE" (with "-fastest", "-ignore_desyncs").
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

    // Not counted: one Enable undoes any number of Disables.
    void Disable() { mDisabled = true; }
    void Enable() { mDisabled = false; }

    bool IsFastest() const { return mFastest; }

    // Closes the recording and the playback file; for an exit that skips the destructors. What the
    // recording still buffers is written now, and a failure is fatal.
    void CloseFiles();

protected:
    s32 mMode = eNone;
    bool mDisabled = false;
    BaseRecorder* mRecorder = nullptr;
    BasePlayer* mPlayer = nullptr;
    bool mFastest = false;
    bool mIgnoreDesyncs = false;
    bool mDesyncReported = false;
};

// The record-and-playback object chosen by the launcher; never null once the choice is made.
BaseGameAutoPlayer* GetGameAutoPlayer();
void SetGameAutoPlayer(BaseGameAutoPlayer* autoPlayer);
