/*
 * Picks a mode from the command line, then routes input, random numbers, clock reads, events and
 * buffers to a recorder or a player. The recorder writes a tag and then the payload; the player
 * demands the same tag before it reads that payload. No record says which call it belongs to, so
 * playback has to make the same calls in the same order as the recording did. A disabled object
 * writes and reads no record, so Disable and Enable must bracket the same calls in both runs.
 */
#include "AutoPlayer/BaseGameAutoPlayer.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Sys/SysTicks.hpp"

#include <cstring>
#include <string>

namespace {
BaseGameAutoPlayer* sGameAutoPlayer = nullptr;

// File names of this length or longer count as absent.
constexpr std::size_t kMaxFileNameLength = 254;

// The name after the switch, up to the next blank or the end; empty when the switch is absent or
// the name is empty or too long.
std::string SwitchFileName(const char* commandLine, const char* switchText)
{
    const char* found = std::strstr(commandLine, switchText);
    if (!found)
    {
        return {};
    }
    // For "-play=demo.rec -fastest" and the switch "-play=", name points at the d and end at the
    // blank 8 characters on, giving "demo.rec". Quotes have no special meaning, so a name cannot
    // contain a blank.
    const char* name = found + std::strlen(switchText);
    const char* end = std::strchr(name, ' ');
    const std::size_t length = end ? static_cast<std::size_t>(end - name) : std::strlen(name);
    if (length == 0 || length >= kMaxFileNameLength)
    {
        return {};
    }
    return std::string(name, length);
}
} // namespace

BaseGameAutoPlayer* GetGameAutoPlayer()
{
    return sGameAutoPlayer;
}

void SetGameAutoPlayer(BaseGameAutoPlayer* autoPlayer)
{
    sGameAutoPlayer = autoPlayer;
}

// Recorder

void BaseRecorder::Init(const char* fileName, bool autoFlush)
{
    LOG_INFO("Recording to " << fileName << " auto flush=" << autoFlush);
    if (!mFile.Open(fileName, "wb", autoFlush))
    {
        Sys_FatalError("Can't open recording file for writing");
    }
    mFile.WriteUInt(kRecordingFileVersion);
}

// Both slots are written whichever pad was read, which keeps the record at one size: pad 1 with
// value 0x20 gives the tag, 0, 0x20.
void BaseRecorder::SaveInput(u32 pad, u32 value)
{
    mFile.WriteUInt(eInput);
    mFile.WriteUInt(pad == 0 ? value : 0);
    mFile.WriteUInt(pad == 1 ? value : 0);
}

void BaseRecorder::SaveRng(s32 value)
{
    mFile.WriteUInt(eRng);
    mFile.WriteInt(value);
}

void BaseRecorder::SaveTicks(u32 ticks)
{
    mFile.WriteUInt(eTicks);
    mFile.WriteUInt(ticks);
}

void BaseRecorder::SaveSyncPoint(u32 id)
{
    mFile.WriteUInt(eSyncPoint);
    mFile.WriteUInt(id);
}

void BaseRecorder::SaveEvent(const u32 event[2])
{
    mFile.WriteUInt(eEvent);
    mFile.WriteUInt(event[0]);
    mFile.WriteUInt(event[1]);
}

void BaseRecorder::SaveBuffer(const std::vector<u8>& buffer)
{
    mFile.WriteUInt(eBuffer);
    mFile.WriteUInt(static_cast<u32>(buffer.size()));
    mFile.WriteBuffer(buffer.data(), buffer.size());
}

// Player

void BasePlayer::Init(const char* fileName)
{
    LOG_INFO("Playing from " << fileName);
    if (!mFile.Open(fileName, "rb", false))
    {
        Sys_FatalError("Can't open play back file for reading");
    }
    // Starts at 0, which differs from kRecordingFileVersion, so an empty file ends in the version
    // error below.
    u32 version = 0;
    mFile.ReadUInt(version);
    if (version != kRecordingFileVersion)
    {
        Sys_FatalError("File version too old, new or corrupted data");
    }
}

// Consumes the tag, so the caller must go on to read exactly that record's payload, or the next
// tag check lands on payload bytes.
void BasePlayer::ValidateNextTypeIs(RecordTypes expected)
{
    const u32 type = mFile.ReadUIntOrDie();
    if (type != expected)
    {
        LOG_ERROR("Expected " << static_cast<u32>(expected) << " but got " << type);
        Sys_FatalError("Wrong record type");
    }
}

