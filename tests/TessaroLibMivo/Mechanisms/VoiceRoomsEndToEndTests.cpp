// The sample's voice rooms, recorded live with the sound captured, and played back: the hero steps
// right from his start to the open door into the voice rooms and comes out of the security room's
// door back, where the security panel shows and greets him; his own greeting (hello, key 1) is not
// a guard's, and the panel refuses it with its two sounds and waits again, its door still shut.
// Walking left into the boss room, the boss's panel greets him; his hello, a word of no boss,
// raises its failure switch, and the repeating guard spawner on that switch makes a guard with its
// sound, heard in the captured audio; the guard stands on the floor, so the spawner keeps it out and
// the switch stays on. Through the door to the lock room he comes out facing the slap lock; anger (key 5) with
// the lock ahead is a punch, which breaks it: its orb's switch goes on once the orb has gone, which
// opens the orb's door, and the ring of the power shrinks onto him, lets him flicker and then
// hold the invisibility power. The lock room as he flickers is a golden picture, and the same frame
// of the recording played in a real window shows it.
#include "Animation/AnimResources.hpp"
#include "Animation/Animation.hpp"
#include "Core/SwitchStates.hpp"
#include "Core/Voxcall.hpp"
#include "Creatures/Grox/Grox.hpp"
#include "Effects/PossessionFlicker.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Mechanisms/BostrelSwitch.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/GroxSpawner.hpp"
#include "Mechanisms/SecurityDoor.hpp"
#include "Mechanisms/SlapLock.hpp"
#include "Mechanisms/VoicePanel.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/LevelSound.hpp"
#include "fixtures/Mivo/SlapLockFiles.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace VoiceRoomsEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;

constexpr const char* kRecording = "voice.rec";
constexpr const char* kCapture = "capture.raw";
constexpr const char* kGreetingPicture = "greeting.vram";
constexpr const char* kFlickerPicture = "flicker.vram";
// The frame after it, in his own colours.
constexpr const char* kPlainPicture = "plain.vram";
constexpr s32 kUnit = 0x10000;
constexpr s32 kCellTopOfTheRooms = 3 * 260;

// The lock room the first frame the flicker tints him: the FNV-1a hash of video memory's display
// area (Fixtures::Fnv1a64 of its words, row by row). To renew it when the picture changes on
// purpose (the lock's, the doors' or the hero's figures, the renderer, the layout): look at the
// picture first (the lock room's colour, the orb's door closed right of him, the hero at the door
// back in the flicker's paler colour, no lock, the lock's green orbs circling beside him), make sure the other checks here pass, then take the value the
// failure prints. The orbs' places are drawn at random: a draw taken earlier in the run (the
// spawner's guard takes one when it is built, a standing guard one in every frame, and the
// spawner's guard's brains theirs) moves them.
constexpr u64 kExpectedFlickerPictureHash = 0x90C57F9C3357F968ull;

constexpr u16 kHelloMotion = 9;
// The word his hello puts in the voice-command buffer.
constexpr long long kHelloWord = 9;
// Frames the spawner's guard is watched standing after it was made.
constexpr std::size_t kGuardWatchFrames = 10;
constexpr u16 kPunchMotion = 62;
constexpr u16 kKnockbackMotion = 71;
constexpr u16 kDoorEnter = 114;
constexpr u16 kDoorExit = 115;

// The panels' and the spawner's sounds: the security panel's greeting (the guards' word 0), its
// refusal (effects 38, then 87), and the spawner's guard (effect 114).
constexpr s32 kRefusalSound = 38;
constexpr s32 kSecondRefusalSound = 87;
constexpr s32 kSpawnSound = GroxSpawner::kSpawnSound;
// The flicker's colour, every other frame, and how many frames it lasts.
constexpr s16 kFlickerRed = 128;
constexpr s16 kFlickerGreen = 255;
constexpr s16 kFlickerBlue = 128;
constexpr long long kFlickerFrames = 8;

// Audio let pass at the boss's panel before his word, and after the spawner's sound: the
// stretches compared. The spawner's tone lasts half a second; at its sound's volume its amplitude
// is about 1000, where the level's other tones leave under 100.
constexpr std::size_t kWindowBytes = Capture::kSecond;
constexpr double kHeardAmplitude = 400;
// The tone, as the spawner's sound plays it: the note 62 raised 3302/128 semitones over the tone's
// centre, the sample played at that ratio of its own rate.
const double kSpawnerToneHz =
    static_cast<double>(Capture::kRate) / static_cast<double>(Fixtures::kSampleSpawnerTonePeriod) *
    std::pow(2.0, (62.0 + 3302.0 / 128.0 - Fixtures::kSampleSpawnerToneCentre) / 12.0);

