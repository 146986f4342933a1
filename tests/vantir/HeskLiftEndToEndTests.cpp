// The first game's lift shaft in the sample folder, as the launcher runs it: the scene takes the map
// to level 1's path 16, whose shaft camera makes the lift at its top stop with its wheel, ropes and
// pulley under the camera's tint zone, its lift mover and the hero, who falls onto the platform's
// line and takes a step on it. Next door the trap door, built open, closes at once with its creak
// and bang and writes 1 into its switch, on which the mover sends the lift, the hero riding it, down
// to the middle stop. Back in the shaft the lift stands there, and the hero steps off it onto the
// floor below. The hero cannot work the lift himself yet: the mover drives it, and he rides it as
// the platform's rider. The keys are recorded and played back in sync; SDL's disk audio driver
// captures what the live run sounds like, its frames paced in real time from the change to the
// trap door's camera on.
#include "vantir/HeskRunSupport.hpp"

#include "Core/HeskGameLists.hpp"
#include "Core/HeskSwitchStates.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathLine.hpp"
#include "Mechanisms/HeskLiftMover.hpp"
#include "Mechanisms/HeskLiftPoint.hpp"
#include "Mechanisms/HeskTrapDoor.hpp"
#include "Sound/HeskSfx.hpp"
#include "Sound/Sound.hpp"
#include "fixtures/Hesk/HeskSoundFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace HeskLiftEndToEndTests {

namespace {

namespace fs = std::filesystem;
using Hesk::LiftPoint;

constexpr s16 kShaft = Fixtures::kHeskSampleShaftCamera;
constexpr s16 kTrapDoorCamera = Fixtures::kHeskSampleTrapDoorCamera;
// Right held this many frames: a step of the hero's.
constexpr int kStepFrames = 4;

constexpr const char* kCapture = "capture.raw";
constexpr double kDeviceRate = 44100.0;
constexpr std::size_t kBytesPerFrame = 4; // 16-bit stereo
// Once the hero is off the lift, the live run goes on until the capture holds this much after the
// arrival: the stop's tones, the lowered one slower and longer, ring out within it.
constexpr std::size_t kTailFrames = 44100;
// A bound on the frames it waits for that, against a device that never writes.
constexpr int kMaxTailFrames = 30 * 30;
// Analysis windows of a tenth of a second.
constexpr std::size_t kWindow = 4410;
// A tone's amplitude in a window, on the scale of the captured samples: the stop's tones sound at
// two to eight hundred, the wheel's clicks at a hundred and more in the windows they fall in; what
// leaks into the other tones' frequencies stays below 10.
constexpr double kHeard = 40.0;

// The lift's stop at its own pitch, at its stop sound's second pitch (-2000 in 1/128 semitone) and
// the wheel's click, each at the frequency of the level bank's tone.
const double kStopFrequency = Fixtures::HeskSampleToneFrequency(Fixtures::kHeskSampleLiftStopPeriod);
const double kLoweredStopFrequency = kStopFrequency * std::pow(2.0, -2000.0 / 128.0 / 12.0);
const double kWheelFrequency = Fixtures::HeskSampleToneFrequency(Fixtures::kHeskSampleLiftWheelPeriod);

constexpr char kShaftTopLine[] = "Shaft, lift at the top: ";
constexpr char kShaftMiddleLine[] = "Shaft, lift at the middle: ";
constexpr char kRiderLine[] = "Rider: ";
constexpr char kDoorLine[] = "Trap door: ";
constexpr char kSwitchLine[] = "Switch: ";
constexpr char kTripLine[] = "Trip: ";
constexpr char kArrivedLine[] = "Arrived: ";
constexpr char kSteppedOffLine[] = "Stepped off: ";
constexpr char kSoundLine[] = "Sound: ";
// The live run's alone: how much the capture held at a frame.
constexpr char kCaptureLine[] = "Capture: ";
constexpr char kHashLine[] = "video memory ";
constexpr char kColoursLine[] = "colours ";

// The goldens of all of video memory in the shaft camera: the lift at its top stop with the hero
// on it, and at its middle stop. Our own output: when a change to the drawing moves them, the
// failure shows the hash found and the colours the display holds; look at the picture, then take
// that value.
constexpr char kTopHash[] = "ec80308c9f285803";
constexpr char kMiddleHash[] = "e7b44263644b978b";

template <typename T>
T* FindObject(Hesk::Types type)
{
    for (s32 i = 0; Hesk::gBaseGameObject_list_9F2DF0 && i < Hesk::gBaseGameObject_list_9F2DF0->Size(); ++i)
    {
        Hesk::BaseGameObject* obj = Hesk::gBaseGameObject_list_9F2DF0->ItemAt(i);
        if (obj && obj->mTypeId == type && !obj->IsDead())
        {
            return static_cast<T*>(obj);
        }
    }
    return nullptr;
}

int Frame()
{
    return static_cast<int>(Hesk::gnFrameCount_507670);
}

std::size_t CapturedFrames()
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(kCapture, error);
    return error ? 0 : static_cast<std::size_t>(size / kBytesPerFrame);
}

