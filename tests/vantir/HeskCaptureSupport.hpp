#pragma once

// What SDL's disk driver captured of a first-game run: its 16-bit stereo frames mixed to mono,
// searched for the tones of the sample's level-1 bank at the pitches a sound was drawn from. And
// the watch a run of the hero keeps in every frame: his motions, the pictures kept and the sounds
// started, each live frame that started sounds held until the device has taken a window after
// them, so the capture holds each frame's sounds apart from the next's.

#include "vantir/HeskRunSupport.hpp"

#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "Hero/HeskJexSounds.hpp"
#include "Sound/Sound.hpp"
#include "fixtures/Hesk/HeskSoundFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

namespace HeskCapture {

constexpr std::size_t kFrameBytes = 4; // 16-bit stereo
constexpr double kDeviceRate = 44100.0;
// Blocks of 4096 frames tell tones 10 Hz apart; a pitch range is searched in steps of a sixteenth
// of a semitone, which finds a drawn pitch within a fifth of a block's resolution.
constexpr std::size_t kBlock = 4096;
constexpr int kPitchStep = 8; // in 1/128 semitone

inline std::vector<double> MonoOf(const std::vector<std::uint8_t>& bytes)
{
    std::vector<double> mono(bytes.size() / kFrameBytes);
    for (std::size_t i = 0; i < mono.size(); ++i)
    {
        const std::uint8_t* at = bytes.data() + i * kFrameBytes;
        const auto left = static_cast<std::int16_t>(at[0] | at[1] << 8);
        const auto right = static_cast<std::int16_t>(at[2] | at[3] << 8);
        mono[i] = (left + right) / 2.0;
    }
    return mono;
}

// The strongest amplitude a Hann-windowed block of the frames [from, to) has at the frequency,
// blocks half overlapping.
inline double StrongestAt(const std::vector<double>& mono, std::size_t from, std::size_t to, double hz)
{
    const double coefficient = 2 * std::cos(2 * M_PI * hz / kDeviceRate);
    double strongest = 0;
    to = std::min(to, mono.size());
    for (std::size_t first = from; first + kBlock <= to; first += kBlock / 2)
    {
        double s1 = 0;
        double s2 = 0;
        for (std::size_t i = 0; i < kBlock; ++i)
        {
            const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / (kBlock - 1));
            const double s = mono[first + i] * hann + coefficient * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        const double power = std::max(0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2);
        // The window passes half of a steady tone.
        strongest = std::max(strongest, 2 * std::sqrt(power) / (kBlock * 0.5));
    }
    return strongest;
}

// A tone of the bank in [from, to), played at any pitch from low to high (1/128 semitone, either
// order): the strongest over that range.
inline double ToneIn(const std::vector<double>& mono, std::size_t from, std::size_t to,
                     const Fixtures::HeskSampleLevel1Tone& tone, int low, int high)
{
    const double hz = kDeviceRate / static_cast<double>(tone.period);
    double strongest = 0;
    for (int pitch = std::min(low, high);; pitch += kPitchStep)
    {
        const int at = std::min(pitch, std::max(low, high));
        strongest = std::max(strongest, StrongestAt(mono, from, to, hz * std::pow(2.0, at / (128.0 * 12.0))));
        if (at == std::max(low, high))
        {
            return strongest;
        }
    }
}

// Every tone of the sample's level-1 bank that a hero's sound can key: the walk's, the push's and
// the shrug's, then the run course's.
inline std::vector<const Fixtures::HeskSampleLevel1Tone*> HeroTones()
{
    std::vector<const Fixtures::HeskSampleLevel1Tone*> tones;
    for (const Fixtures::HeskSampleLevel1Tone& tone : Fixtures::kHeskSampleHeroTones)
    {
        tones.push_back(&tone);
    }
    for (const Fixtures::HeskSampleLevel1Tone& tone : Fixtures::kHeskSampleCourseTones)
    {
        tones.push_back(&tone);
    }
    return tones;
}

// The tone a definition of the program and note keys, or null.
inline const Fixtures::HeskSampleLevel1Tone* ToneOf(int program, int note)
{
    for (const Fixtures::HeskSampleLevel1Tone* tone : HeroTones())
    {
        if (tone->program == program && tone->note == note)
        {
            return tone;
        }
    }
    return nullptr;
}

// A definition the game played, as a run prints it: the frame, the hero's motion and animation
// frame then, the program and note, the volumes and pitches asked for and the definition's own.
struct SoundSeen
{
    int frame = -1;
    int motion = -1;
    int animationFrame = -1;
    int program = -1;
    int note = -1;
    int left = -1;
    int right = -1;
    int ownVolume = -1;
    int pitchMin = 0;
    int pitchMax = 0;
    int ownPitchMin = 0;
    int ownPitchMax = 0;

