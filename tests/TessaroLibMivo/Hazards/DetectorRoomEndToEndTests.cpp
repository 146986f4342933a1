// The sample's detector room, in one run recorded live with its sound captured, played back in a
// real window. The hero climbs onto the start camera's ledge, goes through its door into the
// throwing room, walks to that room's right end and through the door there into the detector room.
// He walks to a place in the beam's sweep and stands there while the beam sweeps over him with its
// translucent red triangle: seen (the scan ticks while the beam is on him) but still, he raises
// nothing, until the gas countdown's alarm is over and the beam has passed him once more. Then he
// walks on right through the beam: the detector raises its alarm, whose switch goes on and whose
// red pulses over the screen with the siren at each rise and peak, and he cries out; once only,
// and the alarm ends after its time with its switch off. No object of the room says it is not
// built.
#include "Effects/Alarm.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/MotionDetector.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/LevelSound.hpp"
#include "fixtures/Mivo/MotionDetectorFiles.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace DetectorRoomEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;

constexpr const char* kRecording = "detector.rec";
constexpr const char* kCapture = "capture.raw";
constexpr const char* kStillPicture = "still.vram";
constexpr const char* kCaughtPicture = "caught.vram";
constexpr const char* kRedPicture = "red.vram";
constexpr s32 kUnit = 0x10000;

constexpr s32 kSirenSound = 38;
constexpr s32 kScanSound = 50;
constexpr s32 kTurnSound = 52;

// The room's cell (0, 0): its left and top are the world's.
constexpr s32 kRoomLeft = 0;
constexpr s32 kRoomTop = 0;

// The siren: effect 38 plays its own tone of the level bank (a one-shot square wave, centred at the
// siren's note) lowered 900/128 semitones, about 653 Hz; the cry, row 16, the bank's program 1 (a
// square wave of 100 frames, centred at note 60) at its note, about 882 Hz. Blocks of 8192 frames
// tell them apart from the room's other sounds.
const double kSirenHz =
    44100.0 / static_cast<double>(Fixtures::kSampleSirenTonePeriod) * std::pow(2.0, -900.0 / 128.0 / 12.0);
const double kCryHz = 44100.0 / 100.0 * std::pow(2.0, (Fixtures::kSampleCaughtCryNote - 60.0) / 12.0);
constexpr std::size_t kToneBlock = 8192;
constexpr double kHeardAmplitude = 300;

MotionDetector* Detector()
{
    return LiveObject<MotionDetector>(MivoTypes::eMotionDetector_91);
}

MotionDetectorLaser* Beam()
{
    return LiveObject<MotionDetectorLaser>(MivoTypes::eMotionDetectorLaser_111);
}

// What the script saw frame by frame in the room.
struct RoomLog
{
    // Each frame: frame, beam x (raw), sweep state, something caught, the flare and the beam
    // drawn, hero x (raw), his motion, alarms started, the running alarm's id, its red, the alarm's
    // switch.
    std::vector<long long> frames;
    // Sound effects played: frame, id, left, right.
    std::vector<long long> effects;
    // Sequence rows started: frame, row, left, right.
    std::vector<long long> sequences;
};

constexpr std::size_t kFrameFields = 12;
namespace Row {
enum Field
{
    kAt,
    kBeamX,
    kSweep,
    kCaught,
    kFlareDrawn,
    kBeamDrawn,
    kHeroX,
    kMotion,
    kAlarms,
    kAlarmId,
    kRed,
    kAlarmSwitch,
};
} // namespace Row

RoomLog& Watched()
{
    static RoomLog seen;
    return seen;
}

void OnDefinition(const SfxDefinition* def, s16 left, s16 right, s16, s16)
{
    if (def >= sSfxEntries_55C2A0 && def < sSfxEntries_55C2A0 + kSoundEffectCount &&
        gMap_5C3030.currentCamera == Fixtures::kSampleDetectorCamera)
    {
        Watched().effects.insert(Watched().effects.end(),
                                 {FrameInTheMaking(), def - sSfxEntries_55C2A0, left, right});
    }
}

void OnSequence(u16 row, s16, s16 left, s16 right)
{
    if (gMap_5C3030.currentCamera == Fixtures::kSampleDetectorCamera)
    {
        Watched().sequences.insert(Watched().sequences.end(), {FrameInTheMaking(), row, left, right});
    }
}

