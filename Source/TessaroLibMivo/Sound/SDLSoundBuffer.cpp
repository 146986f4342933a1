/*
 * Mixes software voices into packed 16-bit stereo frames. Each voice keeps its play state under
 * its own mutex and shares its sample bytes with its duplicates, while a table of atomic slots
 * lists the voices to mix. RenderAudio walks that table; RenderVoice copies a voice's state into a
 * cursor, renders to a scratch buffer, writes the state back and adds the frames to the output.
 * Release only marks a listed voice, and a later render pass frees its slot and deletes it, so a
 * voice must not be used after Release.
 */
#include "Sound/SDLSoundBuffer.hpp"

#include "Input/SoundSettings.hpp"
#include "Logging/Logging.hpp"
#include "Sound/Reverb.hpp"
#include "Sound/SDLSoundSystem.hpp"
#include "Sound/SoundBufferDesc.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>

struct SoundSampleData
{
    // Rounds an odd byte count up to a whole value, so 5 bytes take 3 zeroed cells.
    explicit SoundSampleData(u32 bytes) : mByteCount(bytes), mValues(new s16[(bytes + 1) / 2]())
    {
    }

    // The main thread may write while the mixer reads through another voice that shares the bytes:
    // every access is a relaxed atomic one (a plain load or store on this machine).
    s16 Load(s32 index) const
    {
        return std::atomic_ref<s16>(mValues[index]).load(std::memory_order_relaxed);
    }
    void Store(u32 index, s16 value)
    {
        std::atomic_ref<s16>(mValues[index]).store(value, std::memory_order_relaxed);
    }
    // Little-endian: the even byte is the value's low half.
    void StoreByte(u32 byteIndex, u8 value)
    {
        const u16 old = static_cast<u16>(Load(static_cast<s32>(byteIndex / 2)));
        // Replaces one half and keeps the other: 0x12 written to the odd byte of 0x3456 gives
        // 0x1256.
        const u16 updated = (byteIndex & 1) ? static_cast<u16>((old & 0x00FF) | (value << 8))
                                            : static_cast<u16>((old & 0xFF00) | value);
        Store(byteIndex / 2, static_cast<s16>(updated));
    }

    // Writes [offset, offset + count) from source, or zeroes when source is null; the caller has
    // clipped the span to the bytes.
    void Write(u32 offset, const u8* source, u32 count)
    {
        u32 at = offset;
        const u32 end = offset + count;
        auto byteAt = [&](u32 k) -> u8 { return source ? source[k - offset] : 0; };
        // An odd start goes in as a single byte so that the loop handles whole values: offset 3
        // with count 4 writes byte 3, the pair 4-5, then byte 6.
        if ((at & 1) && at < end)
        {
            StoreByte(at, byteAt(at));
            ++at;
        }
        for (; at + 1 < end; at += 2)
        {
            const u16 value = static_cast<u16>(byteAt(at) | (byteAt(at + 1) << 8));
            Store(at / 2, static_cast<s16>(value));
        }
        if (at < end)
        {
            StoreByte(at, byteAt(at));
        }
    }

    const u32 mByteCount;
    const std::unique_ptr<s16[]> mValues;
};

namespace {

constexpr s32 kStateStopped = 0;
constexpr s32 kStatePlaying = 2;
// Pan and gain share this unit, so a side's gain is the full gain less the size of the pan.
constexpr s32 kFullGain = 10000;
constexpr s32 kMaxVoiceVolume = 127;
constexpr u32 kPlayLooping = 0x1;

} // namespace

// A null slot is free. A released voice found here is deleted by the render pass; one that never
// got a slot is deleted by Release itself.
std::atomic<SDLSoundBuffer*> sActiveVoices[kMaxActiveVoices] = {};

