// The first game's hero in the sample folder, as the launcher runs him: the scene takes the map to
// level 1's path 15 at camera 1, whose start record makes him above a floor that ends in a wall.
// Scripted keys, read by the engine's own input and recorder, take him through his first motions:
// he drops onto the floor and lands softly, walks right, turns, walks into the wall and pushes
// against it, stands until he fidgets and shrugs when throw finds nothing to throw. SDL's disk
// driver captures what the mixer sends the device; each frame that starts one of his sounds holds
// until the device has taken a second of sound after it, so the capture holds each sound apart from
// the next. The recording plays back in sync.
#include "vantir/HeskRunSupport.hpp"

#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "Hero/HeskJexSounds.hpp"
#include "Map/HeskMap.hpp"
#include "Sound/Sound.hpp"
#include "fixtures/Hesk/HeskSoundFiles.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace HeskHeroEndToEndTests {

namespace {

using Hesk::Jex;

constexpr char kRecording[] = "hero.rec";
constexpr char kCapture[] = "capture.raw";
constexpr std::size_t kFrameBytes = 4; // 16-bit stereo
constexpr double kDeviceRate = 44100.0;
// What a frame with a sound waits for: a second of sound taken by the device after the sound's
// start, room for the mixer's lead of a tenth of a second and the tone's tenth and a half, and for
// a render thread that falls behind on a loaded machine.
constexpr std::size_t kSoundWindowBytes = 44100 * kFrameBytes;
// A wait for the device that runs out only when it writes nothing.
constexpr auto kDeviceWaitLimit = std::chrono::minutes(2);
// Frames the script gives each of its steps, against a hero who never gets there.
constexpr int kStepFrameLimit = 600;
// The runs end by themselves; the limit only catches a hang.
constexpr int kRunTimeLimitMs = 6 * 60 * 1000;

constexpr s16 kIdle = 0;
constexpr s16 kWalkLoop = 1;
constexpr s16 kLandSoft = 98;
constexpr s16 kStandingTurn = 2;
constexpr s16 kPushWall = 72;
constexpr s16 kDunnoBegin = 36;
constexpr s16 kFirstFidget = 159;
constexpr s16 kLastFidget = 161;

// The pictures kept, each the first frame that shows him so: standing a while after landing, in
// the middle of a stride (between the footfalls of frames 5 and 14), half-way through the push
// and half-way through a fidget.
constexpr int kStandingFrames = 10;
constexpr s16 kMidStrideFrame = 9;
constexpr s16 kPushingFrame = 6;
constexpr s16 kFidgetingFrame = 4;

// The goldens of all of video memory at those pictures. Our own output: when a change to the
// drawing moves one, the failure shows the hash found; look at the picture, then take that value.
constexpr char kStandingHash[] = "106c65168d6475d1";
constexpr char kMidStrideHash[] = "9690ddeeba8cecab";
constexpr char kPushingHash[] = "143670d602411350";
constexpr char kFidgetingHash[] = "9c72ba4a5a86c8ba";

constexpr char kMotionLine[] = "Hero motion: ";
constexpr char kSoundLine[] = "Hero sound: ";
constexpr char kPictureLine[] = "Hero picture: ";
constexpr char kCaptureLine[] = "Captured: ";
constexpr char kGaveUpLine[] = "Gave up: ";

std::size_t CaptureBytes()
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(kCapture, error);
    return error ? 0 : static_cast<std::size_t>(size);
}

// ---- What both runs watch ------------------------------------------------------------------

struct Watch
{
    bool live = false;
    int frame = 0;
    s16 motion = -1;
    int motionFrames = 0;
    std::set<std::string> pictures;
    // The sounds started in the frame being updated, and the capture's size at the first.
    std::vector<std::string> sounds;
    std::size_t soundMark = 0;
};

Watch sWatch;

Jex* Hero()
{
    return Hesk::sActiveHero_507678;
}

