// The sample's blast rooms, recorded live and played back in a real window: Up at his start takes
// the hero through the open door into the zone room, where he stands first by the door back in his
// own colours and then in the middle of the zone, turned blue. In the blast room a drink from the
// brew machine gives him the fart power; he lets the fart out under the ledge the greeter patrols,
// where its detector's beam sweeps over his head and never sees him, and walks back to the machine.
// On its 221st update the fart goes off: the fireball shows, the greeter is blown into metal pieces,
// the screen shakes (the window shows the frame displaced, what it uncovers black), the first flash
// whitens the whole frame, a burst of debris flies, and the hero, standing clear of both blasts, is
// knocked back by the shake and unhurt. The pictures kept live are what the recording played in a
// window shows at the same frames, displaced by the shake. The gas countdown's alarm may lay its
// red over any of them: each colour is checked as it shows under the red kept beside its picture.
#include "Animation/AnimResources.hpp"
#include "Effects/Explosion.hpp"
#include "Effects/Flash.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/ScreenShake.hpp"
#include "Hero/EvilFart.hpp"
#include "Hero/Greeter.hpp"
#include "Mechanisms/BrewMachine.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/XwdImage.hpp"
#include "fixtures/Mivo/ExplosionFiles.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace BlastRoomsEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "blast.rec";
// The hero by the zone room's door back and in the zone's middle, each at a frame the window keeps
// every kShotEvery frames.
constexpr const char* kOutsidePicture = "outside.vram";
constexpr const char* kInsidePicture = "inside.vram";
constexpr long long kShotEvery = 32;
// The blast room in the frame before the fart goes off, then the blast's frames, all among the
// window's last pictures: the first fireball, the hero knocked back, the frame before the first
// displaced one and that one, the first flash, and the first frame of the greeter's metal pieces
// without a flash.
constexpr const char* kBeforePicture = "before.vram";
constexpr const char* kFireballPicture = "fireball.vram";
constexpr const char* kKnockedPicture = "knocked.vram";
constexpr const char* kSteadyPicture = "steady.vram";
constexpr const char* kShakenPicture = "shaken.vram";
constexpr const char* kFlashPicture = "flash.vram";
constexpr const char* kPiecesPicture = "pieces.vram";
// The window keeps this many last pictures (window_shots_vantir.cpp).
constexpr long long kWindowKeepsLast = 30;
// Frames watched after the blast appears: past its burst of debris, made on its frame 8.
constexpr long long kFramesAfterBlast = 16;

// The hero in the zone's middle, at a frame divisible by kShotEvery: the FNV-1a hash of video
// memory's display area (Fixtures::Fnv1a64 of its words, row by row). To renew it when the picture
// changes on purpose (the room's colour, the hero's figure or tint, the zone's colour, the
// renderer): look at the picture first (the zone room's colour, the hero standing blue in the
// middle with his shadow), make sure the other checks here pass, then take the value the failure
// prints.
constexpr u64 kExpectedInsidePictureHash = 0xcdfe919c99904b6aull;

constexpr u16 kBrewBegin = 89;
constexpr u16 kKnockback = 71;
constexpr s32 kUnit = 0x10000;
constexpr s32 kGreeterType = 64;
constexpr s32 kExplosionType = 109;

// The blast rooms' cells: the zone room (2, 1) and the blast room (1, 1).
constexpr s32 kCellHeight = 260;
constexpr s32 kZoneRoomLeft = 2 * kCellWidth;
constexpr s32 kBlastRoomLeft = 1 * kCellWidth;
constexpr s32 kRoomsTop = 1 * kCellHeight;

void WaitForShotFrame()
{
    Lockstep::WaitUntil([] { return Frame() % kShotEvery == 0; }, kShotEvery);
}

s16 ShakeCounter();

// The display picture, marked with the frame, the camera and the least counter of the live shakes.
void KeepPicture(const char* file)
{
    KeepDisplayPicture(file);
    Mark(file, {Frame(), gMap_5C3030.currentCamera, ShakeCounter()});
}

BaseZaduzGameObject* LiveHeroObject()
{
    return LiveObject<BaseZaduzGameObject>(MivoTypes::eJex_69);
}