// Takes the first free slot. When the table is full the voice still exists but is not mixed, so
// callers keep the result in mInActiveList for Release.
bool AddVoiceToActiveList(SDLSoundBuffer* voice)
{
    // Only the main thread enters voices, so a load then a store cannot lose a slot to another writer.
    for (std::atomic<SDLSoundBuffer*>& slot : sActiveVoices)
    {
        if (slot.load() == nullptr)
        {
            slot.store(voice);
            return true;
        }
    }
    LOG_ERROR("Failed to allocate voice! No space left");
    return false;
}

void RemoveVoiceFromActiveList(SDLSoundBuffer* voice)
{
    for (std::atomic<SDLSoundBuffer*>& slot : sActiveVoices)
    {
        if (slot.load() == voice)
        {
            slot.store(nullptr);
            return;
        }
    }
    LOG_ERROR("Could not find voice to remove");
}

// SetFrequency divides by the output rate, so a rate of zero or less is replaced by the default.
// mSampleCount counts 16-bit values over all channels: 8 bytes of stereo are 4 values, or 2
// frames.
SDLSoundBuffer::SDLSoundBuffer(const SoundBufferDesc& desc, s32 outputRate)
    : mOutputRate(outputRate > 0 ? outputRate : SDLSoundSystem::kFrequency),
      mSampleCount(static_cast<s32>(std::min<u32>(desc.dwBufferBytes / 2, std::numeric_limits<s32>::max()))),
      mSamples(std::make_shared<SoundSampleData>(desc.dwBufferBytes))
{
    // Anything but two channels is mixed as mono; a frame is never narrower than a byte.
    if (desc.lpwfxFormat)
    {
        mChannels = desc.lpwfxFormat->nChannels == 2 ? 2 : 1;
        mBlockAlign = std::max<s32>(1, desc.lpwfxFormat->nBlockAlign);
    }
    // The mixer can pick the voice up as soon as its slot is filled; the lock makes it wait until
    // mInActiveList is written.
    std::lock_guard<std::mutex> guard(mLock);
    mInActiveList = AddVoiceToActiveList(this);
}

// Takes the play state as one consistent snapshot but shares the sample bytes, so data written
// later through either voice is heard in both. The slot flag is not copied, because Duplicate
// enters the new voice itself.
SDLSoundBuffer::SDLSoundBuffer(const SDLSoundBuffer& other, int /*duplicateTag*/)
{
    std::lock_guard<std::mutex> guard(other.mLock);
    mOutputRate = other.mOutputRate;
    mCurrentVolume = other.mCurrentVolume;
    mVolumeSet = other.mVolumeSet;
    mTargetVolume = other.mTargetVolume;
    mSpeedRatio = other.mSpeedRatio;
    mPan = other.mPan;
    mState = other.mState;
    mLooping = other.mLooping;
    mReleased = other.mReleased;
    mPosition = other.mPosition;
    mSampleCount = other.mSampleCount;
    mChannels = other.mChannels;
    mBlockAlign = other.mBlockAlign;
    mSamples = other.mSamples;
}

SDLSoundBuffer::~SDLSoundBuffer() = default;

s32 SDLSoundBuffer::SetVolume(s32 volume)
{
    std::lock_guard<std::mutex> guard(mLock);
    // The mixer's arithmetic holds 16 bits only for 0..127.
    mTargetVolume = std::clamp(volume, 0, kMaxVoiceVolume);
    // The first volume applies at once; later ones are approached gradually in Step.
    if (!mVolumeSet)
    {
        mCurrentVolume = mTargetVolume;
    }
    mVolumeSet = true;
    return 0;
}

// Starts again from frame 0 even if the voice is already playing. Without the loop flag mLooping
// keeps its earlier value.
s32 SDLSoundBuffer::Play(s32 /*reserved1*/, s32 /*priority*/, s32 flags)
{
    std::lock_guard<std::mutex> guard(mLock);
    mPosition = 0.0f;
    mState = kStatePlaying;
    if (flags & kPlayLooping)
    {
        mLooping = true;
    }
    return 0;
}