Jex* Hero()
{
    return sActiveHero_5C1B68 == spJex_554D5C ? nullptr : sActiveHero_5C1B68;
}

// The frames in which each sound of interest was asked for, as the sound layer's observers see
// them (the engine's thread calls them while the script waits).
struct Heard
{
    std::vector<long long> greeting;
    std::vector<long long> refusal;
    std::vector<long long> secondRefusal;
    std::vector<long long> spawn;
};

Heard& Sounds()
{
    static Heard heard;
    return heard;
}

void OnDefinition(const SfxDefinition* def, s16, s16, s16, s16)
{
    const long long frame = FrameInTheMaking();
    if (def == &sGroxVoxcallEntries_560868[0])
    {
        Sounds().greeting.push_back(frame);
    }
    else if (def == &sSfxEntries_55C2A0[kSpawnSound])
    {
        Sounds().spawn.push_back(frame);
    }
}

// The refusal's two effects, each as frame, volume and pitch (the doors play the first too).
void OnEffect(s32 id, s16 volume, s32 pitch, FixedPoint)
{
    std::vector<long long>* heard = static_cast<s32>(id) == kRefusalSound         ? &Sounds().refusal
                                    : static_cast<s32>(id) == kSecondRefusalSound ? &Sounds().secondRefusal
                                                                                  : nullptr;
    if (heard)
    {
        heard->insert(heard->end(), {FrameInTheMaking(), volume, pitch});
    }
}

// A panel's states as they came, each with its first frame.
struct StateRun
{
    long long state;
    long long frame;
};

std::vector<long long> Flatten(const std::vector<StateRun>& runs)
{
    std::vector<long long> flat;
    for (const StateRun& run : runs)
    {
        flat.push_back(run.state);
        flat.push_back(run.frame);
    }
    return flat;
}

void Follow(std::vector<StateRun>& runs, long long state)
{
    if (runs.empty() || runs.back().state != state)
    {
        runs.push_back({state, Frame()});
    }
}

std::vector<StateRun>& SecurityStates()
{
    static std::vector<StateRun> runs;
    return runs;
}

std::vector<StateRun>& BossStates()
{
    static std::vector<StateRun> runs;
    return runs;
}

std::vector<StateRun>& SpawnerStates()
{
    static std::vector<StateRun> runs;
    return runs;
}

std::vector<StateRun>& LockStates()
{
    static std::vector<StateRun> runs;
    return runs;
}

SecurityDoor* SecurityPanel()
{
    return LiveObjectOfClass<SecurityDoor>();
}