// Every definition the game plays, as the engine is asked for it.
void OnDefinition(const SfxDefinition* def, s16 left, s16 right, s16 pitchMin, s16 pitchMax)
{
    const Jex* hero = Hero();
    if (sWatch.sounds.empty() && sWatch.live)
    {
        sWatch.soundMark = CaptureBytes();
    }
    char text[200];
    std::snprintf(text, sizeof(text),
                  "frame %d motion %d animation frame %d: program %d note %d volume %d %d own volume %d "
                  "pitch %d %d own pitch %d %d",
                  sWatch.frame + 1, hero ? hero->mCurrentMotion : -1, hero ? hero->mAnimation.mCurrentFrame : -1,
                  def->mProgram, def->mNote, left, right, def->mDefaultVolume, pitchMin, pitchMax, def->mPitchMin,
                  def->mPitchMax);
    sWatch.sounds.emplace_back(text);
}

void KeepPicture(const char* name)
{
    if (!sWatch.pictures.insert(name).second)
    {
        return;
    }
    std::printf("%s%s at frame %d: %016llx\n", kPictureLine, name, sWatch.frame,
                static_cast<unsigned long long>(Fixtures::Fnv1a64(Fixtures::ConsoleColours(0, 0, 1024, 512))));
}

// The hero's motion changes, his sounds and the pictures; in the live run, each frame that started
// a sound holds until the device has taken the window after it.
void WatchFrame()
{
    ++sWatch.frame;
    if (sWatch.frame == 1)
    {
        Hesk::gMap_507BA8.SetActiveCam_444660(static_cast<Hesk::LevelIds>(Fixtures::kHeskSampleHeroLevel),
                                              Fixtures::kHeskSampleHeroPath, Fixtures::kHeskSampleHeroCamera,
                                              Hesk::CameraSwapEffects::eInstantChange_0, 0, 0);
    }
    if (const Jex* hero = Hero())
    {
        if (hero->mCurrentMotion != sWatch.motion)
        {
            sWatch.motion = hero->mCurrentMotion;
            sWatch.motionFrames = 0;
            std::printf("%sframe %d motion %d x %d y %d facing %s\n", kMotionLine, sWatch.frame, hero->mCurrentMotion,
                        FP_GetExponent(hero->mPosX), FP_GetExponent(hero->mPosY),
                        (hero->mAnimation.mFlags & Hesk::AnimationBase::eBit5_FlipX) ? "left" : "right");
        }
        ++sWatch.motionFrames;
        const s16 motion = hero->mCurrentMotion;
        const s16 at = hero->mAnimation.mCurrentFrame;
        if (motion == kIdle && sWatch.motionFrames == kStandingFrames)
        {
            KeepPicture("standing");
        }
        if (motion == kWalkLoop && at == kMidStrideFrame)
        {
            KeepPicture("mid-stride");
        }
        if (motion == kPushWall && at == kPushingFrame)
        {
            KeepPicture("pushing");
        }
        if (motion >= kFirstFidget && motion <= kLastFidget && at == kFidgetingFrame)
        {
            KeepPicture("fidgeting");
        }
    }
    for (const std::string& sound : sWatch.sounds)
    {
        std::printf("%s%s\n", kSoundLine, sound.c_str());
    }
    if (!sWatch.sounds.empty() && sWatch.live)
    {
        const auto start = std::chrono::steady_clock::now();
        const std::size_t until = sWatch.soundMark + kSoundWindowBytes;
        while (CaptureBytes() < until && std::chrono::steady_clock::now() - start < kDeviceWaitLimit)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (CaptureBytes() < until)
        {
            std::printf("%sthe device took no sound after frame %d\n", kGaveUpLine, sWatch.frame);
        }
        std::printf("%sframe %d from %zu to %zu\n", kCaptureLine, sWatch.frame, sWatch.soundMark, until);
        // The time spent waiting for the device is not the game's.
        Fixtures::FastClockHoldBack(static_cast<u64>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()));
    }
    sWatch.sounds.clear();
    std::fflush(stdout);
}

// ---- The live run's script -----------------------------------------------------------------

// Steps of the script, each waiting for the hero to get somewhere before it sends its keys.
enum class Step
{
    eLanding,   // falling from the start record onto the floor, landing softly
    eWalkRight, // right held for two footfalls of the walk loop
    eStopped,   // standing again
    eTurnLeft,  // left tapped: the turn, without walking
    eTurned,    // standing facing left
    eToTheWall, // right held: the turn back, the walk into the wall and the push
    eFidget,    // standing until he fidgets
    eAfterFidget,
    eShrug,     // throw pressed, nothing to throw
    eEnd,
    eDone,
};

