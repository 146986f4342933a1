// The first game's hero in the sample folder, as the launcher runs him: the scene takes the map to
// level 1's path 15 at camera 1, whose start record makes him above a floor that ends in a wall.
// Scripted keys, read by the engine's own input and recorder, take him through his first motions:
// he drops onto the floor and lands softly, walks right, turns, walks into the wall and pushes
// against it, stands until he fidgets and shrugs when throw finds nothing to throw. SDL's disk
// driver captures what the mixer sends the device; each frame that starts one of his sounds holds
// until the device has taken a second of sound after it, so the capture holds each sound apart from
// the next. The recording plays back in sync.
#include "vantir/HeskRunSupport.hpp"

#include "vantir/HeskCaptureSupport.hpp"

#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "Hero/HeskJexSounds.hpp"
#include "Map/HeskMap.hpp"
#include "Sound/Sound.hpp"
#include "fixtures/Hesk/HeskSoundFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace HeskHeroEndToEndTests {

namespace {

using Hesk::Jex;
using HeskCapture::MotionSeen;
using HeskCapture::SoundSeen;

constexpr char kRecording[] = "hero.rec";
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

// ---- What both runs watch ------------------------------------------------------------------

HeskCapture::HeroWatch sWatch;

Jex* Hero()
{
    return Hesk::sActiveHero_507678;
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
            std::printf("%sframe %d %s\n", HeskCapture::kMotionLine, sWatch.frame,
                        HeskCapture::MotionText(*hero).c_str());
        }
        ++sWatch.motionFrames;
        const s16 motion = hero->mCurrentMotion;
        const s16 at = hero->mAnimation.mCurrentFrame;
        if (motion == kIdle && sWatch.motionFrames == kStandingFrames)
        {
            HeskCapture::KeepPicture(sWatch, "standing");
        }
        if (motion == kWalkLoop && at == kMidStrideFrame)
        {
            HeskCapture::KeepPicture(sWatch, "mid-stride");
        }
        if (motion == kPushWall && at == kPushingFrame)
        {
            HeskCapture::KeepPicture(sWatch, "pushing");
        }
        if (motion >= kFirstFidget && motion <= kLastFidget && at == kFidgetingFrame)
        {
            HeskCapture::KeepPicture(sWatch, "fidgeting");
        }
    }
    HeskCapture::EndFrame(sWatch);
}

// ---- The live run's script -----------------------------------------------------------------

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

HeskRun::Script<Step> sScript{Step::eLanding};
// The walk loop's footfalls while right is held.
int sFootfalls = 0;

bool StandingFor(int frames)
{
    return sWatch.motion == kIdle && sWatch.motionFrames >= frames;
}

