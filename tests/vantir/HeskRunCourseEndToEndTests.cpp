// The first game's hero on the sample's run course, as the launcher runs him: the scene takes the
// map to level 1's path 18 at camera 1, whose start record makes him above the floor. Scripted
// keys, read by the engine's own input and recorder, take him along it: he runs right and slides
// to a stop, runs back and run-jumps the gap into a run, run-jumps at the overhanging ledge,
// catches its edge and climbs up, sneaks to the step and hops onto it, hoists onto the ledge above
// and climbs down again, hoists into the camera above and lets go, and walks off the step onto the
// soft landing below. SDL's disk driver captures what the mixer sends the device; each frame that
// starts sounds holds until the device has taken a second of sound after them, so the capture
// holds each frame's sounds apart from the next's. The recording plays back in sync.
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
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace HeskRunCourseEndToEndTests {

namespace {

using Hesk::Jex;

constexpr char kRecording[] = "course.rec";
// The runs end by themselves; the limit only catches a hang.
constexpr int kRunTimeLimitMs = 8 * 60 * 1000;

constexpr s16 kStartCamera = Fixtures::kHeskSampleCourseStartCamera;
constexpr s16 kGapCamera = Fixtures::kHeskSampleCourseGapCamera;
constexpr s16 kStepCamera = Fixtures::kHeskSampleCourseStepCamera;
constexpr s16 kAboveCamera = Fixtures::kHeskSampleCourseAboveCamera;
constexpr s16 kBelowCamera = Fixtures::kHeskSampleCourseBelowCamera;

constexpr s16 kIdle = 0;
constexpr s16 kWalkLoop = 1;
constexpr s16 kHoistIdle = 17;
constexpr s16 kSlideStop = 27;
constexpr s16 kHopMid = 30;
constexpr s16 kRunJumpMid = 33;
constexpr s16 kRunLoop = 35;
constexpr s16 kSneakLoop = 42;
constexpr s16 kSneakToIdle = 48;
constexpr s16 kRunJumpLandRun = 56;
constexpr s16 kLedgeAscend = 64;
constexpr s16 kLedgeHang = 66;
constexpr s16 kLedgeHangWobble = 68;
constexpr s16 kFallingFromGrab = 91;
constexpr s16 kWalkOffEdge = 93;

// The pictures kept, each the first frame that shows him so: at the top of the run jump over the
// gap (his fall speed no longer upwards), hanging from the short ledge after the hoist and hanging
// in the camera above, a few frames into each hang.
constexpr int kHangingFrames = 4;

// The goldens of all of video memory at those pictures. Our own output: when a change to the
// drawing moves one, the failure shows the hash found; look at the picture, then take that value.
constexpr char kJumpTopHash[] = "4f189f927f1749bd";
constexpr char kHangingHash[] = "6784f9a2f1a4a8fa";
constexpr char kAboveHash[] = "450124a0e21a8761";

// ---- What both runs watch ------------------------------------------------------------------

// The run's watch follows the camera too.
struct Watch : HeskCapture::HeroWatch
{
    s16 camera = -1;
};

Watch sWatch;

Jex* Hero()
{
    return Hesk::sActiveHero_507678;
}

s16 Camera()
{
    return Hesk::gMap_507BA8.mCurrentCamera;
}

// The hero's motion and camera changes, his sounds and the pictures; in the live run, each frame
// that started sounds holds until the device has taken the window after them.
void WatchFrame()
{
    ++sWatch.frame;
    if (sWatch.frame == 1)
    {
        Hesk::gMap_507BA8.SetActiveCam_444660(static_cast<Hesk::LevelIds>(Fixtures::kHeskSampleCourseLevel),
                                              Fixtures::kHeskSampleCoursePath, kStartCamera,
                                              Hesk::CameraSwapEffects::eInstantChange_0, 0, 0);
    }
    if (const Jex* hero = Hero())
    {
        if (hero->mCurrentMotion != sWatch.motion || Camera() != sWatch.camera)
        {
            if (hero->mCurrentMotion != sWatch.motion)
            {
                sWatch.motionFrames = 0;
            }
            sWatch.motion = hero->mCurrentMotion;
            sWatch.camera = Camera();
            std::printf("%sframe %d camera %d %s\n", HeskCapture::kMotionLine, sWatch.frame, sWatch.camera,
                        HeskCapture::MotionText(*hero).c_str());
        }
        ++sWatch.motionFrames;
        const s16 motion = hero->mCurrentMotion;
        if (motion == kRunJumpMid && Camera() == kGapCamera && hero->mSpeedY >= FixedPoint{})
        {
            HeskCapture::KeepPicture(sWatch, "at the jump's top");
        }
        if (motion == kLedgeHang && Camera() == kStepCamera && sWatch.motionFrames == kHangingFrames)
        {
            HeskCapture::KeepPicture(sWatch, "hanging from the ledge");
        }
        if (motion == kLedgeHang && Camera() == kAboveCamera && sWatch.motionFrames == kHangingFrames)
        {
            HeskCapture::KeepPicture(sWatch, "in the camera above");
        }
    }
    HeskCapture::EndFrame(sWatch);
}

// ---- The live run's script -----------------------------------------------------------------

enum class Step
{
    eLanding,      // falling from the start record onto the floor
    eRunRight,     // run and right held into the run loop
    eSlide,        // both let go: the slide to a stop
    eRunBack,      // run and left held: the turn into a run, into camera 2
    eGapJump,      // hop held until the jump leaves the ground
    eLandRunning,  // the landing into a run
    eEdgeJump,     // hop held again until the jump leaves the ground, then everything let go
    eEdgeHang,     // caught the edge: hanging
    eClimbEdge,    // up held until he climbs
    eOnTheLedge,   // standing on the overhanging ledge
    eSneak,        // sneak and left held along it into camera 3
    eAtTheEnd,     // let go near its end
    eHop,          // hop held until he is in the air
    eOnTheStep,    // landed on the step
    eHoist,        // up and hop held until he is in the air
    eHanging,      // hanging from the short ledge
    eClimbUp,      // up held until he climbs
    eOnShortLedge, // standing on the short ledge
    eClimbDown,    // down held: the climb down, the hang and the letting go
    eBackOnStep,   // landed on the step again
    eStepLeft,     // left held for a step
    eUnderHoist,   // standing on the off-screen hoist's record
    eOffScreen,    // up and hop held until he is in the air
    eAbove,        // hanging in camera 4
    eLetGo,        // down held until he lets go
    eDroppedBack,  // standing on the step in camera 3 again
    eWalkOff,      // left held until he walks off the step
    eLanded,       // standing on the soft landing in camera 5
    eDone,
};

HeskRun::Script<Step> sScript{Step::eLanding};

bool StandingFor(int frames)
{
    const Jex* hero = Hero();
    return hero && sWatch.motion == kIdle && hero->mCurrentLine && sWatch.motionFrames >= frames;
}

constexpr s32 kRun = SDL_SCANCODE_LSHIFT;
constexpr s32 kSneak = SDL_SCANCODE_LALT;
constexpr s32 kHop = SDL_SCANCODE_SPACE;

// A step that waits for its condition, then sends its keys and goes on to the next.
void When(bool condition, std::initializer_list<s32> release, std::initializer_list<s32> press, Step next)
{
    if (condition)
    {
        HeskRun::Release(release);
        HeskRun::Press(press);
        sScript.Next(next);
    }
}

void RunScript()
{
    const Jex* hero = Hero();
    if (!hero || sScript.step == Step::eDone || sScript.GivesUp(sWatch.frame, sWatch.motion))
    {
        return;
    }
    const s16 motion = sWatch.motion;
    const s16 camera = Camera();
    const int x = FP_GetExponent(hero->mPosX);
    switch (sScript.step)
    {
    case Step::eLanding:
        When(StandingFor(10), {}, {kRun, SDL_SCANCODE_RIGHT}, Step::eRunRight);
        break;
    case Step::eRunRight:
        When(motion == kRunLoop, {kRun, SDL_SCANCODE_RIGHT}, {}, Step::eSlide);
        break;
    case Step::eSlide:
        When(StandingFor(5), {}, {kRun, SDL_SCANCODE_LEFT}, Step::eRunBack);
        break;
    case Step::eRunBack:
        When(camera == kGapCamera && motion == kRunLoop && x < 1610, {}, {kHop}, Step::eGapJump);
        break;
    case Step::eGapJump:
        When(motion == kRunJumpMid, {kHop}, {}, Step::eLandRunning);
        break;
    case Step::eLandRunning:
        When(motion == kRunJumpLandRun, {}, {kHop}, Step::eEdgeJump);
        break;
    case Step::eEdgeJump:
        When(motion == kRunJumpMid, {kHop, kRun, SDL_SCANCODE_LEFT}, {}, Step::eEdgeHang);
        break;
    case Step::eEdgeHang:
        When(motion == kLedgeHang && sWatch.motionFrames >= 2 * kHangingFrames, {}, {SDL_SCANCODE_UP},
             Step::eClimbEdge);
        break;
    case Step::eClimbEdge:
        When(motion == kLedgeAscend, {SDL_SCANCODE_UP}, {}, Step::eOnTheLedge);
        break;
    case Step::eOnTheLedge:
        When(StandingFor(5), {}, {kSneak, SDL_SCANCODE_LEFT}, Step::eSneak);
        break;
    case Step::eSneak:
        When(camera == kStepCamera && x <= 540, {kSneak, SDL_SCANCODE_LEFT}, {}, Step::eAtTheEnd);
        break;
    case Step::eAtTheEnd:
        When(StandingFor(5), {}, {kHop}, Step::eHop);
        break;
    case Step::eHop:
        When(motion == kHopMid, {kHop}, {}, Step::eOnTheStep);
        break;
    case Step::eOnTheStep:
        When(StandingFor(5), {}, {SDL_SCANCODE_UP, kHop}, Step::eHoist);
        break;
    case Step::eHoist:
        When(motion == kHoistIdle, {SDL_SCANCODE_UP, kHop}, {}, Step::eHanging);
        break;
    case Step::eHanging:
        When(motion == kLedgeHang && sWatch.motionFrames >= 2 * kHangingFrames, {}, {SDL_SCANCODE_UP},
             Step::eClimbUp);
        break;
    case Step::eClimbUp:
        When(motion == kLedgeAscend, {SDL_SCANCODE_UP}, {}, Step::eOnShortLedge);
        break;
    case Step::eOnShortLedge:
        When(StandingFor(5), {}, {SDL_SCANCODE_DOWN}, Step::eClimbDown);
        break;
    case Step::eClimbDown:
        When(motion == kFallingFromGrab, {SDL_SCANCODE_DOWN}, {}, Step::eBackOnStep);
        break;
    case Step::eBackOnStep:
        When(StandingFor(5), {}, {SDL_SCANCODE_LEFT}, Step::eStepLeft);
        break;
    case Step::eStepLeft:
        When(motion == kWalkLoop, {SDL_SCANCODE_LEFT}, {}, Step::eUnderHoist);
        break;
    case Step::eUnderHoist:
        When(StandingFor(5), {}, {SDL_SCANCODE_UP, kHop}, Step::eOffScreen);
        break;
    case Step::eOffScreen:
        When(motion == kHoistIdle, {SDL_SCANCODE_UP, kHop}, {}, Step::eAbove);
        break;
    case Step::eAbove:
        When(camera == kAboveCamera && motion == kLedgeHang && sWatch.motionFrames >= 2 * kHangingFrames, {},
             {SDL_SCANCODE_DOWN}, Step::eLetGo);
        break;
    case Step::eLetGo:
        When(motion == kFallingFromGrab, {SDL_SCANCODE_DOWN}, {}, Step::eDroppedBack);
        break;
    case Step::eDroppedBack:
        When(camera == kStepCamera && StandingFor(5), {}, {SDL_SCANCODE_LEFT}, Step::eWalkOff);
        break;
    case Step::eWalkOff:
        When(motion == kWalkOffEdge, {SDL_SCANCODE_LEFT}, {}, Step::eLanded);
        break;
    case Step::eLanded:
        if (camera == kBelowCamera && StandingFor(10))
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

using HeskCapture::MotionSeen;
using HeskCapture::RecordOf;
using HeskCapture::SoundSeen;

constexpr int kSkidRecord = 4;
constexpr int kSneakRecord = 5;
constexpr int kSlideEndRecord = 11;
constexpr int kSlideEndVolume = 40;
constexpr int kHangVoiceRecord = Hesk::kVoiceSfxFirstRecord + static_cast<int>(Hesk::QelSounds::eYelp_18);
constexpr int kHangVoiceVolume = 45;
constexpr int kHangVoicePitch = -200;

// A tone in a window is heard well above this; what the loudest leaks into the others' bands stays
// below a tenth of it, and a window whose sounds key no tone stays near silence.
constexpr double kHeard = 100.0;
constexpr double kUnheardShare = 0.1;
constexpr double kSilence = 20.0;

class HeskRunCourseEndToEndTest : public HeskRun::RecordedSceneTest<HeskRunCourseEndToEndTest>
{
protected:
    static void SetUpTestSuite()
    {
        Record(kRecording, &OnLiveFrame, &HeskCapture::WatchLive<sWatch>, kRunTimeLimitMs);
    }
};

} // namespace

TEST_F(HeskRunCourseEndToEndTest, HeRunsJumpsCatchesTheEdgeSneaksHopsHoistsIntoTheCameraAboveAndLandsSoftly)
{
    ASSERT_TRUE(sScene->run.exited) << sScene->run.output;
    EXPECT_EQ(sScene->run.exitCode, 0) << sScene->run.output;
    EXPECT_TRUE(HeskRun::SeenAll(sScene->run, HeskRun::kGaveUpLine).empty()) << sScene->run.output;

    // Each motion he starts and each camera he enters, where he is then. The floors are met a unit
    // above their lines.
    std::vector<std::string> seen;
    for (const MotionSeen& m : HeskCapture::MotionsOf(sScene->run))
    {
        seen.push_back(std::to_string(m.camera) + " " + std::to_string(m.motion) + " " + std::to_string(m.x) + " " +
                       std::to_string(m.y) + " " + m.facing);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        // He drops from the start record onto the floor and stands on its grid column.
                        "1 3 2436 700 right", "1 98 2438 819 right", "1 0 2438 819 right",
                        // Run right held into the run loop, then let go: the slide to a stop.
                        "1 41 2438 819 right", "1 35 2488 819 right", "1 27 2513 819 right", "1 0 2563 819 right",
                        // Run left held: the turn into a run, out of camera 1 at its left edge and into
                        // camera 2 at its right; hop held: the run jump over the gap lands into a run.
                        "1 2 2563 819 right", "1 63 2563 819 left", "1 35 2513 819 left", "2 35 1639 819 left",
                        "2 32 1589 819 left", "2 33 1539 809 left", "2 34 1457 819 left", "2 56 1464 819 left",
                        "2 35 1414 819 left",
                        // Hop held again at once: the next jump catches the edge record under the ledge's
                        // end; he hangs at its middle's grid column, and up takes him onto the ledge.
                        "2 32 1407 819 left", "2 33 1357 809 left", "2 68 1314 759 left", "2 66 1314 759 left",
                        "2 64 1314 759 left", "2 0 1314 759 left",
                        // Sneak and left held into camera 3; let go near the ledge's end, he stops on the
                        // next column but one, and a hop takes him down onto the step.
                        "2 47 1314 759 left", "2 42 1294 759 left", "3 42 615 759 left", "3 48 522 759 left",
                        "3 0 490 759 left", "3 29 490 759 left", "3 30 459 756 left", "3 31 390 774 left",
                        "3 0 390 774 left",
                        // Up and hop: the hoist onto the ledge above, the hang, up onto it; down: he climbs
                        // down, hangs and lets go onto the step.
                        "3 16 390 774 left", "3 17 390 766 left", "3 66 390 684 left", "3 64 390 684 left",
                        "3 0 390 684 left", "3 65 390 684 left", "3 66 390 684 left", "3 91 390 767 left",
                        "3 98 390 774 left", "3 0 390 774 left",
                        // A step left onto the off-screen hoist's record; up and hop take him into camera 4,
                        // where he hangs from its ledge until down lets him drop back onto the step.
                        "3 6 390 774 left", "3 1 381 774 left", "3 5 373 774 left", "3 0 365 774 left",
                        "3 16 365 774 left", "3 17 365 766 left", "3 67 365 752 left", "4 67 365 388 left",
                        "4 66 365 299 left", "4 91 365 382 left", "3 91 365 604 left", "3 87 365 650 left",
                        "3 98 365 774 left", "3 0 365 774 left",
                        // Left held: off the step's end, down into camera 5 and softly onto its floor.
                        "3 6 365 774 left", "3 1 356 774 left", "3 93 317 774 left", "3 87 295 838 left",
                        "5 87 287 1084 left", "5 98 265 1199 left", "5 0 265 1199 left"}));
}

TEST_F(HeskRunCourseEndToEndTest, RunningStepsTheSkidTheSlidesEndSneakingStepsAndTheHangsVoiceAreCaptured)
{
    ASSERT_TRUE(sScene->run.exited) << sScene->run.output;
    const std::vector<SoundSeen> sounds = HeskCapture::SoundsOf(sScene->run);
    ASSERT_FALSE(sounds.empty()) << sScene->run.output;
    std::set<int> runRecords;
    std::set<int> runFrames;
    int skids = 0;
    int slideEnds = 0;
    std::set<std::pair<int, int>> sneakSteps;
    int hangVoices = 0;
    for (const SoundSeen& s : sounds)
    {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        const int record = RecordOf(s);
        if (record >= 13 && record <= 15)
        {
            // A running footstep: its record drawn from 13 to 15 and its volume from 66 to 70, at the
            // record's own pitch range, up to a semitone sharp, on the run loop's footfalls.
            runRecords.insert(record);
            runFrames.insert(s.animationFrame);
            EXPECT_EQ(s.motion == 27 ? 35 : s.motion, 35) << "the footfall that starts the slide plays one too";
            EXPECT_GE(s.left, 66);
            EXPECT_LE(s.left, 70);
            EXPECT_EQ(s.Low(), 0);
            EXPECT_EQ(s.High(), 127);
        }
        else if (record == kSkidRecord)
        {
            ++skids;
            EXPECT_EQ(s.motion, kSlideStop);
            EXPECT_EQ(s.left, 52);
        }
        else if (record == kSlideEndRecord && s.motion == kSlideStop)
        {
            ++slideEnds;
            EXPECT_EQ(s.animationFrame, 15);
            EXPECT_EQ(s.left, kSlideEndVolume);
        }
        else if (record == kSneakRecord)
        {
            sneakSteps.insert({s.motion, s.animationFrame});
            EXPECT_EQ(s.left, 45);
        }
        else if (record == kHangVoiceRecord && s.motion == kLedgeHangWobble)
        {
            ++hangVoices;
            EXPECT_EQ(s.animationFrame, 2);
            EXPECT_EQ(s.left, kHangVoiceVolume);
            EXPECT_EQ(s.Low(), kHangVoicePitch);
            EXPECT_EQ(s.High(), kHangVoicePitch);
        }
    }
    EXPECT_EQ(runRecords, (std::set<int>{13, 14, 15}));
    EXPECT_EQ(runFrames, (std::set<int>{4, 12}));
    EXPECT_EQ(skids, 1);
    EXPECT_EQ(slideEnds, 1);
    EXPECT_EQ(sneakSteps, (std::set<std::pair<int, int>>{{kSneakLoop, 6}, {kSneakLoop, 16}, {kSneakToIdle, 0}}));
    EXPECT_EQ(hangVoices, 1);

    // The capture holds, in the second after each frame that started sounds, the tone of each of
    // that frame's definitions over the pitches it was drawn from, as loud as its volume asks, and
    // none of the others' tones.
    std::vector<double> mono;
    std::vector<HeskCapture::SoundWindow> windows;
    ASSERT_NO_FATAL_FAILURE(HeskCapture::ReadCapture(sScene->folder.path(), sScene->run, mono, windows));
    std::vector<double> perVolume;
    std::set<int> heardRecords;
    for (const HeskCapture::SoundWindow& w : windows)
    {
        SCOPED_TRACE("the sounds of frame " + std::to_string(w.frame));
        double loudest = 0;
        std::vector<double> unheard;
        for (const Fixtures::HeskSampleLevel1Tone* tone : HeskCapture::HeroTones())
        {
            const SoundSeen* played = HeskCapture::PlayedAs(w.sounds, tone);
            if (!played)
            {
                unheard.push_back(HeskCapture::ToneIn(mono, w.from, w.to, *tone, 0, 0));
                continue;
            }
            const double amplitude = HeskCapture::ToneIn(mono, w.from, w.to, *tone, played->Low(), played->High());
            EXPECT_GT(amplitude, kHeard) << "program " << int{tone->program} << " note " << int{tone->note};
            if (amplitude > kHeard)
            {
                heardRecords.insert(RecordOf(*played));
            }
            perVolume.push_back(amplitude / played->Volume());
            loudest = std::max(loudest, amplitude);
            if (RecordOf(*played) == kHangVoiceRecord && played->motion == kLedgeHangWobble)
            {
                // Lowered: at the voice's own pitch, where a landing plays it, nothing is heard.
                EXPECT_LT(HeskCapture::ToneIn(mono, w.from, w.to, *tone, 0, 0), kUnheardShare * amplitude);
            }
        }
        for (const double amplitude : unheard)
        {
            EXPECT_LT(amplitude, std::max(kSilence, kUnheardShare * loudest));
        }
    }
    for (const int record : {13, 14, 15, kSkidRecord, kSlideEndRecord, kSneakRecord, kHangVoiceRecord})
    {
        EXPECT_TRUE(heardRecords.count(record)) << "record " << record;
    }
    // The mixer's level follows the volume given: the slide's end at 40 as loud for its volume as
    // the running steps at 66 to 70 and the hang's voice at 45.
    HeskCapture::ExpectLevelFollowsVolume(perVolume);
}

TEST_F(HeskRunCourseEndToEndTest, VideoMemoryMatchesItsGoldensAtTheJumpsTopHangingAndInTheCameraAbove)
{
    ASSERT_TRUE(sScene->run.exited) << sScene->run.output;
    EXPECT_EQ(HeskCapture::PicturesOf(sScene->run),
              (std::map<std::string, std::string>{{"at the jump's top", kJumpTopHash},
                                                  {"hanging from the ledge", kHangingHash},
                                                  {"in the camera above", kAboveHash}}));
}

TEST_F(HeskRunCourseEndToEndTest, PlaybackTakesHimTheSameWayWithTheSameSoundsAndPicturesInSync)
{
    ASSERT_TRUE(sScene->run.exited) << sScene->run.output;
    const Fixtures::ChildResult played = sScene->PlayBack(&WatchFrame, &HeskCapture::WatchPlayback<sWatch>);
    ASSERT_NO_FATAL_FAILURE(HeskCapture::ExpectPlaysBackInSync(played, sScene->run));
    EXPECT_EQ(HeskRun::SeenAll(played, HeskCapture::kPictureLine).size(), 3u);
}

} // namespace HeskRunCourseEndToEndTests