struct Script
{
    Step step = Step::eLanding;
    int stepFrames = 0;
    int footfalls = 0;
};

Script sScript;

void Next(Step step)
{
    sScript.step = step;
    sScript.stepFrames = 0;
}

bool StandingFor(int frames)
{
    return sWatch.motion == kIdle && sWatch.motionFrames >= frames;
}

void Press(s32 scancode)
{
    Fixtures::PushKey(Sdl::kEventKeyDown, scancode);
}

void Release(s32 scancode)
{
    Fixtures::PushKey(Sdl::kEventKeyUp, scancode);
}

void RunScript()
{
    const Jex* hero = Hero();
    if (!hero || sScript.step == Step::eDone)
    {
        return;
    }
    if (++sScript.stepFrames > kStepFrameLimit)
    {
        std::printf("%sstep %d at frame %d, motion %d\n", kGaveUpLine, static_cast<int>(sScript.step), sWatch.frame,
                    sWatch.motion);
        Next(Step::eDone);
        HeskRun::Terminate();
        return;
    }
    const s16 at = hero->mAnimation.mCurrentFrame;
    switch (sScript.step)
    {
    case Step::eLanding:
        if (StandingFor(2 * kStandingFrames))
        {
            Press(SDL_SCANCODE_RIGHT);
            Next(Step::eWalkRight);
        }
        break;
    case Step::eWalkRight:
        if (sWatch.motion == kWalkLoop && (at == 5 || at == 14))
        {
            ++sScript.footfalls;
        }
        if (sScript.footfalls == 2)
        {
            Release(SDL_SCANCODE_RIGHT);
            Next(Step::eStopped);
        }
        break;
    case Step::eStopped:
        if (StandingFor(5))
        {
            Press(SDL_SCANCODE_LEFT);
            Next(Step::eTurnLeft);
        }
        break;
    case Step::eTurnLeft:
        if (sWatch.motion == kStandingTurn)
        {
            Release(SDL_SCANCODE_LEFT);
            Next(Step::eTurned);
        }
        break;
    case Step::eTurned:
        if (StandingFor(5))
        {
            Press(SDL_SCANCODE_RIGHT);
            Next(Step::eToTheWall);
        }
        break;
    case Step::eToTheWall:
        if (sWatch.motion == kPushWall)
        {
            Release(SDL_SCANCODE_RIGHT);
            Next(Step::eFidget);
        }
        break;
    case Step::eFidget:
        if (sWatch.motion >= kFirstFidget && sWatch.motion <= kLastFidget)
        {
            Next(Step::eAfterFidget);
        }
        break;
    case Step::eAfterFidget:
        if (StandingFor(5))
        {
            Press(SDL_SCANCODE_Z);
            Next(Step::eShrug);
        }
        break;
    case Step::eShrug:
        if (sScript.stepFrames == 1)
        {
            Release(SDL_SCANCODE_Z);
        }
        if (sWatch.motion == kIdle && sScript.stepFrames > 1)
        {
            Next(Step::eEnd);
        }
        break;
    case Step::eEnd:
        if (StandingFor(kStandingFrames + 1))
        {
            Next(Step::eDone);
            HeskRun::Terminate();
        }
        break;
    case Step::eDone:
        break;
    }
}

void OnLiveFrame()
{
    WatchFrame();
    RunScript();
}

void SetUpLive()
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", kCapture, 1);
    sWatch = Watch{};
    sWatch.live = true;
    Sound_SetDefinitionObserverForTests(&OnDefinition);
}

void SetUpPlayback()
{
    sWatch = Watch{};
    Sound_SetDefinitionObserverForTests(&OnDefinition);
}

Fixtures::ChildResult RunHero(const HeskRun::fs::path& folder, const std::string& args, void (*setup)(),
                              void (*observer)())
{
    return Fixtures::RunInChild(
        folder,
        [args, setup, observer] {
            setup();
            Fixtures::UseFastClock();
            Game_SetFrameObserverForTests(observer);
            WinMain(nullptr, nullptr, args.c_str(), 1);
        },
        kRunTimeLimitMs);
}

// ---- Reading the runs ----------------------------------------------------------------------

struct MotionSeen
{
    int frame = -1;
    int motion = -1;
    int x = 0;
    int y = 0;
    std::string facing;
};