bool Renders(const BaseAnimatedWithPhysicsGameObject& obj)
{
    return (obj.mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0;
}

// Holds the engine while the sound device takes a second of what plays, and a second before that
// when asked, for what sounded in the frames just made to fade: game time passes far faster than
// the device's in a run in step. The capture's length where the second begins.
long long HoldASecond(const char* step, bool settleFirst = false)
{
    const fs::path capture = kCapture;
    const std::size_t settled = Capture::Bytes(capture) + (settleFirst ? Capture::kSecond : 0);
    if (!Capture::WaitFor(capture, settled + Capture::kSecond))
    {
        GiveUp(step);
    }
    return static_cast<long long>(settled);
}

// Once he walks on from his place in the beam: the first frame that catches him is kept, and the
// capture's length when the alarm is raised.
bool& WalkingOn()
{
    static bool walking = false;
    return walking;
}

void KeepPicture(const char* file)
{
    KeepDisplayPicture(file);
    Mark(file, {Frame()});
}

void WatchTheWalkOn(const MotionDetector& detector)
{
    if (detector.mObjectInBeam && !Seen().count(kCaughtPicture))
    {
        KeepPicture(kCaughtPicture);
    }
    if (alarmInstanceCount_5C1BB4 > 0 && !Seen().count("raised"))
    {
        Mark("raised", {Frame()});
    }
    // Once the siren has sounded (the red rises in the update after it), a second of what plays.
    if (Fixtures::DrawnAlarmRed() > 0 && !Seen().count("heard"))
    {
        Mark("heard", {Frame(), HoldASecond("audioAfter")});
    }
}

// The room's objects in the held frame.
void WatchRoom()
{
    // Watched once a frame, however many waits look at it.
    static long long sWatchedFrame = -1;
    if (gMap_5C3030.currentCamera != Fixtures::kSampleDetectorCamera || Frame() == sWatchedFrame)
    {
        return;
    }
    sWatchedFrame = Frame();
    const MotionDetector* detector = Detector();
    const MotionDetectorLaser* beam = Beam();
    const std::optional<HeroState> hero = LiveHero();
    if (!detector || !beam || !hero)
    {
        return;
    }
    Watched().frames.insert(Watched().frames.end(),
                            {Frame(), beam->mPosX.fpValue, detector->mSweepState, detector->mObjectInBeam,
                             Renders(*detector), Renders(*beam), hero->x, hero->motion, alarmInstanceCount_5C1BB4,
                             sAlarmObjId_550D70, Fixtures::DrawnAlarmRed(), Switch(Fixtures::kSampleDetectorAlarmSwitch)});
    if (WalkingOn())
    {
        WatchTheWalkOn(*detector);
    }
}

// Frames pass, each watched, until the test holds; false where it never did.
template <typename Test>
bool Watch(Test test, std::size_t maxFrames = Lockstep::kWaitFrames)
{
    return WaitWatching(&WatchRoom, test, maxFrames);
}

// A walk towards x, let go kLetGoBefore short of it, each frame watched; true once he stands there.
bool WalkWatching(s32 x)
{
    static s32 sTarget = 0;
    sTarget = x * kUnit;
    const bool left = LiveHero() && LiveHero()->x > sTarget;
    const s32 key = left ? SDL_SCANCODE_LEFT : SDL_SCANCODE_RIGHT;
    Fixtures::PushKey(Sdl::kEventKeyDown, key);
    const bool reached =
        Watch([left] { return LiveHero() && (left ? LiveHero()->x <= sTarget + kLetGoBefore * kUnit
                                                  : LiveHero()->x >= sTarget - kLetGoBefore * kUnit); });
    Fixtures::PushKey(Sdl::kEventKeyUp, key);
    return reached && Watch([] { return LiveHero() && LiveHero()->motion == 0; }) && LiveHero()->x == sTarget;
}

// The beam's x and the hero's, whole.
s32 BeamX()
{
    return FP_GetExponent(Beam()->mPosX);
}

s32 HeroX()
{
    return LiveHero()->x / kUnit;
}

void DetectorScript()
{
    Sound_SetDefinitionObserverForTests(&OnDefinition);
    Sound_SetSequenceObserverForTests(&OnSequence);
    if (!ThroughTheLedgeDoor())
    {
        return;
    }
    if (!WalkTo(Fixtures::SampleDetectorEntryDoorX()))
    {
        return GiveUp("toTheDetectorDoor");
    }
    MarkHero("atDetectorDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleDetectorCamera, &WatchRoom))
    {
        return GiveUp("intoTheDetectorRoom");
    }
    MarkHero("detectorRoom");

    // Into the sweep, where he stands until the gas countdown's alarm is over and the beam has
    // passed over him once more.
    if (!WalkWatching(Fixtures::SampleDetectorStandX()))
    {
        return GiveUp("toTheBeam");
    }
    MarkHero("standing");
    if (!Watch([] { return alarmInstanceCount_5C1BB4 == 0; }))
    {
        return GiveUp("gasAlarmOver");
    }
    Mark("gasAlarmOver", {Frame()});
    if (!Watch([] { return std::abs(BeamX() - HeroX()) <= 1; }, 300))
    {
        return GiveUp("beamOverHim");
    }
    KeepPicture(kStillPicture);
    if (!Watch([] { return BeamX() >= HeroX() + 30; }, 300))
    {
        return GiveUp("beamPastHim");
    }
    MarkHero("stoodStill");
    const long long quiet = HoldASecond("audioBefore", true);

    // On right through the beam, which raises the alarm as he crosses it, and on, until the alarm
    // is over.
    WalkingOn() = true;
    if (!WalkWatching(Fixtures::SampleDetectorPastX()))
    {
        return GiveUp("walkedOn");
    }
    MarkHero("walkedOn");
    if (!Watch([] { return Fixtures::DrawnAlarmRed() == 100; }, 60))
    {
        return GiveUp("alarmRed");
    }
    KeepPicture(kRedPicture);
    if (!Watch([] { return alarmInstanceCount_5C1BB4 == 0; }, 300))
    {
        return GiveUp("alarmOver");
    }
    MarkHero("end");
    Mark("quiet", {quiet});
    Mark("frames", Watched().frames);
    Mark("effects", Watched().effects);
    Mark("sequences", Watched().sequences);
    Sound_SetDefinitionObserverForTests(nullptr);
    Sound_SetSequenceObserverForTests(nullptr);
    WriteMarks();
    Fixtures::PushQuit();
}

// The frames' rows from the first at or after `from` up to the one before `to`.
std::vector<std::vector<long long>> Rows(const std::vector<long long>& frames, long long from, long long to)
{
    std::vector<std::vector<long long>> rows;
    for (std::size_t i = 0; i + kFrameFields <= frames.size(); i += kFrameFields)
    {
        if (frames[i + Row::kAt] >= from && frames[i + Row::kAt] < to)
        {
            rows.emplace_back(frames.begin() + static_cast<std::ptrdiff_t>(i),
                              frames.begin() + static_cast<std::ptrdiff_t>(i + kFrameFields));
        }
    }
    return rows;
}

// The frames at which the effect played, and at which the sequence row started.
std::vector<long long> FramesOf(const std::vector<long long>& played, long long id)
{
    std::vector<long long> frames;
    for (std::size_t i = 0; i + 4 <= played.size(); i += 4)
    {
        if (played[i + 1] == id)
        {
            frames.push_back(played[i]);
        }
    }
    return frames;
}

// The kept picture's colour at a point of the room (world units).
Rgb5 ColourAt(const std::vector<u16>& picture, s32 x, s32 y)
{
    const s32 column = ScaleX_PsxToPc(x - kRoomLeft, 0);
    return PartsOf(picture.at(static_cast<std::size_t>((y - kRoomTop) * kVramDisplayWidth + column)));
}

// A point inside the red triangle from the flare to the beam at x: its middle.
struct Point
{
    s32 x;
    s32 y;
};
Point InsideTheTriangle(s32 beamX)
{
    const Fixtures::SampleRectangle area = Fixtures::SampleDetectorArea();
    return {(Fixtures::SampleDetectorFlareX() + 2 * beamX) / 3, (Fixtures::SampleDetectorFlareY() + area.top + area.bottom) / 3};
}

// The room's colour with the triangle's red (80, 10 of 31) added over it: a quarter of it while
// nothing is caught, the whole while something is.
Rgb5 UnderTheTriangle(Rgb5 c, bool caught)
{
    constexpr int kTriangleRed = 80 / 8;
    return {std::min(31, c.r + (caught ? kTriangleRed : kTriangleRed / 4)), c.g, c.b};
}

// No object of the room says in the playback's log that it is not built.
void ExpectNoneUnbuilt(const std::vector<std::string>& log)
{
    for (const std::string& line : log)
    {
        if (line.find("Not implemented") == std::string::npos)
        {
            continue;
        }
        for (const char* name : {"MotionDetector", "Alarm"})
        {
            EXPECT_EQ(line.find(name), std::string::npos) << line;
        }
    }
}

TEST(DetectorRoomEndToEndTest, TheHeroStandingInTheBeamRaisesNothingAndWalkingThroughItTheAlarmAndHisCry)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(
        Capture::RecordScriptedRunCapturing(dir.path(), kRecording, &DetectorScript, "end", kCapture, marks));
    const auto at = [&marks](const char* name) { return marks.at(name); };
    using enum HeroMark::Field;
    const std::vector<long long>& frames = marks.at("frames");
    const std::vector<long long>& effects = marks.at("effects");
    const std::vector<long long>& sequences = marks.at("sequences");
    const Fixtures::SampleRectangle area = Fixtures::SampleDetectorArea();

    // Out of the throwing room's door at its right end, into the detector room by its door back.
    EXPECT_EQ(at("atDetectorDoor")[kX], Fixtures::SampleDetectorEntryDoorX() * kUnit);
    EXPECT_EQ(at("atDetectorDoor")[kCamera], Fixtures::kSampleThrowCamera);
    EXPECT_EQ(at("detectorRoom")[kCamera], Fixtures::kSampleDetectorCamera);
    EXPECT_EQ(at("detectorRoom")[kX], Fixtures::SampleDetectorDoorX() * kUnit);
    EXPECT_EQ(at("standing")[kX], Fixtures::SampleDetectorStandX() * kUnit);
    EXPECT_EQ(at("walkedOn")[kX], Fixtures::SampleDetectorPastX() * kUnit);

    // The beam sweeps the area's width at 2 a frame, waits 16 updates at each end and turns with
    // its sound there; the flare and the beam are drawn all along.
    const std::vector<std::vector<long long>> room = Rows(frames, at("detectorRoom")[kFrame], at("end")[kFrame] + 1);
    ASSERT_GT(room.size(), 600u);
    std::vector<long long> turns;
    std::size_t waited = 0;
    for (std::size_t i = 1; i < room.size(); ++i)
    {
        const std::vector<long long>& row = room[i];
        const std::vector<long long>& before = room[i - 1];
        SCOPED_TRACE(row[Row::kAt]);
        ASSERT_GE(row[Row::kBeamX], area.left * kUnit);
        ASSERT_LE(row[Row::kBeamX], area.right * kUnit);
        EXPECT_EQ(row[Row::kFlareDrawn], 1);
        EXPECT_EQ(row[Row::kBeamDrawn], 1);
        if (row[Row::kSweep] != before[Row::kSweep])
        {
            if (row[Row::kSweep] == MotionDetector::eWaitingRight_1 || row[Row::kSweep] == MotionDetector::eWaitingLeft_3)
            {
                turns.push_back(row[Row::kAt]);
                EXPECT_EQ(row[Row::kBeamX], (row[Row::kSweep] == MotionDetector::eWaitingRight_1 ? area.right : area.left) * kUnit);
            }
            else if (waited)
            {
                EXPECT_EQ(waited, 16u) << "updates waited at the turn before";
            }
            waited = 0;
        }
        if (row[Row::kSweep] == MotionDetector::eWaitingRight_1 || row[Row::kSweep] == MotionDetector::eWaitingLeft_3)
        {
            ++waited;
        }
        else if (row[Row::kSweep] == before[Row::kSweep])
        {
            EXPECT_EQ(row[Row::kBeamX] - before[Row::kBeamX], (row[Row::kSweep] == MotionDetector::eMovingRight_0 ? 2 : -2) * kUnit);
        }
    }
    EXPECT_GE(turns.size(), 6u);
    EXPECT_EQ(FramesOf(effects, kTurnSound), turns);

    // Standing still in it he raises nothing: he is never caught, though the beam passes over him
    // (its scan ticking on him), during the gas countdown's alarm and after it, when no alarm runs.
    const long long gasOver = at("gasAlarmOver")[0];
    const std::vector<std::vector<long long>> still = Rows(frames, at("standing")[kFrame], at("stoodStill")[kFrame] + 1);
    const std::vector<std::vector<long long>> afterGas = Rows(frames, gasOver, at("stoodStill")[kFrame] + 1);
    ASSERT_FALSE(afterGas.empty());
    bool passedOver = false;
    for (const std::vector<long long>& row : still)
    {
        SCOPED_TRACE(row[Row::kAt]);
        EXPECT_EQ(row[Row::kMotion], 0);
        EXPECT_EQ(row[Row::kCaught], 0);
        EXPECT_EQ(row[Row::kAlarmSwitch], 0);
        passedOver = passedOver || (row[Row::kAt] >= gasOver && std::abs(row[Row::kBeamX] - row[Row::kHeroX]) <= kUnit);
    }
    EXPECT_TRUE(passedOver);
    for (const std::vector<long long>& row : afterGas)
    {
        EXPECT_EQ(row[Row::kAlarms], 0) << row[Row::kAt];
    }
    const std::vector<long long> scans = FramesOf(effects, kScanSound);
    EXPECT_TRUE(std::any_of(scans.begin(), scans.end(), [&](long long f) {
        return f >= gasOver && f <= at("stoodStill")[kFrame];
    })) << "the scan ticked on him while he stood";

    // Walking on through it he is caught, which raises one alarm on the detector's switch and his
    // cry (sequence 16 at full volume) in that frame, and no more however long he is seen.
    const long long raised = at("raised")[0];
    const std::vector<std::vector<long long>> walk = Rows(frames, at("stoodStill")[kFrame] + 1, at("end")[kFrame] + 1);
    std::vector<long long> caughtAt;
    std::vector<long long> alarmIds;
    for (const std::vector<long long>& row : walk)
    {
        if (row[Row::kCaught])
        {
            caughtAt.push_back(row[Row::kAt]);
            EXPECT_NE(row[Row::kMotion], 0) << "caught while moving, at " << row[Row::kAt];
        }
        if (row[Row::kAlarmId] >= 0 && std::find(alarmIds.begin(), alarmIds.end(), row[Row::kAlarmId]) == alarmIds.end())
        {
            alarmIds.push_back(row[Row::kAlarmId]);
        }
    }
    ASSERT_FALSE(caughtAt.empty());
    EXPECT_EQ(caughtAt.front(), raised);
    EXPECT_EQ(alarmIds.size(), 1u);
    EXPECT_EQ(FramesOf(sequences, Fixtures::kSampleCaughtCryRow), std::vector<long long>{raised});
    EXPECT_EQ(std::vector<long long>(sequences.end() - 2, sequences.end()), (std::vector<long long>{127, 127}));

    // The alarm: its switch on from its start to its end, kSampleDetectorAlarmFrames later; its red
    // rises by a quarter a frame to full, holds, falls, stays dark and rises again, with the siren
    // at each rise and each peak.
    std::vector<long long> sirens;
    std::vector<long long> reds;
    for (const std::vector<long long>& row : Rows(frames, raised, at("end")[kFrame]))
    {
        SCOPED_TRACE(row[Row::kAt]);
        EXPECT_EQ(row[Row::kAlarms], 1);
        if (row[Row::kAt] > raised)
        {
            EXPECT_EQ(row[Row::kAlarmSwitch], 1);
        }
        reds.push_back(row[Row::kRed]);
    }
    for (std::size_t i = 1; i + 1 < reds.size(); ++i)
    {
        if ((reds[i] == 0 && reds[i + 1] == 25) || (reds[i] == 100 && reds[i - 1] == 75))
        {
            sirens.push_back(raised + static_cast<long long>(i));
        }
    }
    ASSERT_GE(sirens.size(), 4u);
    EXPECT_EQ(sirens.front(), raised + 1) << "it rises from the update after it was made";
    EXPECT_EQ(FramesOf(effects, kSirenSound).size() >= sirens.size(), true);
    std::vector<long long> heardSirens;
    for (const long long f : FramesOf(effects, kSirenSound))
    {
        if (f >= raised)
        {
            heardSirens.push_back(f);
        }
    }
    EXPECT_EQ(heardSirens, sirens);
    EXPECT_EQ(std::vector<long long>(reds.begin() + 1, reds.begin() + 6), (std::vector<long long>{0, 25, 50, 75, 100}));
    const std::vector<std::vector<long long>> over = Rows(frames, at("end")[kFrame], at("end")[kFrame] + 1);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over.front()[Row::kAlarmSwitch], 0);
    EXPECT_GE(at("end")[kFrame] - raised, Fixtures::kSampleDetectorAlarmFrames);
    EXPECT_LE(at("end")[kFrame] - raised, Fixtures::kSampleDetectorAlarmFrames + 3);

    // Heard in the captured audio: the siren's and the cry's tones, each stronger in the second
    // held once the siren sounded than in the second held while he stood still.
    const std::vector<std::uint8_t> capture = Fixtures::ReadFileBytes(dir.path() / kCapture);
    const auto second = [&capture](long long from, double hz) {
        return Capture::StrongestTone(capture, static_cast<std::size_t>(from),
                                      static_cast<std::size_t>(from) + Capture::kSecond, hz, kToneBlock);
    };
    const long long quiet = at("quiet")[0];
    const long long heard = at("heard")[1];
    for (const double hz : {kSirenHz, kCryHz})
    {
        SCOPED_TRACE(hz);
        EXPECT_GT(second(heard, hz), kHeardAmplitude) << "before " << second(quiet, hz);
        EXPECT_GT(second(heard, hz), 5 * second(quiet, hz));
    }

    // The pictures: the translucent red triangle from the flare to the beam over the still hero,
    // at a quarter of its red, none on the flare's other side; the whole red while he is caught;
    // the alarm's full red over the room.
    const Rgb5 roomColour = PartsOf(Fixtures::SampleCameraColour(Fixtures::kSampleDetectorCamera));
    std::vector<u16> stillPicture = ReadDisplay(dir.path() / kStillPicture);
    std::vector<u16> caughtPicture = ReadDisplay(dir.path() / kCaughtPicture);
    std::vector<u16> redPicture = ReadDisplay(dir.path() / kRedPicture);
    ASSERT_EQ(stillPicture.size(), static_cast<std::size_t>(kVramDisplayWidth * kVramDisplayHeight));
    ASSERT_EQ(caughtPicture.size(), stillPicture.size());
    ASSERT_EQ(redPicture.size(), stillPicture.size());
    const auto beamAt = [&](long long frame) {
        return static_cast<s32>(Rows(frames, frame, frame + 1).at(0)[Row::kBeamX] / kUnit);
    };
    const Point stillInside = InsideTheTriangle(beamAt(at(kStillPicture)[0]));
    const Point mirrored{2 * Fixtures::SampleDetectorFlareX() - stillInside.x, stillInside.y};
    EXPECT_EQ(AlarmRedOver(dir.path() / kStillPicture), 0);
    EXPECT_EQ(ColourAt(stillPicture, stillInside.x, stillInside.y), UnderTheTriangle(roomColour, false));
    EXPECT_EQ(ColourAt(stillPicture, mirrored.x, mirrored.y), roomColour);
    const Point caughtInside = InsideTheTriangle(beamAt(at(kCaughtPicture)[0]));
    EXPECT_EQ(ColourAt(caughtPicture, caughtInside.x, caughtInside.y),
              UnderAlarm(UnderTheTriangle(roomColour, true), AlarmRedOver(dir.path() / kCaughtPicture)));
    EXPECT_EQ(AlarmRedOver(dir.path() / kRedPicture), 100);
    EXPECT_EQ(ColourAt(redPicture, mirrored.x, mirrored.y), UnderAlarm(roomColour, 100));

    // The recording plays back in a real window, in step, showing the kept pictures, with no object
    // of the room unbuilt.
    ExpectNoneUnbuilt(ExpectWindowShows(dir.path(), kRecording, 0,
                                        {{kStillPicture, at(kStillPicture)[0], &stillPicture},
                                         {kCaughtPicture, at(kCaughtPicture)[0], &caughtPicture},
                                         {kRedPicture, at(kRedPicture)[0], &redPicture}}));
}

} // namespace

} // namespace DetectorRoomEndToEndTests