// What an animation shows: the id of its "Anim" resource, its table, its frame, the colour it was
// last drawn with and its place in the world.
std::vector<long long> Look(const BaseAnimatedWithPhysicsGameObject& obj, const Animation& anim)
{
    const ResourceManager::Header* header = anim.mAnimRes ? ResourceManager::Get_Header_49C410(anim.mAnimRes) : nullptr;
    return {header ? static_cast<long long>(header->mResourceId) : -1,
            anim.mFrameTableOffset,
            anim.mCurrentFrame,
            anim.mRed,
            anim.mGreen,
            anim.mBlue,
            FP_GetExponent(obj.mPosX),
            FP_GetExponent(obj.mPosY)};
}

// The fields of a look, in Look's order.
namespace LookField {
enum Field
{
    kResource,
    kTable,
    kAnimFrame,
    kRed,
    kGreen,
    kBlue,
    kPlaceX,
    kPlaceY
};
} // namespace LookField

void MarkHeroLook(const std::string& name)
{
    BaseZaduzGameObject* hero = LiveHeroObject();
    Mark(name, Look(*hero, hero->mAnimation));
}

BrewMachine* Machine()
{
    return LiveObject<BrewMachine>(MivoTypes::eBrewMachine_13);
}

// The fart's, the blast's and the shakes' story frame by frame, from the frame the fart is first
// seen: what the checks after the run need.
struct BlastSeen
{
    long long fartFrom = -1;
    std::vector<long long> countdowns;
    long long blastAt = -1;
    std::vector<long long> blast;
    long long greeterGone = -1;
    long long piecesAt = -1;
    std::vector<long long> pieces;
    long long burstAt = -1;
    std::vector<long long> burst;
    long long knockedAt = -1;
    std::vector<long long> knocked;
    long long flashAt = -1;
    std::vector<long long> flash;
    long long shakenAt = -1;
    std::vector<long long> heroMotions;
    long long lastWatched = -1;
    bool over = false;
};

BlastSeen& Seen()
{
    static BlastSeen seen;
    return seen;
}

// The fart's blast: the first explosion seen.
Explosion* FartBlast()
{
    const std::vector<Explosion*> blasts = Fixtures::ObjectsOfType<Explosion>(MivoTypes::eExplosion_109);
    return blasts.empty() ? nullptr : blasts.front();
}

// The smallest counter of the live shakes; 16 without one.
s16 ShakeCounter()
{
    s16 least = 16;
    for (const ScreenShake* shake : Fixtures::ObjectsOfClass<ScreenShake>())
    {
        least = std::min(least, shake->mShakeNumber);
    }
    return least;
}

// One frame of the blast room from the fart's making to the end of the blast; a frame looked at
// already (the waits look at the frame they start in) is not counted again.
bool WatchBlast()
{
    BlastSeen& seen = Seen();
    const long long frame = Frame();
    if (frame == seen.lastWatched)
    {
        return seen.over;
    }
    seen.lastWatched = frame;
    for (const EvilFart* fart : Fixtures::ObjectsOfType<EvilFart>(MivoTypes::eEvilFart_45))
    {
        if (!fart->mFlags.Get(BaseGameObject::kDead))
        {
            if (seen.fartFrom < 0)
            {
                seen.fartFrom = frame;
            }
            seen.countdowns.push_back(fart->mCountdown);
        }
    }
    if (const std::optional<HeroState> hero = LiveHero(); hero && seen.blastAt < 0)
    {
        // Until the blast: the frame before it is kept.
        seen.heroMotions.assign(1, hero->motion);
    }
    Explosion* blast = FartBlast();
    if (blast && seen.blastAt < 0)
    {
        seen.blastAt = frame;
        seen.blast = Look(*blast, blast->mAnimation);
        seen.blast.push_back(blast->mSmall);
        seen.blast.push_back(blast->mSpriteScale.fpValue);
        KeepPicture(kFireballPicture);
    }
    if (seen.blastAt < 0)
    {
        KeepPicture(kBeforePicture);
        return false;
    }
    if (const std::optional<HeroState> hero = LiveHero())
    {
        seen.heroMotions.push_back(hero->motion);
        if (hero->motion == kKnockback && seen.knockedAt < 0)
        {
            seen.knockedAt = frame;
            BaseZaduzGameObject* h = LiveHeroObject();
            seen.knocked = Look(*h, h->mAnimation);
            KeepPicture(kKnockedPicture);
        }
    }
    if (seen.greeterGone < 0 && !LiveObject<Greeter>(MivoTypes::eGreeter_64))
    {
        seen.greeterGone = frame;
    }
    const bool flashing = !Fixtures::ObjectsOfClass<Flash>().empty();
    if (flashing && seen.flashAt < 0)
    {
        seen.flashAt = frame;
        seen.flash = {ShakeCounter(), blast ? blast->mAnimation.mCurrentFrame : -1};
        KeepPicture(kFlashPicture);
    }
    const s16 counter = ShakeCounter();
    if (counter == ScreenShake::kFirstDrawnCount && seen.shakenAt < 0)
    {
        KeepPicture(kSteadyPicture);
    }
    if (counter < ScreenShake::kFirstDrawnCount && seen.shakenAt < 0)
    {
        seen.shakenAt = frame;
        KeepPicture(kShakenPicture);
    }
    for (const Gibs* gibs : Fixtures::ObjectsOfClass<Gibs>())
    {
        if (seen.piecesAt < 0 && !flashing &&
            gibs->mAnimation.mFrameTableOffset == static_cast<u32>(AnimRec_Mivo(25).mFrameTableOffset))
        {
            seen.piecesAt = frame;
            seen.pieces = Look(*gibs, gibs->mAnimation);
            seen.pieces.push_back(gibs->mSpriteScale.fpValue);
            KeepPicture(kPiecesPicture);
        }
    }
    for (const ParticleBurst* burst : Fixtures::ObjectsOfType<ParticleBurst>(MivoTypes::eParticleBurst_29))
    {
        if (seen.burstAt < 0)
        {
            seen.burstAt = frame;
            seen.burst = {static_cast<long long>(burst->mType), burst->mParticleCount, burst->mSpeedShift,
                          blast ? blast->mAnimation.mCurrentFrame : -1};
        }
    }
    seen.over = frame >= seen.blastAt + kFramesAfterBlast;
    return seen.over;
}