std::vector<MotionSeen> MotionsOf(const Fixtures::ChildResult& run)
{
    std::vector<MotionSeen> motions;
    for (const std::string& line : HeskRun::SeenAll(run, kMotionLine))
    {
        MotionSeen m;
        char facing[8] = {};
        std::sscanf(line.c_str(), "frame %d motion %d x %d y %d facing %7s", &m.frame, &m.motion, &m.x, &m.y, facing);
        m.facing = facing;
        motions.push_back(m);
    }
    return motions;
}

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
};

std::vector<SoundSeen> SoundsOf(const Fixtures::ChildResult& run)
{
    std::vector<SoundSeen> sounds;
    for (const std::string& line : HeskRun::SeenAll(run, kSoundLine))
    {
        SoundSeen s;
        std::sscanf(line.c_str(),
                    "frame %d motion %d animation frame %d: program %d note %d volume %d %d own volume %d pitch %d %d "
                    "own pitch %d %d",
                    &s.frame, &s.motion, &s.animationFrame, &s.program, &s.note, &s.left, &s.right, &s.ownVolume,
                    &s.pitchMin, &s.pitchMax, &s.ownPitchMin, &s.ownPitchMax);
        sounds.push_back(s);
    }
    return sounds;
}

// The body-sound or voice record a definition is, or -1.
int EnvironmentRecordOf(const SoundSeen& s)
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

// Sound effect 37: the turn's and the push's.
constexpr int kPushEffectProgram = 11;
constexpr int kPushEffectNote = 60;
constexpr int kPushEffectVolume = 35;
constexpr int kShrugRecord = Hesk::kVoiceSfxFirstRecord + static_cast<int>(Hesk::QelSounds::eShrug_15);
// The heavy landing after a fall: the body's record 2 and the voice's record 48, each at its own
// volume (the caller gives none) and pitch.
constexpr int kLandingBodyRecord = 2;
constexpr int kLandingVoiceRecord = 48;
constexpr int kLandingFrame = 2;
// The push's own sound (record 19), when the draw at its frame 10 comes out below 128; the caller
// gives no volume, so it plays at the record's 60.
constexpr int kPushDrawnRecord = 19;
constexpr int kPushDrawnFrame = 10;
constexpr int kPushDrawnVolume = 60;

bool IsPushEffect(const SoundSeen& s)
{
    return s.program == kPushEffectProgram && s.note == kPushEffectNote;
}

// ---- The capture ---------------------------------------------------------------------------

std::vector<double> MonoOf(const std::vector<std::uint8_t>& bytes)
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

// Blocks of 4096 frames tell tones 10 Hz apart; the semitone below a note is searched in
// sixteenths, which finds a drawn pitch within a fifth of a block's resolution.
constexpr std::size_t kBlock = 4096;
constexpr int kPitchSteps = 16;

// The strongest amplitude a Hann-windowed block of [from, to) has at the frequency, blocks half
// overlapping.
double StrongestAt(const std::vector<double>& mono, std::size_t from, std::size_t to, double hz)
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
        strongest = std::max(strongest, 2 * std::sqrt(power) / (kBlock * 0.5));
    }
    return strongest;
}

// A tone of the sample's level-1 bank in [from, to): the strongest over the semitone below its
// note, where a record whose pitch is drawn down to a semitone lower plays it.
double ToneIn(const std::vector<double>& mono, std::size_t from, std::size_t to,
              const Fixtures::HeskSampleLevel1Tone& tone)
{
    const double hz = kDeviceRate / static_cast<double>(tone.period);
    double strongest = 0;
    for (int step = 0; step <= kPitchSteps; ++step)
    {
        strongest = std::max(strongest, StrongestAt(mono, from, to, hz * std::pow(2.0, -step / (12.0 * kPitchSteps))));
    }
    return strongest;
}

// The capture's tone of a definition the game played, or null.
const Fixtures::HeskSampleLevel1Tone* ToneOf(const SoundSeen& s)
{
    for (const Fixtures::HeskSampleLevel1Tone& tone : Fixtures::kHeskSampleHeroTones)
    {
        if (tone.program == s.program && tone.note == s.note)
        {
            return &tone;
        }
    }
    return nullptr;
}

// A tone in a window is heard well above this (a footstep at volume 54 at about 600, sound effect
// 37 at 35 at about 380); what the loudest leaks into the others' bands stays below a tenth of it.
constexpr double kHeard = 150.0;
constexpr double kUnheardShare = 0.1;