// What the engine is asked to play, as one text: its bank, program and note, the volumes and the
// pitch range.
std::string SoundText(const SfxDefinition* def, s16 left, s16 right, s16 pitchMin, s16 pitchMax)
{
    char text[96];
    std::snprintf(text, sizeof text, "bank %d program %d note %d volume %d/%d pitch %d..%d", def->mBlockIdx,
                  def->mProgram, def->mNote, left, right, pitchMin, pitchMax);
    return text;
}

// Every definition the engine is asked to play, with the frame counter.
void ReportSound(const SfxDefinition* def, s16 left, s16 right, s16 pitchMin, s16 pitchMax)
{
    std::printf("%sframe %d %s\n", kSoundLine, Frame(), SoundText(def, left, right, pitchMin, pitchMax).c_str());
    std::fflush(stdout);
}

void WatchSounds()
{
    Sound_SetDefinitionObserverForTests(&ReportSound);
}

// The live run captures its sound into the folder.
void CaptureAndWatchSounds()
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", kCapture, 1);
    WatchSounds();
}

// The camera shown, the colours of the display other than the camera's own with how many units of
// each ("0x2cc4 x 600, ..."), then the hash of all of video memory.
void ReportShot(const char* prefix)
{
    const u16 picture = Fixtures::HeskSampleCameraPixel(Fixtures::kHeskSampleLiftLevel, Fixtures::kHeskSampleLiftPath,
                                                        kShaft);
    // Camera pictures hold video memory's own units; read back, they are console colour words.
    const u16 unit = static_cast<u16>(((picture >> 11) & 31) | (((picture >> 6) & 31) << 5) | ((picture & 31) << 10));
    std::map<u16, int> colours;
    for (const u16 c : Fixtures::ConsoleColours(0, 0, 640, 240))
    {
        if (c != unit)
        {
            ++colours[c];
        }
    }
    std::string text;
    for (const auto& [colour, count] : colours)
    {
        char item[32];
        std::snprintf(item, sizeof item, "%s0x%04x x %d", text.empty() ? "" : ", ", colour, count);
        text += item;
    }
    std::printf("%scamera %d\n", prefix, static_cast<int>(Hesk::gMap_507BA8.mCurrentCamera));
    std::printf("%s%s%s\n", prefix, kColoursLine, text.c_str());
    std::printf("%s%s%016llx\n", prefix, kHashLine,
                static_cast<unsigned long long>(Fixtures::Fnv1a64(Fixtures::ConsoleColours(0, 0, 1024, 512))));
}

void ToCamera(s16 camera)
{
    Hesk::gMap_507BA8.SetActiveCam_444660(Hesk::LevelIds::eLevel1_1, Fixtures::kHeskSampleLiftPath, camera,
                                          Hesk::CameraSwapEffects::eInstantChange_0, 0, 0);
}