s32 SDLSoundBuffer::Stop()
{
    std::lock_guard<std::mutex> guard(mLock);
    mState = kStateStopped;
    return 0;
}

s32 SDLSoundBuffer::SetFrequency(s32 frequency)
{
    std::lock_guard<std::mutex> guard(mLock);
    // The ratio is the number of sample frames advanced per output frame: 22050 at an output rate
    // of 44100 gives 0.5, so each sample frame spans two output frames.
    mSpeedRatio = static_cast<float>(frequency) / static_cast<float>(mOutputRate);
    return 0;
}

s32 SDLSoundBuffer::GetFrequency(u32* frequency)
{
    std::lock_guard<std::mutex> guard(mLock);
    // Worked back from the ratio, so the fraction is cut off and a negative speed reads as 0.
    const float value = mSpeedRatio * static_cast<float>(mOutputRate);
    *frequency = value > 0.0f ? static_cast<u32>(value) : 0;
    return 0;
}

s32 SDLSoundBuffer::SetCurrentPosition(s32 bytes)
{
    std::lock_guard<std::mutex> guard(mLock);
    // Integer division goes back to the start of a frame: byte 10 with 4-byte frames is frame 2.
    // The range is not checked here, because RenderVoice handles a position outside the sample.
    mPosition = static_cast<float>(bytes / mBlockAlign);
    return 0;
}

s32 SDLSoundBuffer::GetCurrentPosition(u32* play, u32* write)
{
    std::lock_guard<std::mutex> guard(mLock);
    // The position has a fraction, so the result can lie inside a frame: 2.5 frames of 4 bytes
    // read as 10.
    const float bytes = mPosition * static_cast<float>(mBlockAlign);
    if (play)
    {
        *play = bytes > 0.0f ? static_cast<u32>(bytes) : 0;
    }
    if (write)
    {
        *write = 0;
    }
    return 0;
}

s32 SDLSoundBuffer::SetPan(s32 pan)
{
    std::lock_guard<std::mutex> guard(mLock);
    // Beyond full attenuation a gain would turn negative and invert the channel.
    mPan = std::clamp(pan, -kFullGain, kFullGain);
    return 0;
}

s32 SDLSoundBuffer::Release()
{
    bool inActiveList = false;
    {
        std::lock_guard<std::mutex> guard(mLock);
        mLooping = false;
        mReleased = true;
        // Copied to a local while locked: once the lock is dropped, the render pass may already
        // have deleted a listed voice, so no field may be read after this block.
        inActiveList = mInActiveList;
    }
    if (!inActiveList)
    {
        delete this;
    }
    return 0;
}

// Bits are only added to the flags, so the caller must pass in an initialised value.
s32 SDLSoundBuffer::GetStatus(u32* flags)
{
    std::lock_guard<std::mutex> guard(mLock);
    if (mState == kStatePlaying)
    {
        *flags |= kVoiceStatusPlaying;
    }
    if (mLooping)
    {
        *flags |= kVoiceStatusLooping;
    }
    if (mReleased)
    {
        *flags |= kVoiceStatusReleased;
    }
    return 0;
}

s32 SDLSoundBuffer::Duplicate(SDLSoundBuffer** duplicate)
{
    SDLSoundBuffer* copy = new SDLSoundBuffer(*this, 0);
    {
        // Holds off the mixer until the new voice's slot flag is set, as in the constructor.
        std::lock_guard<std::mutex> guard(copy->mLock);
        copy->mInActiveList = AddVoiceToActiveList(copy);
    }
    *duplicate = copy;
    return 0;
}

// The address is shared by the duplicates and stays valid while at least one voice holds the
// bytes.
u8* SDLSoundBuffer::GetBuffer()
{
    return reinterpret_cast<u8*>(mSamples->mValues.get());
}