void BlastRoomsScript()
{
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }
    MarkHero("start");

    // Up where he stands: the open door to the blast rooms, into the zone room by its door back.
    if (!GoThroughTheDoor(Fixtures::kSampleZoneCamera))
    {
        return GiveUp("intoTheZoneRoom");
    }
    MarkHero("zoneRoom");
    WaitForShotFrame();
    KeepPicture(kOutsidePicture);
    MarkHeroLook("outsideLook");

    // Three steps on to the zone's middle.
    if (!WalkTo(Fixtures::SampleZoneX()))
    {
        return GiveUp("toTheZone");
    }
    MarkHero("inZone");
    WaitForShotFrame();
    KeepPicture(kInsidePicture);
    MarkHeroLook("insideLook");

    // On to the door on, and through it into the blast room.
    if (!WalkTo(Fixtures::SampleToBlastDoorX()))
    {
        return GiveUp("toTheBlastDoor");
    }
    MarkHeroLook("atBlastDoorLook");
    if (!GoThroughTheDoor(Fixtures::kSampleBlastCamera))
    {
        return GiveUp("intoTheBlastRoom");
    }
    MarkHero("blastRoom");

    // A step to the machine and Up: a drink, and the fart power with it.
    if (!StepTo(Fixtures::SampleBlastBrewMachineX()))
    {
        return GiveUp("toTheMachine");
    }
    if (!HoldKeyUntilMotion(SDL_SCANCODE_UP, kBrewBegin, 30))
    {
        return GiveUp("brewBegins");
    }
    if (!Lockstep::WaitUntil(
            [] {
                const std::optional<HeroState> hero = LiveHero();
                return Machine() && Machine()->mBrewCount < Fixtures::kSampleBlastBrewDrinks && hero &&
                       hero->motion == 0;
            },
            300))
    {
        return GiveUp("brewEnds");
    }
    Mark("drink", {Machine()->mBrewCount});

    // Three steps on under the greeter's ledge, and the fart key there.
    if (!WalkTo(Fixtures::SampleFartX()))
    {
        return GiveUp("toTheFartPlace");
    }
    MarkHero("atFartPlace");
    Mark("facingAtFartPlace", {LiveHeroFacesLeft() ? 1 : 0});
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_X);
    const bool made = Lockstep::WaitUntil([] {
        WatchBlast();
        return Seen().fartFrom >= 0;
    }, 30);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_X);
    if (!made)
    {
        return GiveUp("fartMade");
    }
    for (const EvilFart* fart : Fixtures::ObjectsOfType<EvilFart>(MivoTypes::eEvilFart_45))
    {
        Mark("fart", {Seen().fartFrom, FP_GetExponent(fart->mPosX), FP_GetExponent(fart->mPosY),
                      static_cast<long long>(fart->mState), fart->mCountdown});
    }

    // Back to the machine, each frame watched, and a tap to face the fart.
    static s32 sTarget = 0;
    sTarget = Fixtures::SampleBlastBrewMachineX() * kUnit;
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LEFT);
    const bool back = Lockstep::WaitUntil([] {
        WatchBlast();
        const std::optional<HeroState> hero = LiveHero();
        return hero && hero->x <= sTarget + kLetGoBefore * kUnit;
    }, 200);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LEFT);
    if (!back || !Lockstep::WaitUntil([] {
            WatchBlast();
            const std::optional<HeroState> hero = LiveHero();
            return hero && hero->motion == 0;
        }, 60))
    {
        return GiveUp("backToTheMachine");
    }
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
    for (int i = 0; i < 2; ++i)
    {
        WatchBlast();
        Lockstep::WaitFrames(1);
    }
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
    if (!Lockstep::WaitUntil([] {
            WatchBlast();
            const std::optional<HeroState> hero = LiveHero();
            return hero && hero->motion == 0 && !LiveHeroFacesLeft();
        }, 60))
    {
        return GiveUp("facesTheFart");
    }
    MarkHero("waits");
    if (Seen().blastAt >= 0)
    {
        return GiveUp("blastBeforeHeWaits");
    }

    // Every frame until the blast is over.
    if (!Lockstep::WaitUntil(&WatchBlast, 400))
    {
        return GiveUp("blast");
    }
    MarkHero("after");
    const BlastSeen& seen = Seen();
    Mark("fartFrames", seen.countdowns);
    Mark("blast", {seen.blastAt});
    Mark("blastLook", seen.blast);
    Mark("greeterGone", {seen.greeterGone});
    Mark("pieces", {seen.piecesAt});
    Mark("piecesLook", seen.pieces);
    Mark("burst", {seen.burstAt});
    Mark("burstLook", seen.burst);
    Mark("knocked", {seen.knockedAt});
    Mark("knockedLook", seen.knocked);
    Mark("flash", {seen.flashAt});
    Mark("flashLook", seen.flash);
    Mark("shaken", {seen.shakenAt});
    Mark("heroMotions", seen.heroMotions);
    Lockstep::WaitFrames(3);
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