enum class Phase
{
    Enter,
    Land,
    StepOn,
    Ride,
    DoorCloses,
    LiftMoves,
    Back,
    StepOff,
    Down,
    RingOut,
    Done,
};

// Both runs go through the same phases in the same frames, each waiting for what the game shows;
// only the live run sends keys, captures its sound and ends. The camera changes are the scene's
// own, in both runs alike.
void OnSceneFrame(bool live)
{
    static Phase sPhase = Phase::Enter;
    static int sStepFrame = 0;
    static bool sTripSeen = false;
    static std::size_t sCapturedAtArrival = 0;
    static int sTailFrames = 0;
    Hesk::Map& map = Hesk::gMap_507BA8;
    Hesk::Jex* hero = Hesk::sActiveHero_507678;
    LiftPoint* lift = FindObject<LiftPoint>(Hesk::Types::eLiftPoint_51);
    const auto* mover = FindObject<Hesk::LiftMover>(Hesk::Types::eLiftMover_7);
    const bool inShaft = map.mCurrentLevel == Fixtures::kHeskSampleLiftLevel &&
                         map.mCurrentPath == Fixtures::kHeskSampleLiftPath && map.mCurrentCamera == kShaft;
    const bool standing = hero && hero->mCurrentMotion == 0 && hero->mCurrentLine;

    switch (sPhase)
    {
        case Phase::Enter:
            ToCamera(kShaft);
            sPhase = Phase::Land;
            break;

        case Phase::Land:
            if (inShaft && lift && standing)
            {
                if (live)
                {
                    Fixtures::PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
                }
                sStepFrame = 0;
                sPhase = Phase::StepOn;
            }
            break;

        case Phase::StepOn:
            if (++sStepFrame == kStepFrames)
            {
                if (live)
                {
                    Fixtures::PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
                }
                sPhase = Phase::Ride;
            }
            break;

        case Phase::Ride:
            if (standing && hero->mPlatform == lift && hero->mSpeedX == FixedPoint{})
            {
                std::printf("%sframe %d count %d, hero at y %d on the line at %d\n", kRiderLine, Frame(),
                            lift->mRiderCount, FP_GetExponent(hero->mPosY),
                            lift->mPlatformLine ? lift->mPlatformLine->mRect.y : -1);
                ReportShot(kShaftTopLine);
                ToCamera(kTrapDoorCamera);
                if (live)
                {
                    // From here on the frames go at the game's own pace, as the device plays them.
                    Fixtures::FastClockPaceInRealTime();
                }
                sPhase = Phase::DoorCloses;
            }
            break;

        case Phase::DoorCloses:
            if (map.mCurrentCamera == kTrapDoorCamera)
            {
                const auto* door = FindObject<Hesk::TrapDoor>(Hesk::Types::eTrapDoor_98);
                std::printf("%sframe %d state %d\n", kDoorLine, Frame(), door ? door->mState : -1);
                if (Hesk::SwitchStates_Get(Fixtures::kHeskSampleLiftSwitch) == 1)
                {
                    std::printf("%s1 at frame %d\n", kSwitchLine, Frame());
                    sPhase = Phase::LiftMoves;
                }
            }
            break;

        case Phase::LiftMoves:
            if (!sTripSeen && lift && (lift->mMovingWord & LiftPoint::kMovingBit))
            {
                sTripSeen = true;
                std::printf("%sframe %d\n", kTripLine, Frame());
                if (live)
                {
                    std::printf("%strip %zu\n", kCaptureLine, CapturedFrames());
                }
            }
            if (lift && mover && mover->mState == Hesk::LiftMover::kArrived)
            {
                std::printf("%sframe %d camera %d, at the middle %d, line at %d, hero on it %d at y %d\n", kArrivedLine,
                            Frame(), static_cast<int>(map.mCurrentCamera), lift->IsStoppedAtMiddle() ? 1 : 0,
                            lift->mPlatformLine ? lift->mPlatformLine->mRect.y : -1, hero->mPlatform == lift ? 1 : 0,
                            FP_GetExponent(hero->mPosY));
                if (live)
                {
                    sCapturedAtArrival = CapturedFrames();
                    std::printf("%sarrival %zu\n", kCaptureLine, sCapturedAtArrival);
                }
                ToCamera(kShaft);
                sPhase = Phase::Back;
            }
            break;

        case Phase::Back:
            if (inShaft)
            {
                ReportShot(kShaftMiddleLine);
                if (live)
                {
                    Fixtures::PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
                }
                sStepFrame = 0;
                sPhase = Phase::StepOff;
            }
            break;

        case Phase::StepOff:
            // Right held until he has walked off the platform.
            if (hero && !hero->mPlatform)
            {
                if (live)
                {
                    Fixtures::PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
                }
                sPhase = Phase::Down;
            }
            break;

        case Phase::Down:
            if (standing && !hero->mPlatform && hero->mSpeedX == FixedPoint{})
            {
                std::printf("%sframe %d hero at y %d, riders %d, lift line at %d\n", kSteppedOffLine, Frame(),
                            FP_GetExponent(hero->mPosY), lift ? lift->mRiderCount : -1,
                            lift && lift->mPlatformLine ? lift->mPlatformLine->mRect.y : -1);
                sPhase = live ? Phase::RingOut : Phase::Done;
            }
            break;

        case Phase::RingOut:
            if (CapturedFrames() >= sCapturedAtArrival + kTailFrames || ++sTailFrames > kMaxTailFrames)
            {
                std::printf("%send %zu\n", kCaptureLine, CapturedFrames());
                sPhase = Phase::Done;
                HeskRun::Terminate();
            }
            break;

        case Phase::Done:
            break;
    }
    std::fflush(stdout);
}