// Must be called without the voice's lock, since this takes it again and a std::mutex is not
// recursive. The slot is cleared before the deletion so that no later pass finds the dead voice,
// and the inner block ends first because a locked mutex must not be destroyed.
void SDLSoundBuffer::Destroy()
{
    {
        std::lock_guard<std::mutex> guard(mLock);
        RemoveVoiceFromActiveList(this);
    }
    delete this;
}

namespace {

// The part of [offset, offset + count) that lies inside size bytes.
u32 ClippedCount(u64 offset, u64 count, u64 size)
{
    if (offset >= size)
    {
        return 0;
    }
    // Comparing with the room left needs no offset + count: size 100, offset 90 and count 20 give
    // 10.
    return static_cast<u32>(std::min(count, size - offset));
}

} // namespace

void SDLSoundBuffer::CopyIntoSamples(u32 byteOffset, const u8* source, u32 byteCount)
{
    std::lock_guard<std::mutex> guard(mLock);
    const u32 count = ClippedCount(byteOffset, byteCount, mSamples->mByteCount);
    // Write would take a null source as a request for zeroes, so null is turned away here and
    // silence goes through ClearSamples.
    if (count != 0 && source)
    {
        mSamples->Write(byteOffset, source, count);
    }
}

void SDLSoundBuffer::ClearSamples(u32 byteOffset, u32 byteCount)
{
    std::lock_guard<std::mutex> guard(mLock);
    const u32 count = ClippedCount(byteOffset, byteCount, mSamples->mByteCount);
    if (count != 0)
    {
        mSamples->Write(byteOffset, nullptr, count);
    }
}

u32 SDLSoundBuffer::SampleByteCount() const
{
    return mSamples->mByteCount;
}

// Adds to what dst already holds, so voices pile up in the output. The sum saturates: 30000 plus a
// scaled 5000 gives 32767 instead of wrapping to a negative value.
void MixAudioS16(s16* dst, const s16* src, std::size_t samples, s32 volume)
{
    for (std::size_t i = 0; i < samples; ++i)
    {
        const s32 scaled = (static_cast<s32>(src[i]) * volume) / kMixVolumeMax;
        const s32 sum = static_cast<s32>(dst[i]) + scaled;
        dst[i] = static_cast<s16>(std::clamp(sum, -32768, 32767));
    }
}