struct Window
{
    int frame = -1;
    std::size_t from = 0;
    std::size_t to = 0;
};

std::vector<Window> WindowsOf(const Fixtures::ChildResult& run)
{
    std::vector<Window> windows;
    for (const std::string& line : HeskRun::SeenAll(run, kCaptureLine))
    {
        Window w;
        std::sscanf(line.c_str(), "frame %d from %zu to %zu", &w.frame, &w.from, &w.to);
        windows.push_back(w);
    }
    return windows;
}

// The motions one after another, each once however many frames it lasts.
std::vector<int> MotionNumbers(const std::vector<MotionSeen>& motions)
{
    std::vector<int> numbers;
    for (const MotionSeen& m : motions)
    {
        numbers.push_back(m.motion);
    }
    return numbers;
}

class HeskHeroEndToEndTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sFolder = new Fixtures::TempDir();
        HeskRun::WriteSampleFolder(sFolder->path());
        sRecorded = new Fixtures::ChildResult(
            RunHero(sFolder->path(), std::string(" Hesk -record=") + kRecording + " -flush", &SetUpLive, &OnLiveFrame));
    }

    static void TearDownTestSuite()
    {
        delete sRecorded;
        delete sFolder;
        sRecorded = nullptr;
        sFolder = nullptr;
    }

    static Fixtures::TempDir* sFolder;
    static Fixtures::ChildResult* sRecorded;
};

Fixtures::TempDir* HeskHeroEndToEndTest::sFolder = nullptr;
Fixtures::ChildResult* HeskHeroEndToEndTest::sRecorded = nullptr;

} // namespace

TEST_F(HeskHeroEndToEndTest, HeDropsLandsSoftlyWalksTurnsWalksIntoTheWallPushesFidgetsAfter150FramesAndShrugs)
{
    ASSERT_TRUE(sRecorded->exited) << sRecorded->output;
    EXPECT_EQ(sRecorded->exitCode, 0) << sRecorded->output;
    EXPECT_TRUE(HeskRun::SeenAll(*sRecorded, kGaveUpLine).empty()) << sRecorded->output;

    // The walk's stops end on a grid column: the first a step decision after the first footfalls,
    // the next when the decision sees the wall within a grid block and a half, one column short of
    // it; standing there with right held he steps on to the last column, a unit short of the wall,
    // and pushes against it.
    const std::vector<MotionSeen> motions = MotionsOf(*sRecorded);
    std::vector<int> numbers = MotionNumbers(motions);
    ASSERT_EQ(numbers.size(), 25u) << sRecorded->output;
    const int fidget = numbers[20];
    EXPECT_GE(fidget, kFirstFidget);
    EXPECT_LE(fidget, kLastFidget);
    numbers[20] = -1;
    EXPECT_EQ(numbers,
              (std::vector<int>{3, 98, 0, 6, 1, 5, 0, 2, 0, 2, 6, 1, 4, 0, 6, 1, 5, 0, 72, 0, -1, 0, 36, 38, 0}));

    const int wall = Fixtures::kHeskSampleHeroWallX;
    const int floor = Fixtures::kHeskSampleHeroFloorY;
    const auto at = [&](std::size_t i) {
        return std::to_string(motions[i].x) + " " + std::to_string(motions[i].y) + " " + motions[i].facing;
    };
    // He falls from where the record put him, lands softly on the floor at its grid column (a short
    // drop) and stands there, facing right.
    EXPECT_EQ(at(0), std::to_string(Fixtures::kHeskSampleHeroX) + " " + std::to_string(Fixtures::kHeskSampleHeroY) +
                         " right");
    EXPECT_EQ(at(1), "1389 " + std::to_string(floor) + " right");
    EXPECT_EQ(at(2), "1389 " + std::to_string(floor) + " right");
    // Three grid blocks on he stands, turns left, turns back right.
    EXPECT_EQ(at(6), "1464 " + std::to_string(floor) + " right");
    EXPECT_EQ(at(8), "1464 " + std::to_string(floor) + " left");
    EXPECT_EQ(at(10), "1464 " + std::to_string(floor) + " right");
    EXPECT_EQ(at(13), std::to_string(wall - 26) + " " + std::to_string(floor) + " right");
    for (std::size_t i = 18; i < motions.size(); ++i)
    {
        EXPECT_EQ(at(i), std::to_string(wall - 1) + " " + std::to_string(floor) + " right") << "motion " << i;
    }
    // The push ends standing, and 150 frames of the idle timer later he fidgets.
    EXPECT_EQ(motions[20].frame - motions[19].frame, 151);
}