    // The volume it plays at and the pitch range the engine draws from, in 1/128 semitone.
    int Volume() const
    {
        return left ? left : ownVolume;
    }
    int Low() const
    {
        return pitchMin == kSfxOwnPitch ? ownPitchMin : pitchMin;
    }
    int High() const
    {
        return pitchMax == kSfxOwnPitch ? ownPitchMax : pitchMax;
    }
};

inline std::string SoundText(const SoundSeen& s)
{
    char text[200];
    std::snprintf(text, sizeof(text),
                  "frame %d motion %d animation frame %d: program %d note %d volume %d %d own volume %d pitch %d %d "
                  "own pitch %d %d",
                  s.frame, s.motion, s.animationFrame, s.program, s.note, s.left, s.right, s.ownVolume, s.pitchMin,
                  s.pitchMax, s.ownPitchMin, s.ownPitchMax);
    return text;
}

inline SoundSeen ParseSound(const std::string& line)
{
    SoundSeen s;
    std::sscanf(line.c_str(),
                "frame %d motion %d animation frame %d: program %d note %d volume %d %d own volume %d pitch %d %d "
                "own pitch %d %d",
                &s.frame, &s.motion, &s.animationFrame, &s.program, &s.note, &s.left, &s.right, &s.ownVolume,
                &s.pitchMin, &s.pitchMax, &s.ownPitchMin, &s.ownPitchMax);
    return s;
}

// The body-sound or voice record of the first game's table a definition is, or -1.
inline int RecordOf(const SoundSeen& s)
{
    for (std::size_t i = 0; i < Hesk::sEnvironment_sfx_table.size(); ++i)
    {
        const Hesk::SfxDefinition& def = Hesk::sEnvironment_sfx_table[i];
        if (def.mProgram == s.program && def.mNote == s.note && def.mDefaultVolume == s.ownVolume &&
            def.mPitchMin == s.ownPitchMin && def.mPitchMax == s.ownPitchMax)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The capture's bytes [from, to) that hold the sounds a frame started.
struct Window
{
    int frame = -1;
    std::size_t from = 0;
    std::size_t to = 0;
};

inline std::string WindowText(const Window& w)
{
    return "frame " + std::to_string(w.frame) + " from " + std::to_string(w.from) + " to " + std::to_string(w.to);
}

inline Window ParseWindow(const std::string& line)
{
    Window w;
    std::sscanf(line.c_str(), "frame %d from %zu to %zu", &w.frame, &w.from, &w.to);
    return w;
}

// ---- Watching the hero in a run --------------------------------------------------------------

// The capture, in the run's folder.
inline constexpr char kCaptureFile[] = "capture.raw";

inline constexpr char kMotionLine[] = "Hero motion: ";
inline constexpr char kSoundLine[] = "Hero sound: ";
inline constexpr char kPictureLine[] = "Hero picture: ";
inline constexpr char kCaptureLine[] = "Captured: ";

// What a frame with sounds waits for: a second of sound taken by the device after their start,
// room for the mixer's lead of a tenth of a second and the tones' tenth and a half, and for a
// render thread that falls behind on a loaded machine.
constexpr std::size_t kSoundWindowBytes = 44100 * kFrameBytes;
// A wait for the device that runs out only when it writes nothing.
constexpr auto kDeviceWaitLimit = std::chrono::minutes(2);

// How much the device has taken so far.
inline std::size_t CaptureBytes()
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(kCaptureFile, error);
    return error ? 0 : static_cast<std::size_t>(size);
}

// What a run watches, live and in playback: the frame, the hero's motion and its frames so far,
// the pictures kept, and the sounds started in the frame being updated with the capture's size at
// the first (live only).
struct HeroWatch
{
    bool live = false;
    int frame = 0;
    s16 motion = -1;
    int motionFrames = 0;
    std::set<std::string> pictures;
    std::vector<std::string> sounds;
    std::size_t soundMark = 0;
};

// A definition the game plays, as the engine is asked for it, noted for the frame being updated
// with the hero's motion and animation frame then.
inline void NoteSound(HeroWatch& watch, const SfxDefinition* def, s16 left, s16 right, s16 pitchMin, s16 pitchMax)
{
    const Hesk::Jex* hero = Hesk::sActiveHero_507678;
    if (watch.sounds.empty() && watch.live)
    {
        watch.soundMark = CaptureBytes();
    }
    SoundSeen s;
    s.frame = watch.frame + 1;
    s.motion = hero ? hero->mCurrentMotion : -1;
    s.animationFrame = hero ? hero->mAnimation.mCurrentFrame : -1;
    s.program = def->mProgram;
    s.note = def->mNote;
    s.left = left;
    s.right = right;
    s.ownVolume = def->mDefaultVolume;
    s.pitchMin = pitchMin;
    s.pitchMax = pitchMax;
    s.ownPitchMin = def->mPitchMin;
    s.ownPitchMax = def->mPitchMax;
    watch.sounds.push_back(SoundText(s));
}

// The engine's definition observer for a run's watch (a HeroWatch, or a test's own made from one).
template <auto& Watch>
void NoteSoundFor(const SfxDefinition* def, s16 left, s16 right, s16 pitchMin, s16 pitchMax)
{
    NoteSound(Watch, def, left, right, pitchMin, pitchMax);
}

// A run's setup, in its child: a fresh watch that notes every definition the game plays; the live
// run has SDL's disk driver capture what the mixer sends the device.
template <auto& Watch>
void StartWatching(bool live)
{
    if (live)
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", kCaptureFile, 1);
    }
    Watch = std::remove_reference_t<decltype(Watch)>{};
    Watch.live = live;
    Sound_SetDefinitionObserverForTests(&NoteSoundFor<Watch>);
}

// The setups of a recorded run and of its playback.
template <auto& Watch>
void WatchLive()
{
    StartWatching<Watch>(true);
}
template <auto& Watch>
void WatchPlayback()
{
    StartWatching<Watch>(false);
}

// The motion the hero is in and where he is, as a motion line ends: "motion 3 x 2436 y 700 facing
// right". The line starts with the frame, and the camera where the run follows it.
inline std::string MotionText(const Hesk::Jex& hero)
{
    char text[100];
    std::snprintf(text, sizeof(text), "motion %d x %d y %d facing %s", hero.mCurrentMotion,
                  FP_GetExponent(hero.mPosX), FP_GetExponent(hero.mPosY),
                  (hero.mAnimation.mFlags & Hesk::AnimationBase::eBit5_FlipX) ? "left" : "right");
    return text;
}

// Prints the hash of all of video memory the first time a picture of that name is seen.
inline void KeepPicture(HeroWatch& watch, const char* name)
{
    if (!watch.pictures.insert(name).second)
    {
        return;
    }
    std::printf("%s%s at frame %d: %016llx\n", kPictureLine, name, watch.frame,
                static_cast<unsigned long long>(Fixtures::Fnv1a64(Fixtures::ConsoleColours(0, 0, 1024, 512))));
}

// The end of a frame's watch: the sounds it started printed and, in the live run, a hold until
// the device has taken their window, which is printed. The time held is not the game's.
inline void EndFrame(HeroWatch& watch)
{
    for (const std::string& sound : watch.sounds)
    {
        std::printf("%s%s\n", kSoundLine, sound.c_str());
    }
    if (!watch.sounds.empty() && watch.live)
    {
        const auto start = std::chrono::steady_clock::now();
        const std::size_t until = watch.soundMark + kSoundWindowBytes;
        while (CaptureBytes() < until && std::chrono::steady_clock::now() - start < kDeviceWaitLimit)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (CaptureBytes() < until)
        {
            std::printf("%sthe device took no sound after frame %d\n", HeskRun::kGaveUpLine, watch.frame);
        }
        std::printf("%s%s\n", kCaptureLine, WindowText({watch.frame, watch.soundMark, until}).c_str());
        Fixtures::FastClockHoldBack(static_cast<u64>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()));
    }
    watch.sounds.clear();
    std::fflush(stdout);
}