u32 BasePlayer::PeekNextType()
{
    return mFile.PeekUInt();
}

// Payloads are read without an end check: a short read gives zeros and the next tag read reports
// the end of the file.
u32 BasePlayer::ReadInput(u32 pad)
{
    ValidateNextTypeIs(eInput);
    u32 pads[2] = {};
    // Both words are read even though one is returned, so that the file stands at the next tag.
    // Asking for another pad than the recorded one gives 0, the filler of the unused slot.
    mFile.ReadUInt(pads[0]);
    mFile.ReadUInt(pads[1]);
    return pad < 2 ? pads[pad] : 0;
}

s32 BasePlayer::ReadRng()
{
    ValidateNextTypeIs(eRng);
    u32 value = 0;
    mFile.ReadUInt(value);
    // Restores the sign: a recorded -1 is read as 4294967295 and comes back as -1.
    return static_cast<s32>(value);
}

u32 BasePlayer::ReadTicks()
{
    ValidateNextTypeIs(eTicks);
    u32 ticks = 0;
    mFile.ReadUInt(ticks);
    return ticks;
}

u32 BasePlayer::ReadSyncPoint()
{
    ValidateNextTypeIs(eSyncPoint);
    u32 id = 0;
    mFile.ReadUInt(id);
    return id;
}

void BasePlayer::ReadEvent(u32 event[2])
{
    ValidateNextTypeIs(eEvent);
    event[0] = mFile.ReadUIntOrDie();
    event[1] = mFile.ReadUIntOrDie();
}

std::vector<u8> BasePlayer::ReadBuffer()
{
    ValidateNextTypeIs(eBuffer);
    const u32 size = mFile.ReadUIntOrDie();
    // The length comes from the file: check it against what the file holds before allocating.
    if (size > mFile.RemainingBytes())
    {
        LOG_ERROR("Buffer of " << size << " bytes runs past the end of the file");
        Sys_FatalError("Buffer record runs past the end of the play back file");
    }
    std::vector<u8> buffer(size);
    mFile.ReadBuffer(buffer.data(), buffer.size());
    return buffer;
}

// The field is read before the comparison, so a difference still leaves the file at the next field
// and the caller can go on to compare and log the rest.
template <>
bool BasePlayer::ValidField<s16>(const s16& live, const char* name)
{
    u16 recorded = 0;
    mFile.ReadShort(recorded);
    if (static_cast<s16>(recorded) != live)
    {
        LOG_ERROR("Field " << name << " de-synced");
        return false;
    }
    return true;
}

template <>
bool BasePlayer::ValidField<u16>(const u16& live, const char* name)
{
    // Both sides go through the same cast, so equal words stay equal: 40000 becomes -25536 live
    // and recorded.
    const s16 value = static_cast<s16>(live);
    return ValidField<s16>(value, name);
}

template <>
bool BasePlayer::ValidField<FixedPoint>(const FixedPoint& live, const char* name)
{
    FixedPoint recorded;
    mFile.ReadFixedPoint(recorded);
    if (recorded.fpValue != live.fpValue)
    {
        LOG_ERROR("Field " << name << " de-synced");
        return false;
    }
    return true;
}

// The record-and-playback object

BaseGameAutoPlayer::BaseGameAutoPlayer(BaseRecorder& recorder, BasePlayer& player)
    : mRecorder(&recorder)
    , mPlayer(&player)
{
}

void BaseGameAutoPlayer::ParseCommandLine(const char* commandLine)
{
    if (!commandLine)
    {
        return;
    }

    const std::string recordName = SwitchFileName(commandLine, "-record=");
    if (!recordName.empty())
    {
        mRecorder->Init(recordName.c_str(), std::strstr(commandLine, "-flush") != nullptr);
        mMode = eRecording;
        return;
    }

    // Also reached when "-record=" has an empty or too long name, which looks the same as no
    // switch. With two usable names recording wins and "-play=" is not looked at.
    const std::string playName = SwitchFileName(commandLine, "-play=");
    if (!playName.empty())
    {
        mPlayer->Init(playName.c_str());
        mMode = ePlaying;
        mFastest = std::strstr(commandLine, "-fastest") != nullptr;
        mIgnoreDesyncs = std::strstr(commandLine, "-ignore_desyncs") != nullptr;
    }
}