std::string sAsked;

void RecordAsked(const SfxDefinition* def, s16 left, s16 right, s16 pitchMin, s16 pitchMax)
{
    sAsked = SoundText(def, left, right, pitchMin, pitchMax);
}

// What the engine is asked to play on the call, as the sound lines give it.
template <typename Play>
std::string Asked(Play play)
{
    const SoundDefinitionObserver before = Sound_DefinitionObserver();
    Sound_SetDefinitionObserverForTests(&RecordAsked);
    sAsked.clear();
    play();
    Sound_SetDefinitionObserverForTests(before);
    return sAsked;
}

// A table sound played from the current camera at the volume, as the trap door plays its sounds.
std::string FromCamera(Hesk::SoundEffect id, s16 volume)
{
    return Asked([=] { Hesk::SFX_Play_43AED0(id, volume, Hesk::CameraPos::eCamCurrent_0); });
}

// A table sound at its own volume and pitch range.
std::string AtTableVolume(Hesk::SoundEffect id)
{
    return Asked([=] { Hesk::SFX_Play_43AD70(id, 0, nullptr); });
}

// The run's sound lines as "frame N: what".
struct Heard
{
    int frame = -1;
    std::string what;
};

std::vector<Heard> HeardIn(const Fixtures::ChildResult& run)
{
    std::vector<Heard> heard;
    for (const std::string& line : HeskRun::SeenAll(run, kSoundLine))
    {
        Heard h;
        int used = 0;
        std::sscanf(line.c_str(), "frame %d %n", &h.frame, &used);
        h.what = line.substr(static_cast<std::size_t>(used));
        heard.push_back(h);
    }
    return heard;
}

// What was heard in the frame, in order.
std::vector<std::string> HeardAt(const std::vector<Heard>& heard, int frame)
{
    std::vector<std::string> what;
    for (const Heard& h : heard)
    {
        if (h.frame == frame)
        {
            what.push_back(h.what);
        }
    }
    return what;
}

// The frames the sound's program and note (at any volume and pitch) were asked for, once each time.
std::vector<int> FramesOf(const std::vector<Heard>& heard, Hesk::SoundEffect id)
{
    const std::string sound = AtTableVolume(id);
    const std::string key = sound.substr(0, sound.find(" volume"));
    std::vector<int> frames;
    for (const Heard& h : heard)
    {
        if (h.what.rfind(key + " ", 0) == 0)
        {
            frames.push_back(h.frame);
        }
    }
    return frames;
}