// ---- Reading a run -------------------------------------------------------------------------

// A motion line: "frame 12 motion 3 x 2436 y 700 facing right", or "frame 12 camera 1 motion 3 ..."
// (camera -1 where the line has none).
struct MotionSeen
{
    int frame = -1;
    int camera = -1;
    int motion = -1;
    int x = 0;
    int y = 0;
    std::string facing;
};

inline MotionSeen ParseMotion(const std::string& line)
{
    MotionSeen m;
    char facing[8] = {};
    if (std::sscanf(line.c_str(), "frame %d camera %d motion %d x %d y %d facing %7s", &m.frame, &m.camera, &m.motion,
                    &m.x, &m.y, facing) != 6)
    {
        m.camera = -1;
        std::sscanf(line.c_str(), "frame %d motion %d x %d y %d facing %7s", &m.frame, &m.motion, &m.x, &m.y, facing);
    }
    m.facing = facing;
    return m;
}

inline std::vector<MotionSeen> MotionsOf(const Fixtures::ChildResult& run)
{
    std::vector<MotionSeen> motions;
    for (const std::string& line : HeskRun::SeenAll(run, kMotionLine))
    {
        motions.push_back(ParseMotion(line));
    }
    return motions;
}

inline std::vector<SoundSeen> SoundsOf(const Fixtures::ChildResult& run)
{
    std::vector<SoundSeen> sounds;
    for (const std::string& line : HeskRun::SeenAll(run, kSoundLine))
    {
        sounds.push_back(ParseSound(line));
    }
    return sounds;
}