void RunScript()
{
    const Jex* hero = Hero();
    if (!hero || sScript.step == Step::eDone || sScript.GivesUp(sWatch.frame, sWatch.motion))
    {
        return;
    }
    const s16 at = hero->mAnimation.mCurrentFrame;
    switch (sScript.step)
    {
    case Step::eLanding:
        if (StandingFor(2 * kStandingFrames))
        {
            HeskRun::Press({SDL_SCANCODE_RIGHT});
            sScript.Next(Step::eWalkRight);
        }
        break;
    case Step::eWalkRight:
        if (sWatch.motion == kWalkLoop && (at == 5 || at == 14))
        {
            ++sFootfalls;
        }
        if (sFootfalls == 2)
        {
            HeskRun::Release({SDL_SCANCODE_RIGHT});
            sScript.Next(Step::eStopped);
        }
        break;
    case Step::eStopped:
        if (StandingFor(5))
        {
            HeskRun::Press({SDL_SCANCODE_LEFT});
            sScript.Next(Step::eTurnLeft);
        }
        break;
    case Step::eTurnLeft:
        if (sWatch.motion == kStandingTurn)
        {
            HeskRun::Release({SDL_SCANCODE_LEFT});
            sScript.Next(Step::eTurned);
        }
        break;
    case Step::eTurned:
        if (StandingFor(5))
        {
            HeskRun::Press({SDL_SCANCODE_RIGHT});
            sScript.Next(Step::eToTheWall);
        }
        break;
    case Step::eToTheWall:
        if (sWatch.motion == kPushWall)
        {
            HeskRun::Release({SDL_SCANCODE_RIGHT});
            sScript.Next(Step::eFidget);
        }
        break;
    case Step::eFidget:
        if (sWatch.motion >= kFirstFidget && sWatch.motion <= kLastFidget)
        {
            sScript.Next(Step::eAfterFidget);
        }
        break;
    case Step::eAfterFidget:
        if (StandingFor(5))
        {
            HeskRun::Press({SDL_SCANCODE_Z});
            sScript.Next(Step::eShrug);
        }
        break;
    case Step::eShrug:
        if (sScript.stepFrames == 1)
        {
            HeskRun::Release({SDL_SCANCODE_Z});
        }
        if (sWatch.motion == kIdle && sScript.stepFrames > 1)
        {
            sScript.Next(Step::eEnd);
        }
        break;
    case Step::eEnd:
        if (StandingFor(kStandingFrames + 1))
        {
            sScript.End();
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

// ---- Reading the runs ----------------------------------------------------------------------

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

// Every tone is searched over the semitone below its note (in 1/128 semitone), where a record
// whose pitch is drawn down to a semitone lower plays it.
constexpr int kSemitoneBelow = -128;

// A tone in a window is heard well above this (a footstep at volume 54 at about 600, sound effect
// 37 at 35 at about 380); what the loudest leaks into the others' bands stays below a tenth of it.
constexpr double kHeard = 150.0;
constexpr double kUnheardShare = 0.1;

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

class HeskHeroEndToEndTest : public HeskRun::RecordedSceneTest<HeskHeroEndToEndTest>
{
protected:
    static void SetUpTestSuite()
    {
        Record(kRecording, &OnLiveFrame, &HeskCapture::WatchLive<sWatch>, kRunTimeLimitMs);
    }
};

} // namespace

TEST_F(HeskHeroEndToEndTest, HeDropsLandsSoftlyWalksTurnsWalksIntoTheWallPushesFidgetsAfter150FramesAndShrugs)
{
    ASSERT_TRUE(sScene->run.exited) << sScene->run.output;
    EXPECT_EQ(sScene->run.exitCode, 0) << sScene->run.output;
    EXPECT_TRUE(HeskRun::SeenAll(sScene->run, HeskRun::kGaveUpLine).empty()) << sScene->run.output;

    // The walk's stops end on a grid column: the first a step decision after the first footfalls,
    // the next when the decision sees the wall within a grid block and a half, one column short of
    // it; standing there with right held he steps on to the last column, a unit short of the wall,
    // and pushes against it.
    const std::vector<MotionSeen> motions = HeskCapture::MotionsOf(sScene->run);
    std::vector<int> numbers = MotionNumbers(motions);
    ASSERT_EQ(numbers.size(), 25u) << sScene->run.output;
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
    ASSERT_TRUE(sScene->run.exited) << sScene->run.output;
    const std::vector<SoundSeen> sounds = HeskCapture::SoundsOf(sScene->run);
    ASSERT_FALSE(sounds.empty()) << sScene->run.output;
    std::set<int> stepFrames;
    std::vector<int> effectMotions;
    std::vector<int> voices;
    std::vector<int> landing;
    std::vector<int> pushDrawn;
    int walkFootsteps = 0;
    for (const SoundSeen& s : sounds)
    {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        const int record = HeskCapture::RecordOf(s);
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
    std::vector<double> mono;
    std::vector<HeskCapture::SoundWindow> windows;
    ASSERT_NO_FATAL_FAILURE(HeskCapture::ReadCapture(sScene->folder.path(), sScene->run, mono, windows));
    std::vector<double> perVolume;
    for (const HeskCapture::SoundWindow& w : windows)
    {
        SCOPED_TRACE("the sounds of frame " + std::to_string(w.frame));
        double loudest = 0;
        std::vector<double> unheard;
        for (const Fixtures::HeskSampleLevel1Tone& tone : Fixtures::kHeskSampleHeroTones)
        {
            const SoundSeen* played = HeskCapture::PlayedAs(w.sounds, &tone);
            const double amplitude = HeskCapture::ToneIn(mono, w.from, w.to, tone, kSemitoneBelow, 0);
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
    HeskCapture::ExpectLevelFollowsVolume(perVolume);
}

TEST_F(HeskHeroEndToEndTest, VideoMemoryMatchesItsGoldensStandingMidStridePushingAndFidgeting)
{
    ASSERT_TRUE(sScene->run.exited) << sScene->run.output;
    EXPECT_EQ(HeskCapture::PicturesOf(sScene->run),
              (std::map<std::string, std::string>{{"standing", kStandingHash},
                                                  {"mid-stride", kMidStrideHash},
                                                  {"pushing", kPushingHash},
                                                  {"fidgeting", kFidgetingHash}}));
}

TEST_F(HeskHeroEndToEndTest, PlaybackMovesHimTheSameWayWithTheSameSoundsAndPicturesInSync)
{
    ASSERT_TRUE(sScene->run.exited) << sScene->run.output;
    const Fixtures::ChildResult played = sScene->PlayBack(&WatchFrame, &HeskCapture::WatchPlayback<sWatch>);
    ASSERT_NO_FATAL_FAILURE(HeskCapture::ExpectPlaysBackInSync(played, sScene->run));
    EXPECT_EQ(HeskRun::SeenAll(played, HeskCapture::kMotionLine).size(), 25u);
}

} // namespace HeskHeroEndToEndTests