// Disabled input is 0, not the live word. Playback leaves the live pad unread; otherwise the live
// word is returned, and saved first when recording.
u32 BaseGameAutoPlayer::GetInput(u32 pad)
{
    if (mDisabled)
    {
        return 0;
    }
    if (IsPlaying())
    {
        return mPlayer->ReadInput(pad);
    }
    const u32 value = ReadInput(pad);
    if (IsRecording())
    {
        mRecorder->SaveInput(pad, value);
    }
    return value;
}

s32 BaseGameAutoPlayer::Rng(s32 value)
{
    if (mDisabled)
    {
        return value;
    }
    if (IsRecording())
    {
        mRecorder->SaveRng(value);
    }
    else if (IsPlaying())
    {
        // The recorded number is checked, not substituted: the caller's own generator has to
        // produce the same sequence, so 17 in the file against a live 18 ends playback.
        const s32 recorded = mPlayer->ReadRng();
        if (recorded != value)
        {
            LOG_ERROR("Rng de-sync! Expected " << value << " but got " << recorded);
            Sys_FatalError("Rng de-sync");
        }
    }
    return value;
}

u32 BaseGameAutoPlayer::GetTicks()
{
    if (!mDisabled)
    {
        if (IsPlaying())
        {
            return mPlayer->ReadTicks();
        }
        if (IsRecording())
        {
            // The clock is read once and that value is both saved and returned; a second read
            // could differ from the one the recorded run acted on.
            const u32 ticks = static_cast<u32>(Sys_GetTicks());
            mRecorder->SaveTicks(ticks);
            return ticks;
        }
    }
    return static_cast<u32>(Sys_GetTicks());
}

void BaseGameAutoPlayer::SyncPoint(u32 id)
{
    if (mDisabled)
    {
        return;
    }
    if (IsRecording())
    {
        mRecorder->SaveSyncPoint(id);
    }
    else if (IsPlaying())
    {
        const u32 recorded = mPlayer->ReadSyncPoint();
        if (recorded != id)
        {
            LOG_ERROR("Sync point de-sync! Expected " << id << " but got " << recorded);
            Sys_FatalError("Sync point de-sync");
        }
    }
}

void BaseGameAutoPlayer::RecordEvent(const u32 event[2])
{
    if (!mDisabled && IsRecording())
    {
        mRecorder->SaveEvent(event);
    }
}

// Demands an event record during playback, so a caller unsure whether one is next has to test
// PeekNextType first. Otherwise zeros are stored, leaving the array defined.
void BaseGameAutoPlayer::GetEvent(u32 event[2])
{
    if (!mDisabled && IsPlaying())
    {
        mPlayer->ReadEvent(event);
        return;
    }
    event[0] = 0;
    event[1] = 0;
}

u32 BaseGameAutoPlayer::PeekNextType()
{
    if (!mDisabled && IsPlaying())
    {
        return mPlayer->PeekNextType();
    }
    // Matches no tag in RecordTypes, so a test for a record kind fails outside playback.
    return 0;
}

// Playback ignores the argument and returns the recorded bytes without comparing them, so callers
// have to use the result and not the buffer they passed.
std::vector<u8> BaseGameAutoPlayer::SyncBuffer(const std::vector<u8>& buffer)
{
    if (!mDisabled)
    {
        if (IsRecording())
        {
            mRecorder->SaveBuffer(buffer);
        }
        else if (IsPlaying())
        {
            return mPlayer->ReadBuffer();
        }
    }
    return buffer;
}

void BaseGameAutoPlayer::ValidateObjectStates()
{
    if (mDisabled)
    {
        return;
    }
    if (IsRecording())
    {
        mRecorder->SaveObjectStates();
    }
    else if (IsPlaying())
    {
        if (!mPlayer->ValidateObjectStates())
        {
            if (!mIgnoreDesyncs)
            {
                Sys_FatalError("Play back de-synced, see console log for details");
            }
            // Reported once; later mismatches are still compared but pass without this message.
            if (!mDesyncReported)
            {
                mDesyncReported = true;
                LOG_ERROR("!!!! Play back has de-synced, attempting to carry on");
            }
        }
    }
}

void BaseGameAutoPlayer::CloseFiles()
{
    mRecorder->File().Close();
    mPlayer->File().Close();
}