// The last of the sounds that keys the tone, or null.
inline const SoundSeen* PlayedAs(const std::vector<SoundSeen>& sounds, const Fixtures::HeskSampleLevel1Tone* tone)
{
    const SoundSeen* played = nullptr;
    for (const SoundSeen& s : sounds)
    {
        played = ToneOf(s.program, s.note) == tone ? &s : played;
    }
    return played;
}

inline std::vector<Window> WindowsOf(const Fixtures::ChildResult& run)
{
    std::vector<Window> windows;
    for (const std::string& line : HeskRun::SeenAll(run, kCaptureLine))
    {
        windows.push_back(ParseWindow(line));
    }
    return windows;
}

// A window of the capture, in frames of its mono mix, with the sounds its frame started.
struct SoundWindow
{
    int frame = -1;
    std::size_t from = 0;
    std::size_t to = 0;
    std::vector<SoundSeen> sounds;
};

// The run's capture mixed to mono and its windows: one for each frame that started sounds, each
// within the capture. Call it under ASSERT_NO_FATAL_FAILURE.
inline void ReadCapture(const std::filesystem::path& folder, const Fixtures::ChildResult& run,
                        std::vector<double>& mono, std::vector<SoundWindow>& windows)
{
    mono = MonoOf(Fixtures::ReadFileBytes(folder / kCaptureFile));
    std::map<int, std::vector<SoundSeen>> byFrame;
    for (const SoundSeen& s : SoundsOf(run))
    {
        byFrame[s.frame].push_back(s);
    }
    const std::vector<Window> seen = WindowsOf(run);
    ASSERT_EQ(seen.size(), byFrame.size()) << run.output;
    for (const Window& w : seen)
    {
        SCOPED_TRACE("the sounds of frame " + std::to_string(w.frame));
        ASSERT_TRUE(byFrame.count(w.frame));
        ASSERT_LE(w.to, mono.size() * kFrameBytes);
        windows.push_back({w.frame, w.from / kFrameBytes, w.to / kFrameBytes, byFrame[w.frame]});
    }
}

// The mixer's level follows the volume given: of the tones heard, the loudest for its volume is
// less than a fifth louder than the quietest.
inline void ExpectLevelFollowsVolume(const std::vector<double>& perVolume)
{
    ASSERT_FALSE(perVolume.empty());
    const auto [quietest, loudest] = std::minmax_element(perVolume.begin(), perVolume.end());
    EXPECT_LT(*loudest / *quietest, 1.2);
}

// The pictures the run kept: each name's hash. A line without one fails the test.
inline std::map<std::string, std::string> PicturesOf(const Fixtures::ChildResult& run)
{
    std::map<std::string, std::string> seen;
    for (const std::string& line : HeskRun::SeenAll(run, kPictureLine))
    {
        const std::size_t colon = line.find(": ");
        const std::size_t at = line.find(" at frame ");
        if (colon == std::string::npos)
        {
            ADD_FAILURE() << "a picture line without its hash: " << line;
            continue;
        }
        seen[line.substr(0, at)] = line.substr(colon + 2);
    }
    return seen;
}

// A playback of the recorded run: it ends by itself, in sync, with the same motion, sound and
// picture lines. Call it under ASSERT_NO_FATAL_FAILURE.
inline void ExpectPlaysBackInSync(const Fixtures::ChildResult& played, const Fixtures::ChildResult& recorded)
{
    ASSERT_TRUE(played.exited) << played.output;
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(played.output.find("de-sync"), std::string::npos) << played.output;
    for (const char* line : {kMotionLine, kSoundLine, kPictureLine})
    {
        EXPECT_EQ(HeskRun::SeenAll(played, line), HeskRun::SeenAll(recorded, line)) << line;
    }
}

} // namespace HeskCapture