TEST_F(HeskHeroEndToEndTest, FootstepsOnWalkFramesFiveAndFourteenEffect37At35ForTurnsAndPushAndTheShrugsVoice)
{
    ASSERT_TRUE(sRecorded->exited) << sRecorded->output;
    const std::vector<SoundSeen> sounds = SoundsOf(*sRecorded);
    ASSERT_FALSE(sounds.empty()) << sRecorded->output;
    std::set<int> stepFrames;
    std::vector<int> effectMotions;
    std::vector<int> voices;
    std::vector<int> landing;
    std::vector<int> pushDrawn;
    int walkFootsteps = 0;
    for (const SoundSeen& s : sounds)
    {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        const int record = EnvironmentRecordOf(s);
        if (record >= 10 && record <= 12)
        {
            // A walking footstep: its record drawn from 10 to 12 and its volume from 54 to 58, at
            // the record's own pitch range, a semitone down to none.
            EXPECT_GE(s.left, 54);
            EXPECT_LE(s.left, 58);
            EXPECT_EQ(s.right, s.left);
            EXPECT_EQ(s.pitchMin, kSfxOwnPitch);
            EXPECT_EQ(s.pitchMax, kSfxOwnPitch);
            EXPECT_EQ(s.ownPitchMin, -127);
            EXPECT_EQ(s.ownPitchMax, 0);
            if (s.motion == kWalkLoop)
            {
                ++walkFootsteps;
                stepFrames.insert(s.animationFrame);
            }
            else
            {
                // The stops' own step, as they begin.
                EXPECT_TRUE(s.motion == 4 || s.motion == 5) << s.motion;
                EXPECT_EQ(s.animationFrame, 0);
            }
        }
        else if (IsPushEffect(s))
        {
            EXPECT_EQ(s.left, kPushEffectVolume);
            EXPECT_EQ(s.right, kPushEffectVolume);
            effectMotions.push_back(s.motion);
            // The turn's at its first frame; the push's as it starts.
            EXPECT_EQ(s.animationFrame, 0);
        }
        else if (record == kShrugRecord)
        {
            voices.push_back(s.motion);
            EXPECT_EQ(s.animationFrame, 7) << "on the last frame of the shrug's start";
            EXPECT_EQ(s.pitchMin, 0);
            EXPECT_EQ(s.pitchMax, 0);
        }
        else if (record == kLandingBodyRecord || record == kLandingVoiceRecord)
        {
            landing.push_back(record);
            EXPECT_EQ(s.motion, kLandSoft);
            EXPECT_EQ(s.animationFrame, kLandingFrame);
            EXPECT_EQ(s.left, 0);
            EXPECT_EQ(s.right, 0);
            EXPECT_EQ(s.pitchMin, kSfxOwnPitch);
            EXPECT_EQ(s.pitchMax, kSfxOwnPitch);
        }
        else if (record == kPushDrawnRecord)
        {
            pushDrawn.push_back(s.motion);
            EXPECT_EQ(s.animationFrame, kPushDrawnFrame);
            EXPECT_EQ(s.left, kPushDrawnVolume);
            EXPECT_EQ(s.right, kPushDrawnVolume);
            EXPECT_EQ(s.pitchMin, kSfxOwnPitch);
            EXPECT_EQ(s.pitchMax, kSfxOwnPitch);
        }
        else
        {
            ADD_FAILURE() << "program " << s.program << " note " << s.note << " in motion " << s.motion;
        }
    }
    EXPECT_EQ(stepFrames, (std::set<int>{5, 14}));
    EXPECT_EQ(walkFootsteps, 5);
    EXPECT_EQ(effectMotions, (std::vector<int>{kStandingTurn, kStandingTurn, kPushWall}));
    EXPECT_EQ(voices, std::vector<int>{kDunnoBegin});
    EXPECT_EQ(landing, (std::vector<int>{kLandingBodyRecord, kLandingVoiceRecord}));
    // In this run the push's draw comes out below 128: its sound plays once.
    EXPECT_EQ(pushDrawn, std::vector<int>{kPushWall});

    // The capture holds, in the second after each frame that started sounds, the tone of each of
    // that frame's records and none of the others', each as loud as its volume asks. The level's
    // bank has no tone for the landing's records or the push's record 19: their frames' windows
    // hold none of the tones.
    const std::vector<double> mono = MonoOf(Fixtures::ReadFileBytes(sFolder->path() / kCapture));
    const std::vector<Window> windows = WindowsOf(*sRecorded);
    std::map<int, std::vector<SoundSeen>> byFrame;
    for (const SoundSeen& s : sounds)
    {
        byFrame[s.frame].push_back(s);
    }
    ASSERT_EQ(windows.size(), byFrame.size()) << sRecorded->output;
    std::vector<double> perVolume;
    for (const Window& w : windows)
    {
        SCOPED_TRACE("the sounds of frame " + std::to_string(w.frame));
        ASSERT_TRUE(byFrame.count(w.frame));
        ASSERT_LE(w.to, mono.size() * kFrameBytes);
        double loudest = 0;
        std::vector<double> unheard;
        for (const Fixtures::HeskSampleLevel1Tone& tone : Fixtures::kHeskSampleHeroTones)
        {
            const SoundSeen* played = nullptr;
            for (const SoundSeen& s : byFrame[w.frame])
            {
                played = ToneOf(s) == &tone ? &s : played;
            }
            const double amplitude = ToneIn(mono, w.from / kFrameBytes, w.to / kFrameBytes, tone);
            if (played)
            {
                EXPECT_GT(amplitude, kHeard) << "program " << int{tone.program} << " note " << int{tone.note};
                perVolume.push_back(amplitude / played->left);
                loudest = std::max(loudest, amplitude);
            }
            else
            {
                unheard.push_back(amplitude);
            }
        }
        const double ceiling = kUnheardShare * (loudest > 0 ? loudest : kHeard);
        for (const double amplitude : unheard)
        {
            EXPECT_LT(amplitude, ceiling);
        }
    }
    // The mixer's level follows the volume given: sound effect 37 at 35 as loud for its volume as
    // the footsteps at 54 to 58 and the voice at its own 127.
    ASSERT_FALSE(perVolume.empty());
    const auto [quietest, loudest] = std::minmax_element(perVolume.begin(), perVolume.end());
    EXPECT_LT(*loudest / *quietest, 1.2);
}

