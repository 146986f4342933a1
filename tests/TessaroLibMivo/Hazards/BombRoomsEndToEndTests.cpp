// The sample's bomb rooms, recorded live and played back in a real window: three steps right of his
// start the hero goes through the open door to the bomb rooms. In the bomb room the unexploded
// bomb's light flashes red, red, then green; crouching before it he presses it in a green flash and
// it is defused. Over it to the timed mine: his press sets it ticking, ever faster, while he walks
// back a step left of the door on, out of its reach, and it blows: a fireball, a white flash and
// debris, which the land mine beyond it and the defused bomb shrug off. In the rock room the falling
// rock drops, smashes on the floor and drops again; back in the bomb room the timed mine stays gone
// and the bomb defused. In the set room his pull of the lever enables the explosion set: the frame
// trembles and rocks drop across the set's area, with blasts among them; back in the rock room the
// frame trembles still, and only the room's own rock falls there. Each of these is a picture kept
// live, and the same frames of the recording played in a real window show them.
#include "Effects/Explosion.hpp"
#include "Game/GameLoop.hpp"
#include "Effects/Flash.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/ScreenShake.hpp"
#include "Hazards/BaseBomb.hpp"
#include "Hazards/ExplosionSet.hpp"
#include "Hazards/FallingItem.hpp"
#include "Hazards/Mine.hpp"
#include "Hazards/MotionDetector.hpp"
#include "Hazards/TimedMine.hpp"
#include "Hazards/UXB.hpp"
#include "Hero/Greeter.hpp"
#include "Map/Path.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/BaseBombFiles.hpp"
#include "fixtures/Mivo/FallingItemFiles.hpp"
#include "fixtures/Mivo/MineFiles.hpp"
#include "fixtures/Mivo/UXBFiles.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace BombRoomsEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "bombs.rec";
// The kept pictures: the bomb room with the light red and green; the timed mine ticking; the
// blast's fireball, its white flash and its debris; the rock falling and its smash; the bomb room
// after the blast; the set room trembling with its rocks; the rock room trembling.
constexpr const char* kRedPicture = "red.vram";
constexpr const char* kGreenPicture = "green.vram";
constexpr const char* kTickingPicture = "ticking.vram";
constexpr const char* kFireballPicture = "fireball.vram";
constexpr const char* kFlashPicture = "flash.vram";
constexpr const char* kDebrisPicture = "debris.vram";
constexpr const char* kRockFallingPicture = "rockfalling.vram";
constexpr const char* kRockSmashPicture = "rocksmash.vram";
constexpr const char* kBackPicture = "back.vram";
constexpr const char* kSetPicture = "set.vram";
constexpr const char* kTremblePicture = "tremble.vram";

// The bomb room as the hero comes back to it: the FNV-1a hash of video memory's display area
// (Fixtures::Fnv1a64 of its words, row by row). To renew it when the picture changes on purpose (the
// room's colour, the bombs' or the hero's figures, the renderer, the layout): look at the picture
// first (the hero at the door on, the defused bomb with its green light left of him, the land mine
// on the right and no timed mine), make sure the other checks here pass, then take the value the
// failure prints. The gas countdown's alarm lays its red over it at 100.
constexpr u64 kExpectedBackPictureHash = 0x3FC8914D9DA764C1ull;

constexpr u16 kCrouching = 17;
constexpr u16 kPressingBomb = 100;
constexpr u16 kPullingLever = 99;
constexpr u16 kDoorEnter = 114;
constexpr s32 kUnit = 0x10000;
// The cells' corners: the bomb room (3, 1), the rock room (4, 1), the set room (4, 0).
constexpr s32 kBombRoomLeft = 3 * kCellWidth;
constexpr s32 kRoomRowTop = 260;
constexpr s32 kRockRoomLeft = 4 * kCellWidth;
constexpr s32 kSetRoomLeft = 4 * kCellWidth;

UXB* Bomb()
{
    return LiveObject<UXB>(MivoTypes::eUXB_143);
}

TimedMine* Timed()
{
    return LiveObjectOfClass<TimedMine>();
}

FallingItem* Rock()
{
    for (FallingItem* item : Fixtures::ObjectsOfType<FallingItem>(MivoTypes::eFallingItem_48))
    {
        if (!item->mFlags.Get(BaseGameObject::kDead) && FP_GetExponent(item->mPosX) == Fixtures::SampleRockX())
        {
            return item;
        }
    }
    return nullptr;
}

