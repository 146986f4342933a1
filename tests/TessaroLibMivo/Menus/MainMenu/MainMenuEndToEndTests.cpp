// The main menu in its sample folder, recorded live and played back: the title screen, the logo
// movies and the hero's walk-in through the door, the glow over the front page's buttons, the
// iris to the choice of speaker and to the hero's page, his voice heard in the captured audio
// after a voice key, the guard's page swapping its animations in for the hero's and out again, and
// quit ending the program. The same recording played in a real window shows the front page as the
// live run drew it.
#include "Animation/Animation.hpp"
#include "Effects/MainMenuTransition.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "Renderer/ScreenScale.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/ScopedEnv.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/MainMenuFiles.hpp"
#include "fixtures/Mivo/MainMenuFolder.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace MainMenuEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;
using C = MainMenuController;

constexpr const char* kRecording = "menu.rec";
constexpr const char* kCapture = "capture.raw";
// Video memory's display area (640 x 240 words) on the front page, the glow over "begin" and then
// over "speech".
constexpr const char* kBeginPicture = "begin.vram";
constexpr const char* kSpeechPicture = "speech.vram";

// The front page kGoldenDelay frames after the hero has come to stand, the glow over "begin": the
// FNV-1a hash of video memory's display area (Fixtures::Fnv1a64 of its words, row by row). To
// renew it when the picture changes on purpose (the menu's drawing, the renderer or the menu's
// sample folder changed): look at the front page first (./scripts/run.sh --menu under a display:
// the hero standing in the middle, the glow pulsing over the first button), make sure the other
// checks of this test still pass, then take the value the failure prints.
constexpr std::size_t kGoldenDelay = 20;
constexpr u64 kExpectedBeginPictureHash = 0xCFC8493EA56998B8ull;

constexpr s16 kTitleCamera = 25;
constexpr s16 kFrontPageCamera = 1;
constexpr s16 kSpeakerChoiceCamera = 2;
constexpr s16 kHeroPageCamera = 14;
constexpr s16 kGuardPageCamera = 15;
constexpr s16 kQuitCamera = 11;
constexpr s32 kTitleFrames = 150;
constexpr s16 kHeroIdleRow = 1;
constexpr s16 kWalkInRow = 10;
// The door opens, he walks in, gestures and greets, then idles.
const std::vector<long long> kWalkInRows = {9, kWalkInRow, 11, 3, kHeroIdleRow};
// Key 1 is his first voice, which he says with row 3.
constexpr s16 kFirstVoiceRow = 3;
constexpr s16 kButtonBegin = 0;
constexpr s16 kButtonQuit = 1;
constexpr s16 kButtonSpeech = 4;
constexpr s16 kButtonHero = 0;
constexpr s16 kButtonGuard = 1;
constexpr s16 kIrisClosed = 255;
constexpr s32 kHeroIdleAnim = 535;
constexpr s32 kGlowAnim = 525;
// The speaker's colour, 127 of 255 in each part.
constexpr s32 kSpeakerColour = 127;
// A line of the speaker's figure above the point it stands on (184, 162), clear of its white bar.
constexpr s32 kSpeakerLine = 161;

// A second of the capture (signed 16-bit stereo at 44100 frames a second).
constexpr std::size_t kCaptureSecond = Capture::kSecond;
// Audio let pass on the hero's page before the voice key, so that the voices before it have died
// away; the length of audio compared before and after the key.
constexpr std::size_t kSettleBytes = kCaptureSecond;
constexpr std::size_t kWindowBytes = kCaptureSecond * 3 / 2;
// His voice at its volume is a 900 Hz amplitude of about 1000; the other sounds, all below 700 Hz,
// leave about 1 in its bin.
constexpr double kHeardAmplitude = 200;

MainMenuController* Menu()
{
    return sCurrentMainMenuController;
}

s16 Camera()
{
    return gMap_5C3030.currentCamera;
}

bool Has(u32 bit)
{
    return Menu() && (Menu()->mStateWord & bit);
}