TEST_F(HeskHeroEndToEndTest, VideoMemoryMatchesItsGoldensStandingMidStridePushingAndFidgeting)
{
    ASSERT_TRUE(sRecorded->exited) << sRecorded->output;
    std::map<std::string, std::string> seen;
    for (const std::string& line : HeskRun::SeenAll(*sRecorded, kPictureLine))
    {
        const std::size_t colon = line.find(": ");
        const std::size_t at = line.find(" at frame ");
        ASSERT_NE(colon, std::string::npos);
        seen[line.substr(0, at)] = line.substr(colon + 2);
    }
    EXPECT_EQ(seen, (std::map<std::string, std::string>{{"standing", kStandingHash},
                                                        {"mid-stride", kMidStrideHash},
                                                        {"pushing", kPushingHash},
                                                        {"fidgeting", kFidgetingHash}}));
}

TEST_F(HeskHeroEndToEndTest, PlaybackMovesHimTheSameWayWithTheSameSoundsAndPicturesInSync)
{
    ASSERT_TRUE(sRecorded->exited) << sRecorded->output;
    const Fixtures::ChildResult played = RunHero(
        sFolder->path(), std::string(" Hesk -play=") + kRecording + " -fastest", &SetUpPlayback, &WatchFrame);
    ASSERT_TRUE(played.exited) << played.output;
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(played.output.find("de-sync"), std::string::npos) << played.output;
    for (const char* line : {kMotionLine, kSoundLine, kPictureLine})
    {
        EXPECT_EQ(HeskRun::SeenAll(played, line), HeskRun::SeenAll(*sRecorded, line)) << line;
    }
    EXPECT_EQ(HeskRun::SeenAll(played, kMotionLine).size(), 25u);
}

} // namespace HeskHeroEndToEndTests