// The platform's log lines without the rider's address: "Add count 1 gnFrame 41".
std::vector<std::string> PlatformLines(const Fixtures::ChildResult& run)
{
    std::vector<std::string> lines;
    for (const std::string& line : run.Lines())
    {
        for (const char* word : {"] Add ", "] Remove "})
        {
            const std::size_t at = line.find(word);
            const std::size_t count = at == std::string::npos ? std::string::npos : line.find(" count ", at);
            if (count != std::string::npos)
            {
                lines.push_back(std::string(word + 2) + line.substr(count + 1));
            }
        }
    }
    return lines;
}

// The colours of a shot's colours line ("0x1041 x 390, ...").
std::vector<unsigned> ColoursIn(const std::string& line)
{
    std::vector<unsigned> colours;
    for (std::size_t at = line.find("0x"); at != std::string::npos; at = line.find("0x", at + 2))
    {
        colours.push_back(static_cast<unsigned>(std::strtoul(line.c_str() + at, nullptr, 16)));
    }
    return colours;
}

// Whether a console colour shows the zone's tint. The lift's frames and ropes are grey, the hero's
// stand-in is warm: drawn under the zone (red -50, green -30, blue +60), each comes out bluest and
// least red. Without the zone the grey stays grey.
bool Tinted(unsigned colour)
{
    const unsigned r = colour & 31;
    const unsigned g = (colour >> 5) & 31;
    const unsigned b = (colour >> 10) & 31;
    return b > g && g > r;
}

// The number after the text in the line, or -1.
int NumberAfter(const std::string& line, const std::string& text)
{
    const std::size_t at = line.find(text);
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + text.size());
}

long long CapturedAt(const Fixtures::ChildResult& run, const std::string& what)
{
    for (const std::string& line : HeskRun::SeenAll(run, kCaptureLine))
    {
        if (line.rfind(what + " ", 0) == 0)
        {
            return std::atoll(line.c_str() + what.size() + 1);
        }
    }
    return -1;
}

// The tone's amplitude in the window of the left channel starting at the frame.
double Amplitude(const std::vector<std::int16_t>& frames, std::size_t start, double frequency)
{
    const double step = 2.0 * 3.14159265358979323846 * frequency / kDeviceRate;
    double c = 0;
    double s = 0;
    for (std::size_t i = 0; i < kWindow; ++i)
    {
        c += frames[start + i] * std::cos(step * static_cast<double>(i));
        s += frames[start + i] * std::sin(step * static_cast<double>(i));
    }
    return std::hypot(c, s) / static_cast<double>(kWindow);
}

// The windows in which the tone is heard.
std::vector<std::size_t> WindowsHeard(const std::vector<std::int16_t>& frames, double frequency)
{
    std::vector<std::size_t> windows;
    for (std::size_t start = 0; start + kWindow <= frames.size(); start += kWindow)
    {
        if (Amplitude(frames, start, frequency) > kHeard)
        {
            windows.push_back(start / kWindow);
        }
    }
    return windows;
}

std::vector<std::int16_t> LeftChannel(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::int16_t> left(bytes.size() / kBytesPerFrame);
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        std::memcpy(&left[i], bytes.data() + i * kBytesPerFrame, sizeof(std::int16_t));
    }
    return left;
}

// How a sound line of the sample level bank's lift tone at the note begins (program 10's notes 60
// and 61 are the stop and the wheel's click).
std::string LiftToneKey(std::uint8_t note)
{
    return "bank " + std::to_string(Fixtures::kHeskLevelBankId) + " program " +
           std::to_string(Fixtures::kHeskSampleLiftProgram) + " note " + std::to_string(note);
}

class HeskLiftEndToEndTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sScene = new HeskRun::RecordedScene("lift.rec", [] { OnSceneFrame(true); }, &CaptureAndWatchSounds);
        sCaptured = new std::vector<std::int16_t>(
            LeftChannel(Fixtures::ReadFileBytes(sScene->folder.path() / kCapture)));
    }

    static void TearDownTestSuite()
    {
        delete sCaptured;
        delete sScene;
        sCaptured = nullptr;
        sScene = nullptr;
    }

    static HeskRun::RecordedScene* sScene;
    static std::vector<std::int16_t>* sCaptured;
};

HeskRun::RecordedScene* HeskLiftEndToEndTest::sScene = nullptr;
std::vector<std::int16_t>* HeskLiftEndToEndTest::sCaptured = nullptr;

} // namespace

TEST_F(HeskLiftEndToEndTest, TheHeroStepsOnTheLiftAtItsTopStopUnderTheZonesTintWithWheelRopesAndPulley)
{
    const Fixtures::ChildResult& run = sScene->run;
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // His landing and his step leave him one above the platform's line; a resting lift carries no
    // rider onto it (riding it down, he is).
    const std::string rider = HeskRun::Seen(run, kRiderLine);
    EXPECT_EQ(rider.substr(rider.find(" count ")),
              " count 1, hero at y " + std::to_string(Fixtures::kHeskSampleShaftTopStop - 1) + " on the line at " +
                  std::to_string(Fixtures::kHeskSampleShaftTopStop))
        << run.output;
    const std::vector<std::string> shot = HeskRun::SeenAll(run, kShaftTopLine);
    ASSERT_EQ(shot.size(), 3u) << run.output;
    EXPECT_EQ(shot[0], "camera " + std::to_string(kShaft));
    // The platform, the wheel, the pulley, the ropes and the hero: five colours, all tinted.
    ASSERT_EQ(shot[1].rfind(kColoursLine, 0), 0u) << shot[1];
    const std::vector<unsigned> colours = ColoursIn(shot[1]);
    EXPECT_EQ(colours.size(), 5u) << shot[1];
    EXPECT_TRUE(std::all_of(colours.begin(), colours.end(), Tinted)) << shot[1];
    EXPECT_EQ(shot[2], std::string(kHashLine) + kTopHash) << shot[1];
}

TEST_F(HeskLiftEndToEndTest, TheTrapDoorNextDoorClosesWithItsCreakAndBangAndWritesOneIntoTheSwitch)
{
    const Fixtures::ChildResult& run = sScene->run;
    ASSERT_TRUE(run.exited) << run.output;
    // Made open on the camera change, it closes on its first update: the swing, the creak and the
    // bang of level 1's doors, played from the current camera at their volumes.
    const std::vector<std::string> door = HeskRun::SeenAll(run, kDoorLine);
    ASSERT_GE(door.size(), 2u) << run.output;
    const int made = NumberAfter(door[0], "frame ");
    EXPECT_EQ(door[0], "frame " + std::to_string(made) + " state " + std::to_string(Hesk::TrapDoor::eOpen_2));
    EXPECT_EQ(door[1], "frame " + std::to_string(made + 1) + " state " + std::to_string(Hesk::TrapDoor::eClosing_3));
    const std::vector<Heard> heard = HeardIn(run);
    EXPECT_EQ(HeardAt(heard, made + 1),
              (std::vector<std::string>{FromCamera(49, 70), FromCamera(95, 60), FromCamera(94, 90)}))
        << run.output;
    // Nowhere else: 94 is the same note as 95, at another volume and pitch.
    EXPECT_EQ(FramesOf(heard, 49), std::vector<int>{made + 1});
    EXPECT_EQ(FramesOf(heard, 95), (std::vector<int>{made + 1, made + 1}));
    // Its closing swing done, it writes its closed value into the lift's switch.
    const int written = NumberAfter(HeskRun::Seen(run, kSwitchLine), "1 at frame ");
    EXPECT_GT(written, made + 1) << run.output;
    EXPECT_EQ(door.back(), "frame " + std::to_string(written) + " state " + std::to_string(Hesk::TrapDoor::eClosed_0));
}

