#include "Sound/SDLSoundBuffer.hpp"

#include "Input/SoundSettings.hpp"
#include "Logging/Logging.hpp"
#include "Sound/MixLanes.hpp"
#include "Sound/Reverb.hpp"
#include "Sound/SDLSoundSystem.hpp"
#include "Sound/SoundBufferDesc.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

struct SoundSampleData
{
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
constexpr s32 kFullGain = 10000;
constexpr s32 kMaxVoiceVolume = 127;
constexpr u32 kPlayLooping = 0x1;

} // namespace

std::atomic<SDLSoundBuffer*> sActiveVoices[kMaxActiveVoices] = {};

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
    std::lock_guard<std::mutex> guard(mLock);
    mInActiveList = AddVoiceToActiveList(this);
}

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
    if (!mVolumeSet)
    {
        mCurrentVolume = mTargetVolume;
    }
    mVolumeSet = true;
    return 0;
}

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
    mSpeedRatio = static_cast<float>(frequency) / static_cast<float>(mOutputRate);
    return 0;
}

s32 SDLSoundBuffer::GetFrequency(u32* frequency)
{
    std::lock_guard<std::mutex> guard(mLock);
    const float value = mSpeedRatio * static_cast<float>(mOutputRate);
    *frequency = value > 0.0f ? static_cast<u32>(value) : 0;
    return 0;
}

s32 SDLSoundBuffer::SetCurrentPosition(s32 bytes)
{
    std::lock_guard<std::mutex> guard(mLock);
    mPosition = static_cast<float>(bytes / mBlockAlign);
    return 0;
}

s32 SDLSoundBuffer::GetCurrentPosition(u32* play, u32* write)
{
    std::lock_guard<std::mutex> guard(mLock);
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
        inActiveList = mInActiveList;
    }
    if (!inActiveList)
    {
        delete this;
    }
    return 0;
}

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
        std::lock_guard<std::mutex> guard(copy->mLock);
        copy->mInActiveList = AddVoiceToActiveList(copy);
    }
    *duplicate = copy;
    return 0;
}

u8* SDLSoundBuffer::GetBuffer()
{
    return reinterpret_cast<u8*>(mSamples->mValues.get());
}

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
    return static_cast<u32>(std::min(count, size - offset));
}

} // namespace