// Follows a change of page to the camera until the new page listens: the camera shown when the
// iris had closed, the camera, the iris's level and the selected button then.
bool FollowChange(const std::string& name, s16 camera)
{
    long long closedOn = -1;
    const bool arrived = Lockstep::WaitUntil([&closedOn, camera] {
        const MainMenuTransition* iris = Menu() ? Menu()->mTransition : nullptr;
        if (iris && iris->mLevel == kIrisClosed && closedOn < 0)
        {
            closedOn = Camera();
        }
        return MenuListensOn(camera);
    });
    const MainMenuTransition* iris = arrived ? Menu()->mTransition : nullptr;
    Mark(name, {closedOn, Camera(), iris ? iris->mLevel : -1, arrived ? Menu()->mSelectedButton : -2});
    return arrived;
}

// The display area as the frame held shows it, and the glow's level in that frame.
void KeepDisplay(const char* file)
{
    KeepDisplayPicture(file);
    Mark(file, {static_cast<long long>(Lockstep::Frames()), Menu()->mSelectedButton, Menu()->mGlowLevel});
}

std::size_t CaptureBytes()
{
    return Capture::Bytes(kCapture);
}

bool WaitForCapture(std::size_t bytes)
{
    return Capture::WaitFor(kCapture, bytes);
}

std::vector<long long> Slots()
{
    return {Menu()->mResources[C::kSlotJexSpeak] ? 1 : 0, Menu()->mResources[C::kSlotJexSpeak2] ? 1 : 0,
            Menu()->mResources[C::kSlotGroxSpeak] ? 1 : 0};
}

void MenuScript()
{
    // The title screen until its time is up; then camera 1 behind the logo movies and the intro
    // movies, which a recorded run does not show.
    if (!Lockstep::WaitUntil([] { return Menu() && Camera() == kTitleCamera; }, 100))
    {
        return GiveUp("title");
    }
    const std::size_t titleFrom = Lockstep::Frames();
    if (!Lockstep::WaitUntil([] { return Camera() != kTitleCamera; }, 2 * kTitleFrames))
    {
        return GiveUp("logo");
    }
    Mark("title", {static_cast<long long>(Lockstep::Frames() - titleFrom), Camera(), Has(C::kMenuIntroRunning),
                   Menu()->mSpeakerRow});

    // The door opens and the hero walks in; the door's file goes once he walks.
    std::vector<long long> rows;
    long long doorSlotWhileWalking = -1;
    if (!Lockstep::WaitUntil([&rows, &doorSlotWhileWalking] {
            const s16 row = Menu()->mSpeakerRow;
            if (rows.empty() || rows.back() != row)
            {
                rows.push_back(row);
            }
            if (row == kWalkInRow && doorSlotWhileWalking < 0)
            {
                doorSlotWhileWalking = Menu()->mResources[C::kSlotDoor] ? 1 : 0;
            }
            return row == kHeroIdleRow && MenuListensOn(kFrontPageCamera);
        }))
    {
        Mark("walkIn", rows);
        return GiveUp("walkIn");
    }
    Mark("walkIn", rows);
    Mark("doorSlotWhileWalking", {doorSlotWhileWalking});

    // The front page as he stands, the glow over "begin"; up from the first button wraps round to
    // the last, "speech".
    Lockstep::WaitFrames(kGoldenDelay);
    KeepDisplay(kBeginPicture);
    PressKey(SDL_SCANCODE_UP);
    KeepDisplay(kSpeechPicture);

    PressKey(SDL_SCANCODE_RETURN);
    if (!FollowChange("toSpeakerChoice", kSpeakerChoiceCamera))
    {
        return GiveUp("toSpeakerChoice");
    }
    PressKey(SDL_SCANCODE_RETURN);
    if (!FollowChange("toHeroPage", kHeroPageCamera))
    {
        return GiveUp("toHeroPage");
    }

    // Key 1 after a stretch of audio in which he said nothing; the engine holds while the audio
    // plays, so the stretch after the key holds the whole of his word.
    if (!WaitForCapture(CaptureBytes() + kSettleBytes + kWindowBytes))
    {
        return GiveUp("settle");
    }
    const std::size_t keyAt = CaptureBytes();
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_1);
    if (!Lockstep::WaitUntil([] { return Has(C::kMenuSpeakerTalking); }, 20))
    {
        return GiveUp("voice");
    }
    const long long talkingRow = Menu()->mSpeakerRow;
    if (!WaitForCapture(keyAt + kWindowBytes))
    {
        return GiveUp("heard");
    }
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_1);
    Mark("voice", {talkingRow, static_cast<long long>(keyAt)});
    if (!Lockstep::WaitUntil([] { return Menu()->mSpeakerRow == kHeroIdleRow && MenuListensOn(kHeroPageCamera); }))
    {
        return GiveUp("voiceEnds");
    }

    // Back to the choice, the guard's page and back again.
    PressKey(SDL_SCANCODE_ESCAPE);
    if (!FollowChange("heroBack", kSpeakerChoiceCamera))
    {
        return GiveUp("heroBack");
    }
    PressKey(SDL_SCANCODE_DOWN);
    PressKey(SDL_SCANCODE_RETURN);
    if (!FollowChange("toGuardPage", kGuardPageCamera))
    {
        return GiveUp("toGuardPage");
    }
    Mark("guardSlots", Slots());
    PressKey(SDL_SCANCODE_ESCAPE);
    if (!FollowChange("guardBack", kSpeakerChoiceCamera))
    {
        return GiveUp("guardBack");
    }
    Mark("heroSlots", Slots());

    // Back to the front page, down to quit and Enter: the quit page ends the game loop in the frame
    // it is shown, and the program ends by itself.
    PressKey(SDL_SCANCODE_ESCAPE);
    if (!FollowChange("toFrontPage", kFrontPageCamera))
    {
        return GiveUp("toFrontPage");
    }
    PressKey(SDL_SCANCODE_DOWN);
    Mark("quitButton", {Menu()->mSelectedButton});
    PressKey(SDL_SCANCODE_RETURN);
    if (!Lockstep::WaitUntil([] { return sBreakGameLoop_5C2FE0 != 0; }, 200))
    {
        return GiveUp("quit");
    }
    Mark("quit", {Camera()});
    WriteMarks();
}