namespace {

u32 PackFrame(s32 left, s32 right)
{
    // Left is the low half. The step through u16 keeps a negative left from spreading its sign
    // over the right: (-1, 0) packs to 0x0000FFFF.
    return static_cast<u32>(static_cast<u16>(left)) | (static_cast<u32>(static_cast<u16>(right)) << 16);
}

// The cursor of one voice for one render call, held in locals so that the frame loop keeps it in
// registers (the output stores could otherwise alias the voice's fields).
struct VoiceCursor
{
    float position;
    float speed;
    float end; // frames in the sample
    s32 volume;
    s32 target;
    bool looping;
    bool playing;
};

// One frame: ramp the volume, produce the frame, advance, apply the end rule. Returns false when
// the voice stopped.
template <class Produce>
inline bool Step(VoiceCursor& c, u32& out, Produce produce)
{
    // One unit per output frame avoids a jump in level: going from 100 to 127 takes 27 frames.
    c.volume += (c.volume < c.target) - (c.volume > c.target);
    out = produce(static_cast<s32>(c.position), c.volume);
    c.position += c.speed;
    // Past the end (or before the start, at a negative speed) the voice goes back to frame 0.
    if (!(c.position >= 0.0f && c.position < c.end))
    {
        c.position = 0.0f;
        if (!c.looping)
        {
            c.playing = false;
            return false;
        }
    }
    return true;
}

template <class Produce>
s32 RunVoice(VoiceCursor& c, u32* out, s32 count, Produce produce)
{
    for (s32 i = 0; i < count; ++i)
    {
        if (!Step(c, out[i], produce))
        {
            // The frame on which the voice stopped has been written and counts: stopping at index
            // 4 returns 5.
            return i + 1;
        }
    }
    return count;
}

// s * gain / 10000 * volume / 127, each division truncating toward zero; the full gain is exact.
inline s32 Scaled(s32 s, s32 gain, bool fullGain, s32 volume)
{
    // With s 20000, gain 5000 and volume 64, g is 10000 and the result 5039. The largest product,
    // 32768 * 10000, still fits 32 bits.
    const s32 g = fullGain ? s : s * gain / 10000;
    return g * volume / 127;
}

s32 RenderMono(VoiceCursor& c, const SoundSampleData& samples, s32 sampleCount, s32 mode, s32 leftGain, s32 rightGain,
               u32* out, s32 count)
{
    const bool fullLeft = leftGain == kFullGain;
    const bool fullRight = rightGain == kFullGain;
    const bool centred = leftGain == rightGain;
    auto pan = [=](s32 s, s32 volume) {
        const s32 left = Scaled(s, leftGain, fullLeft, volume);
        const s32 right = centred ? left : Scaled(s, rightGain, fullRight, volume);
        return PackFrame(left, right);
    };
    if (mode == kInterpolationLinear)
    {
        return RunVoice(c, out, count, [&](s32 p, s32 volume) {
            const s32 s0 = samples.Load(p);
            const s32 next = p + 1;
            // The last value blends toward the first one, which also keeps the index inside the
            // sample.
            const s32 s1 = samples.Load(next < sampleCount ? next : 0);
            // Step advances the cursor only after this call, so c.position still belongs to p. At
            // position 7.25 with s0 100 and s1 200 the fraction is 0.25 and s is 125.
            const float fraction = c.position - static_cast<float>(p);
            const s32 s = static_cast<s32>(static_cast<float>(s0) + static_cast<float>(s1 - s0) * fraction);
            return pan(s, volume);
        });
    }
    if (mode == kInterpolationNearest)
    {
        return RunVoice(c, out, count, [&](s32 p, s32 volume) { return pan(samples.Load(p), volume); });
    }
    // Any other mode gives silence, yet the position and the volume ramp still move on.
    return RunVoice(c, out, count, [&](s32, s32 volume) { return pan(0, volume); });
}

// Frame p is the pair of values at 2p and 2p + 1. Pan and interpolation do not apply to
// two-channel voices.
s32 RenderStereo(VoiceCursor& c, const SoundSampleData& samples, u32* out, s32 count)
{
    return RunVoice(c, out, count, [&](s32 p, s32 volume) {
        return PackFrame(samples.Load(p * 2) * volume / 127, samples.Load(p * 2 + 1) * volume / 127);
    });
}

} // namespace