// The colour word of a frame of an animation table in the fixture writer's figures of the resource,
// as the frame's first opaque texel holds it; none where there is no such table.
std::optional<u16> FigureColour(s32 resourceId, u32 tableOffset, s32 frame)
{
    const Fixtures::AnimResourceDesc desc = Fixtures::JexAnimResource(resourceId);
    for (const Fixtures::AnimFrameTable& table : desc.tables)
    {
        if (table.offset != tableOffset || frame < 0 || static_cast<std::size_t>(frame) >= table.frames.size())
        {
            continue;
        }
        for (const u16 colour : desc.frames.at(table.frames[static_cast<std::size_t>(frame)]).colours)
        {
            if (colour != 0)
            {
                return colour;
            }
        }
    }
    return std::nullopt;
}

// How a look's figure shows on the display: its colour scaled by the colour it was drawn with.
Rgb5 ShownColour(u16 word, const std::vector<long long>& look)
{
    using enum LookField::Field;
    return Tinted(PartsOf(word), static_cast<int>(look[kRed]), static_cast<int>(look[kGreen]),
                  static_cast<int>(look[kBlue]));
}

struct Box
{
    s32 left;
    s32 top;
    s32 right;
    s32 bottom;
};

// The display's box round a world place in the room whose cell's top-left corner is given: dx and
// dy either side in display columns and lines, above by up, below by down.
Box Around(s32 x, s32 y, s32 roomLeft, s32 dx, s32 up, s32 down)
{
    const s32 column = ScaleX_PsxToPc(x - roomLeft, 0);
    const s32 line = y - kRoomsTop;
    return {std::max(0, column - dx), std::max(0, line - up), std::min(kVramDisplayWidth, column + dx),
            std::min(kVramDisplayHeight, line + down)};
}

std::size_t CountOf(const std::vector<u16>& picture, const Box& box, Rgb5 colour)
{
    std::size_t count = 0;
    for (s32 y = box.top; y < box.bottom; ++y)
    {
        for (s32 x = box.left; x < box.right; ++x)
        {
            count += PartsOf(picture.at(static_cast<std::size_t>(y * kVramDisplayWidth + x))) == colour ? 1 : 0;
        }
    }
    return count;
}