void SDLSoundBuffer::CopyIntoSamples(u32 byteOffset, const u8* source, u32 byteCount)
{
    std::lock_guard<std::mutex> guard(mLock);
    const u32 count = ClippedCount(byteOffset, byteCount, mSamples->mByteCount);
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

// After a frame: advance by the speed. Past the end (or before the start, at a negative speed) the
// voice goes back to frame 0, and a one-shot voice stops: false then.
inline bool Advance(VoiceCursor& c)
{
    c.position += c.speed;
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

// The position is a serial float sum, x(n+1) = fl(x(n) + speed), and every frame must see exactly
// that value. Inside one binade [2^e, 2^(e+1)) the floats are the multiples of u = 2^(e-23), and
// while a sum rounds to a float at least u inside the binade it is the multiple of u nearest to
// x + speed, ties to the even multiple. So the step added depends only on the parity of x / u:
// without a tie it is one constant; with a tie every result is an even multiple, and from then on
// the step is again one constant. Hence once x0, x1 = fl(x0 + speed) and x2 = fl(x1 + speed) lie
// in the binade, x2 + k * d with d = x2 - x1 is the exact sum for as long as it stays at least u
// inside the binade; k * d and x2 + k * d are exact products and sums in float (multiples of u
// below 2^(e+1)), so the run can be computed without the chain.
//
// Writes such a run from c.position (not moving the cursor) into positions: the frames' positions,
// all in [0, end) so that no end rule fires inside. Returns its length, 0 when no run starts here.
s32 SteadyRun(const VoiceCursor& c, float* positions, s32 room)
{
    const float x0 = c.position;
    if (c.speed == 0.0f)
    {
        std::fill(positions, positions + room, x0); // x + 0 is x
        return room;
    }
    u32 bits;
    std::memcpy(&bits, &x0, sizeof bits);
    bits &= 0x7F800000u;
    if (room < 3 || bits == 0)
    {
        return 0; // too short, or zero: no binade
    }
    float binadeStart;
    std::memcpy(&binadeStart, &bits, sizeof binadeStart);
    const double lowest = static_cast<double>(binadeStart) * (1.0 + 0x1p-23);
    const double highest = static_cast<double>(binadeStart) * (2.0 - 0x1p-23);
    auto inside = [&](double x) { return x >= lowest && x <= highest && x < static_cast<double>(c.end); };
    const float x1 = x0 + c.speed;
    const float x2 = x1 + c.speed;
    if (!inside(x1) || !inside(x2))
    {
        return 0;
    }
    const float d = x2 - x1; // exact: both in one binade
    // The last k with x2 + k * d inside (each candidate evaluated exactly in double), at most room - 3.
    const s32 most = room - 3;
    auto fits = [&](s32 k) { return inside(static_cast<double>(x2) + static_cast<double>(k) * d); };
    const double limit = d > 0.0f ? std::min(highest, static_cast<double>(c.end)) : lowest;
    const double estimate =
        d == 0.0f ? most : std::floor((limit - static_cast<double>(x2)) / static_cast<double>(d));
    s32 k = static_cast<s32>(std::clamp(estimate, 0.0, static_cast<double>(most)));
    while (k > 0 && !fits(k))
    {
        --k;
    }
    while (k < most && fits(k + 1))
    {
        ++k;
    }
    positions[0] = x0;
    positions[1] = x1;
    for (s32 j = 0; j <= k; ++j)
    {
        positions[2 + j] = x2 + static_cast<float>(j) * d;
    }
    return k + 3;
}

// The positions of up to count frames from the cursor, which moves on past them (and stops the
// voice where a one-shot ends), with the lowest and the highest of them. Returns the frames planned.
s32 PlanPositions(VoiceCursor& c, float* positions, s32 count, float& lowest, float& highest)
{
    s32 n = 0;
    lowest = c.position;
    highest = c.position;
    while (n < count)
    {
        const s32 run = SteadyRun(c, positions + n, count - n);
        if (run > 0)
        {
            // A run is monotonic: its ends bound it.
            lowest = std::min({lowest, positions[n], positions[n + run - 1]});
            highest = std::max({highest, positions[n], positions[n + run - 1]});
            n += run;
            c.position = positions[n - 1];
        }
        else
        {
            lowest = std::min(lowest, c.position);
            highest = std::max(highest, c.position);
            positions[n++] = c.position;
        }
        if (!Advance(c))
        {
            break;
        }
    }
    return n;
}

// Frames per pass: positions first, then the sample values they read, then the lanes.
constexpr s32 kPassFrames = 256;
constexpr s32 kWidestLanes = 8;

// A pass whose frames read at most this many consecutive values copies them first.
constexpr s32 kPassValues = 4 * kPassFrames + 4;

template <s32 kWidth>
void CopyPairs(const s16* values, s32 first, const float* positions, u32* pairs, s32 count)
{
    // The indices first, a loop of their own that vectorises; then one load and store per frame.
    s32 at[kPassFrames];
    for (s32 i = 0; i < count; ++i)
    {
        at[i] = static_cast<s32>(positions[i]) * kWidth - first;
    }
    for (s32 i = 0; i < count; ++i)
    {
        std::memcpy(&pairs[i], &values[at[i]], sizeof(u32));
    }
}

// The sample values of each frame, two 16-bit halves: for a mono voice the value at the position's
// whole part (low) and the next value, the first one after the last (high), or twice the value
// for the nearest mode; for a stereo voice left (low) and right (high); zero in a silent mode.
// lowest and highest bound the positions' whole parts. Every value is read with a relaxed atomic
// load, since the main thread may stream into the bytes meanwhile. When the pass reads few
// consecutive values (the usual case) they are copied once, in order, and each pair is then one
// plain load from the copy.
void FetchPairs(const SoundSampleData& samples, s32 sampleCount, bool stereo, s32 mode, const float* positions,
                s32 lowest, s32 highest, u32* pairs, s32 count)
{
    if (!stereo && mode != kInterpolationLinear && mode != kInterpolationNearest)
    {
        std::fill(pairs, pairs + count, 0u);
        return;
    }
    auto pack = [](s32 low, s32 high) {
        return static_cast<u32>(static_cast<u16>(low)) | (static_cast<u32>(static_cast<u16>(high)) << 16);
    };
    const bool nearest = !stereo && mode == kInterpolationNearest;
    const s32 width = stereo ? 2 : 1;
    const s32 first = lowest * width;
    const s32 span = (highest - lowest) * width + 2; // up to the value after the highest
    if (span <= kPassValues)
    {
        s16 values[kPassValues];
        // Past the last value comes the first, which only a mono voice's next value reads.
        const s32 inside = std::min(span, sampleCount - first);
        s32 k = 0;
        for (; k + 4 <= inside; k += 4)
        {
            values[k] = samples.Load(first + k);
            values[k + 1] = samples.Load(first + k + 1);
            values[k + 2] = samples.Load(first + k + 2);
            values[k + 3] = samples.Load(first + k + 3);
        }
        for (; k < inside; ++k)
        {
            values[k] = samples.Load(first + k);
        }
        for (s32 k = inside; k < span; ++k)
        {
            values[k] = samples.Load(k - inside);
        }
        if (nearest)
        {
            for (s32 i = 0; i < count; ++i)
            {
                const s32 value = values[static_cast<s32>(positions[i]) - first];
                pairs[i] = pack(value, value);
            }
        }
        else if (stereo)
        {
            CopyPairs<2>(values, first, positions, pairs, count);
        }
        else
        {
            CopyPairs<1>(values, first, positions, pairs, count);
        }
        return;
    }
    for (s32 i = 0; i < count; ++i)
    {
        const s32 p = static_cast<s32>(positions[i]);
        if (stereo)
        {
            pairs[i] = pack(samples.Load(p * 2), samples.Load(p * 2 + 1));
        }
        else
        {
            const s32 value = samples.Load(p);
            const s32 next = p + 1;
            pairs[i] = nearest ? pack(value, value) : pack(value, samples.Load(next < sampleCount ? next : 0));
        }
    }
}

// One pass of a voice over the lanes.
struct VoicePass
{
    const float* positions; // padded to whole lanes
    const u32* pairs;       // as FetchPairs gives them, padded to whole lanes
    s32 count;
    s32 volume;      // before the first frame; frame i has volume + volumeStep * min(i + 1, volumeSteps)
    s32 volumeStep;  // -1, 0 or 1
    s32 volumeSteps; // frames until the target
    s32 leftGain;    // of kFullGain
    s32 rightGain;
    bool stereo;
    u32* voiceFrames; // the voice's own frames
    u32* mix;         // where the voice is added at 45/128
};

// Per frame, as one scalar frame would: a mono value s = trunc(s0 + (s1 - s0) * fraction) in float,
// per side s * gain / 10000 (skipped at the full gain), then * volume / 127, both truncating toward
// zero; a stereo frame only the volume. The frame goes to the voice's frames and, at 45/128 with
// saturation, into the mix.
//
// s * volume stays below 2^22, exact in float, and one float division of it by 127 truncates to
// the exact quotient: a quotient that is not whole lies at least 1/127 from the next whole one,
// more than the division's rounding (at most 2^-24 of a quotient below 2^15) can cover.
// s * gain reaches 2^29 and is divided through a float estimate and its exact remainder.
template <int N>
[[gnu::always_inline]] inline void MixVoicePass(const VoicePass& p)
{
    using W = MixLanes::Lanes<N>;
    using F = typename W::F;
    using I = typename W::I;
    using U = typename W::U;
    I lane;
    MixLanes::Iota(lane);
    // Locals: the stores below could otherwise alias the pass's fields.
    const float* const positions = p.positions;
    const u32* const pairs = p.pairs;
    u32* const voiceFrames = p.voiceFrames;
    u32* const mix = p.mix;
    const s32 count = p.count;
    const s32 startVolume = p.volume;
    const s32 volumeStep = p.volumeStep;
    const bool stereo = p.stereo;
    const s32 leftGain = p.leftGain;
    const s32 rightGain = p.rightGain;
    const I volumeSteps = I{} + p.volumeSteps;
    const F steadyVolume = F{} + static_cast<float>(startVolume);
    // Three loops, each with a short chain per lane group, so that more groups are in flight at
    // once: the value per side, the gains, then volume and mix. The arrays are padded like the inputs.
    alignas(32) s32 sides[2][kPassFrames + kWidestLanes];
    for (s32 i = 0; i < count; i += N)
    {
        U pair;
        MixLanes::Load(pair, pairs + i);
        const I first = ((I)(pair << 16)) >> 16;
        const I second = ((I)pair) >> 16;
        I left = first;
        I right = second;
        if (!stereo)
        {
            F position;
            MixLanes::Load(position, positions + i);
            const I whole = __builtin_convertvector(position, I);
            const F fraction = position - __builtin_convertvector(whole, F);
            const F value = __builtin_convertvector(first, F) + __builtin_convertvector(second - first, F) * fraction;
            const I s = __builtin_convertvector(value, I);
            left = s;
            right = s;
        }
        MixLanes::Store(sides[0] + i, left);
        MixLanes::Store(sides[1] + i, right);
    }
    for (s32 side = 0; side < 2; ++side)
    {
        const s32 gain = side == 0 ? leftGain : rightGain;
        if (gain == kFullGain)
        {
            continue; // exact as it is
        }
        for (s32 i = 0; i < count; i += N)
        {
            I value;
            MixLanes::Load(value, sides[side] + i);
            MixLanes::TruncDivSmall<N>(value, value * gain, kFullGain);
            MixLanes::Store(sides[side] + i, value);
        }
    }
    u32 voiceTail[N] = {};
    u32 mixTail[N] = {};
    for (s32 i = 0; i < count; i += N)
    {
        // The last lanes of a pass go through a copy, so that nothing beyond count is touched.
        const s32 lanes = std::min(N, count - i);
        u32* voiceAt = lanes == N ? voiceFrames + i : voiceTail;
        u32* mixAt = lanes == N ? mix + i : mixTail;
        if (lanes < N)
        {
            std::memcpy(mixTail, mix + i, static_cast<std::size_t>(lanes) * sizeof(u32));
        }
        F volume = steadyVolume;
        if (volumeStep != 0)
        {
            const I framesIn = lane + (i + 1);
            const I steps = framesIn < volumeSteps ? framesIn : volumeSteps;
            volume = __builtin_convertvector(volumeStep > 0 ? startVolume + steps : startVolume - steps, F);
        }
        I left;
        I right;
        MixLanes::Load(left, sides[0] + i);
        MixLanes::Load(right, sides[1] + i);
        constexpr float kVolumeDivisor = kMaxVoiceVolume;
        left = __builtin_convertvector(__builtin_convertvector(left, F) * volume / kVolumeDivisor, I);
        right = __builtin_convertvector(__builtin_convertvector(right, F) * volume / kVolumeDivisor, I);
        MixLanes::Store(voiceAt, ((U)left & 0xFFFFu) | ((U)right << 16));

        // trunc(v * 45 / 128) is exact in float: v * 45 has at most 21 bits and 128 is a power of two.
        U out;
        MixLanes::Load(out, mixAt);
        constexpr float kMixScale = static_cast<float>(kVoiceMixVolume) / kMixVolumeMax;
        I outLeft = (((I)(out << 16)) >> 16) + __builtin_convertvector(__builtin_convertvector(left, F) * kMixScale, I);
        I outRight = (((I)out) >> 16) + __builtin_convertvector(__builtin_convertvector(right, F) * kMixScale, I);
        const I low = I{} - 32768;
        const I high = I{} + 32767;
        outLeft = outLeft < low ? low : outLeft;
        outLeft = outLeft > high ? high : outLeft;
        outRight = outRight < low ? low : outRight;
        outRight = outRight > high ? high : outRight;
        MixLanes::Store(mixAt, ((U)outLeft & 0xFFFFu) | ((U)outRight << 16));
        if (lanes < N)
        {
            std::memcpy(voiceFrames + i, voiceTail, static_cast<std::size_t>(lanes) * sizeof(u32));
            std::memcpy(mix + i, mixTail, static_cast<std::size_t>(lanes) * sizeof(u32));
        }
    }
}

MIX_WIDE_TARGET void MixVoicePassWide(const VoicePass& pass)
{
    MixVoicePass<8>(pass);
}

void MixVoicePassBaseline(const VoicePass& pass)
{
    MixVoicePass<4>(pass);
}

} // namespace

void RenderVoice(SDLSoundBuffer* voice, u32* output, s32 count, std::vector<u32>& voiceBuffer, s32 interpolationMode)
{
    std::unique_lock<std::mutex> lock(voice->mLock);
    // A released voice goes first, even an empty one: it would otherwise hold its slot for good.
    if (voice->mReleased)
    {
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

    const s32 frameCount = sampleCount / voice->mChannels;
    VoiceCursor c{voice->mPosition, voice->mSpeedRatio,   static_cast<float>(frameCount), voice->mCurrentVolume,
                  voice->mTargetVolume, voice->mLooping, true};
    // A position set outside the sample is taken as its end, so nothing is read outside the bytes.
    if (!(c.position >= 0.0f && c.position < c.end))
    {
        c.position = 0.0f;
        c.playing = c.looping && frameCount != 0;
    }
    const bool stereo = voice->mChannels == 2;
    VoicePass pass{};
    pass.stereo = stereo;
    pass.leftGain = kFullGain;
    pass.rightGain = kFullGain;
    if (!stereo && Settings::audio_stereo.load())
    {
        if (voice->mPan < 0)
        {
            pass.rightGain = kFullGain - std::abs(voice->mPan);
        }
        else if (voice->mPan > 0)
        {
            pass.leftGain = kFullGain - std::abs(voice->mPan);
        }
    }
    const bool wide = MixLanes::UseWideLanes();
    // Every frame produced is written to the scratch buffer (the voice's own frames, which tests
    // read) and added to the output in the same pass.
    alignas(32) float positions[kPassFrames + kWidestLanes];
    alignas(32) u32 pairs[kPassFrames + kWidestLanes];
    s32 done = 0;
    while (c.playing && done < count)
    {
        const s32 startVolume = c.volume;
        float lowest = 0.0f;
        float highest = 0.0f;
        const s32 n = PlanPositions(c, positions, std::min(kPassFrames, count - done), lowest, highest);
        const s32 padded = (n + kWidestLanes - 1) / kWidestLanes * kWidestLanes;
        std::fill(positions + n, positions + padded, 0.0f);
        FetchPairs(*samples, sampleCount, stereo, interpolationMode, positions, static_cast<s32>(lowest),
                   static_cast<s32>(highest), pairs, n);
        std::fill(pairs + n, pairs + padded, 0u);

        pass.positions = positions;
        pass.pairs = pairs;
        pass.count = n;
        pass.volume = startVolume;
        pass.volumeStep = (c.target > startVolume) - (c.target < startVolume);
        pass.volumeSteps = std::abs(c.target - startVolume);
        pass.voiceFrames = voiceBuffer.data() + done;
        pass.mix = output + done;
        if (wide)
        {
            MixVoicePassWide(pass);
        }
        else
        {
            MixVoicePassBaseline(pass);
        }
        c.volume = startVolume + pass.volumeStep * std::min(n, pass.volumeSteps);
        done += n;
    }
    voice->mPosition = c.position;
    voice->mCurrentVolume = c.volume;
    voice->mState = c.playing ? kStatePlaying : kStateStopped;
}

void RenderAudio(u32* frames, s32 count, std::vector<u32>& voiceBuffer, s32& mixSize, s32 interpolationMode)
{
    if (count <= 0)
    {
        return;
    }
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
        Reverb_Mix(frames, kReverbFormatS16, count * 4, 1.0f);
    }
}

void SDLSoundSystem::RenderAudio(u32* pFrames, s32 frameCount)
{
    ::RenderAudio(pFrames, frameCount, mVoiceBuffer, mMixSize, mInterpolationMode);
}

s32 SDLSoundSystem::CreateSoundBuffer(const SoundBufferDesc* pDesc, SDLSoundBuffer** ppBuffer)
{
    *ppBuffer = new SDLSoundBuffer(*pDesc, kFrequency);
    return 0;
}

s32 SDLSoundSystem::DuplicateSoundBuffer(SDLSoundBuffer* pOriginal, SDLSoundBuffer** ppDuplicate)
{
    return pOriginal->Duplicate(ppDuplicate);
}