void RenderVoice(SDLSoundBuffer* voice, u32* output, s32 count, std::vector<u32>& voiceBuffer, s32 interpolationMode)
{
    std::unique_lock<std::mutex> lock(voice->mLock);
    // A released voice goes first, even an empty one: it would otherwise hold its slot for good.
    if (voice->mReleased)
    {
        // Destroy locks the same mutex and then deletes the voice, so the lock must go first and
        // the voice must not be touched afterwards.
        lock.unlock();
        voice->Destroy();
        return;
    }
    const SoundSampleData* samples = voice->mSamples.get();
    if (!samples || samples->mByteCount == 0)
    {
        return;
    }
    const s32 sampleCount = voice->mSampleCount;
    if (voice->mState != kStatePlaying || sampleCount == 0 || count <= 0)
    {
        return;
    }
    if (voiceBuffer.size() < static_cast<std::size_t>(count))
    {
        voiceBuffer.resize(static_cast<std::size_t>(count)); // only when called outside RenderAudio
    }

    // Rounding down leaves out an unpaired value: 9 values on two channels are 4 frames, and the
    // last index read is 7.
    const s32 frameCount = sampleCount / voice->mChannels;
    VoiceCursor c{voice->mPosition, voice->mSpeedRatio,   static_cast<float>(frameCount), voice->mCurrentVolume,
                  voice->mTargetVolume, voice->mLooping, true};
    s32 produced = 0;
    // A position set outside the sample is taken as its end, so nothing is read outside the bytes.
    if (!(c.position >= 0.0f && c.position < c.end))
    {
        c.position = 0.0f;
        // A voice that does not loop stops here without producing a frame. The frame count matters
        // for a stereo sample of one value, where even frame 0 would reach past the data.
        c.playing = c.looping && frameCount != 0;
    }
    if (c.playing)
    {
        // Every frame produced is written here and only those are mixed, so the scratch buffer
        // needs no clearing first.
        u32* out = voiceBuffer.data();
        if (voice->mChannels == 2)
        {
            produced = RenderStereo(c, *samples, out, count);
        }
        else
        {
            s32 leftGain = kFullGain;
            s32 rightGain = kFullGain;
            // Pan only lowers the far side: -4000 leaves the left at 10000 and puts the right at
            // 6000. With stereo off both sides stay full.
            if (Settings::audio_stereo.load())
            {
                if (voice->mPan < 0)
                {
                    rightGain = kFullGain - std::abs(voice->mPan);
                }
                else if (voice->mPan > 0)
                {
                    leftGain = kFullGain - std::abs(voice->mPan);
                }
            }
            produced = RenderMono(c, *samples, sampleCount, interpolationMode, leftGain, rightGain, out, count);
        }
    }
    voice->mPosition = c.position;
    voice->mCurrentVolume = c.volume;
    // A voice that has ended is stopped but keeps its slot, so Play can start it again until it is
    // released.
    voice->mState = c.playing ? kStatePlaying : kStateStopped;
    lock.unlock();

    if (produced > 0)
    {
        // On a little-endian machine the packed frames lie in memory as left, right pairs of s16,
        // hence two samples per frame.
        MixAudioS16(reinterpret_cast<s16*>(output), reinterpret_cast<const s16*>(voiceBuffer.data()),
                    static_cast<std::size_t>(produced) * 2, kVoiceMixVolume);
    }
}

void RenderAudio(u32* frames, s32 count, std::vector<u32>& voiceBuffer, s32& mixSize, s32 interpolationMode)
{
    if (count <= 0)
    {
        return;
    }
    // mixSize holds the largest count so far, so the scratch buffer is normally resized only when
    // a request exceeds it.
    if (count > mixSize)
    {
        voiceBuffer.resize(static_cast<std::size_t>(count));
        mixSize = count;
    }
    if (voiceBuffer.size() < static_cast<std::size_t>(count))
    {
        voiceBuffer.resize(static_cast<std::size_t>(count));
    }
    for (std::atomic<SDLSoundBuffer*>& slot : sActiveVoices)
    {
        SDLSoundBuffer* voice = slot.load();
        if (voice)
        {
            RenderVoice(voice, frames, count, voiceBuffer, interpolationMode);
        }
    }
    if (Settings::reverb.load())
    {
        // Runs once over the finished mix, not per voice; the length is in bytes, at 4 per stereo
        // frame.
        Reverb_Mix(frames, kReverbFormatS16, count * 4, 1.0f);
    }
}

void SDLSoundSystem::RenderAudio(u32* pFrames, s32 frameCount)
{
    ::RenderAudio(pFrames, frameCount, mVoiceBuffer, mMixSize, mInterpolationMode);
}

// The caller ends the voice with Release rather than delete, since the mixer may still have it
// listed.
s32 SDLSoundSystem::CreateSoundBuffer(const SoundBufferDesc* pDesc, SDLSoundBuffer** ppBuffer)
{
    *ppBuffer = new SDLSoundBuffer(*pDesc, kFrequency);
    return 0;
}

s32 SDLSoundSystem::DuplicateSoundBuffer(SDLSoundBuffer* pOriginal, SDLSoundBuffer** ppDuplicate)
{
    return pOriginal->Duplicate(ppDuplicate);
}