// No screen shake is drawn in the held frame: the set's trembling alone displaces it.
bool NoShakeDrawn()
{
    const std::vector<ScreenShake*> shakes = Fixtures::ObjectsOfClass<ScreenShake>();
    return std::none_of(shakes.begin(), shakes.end(),
                        [](const ScreenShake* shake) { return shake->mShakeNumber < ScreenShake::kFirstDrawnCount; });
}

// The display picture, marked with the frame, the camera, where the window shows it and how many
// greeters and motion detectors live (the detector's red sweep would be taken for the rooms' own).
void KeepPicture(const char* file)
{
    KeepDisplayPicture(file);
    const WindowShift shift = WindowShiftOfTheFrame();
    const std::size_t watchers =
        Fixtures::ObjectsOfClass<Greeter>().size() + Fixtures::ObjectsOfClass<MotionDetector>().size();
    Mark(file, {Frame(), gMap_5C3030.currentCamera, shift.x, shift.y, static_cast<long long>(watchers)});
}

// The bomb's light, frame by frame: the frames each flash began and whether it was green (no red
// flash left before the next green one).
struct LightSeen
{
    std::vector<long long> flashFrames;
    std::vector<long long> green;
    s16 lastState = -1;
};

LightSeen& Light()
{
    static LightSeen seen;
    return seen;
}

void WatchLight()
{
    const UXB* bomb = Bomb();
    if (!bomb)
    {
        return;
    }
    if (bomb->mState == UXB::eArmedFlashing_1 && Light().lastState != UXB::eArmedFlashing_1)
    {
        Light().flashFrames.push_back(Frame());
        Light().green.push_back(bomb->mRedBlinkCount == 0 ? 1 : 0);
    }
    Light().lastState = bomb->mState;
}

// Crouches where he stands, presses Ctrl once the test passes and waits for the press motion to
// end; the frame Ctrl went down, or -1 where a step never came.
template <class Ready>
long long CrouchAndPress(Ready ready, void (*watch)() = nullptr)
{
    if (!HoldKeyUntilMotion(SDL_SCANCODE_DOWN, kCrouching, 30))
    {
        return -1;
    }
    static Ready* sReady = nullptr;
    static void (*sWatch)() = nullptr;
    sReady = &ready;
    sWatch = watch;
    if (!Lockstep::WaitUntil([] {
            if (sWatch)
            {
                sWatch();
            }
            return (*sReady)();
        }, 600))
    {
        return -1;
    }
    const long long pressed = Frame();
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LCTRL);
    const bool slapped = WaitForHero([](const HeroState& h) { return h.motion == kPressingBomb; }, 30);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LCTRL);
    if (!slapped || !WaitForHero([](const HeroState& h) { return h.motion == kCrouching; }, 60))
    {
        return -1;
    }
    return pressed;
}

// The blast, frame by frame: the frames it showed its fireball, the frames a flash was drawn, the
// most burst pieces seen.
struct BlastSeen
{
    long long made = -1;
    long long flash = -1;
    long long debris = -1;
    std::vector<long long> frames;
    long long pieces = 0;
};

BlastSeen& Blast()
{
    static BlastSeen seen;
    return seen;
}