bool Shown(const BaseAnimatedWithPhysicsGameObject* panel)
{
    return panel && (panel->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0;
}

bool Speaking(const BaseAnimatedWithPhysicsGameObject* panel)
{
    return panel && panel->mAnimation.mFrameTableOffset ==
                        static_cast<u32>(AnimRec_Mivo(818).mFrameTableOffset);
}

// The newest word of the voice-command buffer when each panel turned him down: the security
// panel's refusal, the boss panel's alarm.
long long& SecurityRefusedWord()
{
    static long long word = -100;
    return word;
}

long long& BossAlarmWord()
{
    static long long word = -100;
    return word;
}

long long LastWord()
{
    return pEventSystem_5BC11C ? pEventSystem_5BC11C->mLastWord : -100;
}

void WatchSecurityPanel()
{
    if (const SecurityDoor* panel = SecurityPanel())
    {
        Follow(SecurityStates(), panel->mState);
        if (panel->mState == SecurityDoor::eRefuse_12 && SecurityRefusedWord() == -100)
        {
            SecurityRefusedWord() = LastWord();
        }
    }
}

void WatchBossRoom()
{
    if (const BostrelSwitch* panel = LiveObject<BostrelSwitch>(MivoTypes::eBostrelSwitch_68))
    {
        Follow(BossStates(), panel->mState);
        if (panel->mState == BostrelSwitch::eAlarm_8 && BossAlarmWord() == -100)
        {
            BossAlarmWord() = LastWord();
        }
    }
    if (const GroxSpawner* spawner = LiveObject<GroxSpawner>(MivoTypes::eGroxSpawner_2))
    {
        Follow(SpawnerStates(), spawner->mState);
    }
}

// The flicker as it tints him: the frames he was drawn in its colour and in his own while a flicker
// of his lived, the first tinted frame and the first in his own colours after it, with his motion
// in each.
struct FlickerSeen
{
    long long firstTinted = -1;
    long long tinted = 0;
    long long plain = 0;
    long long firstPlainAfter = -1;
    long long tintedMotion = -1;
    long long plainMotion = -1;
};

FlickerSeen& Flicker()
{
    static FlickerSeen seen;
    return seen;
}

void WatchLockRoom()
{
    if (const SlapLock* lock = LiveObject<SlapLock>(MivoTypes::eSlapLock_61))
    {
        Follow(LockStates(), lock->mState);
    }
    const Jex* hero = Hero();
    if (!hero || !LiveObject<PossessionFlicker>(MivoTypes::ePossessionFlicker_51))
    {
        return;
    }
    FlickerSeen& seen = Flicker();
    if (hero->mRed == kFlickerRed && hero->mGreen == kFlickerGreen && hero->mBlue == kFlickerBlue)
    {
        ++seen.tinted;
        if (seen.firstTinted < 0)
        {
            seen.firstTinted = Frame();
            seen.tintedMotion = hero->mCurrentMotion;
            KeepDisplayPicture(kFlickerPicture);
        }
        return;
    }
    ++seen.plain;
    if (seen.firstTinted >= 0 && seen.firstPlainAfter < 0)
    {
        seen.firstPlainAfter = Frame();
        seen.plainMotion = hero->mCurrentMotion;
        KeepDisplayPicture(kPlainPicture);
    }
}

// WalkTo with each frame of the walk going to watch.
bool WalkWatching(s32 x, void (*watch)())
{
    static s32 sTarget = 0;
    static void (*sWatch)() = nullptr;
    sTarget = x * kUnit;
    sWatch = watch;
    const bool left = LiveHero() && LiveHero()->x > sTarget;
    const s32 key = left ? SDL_SCANCODE_LEFT : SDL_SCANCODE_RIGHT;
    Fixtures::PushKey(Sdl::kEventKeyDown, key);
    const bool reached = left ? WaitForHero([](const HeroState& h) {
        sWatch();
        return h.x <= sTarget + kLetGoBefore * kUnit;
    })
                              : WaitForHero([](const HeroState& h) {
                                    sWatch();
                                    return h.x >= sTarget - kLetGoBefore * kUnit;
                                });
    Fixtures::PushKey(Sdl::kEventKeyUp, key);
    return reached && WaitForHero([](const HeroState& h) {
               sWatch();
               return h.motion == 0;
           });
}

// A key pressed and let go, each frame going to watch until the test holds; false where it never did.
bool PressAndWatch(s32 scancode, void (*watch)(), bool (*until)(), std::size_t maxFrames)
{
    static void (*sWatch)() = nullptr;
    static bool (*sUntil)() = nullptr;
    sWatch = watch;
    sUntil = until;
    Fixtures::PushKey(Sdl::kEventKeyDown, scancode);
    Lockstep::WaitFrames(2);
    sWatch();
    Fixtures::PushKey(Sdl::kEventKeyUp, scancode);
    return Lockstep::WaitUntil(
        [] {
            sWatch();
            return sUntil();
        },
        maxFrames);
}

void VoiceRoomsScript()
{
    Sound_SetDefinitionObserverForTests(&OnDefinition);
    Sound_SetEffectObserverForTests(&OnEffect);
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }
    MarkHero("start");

    // One step right to the open door into the voice rooms, and through it into the security room,
    // where the panel shows and greets him as he comes out.
    if (!StepTo(Fixtures::SampleVoiceDoorX()))
    {
        return GiveUp("toTheVoiceDoor");
    }
    MarkHero("atVoiceDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleSecurityCamera, &WatchSecurityPanel))
    {
        return GiveUp("intoTheSecurityRoom");
    }
    MarkHero("security");
    if (!Lockstep::WaitUntil(
            [] {
                WatchSecurityPanel();
                return SecurityPanel() && SecurityPanel()->mState == SecurityDoor::eWaitForGreeting_3;
            },
            60))
    {
        return GiveUp("greeted");
    }
    KeepDisplayPicture(kGreetingPicture);
    Mark(kGreetingPicture, {Frame(), Shown(SecurityPanel()) ? 1 : 0, Speaking(SecurityPanel()) ? 1 : 0,
                            DoorStateAt(Fixtures::SampleGuardedDoorX()), FP_GetExponent(SecurityPanel()->mPosX),
                            FP_GetExponent(SecurityPanel()->mPosY)});

    // His hello: not the guards' greeting. The panel refuses it, sounds its refusal twice and
    // waits again; its switch stays off and the door it guards shut.
    if (!PressAndWatch(
            SDL_SCANCODE_1, &WatchSecurityPanel,
            [] { return SecurityPanel() && SecurityPanel()->mState == SecurityDoor::eClosed_0; }, 90))
    {
        return GiveUp("refused");
    }
    Mark("refused", {Frame(), Switch(Fixtures::kSampleSecuritySwitch), DoorStateAt(Fixtures::SampleGuardedDoorX()),
                     Shown(SecurityPanel()) ? 1 : 0, SecurityRefusedWord()});
    Mark("securityStates", Flatten(SecurityStates()));
    if (!WaitForStanding())
    {
        return GiveUp("afterTheRefusal");
    }

    // Left along the floor into the boss room, to the place in its panel's rectangle; the panel
    // greets him and listens.
    if (!WalkWatching(Fixtures::SampleBossStandX(), &WatchBossRoom))
    {
        return GiveUp("toTheBossPanel");
    }
    MarkHero("boss");
    if (!Lockstep::WaitUntil(
            [] {
                WatchBossRoom();
                const BostrelSwitch* panel = LiveObject<BostrelSwitch>(MivoTypes::eBostrelSwitch_68);
                return panel && panel->mState == BostrelSwitch::eListen_3;
            },
            60))
    {
        return GiveUp("bossGreets");
    }
    const BostrelSwitch* panel = LiveObject<BostrelSwitch>(MivoTypes::eBostrelSwitch_68);
    Mark("bossListens", {Frame(), Shown(panel) ? 1 : 0, Speaking(panel) ? 1 : 0,
                         Switch(Fixtures::kSampleBossFailureSwitch)});

    // A stretch of audio before his word, the engine held; then his hello, which raises the
    // failure switch, and the stretch after the spawner's sound.
    const fs::path capture = kCapture;
    if (!Capture::WaitFor(capture, Capture::Bytes(capture) + kWindowBytes))
    {
        return GiveUp("audioBefore");
    }
    const long long beforeWord = static_cast<long long>(Capture::Bytes(capture));
    if (!PressAndWatch(
            SDL_SCANCODE_1, &WatchBossRoom, [] { return !Sounds().spawn.empty(); }, 90))
    {
        return GiveUp("spawned");
    }
    const long long spawnedAt = static_cast<long long>(Capture::Bytes(capture));
    const GroxSpawner* spawner = LiveObject<GroxSpawner>(MivoTypes::eGroxSpawner_2);
    Mark("spawned", {Frame(), Switch(Fixtures::kSampleBossFailureSwitch), spawner ? spawner->mState : -1,
                     spawner ? (spawner->mGuardId != -1 ? 1 : 0) : -1, beforeWord, spawnedAt});
    if (!Capture::WaitFor(capture, static_cast<std::size_t>(spawnedAt) + kWindowBytes))
    {
        return GiveUp("audioAfter");
    }
    // The guard stands where it was made; the spawner keeps it out.
    static std::size_t sWatched = 0;
    Lockstep::WaitUntil(
        [] {
            WatchBossRoom();
            return ++sWatched >= kGuardWatchFrames;
        },
        kGuardWatchFrames + 1);
    spawner = LiveObject<GroxSpawner>(MivoTypes::eGroxSpawner_2);
    const Grox* guard = LiveObject<Grox>(MivoTypes::eGrox_125);
    Mark("guardOut", {Frame(), spawner ? spawner->mState : -1, Switch(Fixtures::kSampleBossFailureSwitch),
                      Switch(Fixtures::kSampleBossSuccessSwitch), guard ? 1 : 0,
                      guard && guard->mCollisionLine ? 1 : 0, guard ? guard->mCurrentMotion : -1,
                      guard ? guard->mPosY.fpValue : -1});
    Mark("bossStates", Flatten(BossStates()));
    Mark("bossAlarmWord", {BossAlarmWord()});
    Mark("spawnerStates", Flatten(SpawnerStates()));
    if (!WaitForStanding())
    {
        return GiveUp("afterTheBossWord");
    }

    // A step left to the door to the lock room and through it: he comes out facing the lock.
    if (!StepTo(Fixtures::SampleToLockDoorX()))
    {
        return GiveUp("toTheLockDoor");
    }
    MarkHero("atLockDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleLockCamera, &WatchLockRoom))
    {
        return GiveUp("intoTheLockRoom");
    }
    MarkHero("lock");
    Mark("lockBefore", {LiveObject<SlapLock>(MivoTypes::eSlapLock_61) ? 1 : 0,
                        Shown(LiveObject<SlapLock>(MivoTypes::eSlapLock_61)) ? 1 : 0, Switch(Fixtures::kSampleOrbSwitch),
                        DoorStateAt(Fixtures::SampleOrbDoorX()), LiveHeroFacesLeft() ? 1 : 0,
                        Hero() ? Hero()->mHasInvisibilityPower : -1});

    // Anger with the lock ahead: his punch breaks it. The ring flies to him and he flickers, the
    // orb flies to its door, and once it has gone its switch opens the door; he holds the power.
    static long long sPunched = -1;
    if (!PressAndWatch(
            SDL_SCANCODE_5, &WatchLockRoom,
            [] {
                if (sPunched < 0 && Hero() && Hero()->mCurrentMotion == kPunchMotion)
                {
                    sPunched = Frame();
                }
                return Hero() && Hero()->mHasInvisibilityPower == 1 && DoorStateAt(Fixtures::SampleOrbDoorX()) == Door::eOpen_0;
            },
            300))
    {
        Mark("lockStates", Flatten(LockStates()));
        return GiveUp("broken");
    }
    const Jex* hero = Hero();
    Mark("powered", {Frame(), sPunched, hero->mHasInvisibilityPower, hero->mHasVortaalPower, hero->mInvisibilityDuration,
                     hero->mPowerExpiryFrame != 0 ? 1 : 0, Switch(Fixtures::kSampleOrbSwitch),
                     Switch(Fixtures::kSampleLockToggleSwitch)});
    Mark("lockStates", Flatten(LockStates()));
    Mark("flicker", {Flicker().firstTinted, Flicker().tinted, Flicker().plain, Flicker().firstPlainAfter,
                     Flicker().tintedMotion, Flicker().plainMotion});
    const SlapLock* lock = LiveObject<SlapLock>(MivoTypes::eSlapLock_61);
    Mark("lockAfter", {lock ? lock->mState : -1, Shown(lock) ? 1 : 0});
    if (!WaitForStanding())
    {
        return GiveUp("afterThePunch");
    }
    MarkHero("end");
    Mark("sounds", {static_cast<long long>(Sounds().greeting.size()), static_cast<long long>(Sounds().refusal.size()),
                    static_cast<long long>(Sounds().secondRefusal.size()), static_cast<long long>(Sounds().spawn.size())});
    Mark("greetingSound", Sounds().greeting);
    Mark("refusalSound", Sounds().refusal);
    Mark("secondRefusalSound", Sounds().secondRefusal);
    Mark("spawnSound", Sounds().spawn);
    Sound_SetDefinitionObserverForTests(nullptr);
    Sound_SetEffectObserverForTests(nullptr);
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(VoiceRoomsEndToEndTest, ThePanelsHearTheHerosWordTheSpawnerSoundsAndHisPunchBreaksTheLockForThePower)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(
        Capture::RecordScriptedRunCapturing(dir.path(), kRecording, &VoiceRoomsScript, "end", kCapture, marks));
    const auto at = [&marks](const char* name) { return marks.at(name); };
    using enum HeroMark::Field;
    const long long floorY = static_cast<long long>(Fixtures::SampleVoiceFloorY()) * kUnit;

    // A step right to the door into the voice rooms, out of the security room's door back.
    EXPECT_EQ(at("atVoiceDoor")[kCamera], Fixtures::kSampleStartCamera);
    EXPECT_EQ(at("atVoiceDoor")[kX], Fixtures::SampleVoiceDoorX() * kUnit);
    EXPECT_EQ(at("security")[kCamera], Fixtures::kSampleSecurityCamera);
    EXPECT_EQ(at("security")[kX], Fixtures::SampleSecurityDoorX() * kUnit);
    EXPECT_NEAR(at("security")[kY], floorY, kUnit);

    // The panel looked for him 10 frames after it was built, showed and greeted him with the guards'
    // greeting, and waited for an answer; it shows its speaking picture, the door it guards shut.
    const std::vector<long long> security = at("securityStates");
    ASSERT_EQ(security.size(), 12u) << Describe(marks);
    EXPECT_EQ((std::vector<long long>{security[0], security[2], security[4], security[6], security[8], security[10]}),
              (std::vector<long long>{SecurityDoor::eClosed_0, SecurityDoor::eGreet_2, SecurityDoor::eWaitForGreeting_3,
                                      SecurityDoor::eRefuse_12, SecurityDoor::eRefuseSecond_13, SecurityDoor::eClosed_0}));
    EXPECT_LT(security[3], at("security")[kFrame]) << "greets him as he comes out of the door";
    EXPECT_EQ(security[5] - security[3], 1) << "the greeting said, it listens at once";
    EXPECT_EQ(at("greetingSound"), (std::vector<long long>{security[5]})) << "the guards' greeting, once";
    EXPECT_EQ(at(kGreetingPicture).at(1), 1) << "shown";
    EXPECT_EQ(at(kGreetingPicture).at(2), 1) << "speaking";
    EXPECT_EQ(at(kGreetingPicture).at(3), Door::eClosed_1);
    // His hello is refused at once: the first refusal 15 frames on (effect 38 at 60, pitch -720),
    // the second 15 after (87 at 127, pitch -1000), then it waits again with its switch off.
    const long long refusedAt = security[7];
    EXPECT_EQ(at("refusalSound"), (std::vector<long long>{refusedAt + 16, 60, -720}));
    EXPECT_EQ(at("secondRefusalSound"), (std::vector<long long>{refusedAt + 32, 127, -1000}));
    EXPECT_EQ(security[9], refusedAt + 16);
    EXPECT_EQ(security[11], refusedAt + 32);
    EXPECT_EQ(at("refused"), (std::vector<long long>{security[11], 0, Door::eClosed_1, 1, kHelloWord}));

    // Left along the floor into the boss room: its panel greets him, shows its speaking picture and
    // listens; his hello, no boss's word, raises the failure switch 30 frames on, and the
    // repeating spawner on it makes a guard with its sound in that frame; the guard stands on the
    // floor, so the spawner keeps it out and the switch stays on. The success switch stays off.
    EXPECT_EQ(at("boss")[kCamera], Fixtures::kSampleBossCamera);
    EXPECT_EQ(at("boss")[kX], Fixtures::SampleBossStandX() * kUnit);
    const std::vector<long long> listens = at("bossListens");
    EXPECT_EQ((std::vector<long long>(listens.begin() + 1, listens.end())), (std::vector<long long>{1, 1, 0}));
    const std::vector<long long> boss = at("bossStates");
    ASSERT_EQ(boss.size(), 10u) << Describe(marks);
    EXPECT_EQ((std::vector<long long>{boss[0], boss[2], boss[4], boss[6], boss[8]}),
              (std::vector<long long>{BostrelSwitch::eIdle_0, BostrelSwitch::eGreet_2, BostrelSwitch::eListen_3,
                                      BostrelSwitch::eAlarm_8, BostrelSwitch::eIdle_0}));
    const long long alarmAt = boss[7];
    EXPECT_EQ(boss[9], alarmAt + 30) << "it sets the failure switch and waits again";
    EXPECT_EQ(at("bossAlarmWord"), (std::vector<long long>{kHelloWord}));
    const std::vector<long long> spawned = at("spawned");
    ASSERT_EQ(spawned.size(), 6u) << Describe(marks);
    EXPECT_EQ(spawned[0], alarmAt + 30);
    EXPECT_EQ(at("spawnSound"), (std::vector<long long>{spawned[0]})) << "the guard's sound, once";
    EXPECT_EQ((std::vector<long long>{spawned[1], spawned[2], spawned[3]}),
              (std::vector<long long>{1, GroxSpawner::eGuardOut_1, 1}));
    const std::vector<long long> spawner = at("spawnerStates");
    EXPECT_EQ(spawner, (std::vector<long long>{GroxSpawner::eWaiting_0, spawner.at(1), GroxSpawner::eGuardOut_1,
                                               spawned[0]}));
    const std::vector<long long> guardOut = at("guardOut");
    ASSERT_EQ(guardOut.size(), 8u) << Describe(marks);
    EXPECT_EQ((std::vector<long long>(guardOut.begin() + 1, guardOut.begin() + 7)),
              (std::vector<long long>{GroxSpawner::eGuardOut_1, 1, 0, 1, 1, 0}))
        << "the boss's own words would toggle the success switch";
    EXPECT_NEAR(guardOut[7], floorY, kUnit) << "the guard on the floor";

    // The spawner's tone in the captured audio: after its sound, not in as long a stretch before
    // his word (the engine held while the device played on).
    const std::vector<std::uint8_t> capture = Fixtures::ReadFileBytes(dir.path() / kCapture);
    const std::size_t wordAt = static_cast<std::size_t>(spawned[4]);
    const std::size_t soundAt = static_cast<std::size_t>(spawned[5]);
    ASSERT_GE(wordAt, kWindowBytes);
    const double before = Capture::StrongestTone(capture, wordAt - kWindowBytes, wordAt, kSpawnerToneHz);
    const double after = Capture::StrongestTone(capture, soundAt, soundAt + kWindowBytes, kSpawnerToneHz);
    EXPECT_GT(after, kHeardAmplitude) << "before his word " << before;
    EXPECT_LT(before, after / 5) << "after the sound " << after;

    // A step left through the door to the lock room: he comes out of the door back facing the lock,
    // which hangs there drawn, its orb's door shut, its orb's switch off, no power of his.
    EXPECT_EQ(at("atLockDoor")[kX], Fixtures::SampleToLockDoorX() * kUnit);
    EXPECT_EQ(at("lock")[kCamera], Fixtures::kSampleLockCamera);
    EXPECT_EQ(at("lock")[kX], Fixtures::SampleLockDoorX() * kUnit);
    EXPECT_NEAR(at("lock")[kY], floorY, kUnit);
    EXPECT_EQ(at("lockBefore"), (std::vector<long long>{1, 1, 0, Door::eClosed_1, 0, 0}));

    // Anger with the lock ahead is a punch, which breaks it (its toggle switch goes on): it plays
    // its breaking and hides, the ring of the power shrinks onto him and he flickers, every other
    // frame in the flicker's colour, for its 8 frames; then the power is his, for the record's 300
    // frames of invisibility once he uses it. Its orb's switch goes on once the orb has gone, and
    // its door opens.
    const std::vector<long long> lock = at("lockStates");
    ASSERT_GE(lock.size(), 12u) << Describe(marks);
    std::vector<long long> lockStates;
    for (std::size_t i = 0; i < lock.size(); i += 2)
    {
        lockStates.push_back(lock[i]);
    }
    const std::vector<long long> afterBlow(std::find(lockStates.begin(), lockStates.end(), SlapLock::eBreaking_2),
                                           lockStates.end());
    EXPECT_EQ(afterBlow, (std::vector<long long>{SlapLock::eBreaking_2, SlapLock::ePowerFlying_5, SlapLock::eFlicker_6,
                                                 SlapLock::eBroken_3}));
    const std::vector<long long> powered = at("powered");
    ASSERT_EQ(powered.size(), 8u) << Describe(marks);
    EXPECT_GE(powered[1], 0) << "he punched";
    EXPECT_EQ((std::vector<long long>(powered.begin() + 2, powered.end())),
              (std::vector<long long>{1, 0, Fixtures::kSampleInvisibilityFrames, 1, 1, 1}));
    const std::vector<long long> flicker = at("flicker");
    ASSERT_EQ(flicker.size(), 6u) << Describe(marks);
    EXPECT_GE(flicker[1], 4) << "tinted frames";
    EXPECT_GE(flicker[2], 4) << "frames in his own colours";
    EXPECT_LE(flicker[1] + flicker[2], kFlickerFrames + 1);
    EXPECT_EQ(at("lockAfter"), (std::vector<long long>{SlapLock::eBroken_3, 0}));
    EXPECT_EQ(at("end")[kCamera], Fixtures::kSampleLockCamera);

    // The recorded run: through two doors, two hellos, one punch and its knock-back, unhurt.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    const std::vector<HeroState> states = HeroStates(bytes);
    ASSERT_FALSE(states.empty());
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kDoorEnter), 2);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kDoorExit), 2);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kHelloMotion), 2);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kPunchMotion), 1);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kKnockbackMotion), 1);
    EXPECT_TRUE(std::all_of(states.begin(), states.end(),
                            [&](const HeroState& s) { return s.health == states.front().health; }));

    // The pictures: the security panel drawn over the floor while it greets him, in the security
    // room's colour around it; and the golden picture of the lock room as he flickers: no lock, the
    // orb's door drawn shut, and his figure drawn in the flicker's colour, greener than the next
    // frame draws it in his own.
    const std::vector<u16> greeting = ReadDisplay(dir.path() / kGreetingPicture);
    ASSERT_EQ(greeting.size(), static_cast<std::size_t>(kVramDisplayWidth * kVramDisplayHeight));
    const auto pixel = [](const std::vector<u16>& shown, int camera, s32 x, s32 y) {
        const s32 left = (camera - Fixtures::kSampleLockCamera) * kCellWidth;
        return PartsOf(shown.at(static_cast<std::size_t>((y - kCellTopOfTheRooms) * kVramDisplayWidth +
                                                         ScaleX_PsxToPc(x - left, 0))));
    };
    // The gas countdown's alarm may lay its red over the cameras.
    const Rgb5 securityColour = UnderAlarm(PartsOf(Fixtures::SampleCameraColour(Fixtures::kSampleSecurityCamera)),
                                           AlarmRedOver(dir.path() / kGreetingPicture));
    const s32 panelX = static_cast<s32>(at(kGreetingPicture).at(4));
    const s32 panelY = static_cast<s32>(at(kGreetingPicture).at(5));
    EXPECT_NE(pixel(greeting, Fixtures::kSampleSecurityCamera, panelX, panelY - 4), securityColour) << "the panel";
    EXPECT_EQ(pixel(greeting, Fixtures::kSampleSecurityCamera, panelX, panelY - 20), securityColour)
        << "above the panel";

    const long long flickerFrame = flicker[0];
    std::vector<u16> picture;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kFlickerPicture, kExpectedFlickerPictureHash,
                                                "the lock room as he flickers", flickerFrame, picture));
    const Rgb5 cameraColour = PartsOf(Fixtures::SampleCameraColour(Fixtures::kSampleLockCamera));
    const Rgb5 lockColour = UnderAlarm(cameraColour, AlarmRedOver(dir.path() / kFlickerPicture));
    const s32 voiceFloor = Fixtures::SampleVoiceFloorY();
    // No lock: where it stood only the room shows, or the whirlwind's green orbs flying by, the dim
    // ones as much red as green (their places are drawn at random, and the spawner's guard takes a
    // draw as it is built and its brains more).
    std::size_t notRoomNorOrb = 0;
    for (s32 dy = 4; dy < Fixtures::kSlapLockFrameHeight - 4; dy += 4)
    {
        for (s32 dx = -Fixtures::kSlapLockFrameWidth / 2 + 4; dx < Fixtures::kSlapLockFrameWidth / 2 - 4; dx += 4)
        {
            const Rgb5 c = pixel(picture, Fixtures::kSampleLockCamera, Fixtures::SampleSlapLockX() + dx, voiceFloor - dy);
            notRoomNorOrb += c == lockColour || (c.g >= c.r && c.g > c.b) ? 0 : 1;
        }
    }
    EXPECT_EQ(notRoomNorOrb, 0u) << "no lock";
    EXPECT_NE(pixel(picture, Fixtures::kSampleLockCamera, Fixtures::SampleOrbDoorX(), voiceFloor - 20), lockColour)
        << "the orb's door, shut";
    const std::vector<u16> plain = ReadDisplay(dir.path() / kPlainPicture);
    ASSERT_EQ(plain.size(), picture.size());
    EXPECT_EQ(flicker[3], flickerFrame + 1) << "his own colours the next frame";
    // The ring shrinks for 58 frames: he stands again after his knock-back when it reaches him.
    EXPECT_EQ(flicker[4], 0);
    EXPECT_EQ(flicker[5], 0) << "the same motion in both frames";
    const Rgb5 tinted = pixel(picture, Fixtures::kSampleLockCamera, Fixtures::SampleLockDoorX(), voiceFloor - 20);
    const Rgb5 own = pixel(plain, Fixtures::kSampleLockCamera, Fixtures::SampleLockDoorX(), voiceFloor - 20);
    EXPECT_NE(own, UnderAlarm(cameraColour, AlarmRedOver(dir.path() / kPlainPicture))) << "his figure";
    EXPECT_NE(tinted, own);
    EXPECT_GT(tinted.g, own.g) << "the flicker's colour is mostly green";

    // The same recording in a real window: its picture of that frame is the kept one.
    ExpectPlaysBackAndWindowShows(dir.path(), kRecording, flickerFrame, picture);
}

} // namespace

} // namespace VoiceRoomsEndToEndTests