// Each part scaled by one drawing colour for all three.
Rgb5 Scaled(Rgb5 c, int by)
{
    return Tinted(c, by, by, by);
}

// The glow, scaled by its level, added over what lies under it.
Rgb5 GlowOver(Rgb5 under, int level)
{
    const Rgb5 glow = Scaled(PartsOf(Fixtures::MainMenuAnimColour(kGlowAnim)), level);
    return {std::min(31, under.r + glow.r), std::min(31, under.g + glow.g), std::min(31, under.b + glow.b)};
}

// The display pixel at a front-page button's place.
Rgb5 AtButton(const std::vector<u16>& display, s16 button)
{
    const MainMenuButton& place =
        sMainMenuPages_561960[C::GetPageIndexFromCam_4D05A0(kFrontPageCamera)].mButtons[button];
    return PartsOf(display.at(static_cast<std::size_t>(place.mY * kVramDisplayWidth + ScaleX_PsxToPc(place.mX, 0))));
}

TEST(MainMenuEndToEndTest, TheMenuRunsFromTheTitleScreenThroughItsPagesToQuitAndPlaysBack)
{
    Fixtures::TempDir dir;
    WriteSampleFolder(dir.path());

    Fixtures::ChildResult live;
    {
        // The disk driver writes what the mixer hands the device into the capture.
        const Fixtures::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        const Fixtures::ScopedEnv file("SDL_DISKAUDIOFILE", kCapture);
        live = RecordLive(dir.path(), kRecording, &MenuScript, 300000);
    }
    ASSERT_TRUE(live.exited) << live.output;
    const Marks marks = ReadMarks(dir.path());
    ASSERT_EQ(marks.count("quit"), 1u) << Describe(marks) << live.output;
    const auto at = [&marks](const char* name) { return marks.at(name); };

    // The title screen for its time, then camera 1 with the door about to open.
    EXPECT_GE(at("title")[0], kTitleFrames);
    EXPECT_LE(at("title")[0], kTitleFrames + 5);
    EXPECT_EQ(at("title")[1], kFrontPageCamera);
    EXPECT_EQ(at("title")[2], 1) << "the walk-in runs";
    EXPECT_EQ(at("walkIn"), kWalkInRows);
    EXPECT_EQ(at("doorSlotWhileWalking")[0], 0);

    // The front page: the golden picture, and what it must show whatever its hash.
    const long long goldenFrame = at(kBeginPicture)[0];
    const std::vector<u16> begin = ReadDisplay(dir.path() / kBeginPicture);
    ASSERT_EQ(begin.size(), static_cast<std::size_t>(kVramDisplayWidth * kVramDisplayHeight));
    EXPECT_EQ(Fixtures::Fnv1a64(begin), kExpectedBeginPictureHash)
        << std::hex << std::showbase << "the front page at frame " << std::dec << goldenFrame << " hashes to "
        << std::hex << Fixtures::Fnv1a64(begin);
    const Rgb5 mark = PartsOf(Fixtures::MainMenuButtonMarkColour(kFrontPageCamera));
    const Rgb5 idle = Scaled(PartsOf(Fixtures::MainMenuAnimColour(kHeroIdleAnim)), kSpeakerColour);
    const Rgb5 speaker = PartsOf(begin.at(kSpeakerLine * kVramDisplayWidth + ScaleX_PsxToPc(C::kSpeakerX, 0)));
    EXPECT_EQ(speaker, idle) << "the hero stands in the middle";
    EXPECT_EQ(at(kBeginPicture)[1], kButtonBegin);
    EXPECT_EQ(AtButton(begin, kButtonBegin), GlowOver(mark, static_cast<int>(at(kBeginPicture)[2])));
    EXPECT_EQ(AtButton(begin, kButtonSpeech), mark);
    EXPECT_EQ(AtButton(begin, kButtonQuit), mark);

    const std::vector<u16> speech = ReadDisplay(dir.path() / kSpeechPicture);
    ASSERT_EQ(speech.size(), begin.size());
    EXPECT_EQ(at(kSpeechPicture)[1], kButtonSpeech);
    EXPECT_EQ(AtButton(speech, kButtonSpeech), GlowOver(mark, static_cast<int>(at(kSpeechPicture)[2])));
    EXPECT_EQ(AtButton(speech, kButtonBegin), mark);

    // Each change closes the iris on the page left and opens it on the page chosen; a page with
    // buttons comes with the one its way there selects (the speech pages have none).
    const auto expectChange = [&at](const char* name, s16 from, s16 to, std::optional<s16> button) {
        SCOPED_TRACE(name);
        const std::vector<long long> change = at(name);
        ASSERT_EQ(change.size(), 4u);
        EXPECT_EQ(change[0], from) << "the camera shown once the iris had closed";
        EXPECT_EQ(change[1], to);
        EXPECT_EQ(change[2], 0) << "the iris is open";
        if (button)
        {
            EXPECT_EQ(change[3], *button);
        }
    };
    expectChange("toSpeakerChoice", kFrontPageCamera, kSpeakerChoiceCamera, kButtonHero);
    expectChange("toHeroPage", kSpeakerChoiceCamera, kHeroPageCamera, std::nullopt);
    expectChange("heroBack", kHeroPageCamera, kSpeakerChoiceCamera, kButtonHero);
    expectChange("toGuardPage", kSpeakerChoiceCamera, kGuardPageCamera, std::nullopt);
    expectChange("guardBack", kGuardPageCamera, kSpeakerChoiceCamera, kButtonGuard);
    expectChange("toFrontPage", kSpeakerChoiceCamera, kFrontPageCamera, kButtonBegin);

    // Key 1: he says his first word, heard after the key and not in as long a stretch before it.
    EXPECT_EQ(at("voice")[0], kFirstVoiceRow);
    const std::size_t keyAt = static_cast<std::size_t>(at("voice")[1]);
    ASSERT_GE(keyAt, kWindowBytes);
    const std::vector<std::uint8_t> capture = Fixtures::ReadFileBytes(dir.path() / kCapture);
    const double hz = Fixtures::kMainMenuHeroVoiceHz;
    const double before = Capture::StrongestTone(capture, keyAt - kWindowBytes, keyAt, hz);
    const double after = Capture::StrongestTone(capture, keyAt, keyAt + kWindowBytes, hz);
    EXPECT_GT(after, kHeardAmplitude) << "before the key " << before;
    EXPECT_LT(before, after / 50) << "after the key " << after;

    // The guard's page holds his animations in place of the hero's, and gives them back.
    EXPECT_EQ(at("guardSlots"), (std::vector<long long>{0, 0, 1}));
    EXPECT_EQ(at("heroSlots"), (std::vector<long long>{1, 1, 0}));

    // Quit ends the program by itself.
    EXPECT_EQ(at("quitButton")[0], kButtonQuit);
    EXPECT_EQ(at("quit")[0], kQuitCamera);
    EXPECT_NE(Fixtures::FindLine(live.Lines(), "Main exit"), -1) << live.output;

    // Played back to the recorded quit, headless, and in a real window whose picture of the golden
    // frame is the front page as the live run drew it (each part widened from 5 to 8 bits, every
    // line twice).
    const std::vector<std::string> played = ExpectPlaysBack(dir.path(), kRecording);
    EXPECT_NE(Fixtures::FindLine(played, "Main exit"), -1);

    const fs::path shots = dir.path() / "shots";
    Fixtures::ChildResult windowed;
    {
        // This run ends through the program's own exit with SDL's X11 driver, which leaves a block of
        // the session bus library behind whether or not SDL is shut down: the leak check of the
        // sanitizer build is told to pass over that library, and only it.
        const fs::path suppressions = dir.path() / "leaks.supp";
        std::ofstream(suppressions) << "leak:libdbus-1.so\n";
        const char* options = std::getenv("LSAN_OPTIONS");
        const std::string leakOptions =
            (options ? std::string(options) + ":" : std::string()) + "suppressions=" + suppressions.string();
        const Fixtures::ScopedEnv leaks("LSAN_OPTIONS", leakOptions.c_str());
        windowed = Fixtures::RunProgram(
            std::string(VANTIR_TEST_SCRIPTS) + "/play_under_xvfb.sh",
            {VANTIR_WINDOW_SHOTS_EXE, dir.path().string(), kRecording, shots.string(), std::to_string(goldenFrame)},
            dir.path());
    }
    const std::vector<std::uint8_t> windowedLog = Fixtures::ReadFileBytes(shots / "out.log");
    ASSERT_TRUE(windowed.exited && windowed.exitCode == 0)
        << windowed.output << std::string(windowedLog.begin(), windowedLog.end());
    const WindowShots kept = ReadWindowShots(shots);
    ASSERT_TRUE(kept.placed);
    const std::optional<Fixtures::XwdImage> picture = Fixtures::ReadXwd(shots / PictureName(goldenFrame));
    ASSERT_TRUE(picture && picture->width >= static_cast<std::uint32_t>(kept.winX + kWindowWidth) &&
                picture->height >= static_cast<std::uint32_t>(kept.winY + kWindowHeight))
        << kept.files.size() << " pictures";
    std::size_t differing = 0;
    for (s32 y = 0; y < kWindowHeight; ++y)
    {
        for (s32 x = 0; x < kVramDisplayWidth; ++x)
        {
            const std::uint32_t pixel =
                picture->Pixel(static_cast<std::uint32_t>(kept.winX + x), static_cast<std::uint32_t>(kept.winY + y));
            const Rgb5 shown = {static_cast<int>(pixel >> 19 & 31), static_cast<int>(pixel >> 11 & 31),
                                static_cast<int>(pixel >> 3 & 31)};
            const Rgb5 drawn = PartsOf(begin[static_cast<std::size_t>(y / 2 * kVramDisplayWidth + x)]);
            differing += std::abs(shown.r - drawn.r) > 1 || std::abs(shown.g - drawn.g) > 1 ||
                                 std::abs(shown.b - drawn.b) > 1
                             ? 1
                             : 0;
        }
    }
    EXPECT_EQ(differing, 0u) << "of the window's pixels at frame " << goldenFrame;
}

} // namespace

} // namespace MainMenuEndToEndTests