TEST_F(HeskLiftEndToEndTest, OnTheSwitchTheMoverSendsTheLiftWithTheHeroDownToTheMiddleStopWhereItStands)
{
    const Fixtures::ChildResult& run = sScene->run;
    ASSERT_TRUE(run.exited) << run.output;
    const int written = NumberAfter(HeskRun::Seen(run, kSwitchLine), "1 at frame ");
    const int trip = NumberAfter(HeskRun::Seen(run, kTripLine), "frame ");
    EXPECT_GT(trip, written) << run.output;
    const std::string arrived = HeskRun::Seen(run, kArrivedLine);
    const int arrivedAt = NumberAfter(arrived, "frame ");
    const std::string middle = std::to_string(Fixtures::kHeskSampleShaftMiddleStop);
    EXPECT_EQ(arrived, "frame " + std::to_string(arrivedAt) + " camera " + std::to_string(kTrapDoorCamera) +
                           ", at the middle 1, line at " + middle + ", hero on it 1 at y " + middle)
        << run.output;

    // The wheel clicks on the way; at the middle stop the stop sound plays twice, at the table
    // volume and at 80 with pitch -2000. The arrival leaves the lift with no speed inside the
    // stop's window, so it settles there on the next frame and plays the pair again.
    const std::vector<Heard> heard = HeardIn(run);
    const std::vector<int> clicks = FramesOf(heard, LiftPoint::kSoundWheel);
    ASSERT_FALSE(clicks.empty()) << run.output;
    EXPECT_GT(clicks.front(), trip);
    const std::vector<int> stops = FramesOf(heard, LiftPoint::kSoundStop);
    ASSERT_EQ(stops.size(), 4u) << run.output;
    EXPECT_GT(stops[0], clicks.back());
    EXPECT_LT(stops[0], arrivedAt);
    const std::vector<std::string> pair = {AtTableVolume(LiftPoint::kSoundStop),
                                           LiftToneKey(Fixtures::kHeskSampleLiftStopNote) +
                                               " volume 80/80 pitch -2000..-2000"};
    EXPECT_EQ(HeardAt(heard, stops[0]), pair);
    EXPECT_EQ(HeardAt(heard, stops[0] + 1), pair);
    EXPECT_EQ(stops[2], stops[0] + 1);

    // Back in the shaft the lift stands at the middle stop.
    const std::vector<std::string> shot = HeskRun::SeenAll(run, kShaftMiddleLine);
    ASSERT_EQ(shot.size(), 3u) << run.output;
    EXPECT_EQ(shot[0], "camera " + std::to_string(kShaft));
    const std::vector<unsigned> colours = ColoursIn(shot[1]);
    EXPECT_EQ(colours.size(), 5u) << shot[1];
    EXPECT_TRUE(std::all_of(colours.begin(), colours.end(), Tinted)) << shot[1];
    EXPECT_EQ(shot[2], std::string(kHashLine) + kMiddleHash) << shot[1];
    EXPECT_NE(std::string(kMiddleHash), std::string(kTopHash));
}