void BombRoomsScript()
{
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }
    MarkHero("start");

    // Three steps right, under the ledge, to the open door to the bomb rooms, and through it.
    if (!WalkTo(Fixtures::SampleBombEntryDoorX()))
    {
        return GiveUp("toTheBombDoor");
    }
    MarkHero("atBombDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleBombCamera))
    {
        return GiveUp("intoTheBombRoom");
    }
    MarkHero("bombRoom");

    // A step to the bomb's place; the light flashes as he watches: a picture in a red flash, then
    // one in a green flash.
    if (!StepTo(Fixtures::SampleBombPressX()))
    {
        return GiveUp("toTheBomb");
    }
    MarkHero("atBomb");
    static bool sRedKept = false;
    static bool sGreenKept = false;
    Light() = LightSeen{};
    if (!Lockstep::WaitUntil([] {
            WatchLight();
            const UXB* bomb = Bomb();
            if (bomb && bomb->mState == UXB::eArmedFlashing_1)
            {
                if (!sRedKept && bomb->mRedBlinkCount != 0)
                {
                    KeepPicture(kRedPicture);
                    sRedKept = true;
                }
                else if (sRedKept && !sGreenKept && bomb->mRedBlinkCount == 0)
                {
                    KeepPicture(kGreenPicture);
                    sGreenKept = true;
                }
            }
            return sGreenKept && Light().flashFrames.size() >= 7;
        }, 200))
    {
        return GiveUp("lightFlashes");
    }
    Mark("light", Light().flashFrames);
    Mark("lightGreen", Light().green);

    // Crouched, he presses it as its light has just turned green: it is defused.
    const long long pressed = CrouchAndPress(BombLightTurnsGreen(), nullptr);
    if (pressed < 0)
    {
        return GiveUp("pressTheBomb");
    }
    if (!Lockstep::WaitUntil([] { return Bomb() && Bomb()->mState == UXB::eDefused_3; }, 30))
    {
        return GiveUp("defused");
    }
    Mark("defused", {pressed, Frame(), Bomb()->mState, Bomb()->mRedBlinkCount});
    if (!StandUp())
    {
        return GiveUp("standUpAtTheBomb");
    }

    // Over the bomb to the timed mine's place, where his press sets it ticking.
    if (!WalkTo(Fixtures::SampleTimedMinePressX()))
    {
        return GiveUp("toTheTimedMine");
    }
    MarkHero("atTimedMine");
    if (CrouchAndPress([] { return true; }) < 0)
    {
        return GiveUp("pressTheTimedMine");
    }
    if (!Timed() || Timed()->mState != TimedMine::eTicking_1)
    {
        return GiveUp("ticking");
    }
    Mark("ticking", {Frame(), static_cast<long long>(sGnFrame_5C1B84), static_cast<long long>(Timed()->mExplodeFrame),
                     static_cast<long long>(Timed()->mTickInterval)});
    if (!StandUp())
    {
        return GiveUp("standUpAtTheTimedMine");
    }

    // Back a step left of the door on, out of the blast's reach; the ticks quicken and it blows.
    if (!WalkTo(Fixtures::SampleToRockDoorX() - 50))
    {
        return GiveUp("outOfReach");
    }
    MarkHero("waiting");
    KeepPicture(kTickingPicture);
    static std::vector<long long> sTicks;
    static bool sFlashKept = false;
    static bool sDebrisKept = false;
    static bool sFireballKept = false;
    if (!Lockstep::WaitUntil([] {
            if (const TimedMine* mine = Timed())
            {
                if (sTicks.empty() || sTicks.back() != static_cast<long long>(mine->mLastTickFrame))
                {
                    sTicks.push_back(mine->mLastTickFrame);
                }
            }
            const std::vector<BaseBomb*> blasts = Fixtures::ObjectsOfClass<BaseBomb>();
            if (!blasts.empty())
            {
                if (Blast().made < 0)
                {
                    Blast().made = Frame();
                }
                Blast().frames.push_back(blasts.front()->mAnimation.mCurrentFrame);
                if (!sFireballKept && blasts.front()->mAnimation.mCurrentFrame == 1)
                {
                    KeepPicture(kFireballPicture);
                    sFireballKept = true;
                }
            }
            if (!sFlashKept && !Fixtures::ObjectsOfClass<Flash>().empty())
            {
                KeepPicture(kFlashPicture);
                Blast().flash = Frame();
                sFlashKept = true;
            }
            for (const ParticleBurst* burst : Fixtures::ObjectsOfClass<ParticleBurst>())
            {
                Blast().pieces = std::max<long long>(Blast().pieces, burst->mParticleCount);
            }
            if (sFlashKept && !sDebrisKept && Blast().flash + 6 <= Frame() &&
                !Fixtures::ObjectsOfClass<ParticleBurst>().empty())
            {
                KeepPicture(kDebrisPicture);
                Blast().debris = Frame();
                sDebrisKept = true;
            }
            const std::optional<HeroState> hero = LiveHero();
            return sDebrisKept && Fixtures::ObjectsOfClass<BaseBomb>().empty() && hero && hero->motion == 0;
        }, 600))
    {
        return GiveUp("blast");
    }
    Mark("ticks", sTicks);
    Mark("blast", {Blast().made, Blast().flash, Blast().debris, Blast().pieces});
    Mark("blastFrames", Blast().frames);
    Mark("blastLeaves", {Timed() ? 1 : 0, Bomb() ? Bomb()->mState : -1,
                        LiveObject<Mine>(MivoTypes::eMine_88) ? LiveObject<Mine>(MivoTypes::eMine_88)->mGoingOff : -1});
    MarkHero("afterBlast");

    // Through the door on to the rock room, where the rock drops, smashes and drops again.
    if (!WalkTo(Fixtures::SampleToRockDoorX()) && !StepTo(Fixtures::SampleToRockDoorX()))
    {
        return GiveUp("toTheRockDoor");
    }
    MarkHero("atRockDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleRockCamera))
    {
        return GiveUp("intoTheRockRoom");
    }
    MarkHero("rockRoom");
    static std::vector<long long> sRockStates;
    static long long sSmashes = 0;
    static bool sFallingKept = false;
    static bool sSmashKept = false;
    if (!Lockstep::WaitUntil([] {
            const FallingItem* rock = Rock();
            if (!rock)
            {
                return false;
            }
            if (sRockStates.empty() || sRockStates.back() != rock->mState)
            {
                if (!sRockStates.empty() && sRockStates.back() == FallingItem::eSmashed_4)
                {
                    ++sSmashes;
                }
                sRockStates.push_back(rock->mState);
            }
            const s32 floorY = Fixtures::SampleRoomFloorY(Fixtures::kSampleRockCamera);
            if (!sFallingKept && rock->mState == FallingItem::eFalling_3 &&
                FP_GetExponent(rock->mPosY) > floorY - 120)
            {
                KeepPicture(kRockFallingPicture);
                Mark("rockFallingAt", {FP_GetExponent(rock->mPosX), FP_GetExponent(rock->mPosY)});
                sFallingKept = true;
            }
            if (sFallingKept && !sSmashKept && sSmashes == 1)
            {
                KeepPicture(kRockSmashPicture);
                sSmashKept = true;
            }
            return sSmashes >= 2;
        }, 900))
    {
        return GiveUp("rockDropsTwice");
    }
    Mark("rockStates", sRockStates);

    // Back in the bomb room: the timed mine is gone for good, the bomb still defused.
    if (!GoThroughTheDoor(Fixtures::kSampleBombCamera))
    {
        return GiveUp("backToTheBombRoom");
    }
    MarkHero("back");
    Lockstep::WaitFrames(2);
    Mark("backRoom", {Timed() ? 1 : 0, static_cast<long long>(Fixtures::ObjectsOfClass<TimedMine>().size()),
                      Bomb() ? Bomb()->mState : -1, LiveObject<Mine>(MivoTypes::eMine_88) ? 1 : 0});
    KeepPicture(kBackPicture);

    // Through the rock room to the set room, where the lever's pull enables the set.
    if (!GoThroughTheDoor(Fixtures::kSampleRockCamera))
    {
        return GiveUp("toTheRockRoomAgain");
    }
    if (!StepTo(Fixtures::SampleToSetDoorX()))
    {
        return GiveUp("toTheSetDoor");
    }
    if (!GoThroughTheDoor(Fixtures::kSampleSetCamera))
    {
        return GiveUp("intoTheSetRoom");
    }
    MarkHero("setRoom");
    if (!StepTo(Fixtures::SampleSetPullX()))
    {
        return GiveUp("toTheLever");
    }
    Mark("beforeLever", {bEnabled_5C1BB6, pExplosionSet_5BBF68 ? 1 : 0, Switch(Fixtures::kSampleSetSwitch)});
    if (!HoldKeyUntilMotion(SDL_SCANCODE_LCTRL, kPullingLever, 30))
    {
        return GiveUp("pullTheLever");
    }
    static long long sEnabledAt = -1;
    static std::vector<long long> sDrops;
    static std::vector<long long> sShakes;
    static long long sBlasts = 0;
    static bool sSetKept = false;
    if (!Lockstep::WaitUntil([] {
            if (sEnabledAt < 0 && bEnabled_5C1BB6)
            {
                sEnabledAt = Frame();
            }
            if (sEnabledAt >= 0 && pExplosionSet_5BBF68)
            {
                sShakes.push_back(pExplosionSet_5BBF68->mShakeIndex);
            }
            for (const FallingItem* item : Fixtures::ObjectsOfType<FallingItem>(MivoTypes::eFallingItem_48))
            {
                const long long x = FP_GetExponent(item->mPosX);
                if (item->mTlvInfo == -1 && item->mState != FallingItem::eFalling_3 &&
                    item->mPosY.fpValue == item->mStartY.fpValue)
                {
                    if (sDrops.empty() || sDrops.back() != x)
                    {
                        sDrops.push_back(x);
                    }
                }
            }
            for (const Explosion* blast : Fixtures::ObjectsOfClass<Explosion>())
            {
                (void)blast;
                ++sBlasts;
            }
            if (!sSetKept && sDrops.size() >= 3 && NoShakeDrawn() &&
                !Fixtures::ObjectsOfType<FallingItem>(MivoTypes::eFallingItem_48).empty())
            {
                KeepPicture(kSetPicture);
                sSetKept = true;
            }
            const std::optional<HeroState> hero = LiveHero();
            return sSetKept && sDrops.size() >= 4 && hero && hero->motion == 0;
        }, 600))
    {
        return GiveUp("setDrops");
    }
    Mark("set", {sEnabledAt, bEnabled_5C1BB6, Switch(Fixtures::kSampleSetSwitch), sBlasts});
    Mark("setDrops", sDrops);
    Mark("setShakes", std::vector<long long>(sShakes.begin(), sShakes.begin() + std::min<std::size_t>(sShakes.size(), 16)));

    // Back in the rock room the frame trembles still; no set rocks fall there.
    if (!StepTo(Fixtures::SampleSetDoorX()))
    {
        return GiveUp("toTheSetRoomsDoorBack");
    }
    if (!GoThroughTheDoor(Fixtures::kSampleRockCamera))
    {
        return GiveUp("backToTheRockRoom");
    }
    MarkHero("trembling");
    static std::vector<long long> sRockRoomShakes;
    static long long sOtherItems = 0;
    if (!Lockstep::WaitUntil([] {
            if (pExplosionSet_5BBF68)
            {
                sRockRoomShakes.push_back(pExplosionSet_5BBF68->mShakeIndex);
            }
            for (const FallingItem* item : Fixtures::ObjectsOfType<FallingItem>(MivoTypes::eFallingItem_48))
            {
                sOtherItems += item->mTlvInfo == -1 && item->mState != FallingItem::eFalling_3 ? 1 : 0;
            }
            return sRockRoomShakes.size() >= 30 && NoShakeDrawn();
        }, 120))
    {
        return GiveUp("trembles");
    }
    Mark("rockRoomSet", {bEnabled_5C1BB6, pExplosionSet_5BBF68 ? 1 : 0,
                         pExplosionSet_5BBF68 ? pExplosionSet_5BBF68->mSetFlags : -1, sOtherItems});
    Mark("rockRoomShakes", sRockRoomShakes);
    KeepPicture(kTremblePicture);
    MarkHero("end");
    Lockstep::WaitFrames(3);
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(BombRoomsEndToEndTest, TheBombIsDefusedTheTimedMineBlowsTheRockDropsAgainAndTheSetTremblesThePath)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &BombRoomsScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;
    const auto picture = [&dir](const char* file) { return ReadWholeDisplay(dir.path() / file); };
    const s32 bombFloorLine = Fixtures::SampleRoomFloorY(Fixtures::kSampleBombCamera) - kRoomRowTop;
    const auto shownColour = [&dir](int camera, const char* file) {
        return ShownCameraColour(camera, dir.path() / file);
    };
    // No greeter watches these rooms, nor sweeps its detector's red over any picture kept.
    for (const char* file : {kRedPicture, kGreenPicture, kTickingPicture, kFireballPicture, kFlashPicture,
                             kDebrisPicture, kRockFallingPicture, kRockSmashPicture, kBackPicture, kSetPicture,
                             kTremblePicture})
    {
        EXPECT_EQ(at(file).at(4), 0) << file;
    }

    // Three steps right of his start through the open door under the ledge, into the bomb room by
    // its door back, and a step on to the bomb's place.
    EXPECT_EQ(at("atBombDoor")[kX], Fixtures::SampleBombEntryDoorX() * kUnit);
    EXPECT_EQ(at("atBombDoor")[kX] - at("start")[kX], 3 * 50 * kUnit);
    EXPECT_EQ(at("bombRoom")[kCamera], Fixtures::kSampleBombCamera);
    EXPECT_EQ(at("bombRoom")[kX], Fixtures::SampleBombDoorX() * kUnit);
    EXPECT_EQ(at("atBomb")[kX], Fixtures::SampleBombPressX() * kUnit);

    // The light: a flash every 12 frames (10 resting, 2 flashing), two red ones to a green one.
    const std::vector<long long> flashes = at("light");
    const std::vector<long long> green = at("lightGreen");
    ASSERT_GE(flashes.size(), 6u) << Describe(marks);
    ASSERT_EQ(green.size(), flashes.size());
    for (std::size_t i = 1; i < flashes.size(); ++i)
    {
        EXPECT_EQ(flashes[i] - flashes[i - 1], 12) << i;
    }
    const auto firstGreen = std::find(green.begin(), green.end(), 1);
    ASSERT_NE(firstGreen, green.end());
    for (auto g = firstGreen; g != green.end(); ++g)
    {
        EXPECT_EQ(*g, (g - firstGreen) % (Fixtures::kSampleBombPattern + 1) == 0 ? 1 : 0) << g - green.begin();
    }
    // On screen, over the bomb: the red light in a red flash, the green one in a green flash.
    const std::vector<u16> red = picture(kRedPicture);
    const std::vector<u16> greenLight = picture(kGreenPicture);
    EXPECT_LT(at(kRedPicture)[0], at(kGreenPicture)[0]);
    const s32 lightColumn = DisplayColumn(Fixtures::SampleBombX(), kBombRoomLeft);
    const auto isRed = [](Rgb5 c) { return c.r >= 28 && c.g <= 4; };
    const auto isGreen = [](Rgb5 c) { return c.g >= 28 && c.r <= 4; };
    const auto light = [&](const std::vector<u16>& p, auto test) {
        return PixelsIn(p, lightColumn - 20, bombFloorLine - 40, lightColumn + 20, bombFloorLine, test);
    };
    EXPECT_GT(light(red, isRed), 10u);
    EXPECT_EQ(light(red, isGreen), 0u);
    EXPECT_GT(light(greenLight, isGreen), 10u);
    EXPECT_EQ(light(greenLight, isRed), 0u);

    // Pressed from his place as the light turned green, the bomb was defused, no red flash left.
    const std::vector<long long> defused = at("defused");
    ASSERT_EQ(defused.size(), 4u) << Describe(marks);
    EXPECT_EQ(defused[2], UXB::eDefused_3);
    EXPECT_EQ(defused[3], 0);
    EXPECT_LT(defused[1] - defused[0], 12) << "the press landed within the green light's cycle";

    // The timed mine: pressed from its place, it ticks every 18 frames (each tick 19 apart, the
    // next one due once more than the interval has gone by), then ever more often in its last 143
    // frames, the last ones a frame apart, and blows at its fuse's end.
    EXPECT_EQ(at("atTimedMine")[kX], Fixtures::SampleTimedMinePressX() * kUnit);
    const std::vector<long long> ticking = at("ticking");
    ASSERT_EQ(ticking.size(), 4u) << Describe(marks);
    EXPECT_EQ(ticking[3], 18);
    EXPECT_LE(ticking[2] - ticking[1], Fixtures::kSampleTimedMineFuse);
    const std::vector<long long> ticks = at("ticks");
    ASSERT_GE(ticks.size(), 10u) << Describe(marks);
    EXPECT_EQ(ticks[1] - ticks[0], 19);
    for (std::size_t i = 2; i < ticks.size(); ++i)
    {
        EXPECT_LE(ticks[i] - ticks[i - 1], ticks[i - 1] - (i >= 2 ? ticks[i - 2] : 0)) << "quickening at " << i;
    }
    EXPECT_EQ(ticks.back() - ticks[ticks.size() - 2], 1);
    EXPECT_LT(ticks.back(), ticking[2]);
    // He waited a step left of the door on, out of reach.
    EXPECT_EQ(at("waiting")[kX], (Fixtures::SampleToRockDoorX() - 50) * kUnit);

    // The blast: its fireball frame by frame, a white flash three frames in, and debris after it.
    const std::vector<long long> blast = at("blast");
    ASSERT_EQ(blast.size(), 4u) << Describe(marks);
    const std::vector<long long> blastFrames = at("blastFrames");
    ASSERT_GE(blastFrames.size(), Fixtures::kBombBlastFrames);
    for (u16 f = 0; f < Fixtures::kBombBlastFrames; ++f)
    {
        EXPECT_EQ(blastFrames[f], f);
    }
    EXPECT_EQ(blast[1], blast[0] + 4) << "the flash of its frame 3, made in the update after it showed";
    EXPECT_GT(blast[3], 0) << "debris pieces";
    const std::vector<u16> tickingPicture = picture(kTickingPicture);
    const std::vector<u16> fireball = picture(kFireballPicture);
    const std::vector<u16> flash = picture(kFlashPicture);
    const std::vector<u16> debris = picture(kDebrisPicture);
    const s32 mineColumn = DisplayColumn(Fixtures::SampleTimedMineX(), kBombRoomLeft);
    const auto fiery = [](Rgb5 c) { return c.r >= 24 && c.g >= 8 && c.g + 4 <= c.r && c.b <= 4; };
    EXPECT_GT(PixelsIn(fireball, mineColumn - 60, bombFloorLine - 60, mineColumn + 60, bombFloorLine, fiery), 4000u)
        << "the fireball over the mine, drawn 2.75 times its frame";
    EXPECT_EQ(PixelsIn(tickingPicture, 0, 0, kVramDisplayWidth, kVramDisplayHeight, fiery), 0u);
    const auto brighter = [](Rgb5 room) {
        return [room](Rgb5 c) { return c.r > room.r + 2 && c.g > room.g + 2 && c.b > room.b + 2; };
    };
    const Rgb5 flashRoom = shownColour(Fixtures::kSampleBombCamera, kFlashPicture);
    const Rgb5 tickingRoom = shownColour(Fixtures::kSampleBombCamera, kTickingPicture);
    EXPECT_GT(PixelsIn(flash, 0, 0, kVramDisplayWidth, kVramDisplayHeight, brighter(flashRoom)), 100000u)
        << "the white flash";
    EXPECT_EQ(PixelsIn(tickingPicture, 0, 0, kVramDisplayWidth, kVramDisplayHeight, brighter(tickingRoom)), 0u);
    const auto notRoom = [](Rgb5 room) { return [room](Rgb5 c) { return !(c == room); }; };
    EXPECT_GT(PixelsIn(debris, 0, 0, kVramDisplayWidth, bombFloorLine - 60,
                       notRoom(shownColour(Fixtures::kSampleBombCamera, kDebrisPicture))),
              5u)
        << "debris flying high over the room";
    EXPECT_EQ(PixelsIn(tickingPicture, 0, 0, kVramDisplayWidth, bombFloorLine - 60, notRoom(tickingRoom)), 0u);
    // The bomb, defused, and the land mine beyond shrug the blast off; the timed mine is gone.
    const std::vector<long long> afterBlast = at("blastLeaves");
    ASSERT_EQ(afterBlast.size(), 3u) << Describe(marks);
    EXPECT_EQ(afterBlast, (std::vector<long long>{0, UXB::eDefused_3, 0}));
    EXPECT_EQ(at("afterBlast")[kCamera], Fixtures::kSampleBombCamera);

    // The rock room: the rock waits, falls, smashes and waits again, twice over; the falling rock
    // seen high over the floor at its record's x.
    EXPECT_EQ(at("rockRoom")[kCamera], Fixtures::kSampleRockCamera);
    EXPECT_EQ(at("rockStates"), (std::vector<long long>{FallingItem::eDelayBeforeDrop_2, FallingItem::eFalling_3,
                                                        FallingItem::eSmashed_4, FallingItem::eWaitForSwitch_0,
                                                        FallingItem::eDelayBeforeDrop_2, FallingItem::eFalling_3,
                                                        FallingItem::eSmashed_4, FallingItem::eWaitForSwitch_0}));
    const std::vector<u16> rockFalling = picture(kRockFallingPicture);
    const std::vector<u16> rockSmash = picture(kRockSmashPicture);
    const s32 rockColumn = DisplayColumn(Fixtures::SampleRockX(), kRockRoomLeft);
    const std::vector<long long> rockAt = at("rockFallingAt");
    ASSERT_EQ(rockAt.size(), 2u);
    const s32 rockLine = static_cast<s32>(rockAt[1]) - kRoomRowTop;
    EXPECT_GT(PixelsIn(rockFalling, rockColumn - 25, rockLine - Fixtures::kFallingItemFrameHeight, rockColumn + 25,
                       rockLine, notRoom(shownColour(Fixtures::kSampleRockCamera, kRockFallingPicture))),
              200u)
        << "the rock in its fall";
    const s32 heroColumn = DisplayColumn(Fixtures::SampleRockDoorX(), kRockRoomLeft);
    EXPECT_GT(PixelsIn(rockSmash, heroColumn + 30, 0, kVramDisplayWidth, kVramDisplayHeight,
                       notRoom(shownColour(Fixtures::kSampleRockCamera, kRockSmashPicture))),
              3u)
        << "the smash's debris, away from the hero";

    // Back in the bomb room: no timed mine, made again or left; the bomb defused; the land mine.
    EXPECT_EQ(at("back")[kCamera], Fixtures::kSampleBombCamera);
    EXPECT_EQ(at("backRoom"), (std::vector<long long>{0, 0, UXB::eDefused_3, 1}));

    // The set room: the lever's pull turns its switch on, which enables the set: the frame trembles
    // from then on and rocks drop a block in from the area's left edge, two blocks apart.
    EXPECT_EQ(at("setRoom")[kCamera], Fixtures::kSampleSetCamera);
    EXPECT_EQ(at("beforeLever"), (std::vector<long long>{0, 1, 0}));
    const std::vector<long long> set = at("set");
    ASSERT_EQ(set.size(), 4u) << Describe(marks);
    EXPECT_EQ(set[1], 1);
    EXPECT_EQ(set[2], 1);
    const s32 areaLeft = Fixtures::SampleSetArea().left;
    EXPECT_EQ(at("setDrops"), (std::vector<long long>{areaLeft + 25, areaLeft + 75, areaLeft + 125, areaLeft + 25}));
    const std::vector<long long> setShakes = at("setShakes");
    ASSERT_GE(setShakes.size(), 9u);
    EXPECT_EQ(std::vector<long long>(setShakes.begin(), setShakes.begin() + 9),
              (std::vector<long long>{0, 1, 2, 3, 4, 5, 6, 7, 6}));

    // Back in the rock room the frame trembles on, the set waiting for a record of this camera: no
    // rocks of its own fall here.
    const std::vector<long long> rockRoomSet = at("rockRoomSet");
    ASSERT_EQ(rockRoomSet.size(), 4u) << Describe(marks);
    EXPECT_EQ(rockRoomSet[0], 1);
    EXPECT_EQ(rockRoomSet[1], 1);
    EXPECT_EQ(rockRoomSet[2] & ExplosionSet::kSetUpByRecord, 0);
    EXPECT_EQ(rockRoomSet[3], 0);
    const std::vector<long long> rockRoomShakes = at("rockRoomShakes");
    for (std::size_t i = 1; i < rockRoomShakes.size(); ++i)
    {
        EXPECT_EQ(std::abs(rockRoomShakes[i] - rockRoomShakes[i - 1]), 1) << i;
    }

    // The recorded run: six doors, two presses, one pull, unhurt.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    const std::vector<HeroState> states = HeroStates(bytes);
    ASSERT_FALSE(states.empty());
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kDoorEnter), 6);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kPressingBomb), 2);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kPullingLever), 1);
    EXPECT_TRUE(std::all_of(states.begin(), states.end(),
                            [&](const HeroState& h) { return h.health == states.front().health; }));

    // The golden picture: the bomb room as he comes back.
    const long long backFrame = at(kBackPicture)[0];
    std::vector<u16> back;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kBackPicture, kExpectedBackPictureHash,
                                                "the bomb room after the blast", backFrame, back));

    // Played in a real window, in step to its quit: its pictures of those frames are the ones kept
    // live, those of the trembling frames displaced by the set's shake.
    const std::vector<u16> setPicture = picture(kSetPicture);
    const std::vector<u16> tremble = picture(kTremblePicture);
    const auto kept = [&at](const char* name, const std::vector<u16>& shown) {
        const std::vector<long long> mark = at(name);
        return KeptDisplay{name, mark[0], &shown,
                           WindowShift{static_cast<s32>(mark.at(2)), static_cast<s32>(mark.at(3))}};
    };
    EXPECT_NE(at(kSetPicture)[2] | at(kSetPicture)[3], 0) << "the set room trembles in the window";
    EXPECT_NE(at(kTremblePicture)[2] | at(kTremblePicture)[3], 0) << "so does the rock room";
    EXPECT_NE(at(kFlashPicture)[2] | at(kFlashPicture)[3], 0) << "the blast shakes the screen";
    const std::vector<std::string> log = ExpectWindowShows(
        dir.path(), kRecording, 0,
        {kept(kRedPicture, red), kept(kGreenPicture, greenLight), kept(kTickingPicture, tickingPicture),
         kept(kFireballPicture, fireball), kept(kFlashPicture, flash), kept(kDebrisPicture, debris),
         kept(kRockFallingPicture, rockFalling), kept(kRockSmashPicture, rockSmash), kept(kBackPicture, back),
         kept(kSetPicture, setPicture), kept(kTremblePicture, tremble)});
    // Every class of these rooms is built.
    for (const std::string& line : log)
    {
        if (line.find("Not implemented") == std::string::npos)
        {
            continue;
        }
        for (const char* name : {"UXB", "Mine::", "Factory_Mine_", "TimedMine", "BaseBomb", "FallingItem", "ExplosionSet"})
        {
            EXPECT_EQ(line.find(name), std::string::npos) << line;
        }
    }
}

} // namespace

} // namespace BombRoomsEndToEndTests