TEST(BlastRoomsEndToEndTest, TheZoneTurnsTheHeroBlueAndTheFartBlowsTheGreeterApartAndKnocksTheHeroBack)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &BlastRoomsScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;
    const auto picture = [&dir](const char* file) { return ReadWholeDisplay(dir.path() / file); };

    // Up at his start, through the open door there into the zone room, out of its door back.
    EXPECT_EQ(at("start")[kX], Fixtures::SampleZoneEntryDoorX() * kUnit);
    EXPECT_EQ(at("zoneRoom")[kCamera], Fixtures::kSampleZoneCamera);
    EXPECT_EQ(at("zoneRoom")[kX], Fixtures::SampleZoneDoorX() * kUnit);
    EXPECT_EQ(at("inZone")[kX], Fixtures::SampleZoneX() * kUnit);

    // The zone: outside it, by the door back and at the door on, he is drawn in his own tint; in its
    // middle the zone's blue is added to it, the rest alike. The kept pictures show his figure in
    // those colours.
    using enum LookField::Field;
    const std::vector<long long> outside = at("outsideLook");
    const std::vector<long long> inside = at("insideLook");
    ASSERT_EQ(outside.size(), 8u) << Describe(marks);
    ASSERT_EQ(inside.size(), 8u) << Describe(marks);
    EXPECT_EQ(inside[kRed], outside[kRed] + Fixtures::kSampleZoneRed);
    EXPECT_EQ(inside[kGreen], outside[kGreen] + Fixtures::kSampleZoneGreen);
    EXPECT_EQ(inside[kBlue], std::min<long long>(255, outside[kBlue] + Fixtures::kSampleZoneBlue));
    const std::vector<long long> atBlastDoor = at("atBlastDoorLook");
    ASSERT_EQ(atBlastDoor.size(), 8u) << Describe(marks);
    EXPECT_EQ(std::vector<long long>(atBlastDoor.begin() + kRed, atBlastDoor.begin() + kPlaceX),
              std::vector<long long>(outside.begin() + kRed, outside.begin() + kPlaceX))
        << "past the zone, his own tint again";
    const std::vector<u16> outsidePicture = picture(kOutsidePicture);
    const std::vector<u16> insidePicture = picture(kInsidePicture);
    for (const auto& [name, look, shown] :
         {std::tuple{kOutsidePicture, outside, &outsidePicture}, std::tuple{kInsidePicture, inside, &insidePicture}})
    {
        SCOPED_TRACE(name);
        const std::optional<u16> word = FigureColour(static_cast<s32>(look[kResource]), static_cast<u32>(look[kTable]),
                                                     static_cast<s32>(look[kAnimFrame]));
        ASSERT_TRUE(word.has_value());
        const Rgb5 colour = UnderAlarm(ShownColour(*word, look), AlarmRedOver(dir.path() / name));
        const Box hero =
            Around(static_cast<s32>(look[kPlaceX]), static_cast<s32>(look[kPlaceY]), kZoneRoomLeft, 20, 40, -4);
        EXPECT_GT(CountOf(*shown, hero, colour), 100u) << colour;
    }
    const Rgb5 ownColour =
        ShownColour(*FigureColour(static_cast<s32>(outside[kResource]), static_cast<u32>(outside[kTable]),
                                  static_cast<s32>(outside[kAnimFrame])),
                    outside);
    const Rgb5 blueColour =
        ShownColour(*FigureColour(static_cast<s32>(inside[kResource]), static_cast<u32>(inside[kTable]),
                                  static_cast<s32>(inside[kAnimFrame])),
                    inside);
    EXPECT_GT(blueColour.b, ownColour.b);
    EXPECT_EQ(CountOf(insidePicture, {0, 0, kVramDisplayWidth, kVramDisplayHeight},
                      UnderAlarm(ownColour, AlarmRedOver(dir.path() / kInsidePicture))),
              0u)
        << "nothing of him in his own colour in the zone";
    std::vector<u16> golden;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kInsidePicture, kExpectedInsidePictureHash,
                                                "the hero in the zone's middle", at(kInsidePicture)[0], golden));

    // The blast room: out of its door back, a drink at the machine, three steps on under the
    // greeter's ledge, facing right, where the fart comes out behind him, free, its countdown at 220.
    EXPECT_EQ(at("blastRoom")[kCamera], Fixtures::kSampleBlastCamera);
    EXPECT_EQ(at("drink")[0], Fixtures::kSampleBlastBrewDrinks - 1);
    EXPECT_EQ(at("atFartPlace")[kX], Fixtures::SampleFartX() * kUnit);
    EXPECT_EQ(at("facingAtFartPlace")[0], 0);
    const std::vector<long long> fart = at("fart");
    ASSERT_EQ(fart.size(), 5u) << Describe(marks);
    EXPECT_EQ(fart[1], Fixtures::SampleFartX() - 12) << "behind him";
    EXPECT_EQ(fart[2], at("atFartPlace")[kY] / kUnit + 22) << "below his feet";
    EXPECT_EQ(fart[3], static_cast<long long>(FartStates::Free_0));
    EXPECT_EQ(at("waits")[kX], Fixtures::SampleBlastBrewMachineX() * kUnit);

    // Its countdown falls by one each frame from 220; on its 221st update it goes off: a large
    // blast 50 above it at twice the size, in the frame after the one it showed 0 in.
    const std::vector<long long> countdowns = at("fartFrames");
    ASSERT_FALSE(countdowns.empty());
    for (std::size_t i = 1; i < countdowns.size(); ++i)
    {
        ASSERT_EQ(countdowns[i], countdowns[i - 1] - 1) << i;
    }
    EXPECT_EQ(countdowns.back(), 0);
    EXPECT_EQ(countdowns.front(), EvilFart::kFreeCountdown - 1) << "its first update in the frame it was made";
    const long long blastAt = at("blast")[0];
    EXPECT_EQ(blastAt - fart[0] + 1, EvilFart::kFreeCountdown + 1) << "the 221st update";
    const std::vector<long long> blast = at("blastLook");
    ASSERT_EQ(blast.size(), 10u) << Describe(marks);
    EXPECT_EQ(blast[kResource], Fixtures::kLargeExplosionResourceId);
    EXPECT_EQ(blast[kPlaceX], fart[1]);
    EXPECT_EQ(blast[kPlaceY], fart[2] - 50);
    EXPECT_EQ(blast[8], 0) << "large";
    EXPECT_EQ(blast[9], 2 * kUnit);

    // The pictures of the blast lie among the window's last ones.
    const long long endFrame = at("end")[kFrame];
    EXPECT_GE(at(kBeforePicture)[0], endFrame - kWindowKeepsLast + 1);

    // The fireball: its first frame drawn orange at twice its size above the blast's place (its
    // quad, twice the frame's width and height, drawn without its last column and line), where the
    // frame before showed none of it. The greeter on its ledge is still whole: nothing else is drawn
    // there.
    const std::vector<u16> before = picture(kBeforePicture);
    const std::vector<u16> fireball = picture(kFireballPicture);
    EXPECT_EQ(at(kBeforePicture)[0], blastAt - 1);
    EXPECT_EQ(at(kFireballPicture)[0], blastAt);
    const Rgb5 drawnOrange =
        ShownColour(static_cast<u16>(Fixtures::kSampleFireballRed |
                                     Fixtures::SampleFireballGreen(static_cast<int>(blast[kAnimFrame])) << 5 |
                                     Fixtures::kSampleFireballBlue << 10),
                    blast);
    const Rgb5 orange = UnderAlarm(drawnOrange, AlarmRedOver(dir.path() / kFireballPicture));
    const Box ball = Around(static_cast<s32>(blast[kPlaceX]), static_cast<s32>(blast[kPlaceY]), kBlastRoomLeft,
                            Fixtures::kSampleFireballWidth + 1, 2 * Fixtures::kSampleFireballHeight, 1);
    const std::size_t ballPixels =
        static_cast<std::size_t>(2 * Fixtures::kSampleFireballWidth - 1) * (2 * Fixtures::kSampleFireballHeight - 1);
    EXPECT_EQ(CountOf(fireball, ball, orange), ballPixels) << orange;
    EXPECT_EQ(CountOf(before, ball, UnderAlarm(drawnOrange, AlarmRedOver(dir.path() / kBeforePicture))), 0u);

    // The greeter, rolling on its ledge within the blast's reach, is gone in it, in the frame its
    // metal pieces come: their head the metal row's; the first frame of them without a flash shows
    // their figure, which the frame before the blast did not.
    const long long greeterGone = at("greeterGone")[0];
    EXPECT_GE(greeterGone, blastAt);
    EXPECT_LE(greeterGone, blastAt + 1 + 3) << "at the latest in the blast's widest reach, its frame 3";
    EXPECT_EQ(at("pieces")[0], greeterGone);
    const std::vector<long long> pieces = at("piecesLook");
    ASSERT_EQ(pieces.size(), 9u) << Describe(marks);
    EXPECT_EQ(pieces[kTable], static_cast<long long>(AnimRec_Mivo(25).mFrameTableOffset));
    EXPECT_EQ(pieces[kResource], 365);
    const std::optional<u16> metalWord =
        FigureColour(365, static_cast<u32>(pieces[kTable]), static_cast<s32>(pieces[kAnimFrame]));
    ASSERT_TRUE(metalWord.has_value());
    const Rgb5 metal = ShownColour(*metalWord, pieces);
    const std::vector<u16> piecesPicture = picture(kPiecesPicture);
    const Box piecesBox =
        Around(static_cast<s32>(pieces[kPlaceX]), static_cast<s32>(pieces[kPlaceY]), kBlastRoomLeft, 60, 80, 10);
    const Rgb5 shownMetal = UnderAlarm(metal, AlarmRedOver(dir.path() / kPiecesPicture));
    EXPECT_GT(CountOf(piecesPicture, piecesBox, shownMetal), 10u) << shownMetal;
    EXPECT_EQ(CountOf(before, piecesBox, UnderAlarm(metal, AlarmRedOver(dir.path() / kBeforePicture))), 0u);

    // The debris: a burst of orange sparks, ten pieces (twenty halved), made by the blast's
    // update on its frame 8 (the blast is first updated in the frame after the one it is made in).
    const std::vector<long long> burst = at("burstLook");
    ASSERT_EQ(burst.size(), 4u) << Describe(marks);
    EXPECT_EQ(burst[0], static_cast<long long>(BurstType::eOrangeSparks_3));
    EXPECT_EQ(burst[1], 10);
    EXPECT_EQ(burst[2], 13) << "the large blast's speed";
    EXPECT_EQ(at("burst")[0], blastAt + 1 + 8);
    EXPECT_EQ(burst[3], 8 + 1) << "the blast's frame once it has moved on";

    // The shake, made with the blast at 16, counts down once in that frame too and is first drawn at
    // 13, two frames on: its offset (-9, 0) is 15 of the display's columns, doubled in the window.
    // Video memory is drawn as ever; the window shows it displaced (checked with the window's
    // pictures below).
    EXPECT_EQ(at(kShakenPicture)[0], blastAt + 2);
    EXPECT_EQ(at(kSteadyPicture)[0], blastAt + 1);
    EXPECT_EQ(at(kShakenPicture)[2], 13);
    EXPECT_EQ(WindowShiftOfShake(at(kShakenPicture)[2]), (WindowShift{-30, 0}));
    EXPECT_EQ(WindowShiftOfShake(at(kSteadyPicture)[2]), (WindowShift{0, 0}));

    // The first flash: made by the blast's update on its frame 4, white over the whole frame (under
    // the alarm's red where it runs), shown in the window displaced by the shake's counter 10,
    // (3, -3).
    const std::vector<long long> flashLook = at("flashLook");
    ASSERT_EQ(flashLook.size(), 2u);
    EXPECT_EQ(at("flash")[0], blastAt + 1 + 4);
    EXPECT_EQ(flashLook[1], 4 + 1);
    EXPECT_EQ(at(kFlashPicture)[2], 10);
    EXPECT_EQ(WindowShiftOfShake(at(kFlashPicture)[2]), (WindowShift{10, -3}));
    const std::vector<u16> flash = picture(kFlashPicture);
    EXPECT_EQ(CountOf(flash, {0, 0, kVramDisplayWidth, kVramDisplayHeight},
                      UnderAlarm(Rgb5{31, 31, 31}, AlarmRedOver(dir.path() / kFlashPicture))),
              static_cast<std::size_t>(kVramDisplayWidth * kVramDisplayHeight));

    // The hero: standing clear of both blasts, facing them, he is knocked back in the frame after the
    // shake began, where he stood, his knock-back figure drawn; he stays unhurt all run.
    const std::vector<long long> motions = at("heroMotions");
    ASSERT_GE(motions.size(), 2u);
    EXPECT_EQ(motions[0], 0) << "standing in the frame before the blast";
    EXPECT_EQ(at("knocked")[0], blastAt + 1);
    const std::vector<long long> knocked = at("knockedLook");
    ASSERT_EQ(knocked.size(), 8u);
    EXPECT_EQ(knocked[kPlaceX], Fixtures::SampleBlastBrewMachineX());
    EXPECT_GT(std::abs(knocked[kPlaceX] - blast[kPlaceX]), 60 + 8);
    const std::optional<u16> knockedWord = FigureColour(
        static_cast<s32>(knocked[kResource]), static_cast<u32>(knocked[kTable]), static_cast<s32>(knocked[kAnimFrame]));
    ASSERT_TRUE(knockedWord.has_value());
    const std::vector<u16> knockedPicture = picture(kKnockedPicture);
    const Box heroBox =
        Around(static_cast<s32>(knocked[kPlaceX]), static_cast<s32>(knocked[kPlaceY]), kBlastRoomLeft, 30, 40, 2);
    EXPECT_GT(CountOf(knockedPicture, heroBox,
                      UnderAlarm(ShownColour(*knockedWord, knocked), AlarmRedOver(dir.path() / kKnockedPicture))),
              20u);
    EXPECT_EQ(at("after")[kX], at("waits")[kX]);

    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    const std::vector<HeroState> states = HeroStates(bytes);
    ASSERT_FALSE(states.empty());
    EXPECT_TRUE(std::all_of(states.begin(), states.end(),
                            [&](const HeroState& h) { return h.health == states.front().health; }));
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kKnockback), 1);
    EXPECT_EQ(MostObjectsOfType(bytes, kGreeterType), 1u);
    // Its beam sweeps the ledge over his head and never sees him: the greeter keeps to its patrol
    // between its bounds, rolling no faster than the patrol's 3 a frame (a chase rolls 5), until the
    // blast takes it.
    std::vector<s32> greeterXs;
    for (const std::vector<HeroState>& frame : LivingStatesByFrame(bytes, kGreeterType))
    {
        if (!frame.empty())
        {
            greeterXs.push_back(frame.front().x / kUnit);
        }
    }
    ASSERT_FALSE(greeterXs.empty());
    for (std::size_t i = 0; i < greeterXs.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_GE(greeterXs[i], Fixtures::SampleBlastGreeterLeftBoundX());
        EXPECT_LE(greeterXs[i], Fixtures::SampleBlastGreeterRightBoundX());
        if (i > 0)
        {
            EXPECT_LE(std::abs(greeterXs[i] - greeterXs[i - 1]), 3);
        }
    }
    EXPECT_GE(MostObjectsOfType(bytes, kExplosionType), 2u) << "the fart's and the greeter's";

    // The recording played back in a real window, in step to its quit: its pictures of the kept
    // frames are the ones kept live, displaced by the shake drawn in them, what that uncovers black.
    const fs::path shots = dir.path() / "shots";
    const WindowedPlay windowed = PlayInWindow(dir.path(), kRecording, shots, kShotEvery);
    ASSERT_TRUE(windowed.ok) << windowed.output;
    EXPECT_EQ(windowed.output.find("de-sync"), std::string::npos) << windowed.output;
    const WindowShots kept = ReadWindowShots(shots);
    ASSERT_TRUE(kept.placed);
    const std::vector<u16> steady = picture(kSteadyPicture);
    const std::vector<u16> shaken = picture(kShakenPicture);
    const struct
    {
        const char* name;
        const std::vector<u16>* picture;
    } shown[] = {{kOutsidePicture, &outsidePicture}, {kInsidePicture, &insidePicture},
                 {kBeforePicture, &before},          {kFireballPicture, &fireball},
                 {kKnockedPicture, &knockedPicture}, {kSteadyPicture, &steady},
                 {kShakenPicture, &shaken},          {kFlashPicture, &flash},
                 {kPiecesPicture, &piecesPicture}};
    for (const auto& [name, display] : shown)
    {
        SCOPED_TRACE(name);
        const long long frame = at(name)[0];
        ASSERT_TRUE(frame % kShotEvery == 0 || frame > endFrame - kWindowKeepsLast) << "a frame the window keeps";
        const std::optional<std::size_t> differing = WindowPixelsDifferingFromDisplay(
            kept, shots / PictureName(frame), *display, WindowShiftOfShake(at(name)[2]));
        ASSERT_TRUE(differing) << kept.files.size() << " pictures";
        EXPECT_EQ(*differing, 0u) << "of the window's pixels at frame " << frame;
    }
}

} // namespace

} // namespace BlastRoomsEndToEndTests