TEST_F(HeskLiftEndToEndTest, TheCaptureHoldsTheWheelOnTheWayThenTheStopAtItsOwnPitchAndLowered)
{
    const Fixtures::ChildResult& run = sScene->run;
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.output.find("Couldn't find HASNDS"), std::string::npos) << run.output;
    // The sounds the capture is searched for are the lift's, as the level bank holds them.
    EXPECT_EQ(AtTableVolume(LiftPoint::kSoundStop).rfind(LiftToneKey(Fixtures::kHeskSampleLiftStopNote) + " ", 0), 0u);
    EXPECT_EQ(AtTableVolume(LiftPoint::kSoundWheel).rfind(LiftToneKey(Fixtures::kHeskSampleLiftWheelNote) + " ", 0),
              0u);

    const long long tripAt = CapturedAt(run, "trip");
    const long long arrivalAt = CapturedAt(run, "arrival");
    ASSERT_GE(tripAt, 0) << run.output;
    ASSERT_GE(arrivalAt, tripAt) << run.output;
    ASSERT_GE(sCaptured->size(), static_cast<std::size_t>(arrivalAt) + kTailFrames) << run.output;
    // What the device has taken by a frame was mixed before it: a sound keyed on later lies later.
    const std::size_t tripWindow = static_cast<std::size_t>(tripAt) / kWindow;
    const std::vector<std::size_t> wheel = WindowsHeard(*sCaptured, kWheelFrequency);
    const std::vector<std::size_t> stop = WindowsHeard(*sCaptured, kStopFrequency);
    const std::vector<std::size_t> lowered = WindowsHeard(*sCaptured, kLoweredStopFrequency);
    ASSERT_FALSE(wheel.empty()) << "the wheel's click";
    ASSERT_FALSE(stop.empty()) << "the stop at its own pitch";
    ASSERT_FALSE(lowered.empty()) << "the stop lowered";
    EXPECT_GE(wheel.front(), tripWindow);
    // The trip takes a third of a second and more in real time: the stop comes after the clicks'
    // first, in the same tenth of a second at both pitches (or the next).
    EXPECT_GT(stop.front(), wheel.front());
    EXPECT_LE(std::max(stop.front(), lowered.front()) - std::min(stop.front(), lowered.front()), 1u);
    // The lowered one is the longer: the second play keys the first off at once, which then fades,
    // and it plays its tone out at four tenths of its speed.
    EXPECT_GT(lowered.back(), stop.back());
}

TEST_F(HeskLiftEndToEndTest, ThePlatformLogsTheHeroAddedWhenHeLandsOnItAndRemovedWhenHeStepsOff)
{
    const Fixtures::ChildResult& run = sScene->run;
    ASSERT_TRUE(run.exited) << run.output;
    const std::vector<std::string> lines = PlatformLines(run);
    ASSERT_EQ(lines.size(), 2u) << run.output;
    EXPECT_EQ(lines[0].rfind("Add count 1 gnFrame ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("Remove count 0 gnFrame ", 0), 0u) << lines[1];
    EXPECT_LE(NumberAfter(lines[0], "gnFrame "), NumberAfter(HeskRun::Seen(run, kRiderLine), "frame "));
    const std::string off = HeskRun::Seen(run, kSteppedOffLine);
    const int removed = NumberAfter(lines[1], "gnFrame ");
    EXPECT_GT(removed, NumberAfter(HeskRun::Seen(run, kArrivedLine), "frame "));
    EXPECT_LE(removed, NumberAfter(off, "frame "));
    // Dropped off the lift, he stands where the fall's ray met the floor, a fraction above its line.
    EXPECT_EQ(off.substr(off.find(" hero")), " hero at y " + std::to_string(Fixtures::kHeskSampleShaftFloorY - 1) +
                                                 ", riders 0, lift line at " +
                                                 std::to_string(Fixtures::kHeskSampleShaftMiddleStop))
        << run.output;
}

TEST_F(HeskLiftEndToEndTest, PlaybackRidesTheSameWayHearsTheSameSoundsAndShowsTheSamePicturesInSync)
{
    ASSERT_TRUE(sScene->run.exited) << sScene->run.output;
    const Fixtures::ChildResult played =
        HeskRun::RunScene(sScene->folder.path(), " Hesk -play=" + sScene->recording + " -fastest",
                          [] { OnSceneFrame(false); }, &WatchSounds);
    ASSERT_TRUE(played.exited) << played.output;
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(played.output.find("de-sync"), std::string::npos) << played.output;
    for (const char* line : {kRiderLine, kShaftTopLine, kDoorLine, kSwitchLine, kTripLine, kArrivedLine,
                             kShaftMiddleLine, kSteppedOffLine, kSoundLine})
    {
        EXPECT_EQ(HeskRun::SeenAll(played, line), HeskRun::SeenAll(sScene->run, line)) << line;
    }
    EXPECT_EQ(PlatformLines(played), PlatformLines(sScene->run));
    EXPECT_FALSE(HeskRun::SeenAll(played, kSteppedOffLine).empty()) << played.output;
}

} // namespace HeskLiftEndToEndTests
