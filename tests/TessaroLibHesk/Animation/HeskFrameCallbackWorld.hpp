/*
 * Records what frame callbacks ask the game for, so that a test can compare it with expected
 * values. The fixture's SetUp installs observers that turn requests for bullets, flashes, shells
 * and blood into comparable, printable structs in vectors, while sounds go to a separate recorder.
 * A test then runs a table entry through RunCallback and reads the vectors and Played(). The
 * records outlive a single test, so both SetUp and TearDown empty them.
 */
#pragma once

#include "Animation/HeskAnimationBase.hpp"
#include "Animation/HeskFrameCallbacks.hpp"
#include "Core/HeskGameLists.hpp"
#include "Effects/HeskBlood.hpp"
#include "Effects/HeskBulletShell.hpp"
#include "Effects/HeskParticle.hpp"
#include "Hazards/HeskBullet.hpp"
#include "Map/HeskMap.hpp"
#include "Sound/HeskSfx.hpp"
#include "TessaroLibHesk/Sound/HeskSoundRecorder.hpp"
#include "fixtures/Common/AnimationResource.hpp"
#include "fixtures/Hesk/HeskLivingWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace HeskFrameCallbackTestSupport {

inline constexpr FixedPoint kFullScale = FP_FromInteger(1);
// Raw 0x8000 is half of 0x10000, the raw value of one in 16.16 fixed point.
inline constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);

// The objects the callbacks ask for while those are not built, as their watchers see them.
struct BulletCall
{
    Hesk::BaseZaduzGameObject* shooter;
    Hesk::BulletType kind;
    FixedPoint x;
    FixedPoint y;
    FixedPoint xDistance;
    s32 unused;
    FixedPoint scale;
    s16 count;
    bool operator==(const BulletCall&) const = default;
};

struct FlashCall
{
    FixedPoint x;
    FixedPoint y;
    s8 direction;
    FixedPoint scale;
    bool operator==(const FlashCall&) const = default;
};

struct ShellCall
{
    FixedPoint x;
    FixedPoint y;
    s16 direction;
    FixedPoint scale;
    bool operator==(const ShellCall&) const = default;
};

struct BloodCall
{
    FixedPoint x;
    FixedPoint y;
    FixedPoint xOffset;
    FixedPoint yOffset;
    FixedPoint scale;
    s16 count;
    bool operator==(const BloodCall&) const = default;
};

// Prints the raw value, so kHalfScale reads 0x8000. The stream keeps its base, so without the
// switch back to decimal a count of 16 printed after a scale would read 10.
inline std::ostream& operator<<(std::ostream& os, FixedPoint v)
{
    return os << "0x" << std::hex << v.fpValue << std::dec;
}
// gtest finds PrintTo through the argument's namespace, so these overloads have to stay beside
// their structs. The shooter is compared but not printed: two bullets that print alike and still
// differ have different shooters.
inline void PrintTo(const BulletCall& c, std::ostream* os)
{
    *os << "{kind " << static_cast<s32>(c.kind) << ", at " << c.x << "/" << c.y << ", distance " << c.xDistance
        << ", " << c.unused << ", scale " << c.scale << ", count " << c.count << "}";
}
// The cast makes the s8 direction print as a number instead of a character.
inline void PrintTo(const FlashCall& c, std::ostream* os)
{
    *os << "{at " << c.x << "/" << c.y << ", direction " << static_cast<s32>(c.direction) << ", scale " << c.scale
        << "}";
}
inline void PrintTo(const ShellCall& c, std::ostream* os)
{
    *os << "{at " << c.x << "/" << c.y << ", direction " << c.direction << ", scale " << c.scale << "}";
}
inline void PrintTo(const BloodCall& c, std::ostream* os)
{
    *os << "{at " << c.x << "/" << c.y << ", offset " << c.xOffset << "/" << c.yOffset << ", scale " << c.scale
        << ", count " << c.count << "}";
}

// Each vector keeps its calls in the order they were made, but nothing records the order between,
// say, a bullet and a flash. They are namespace-scope variables so that the captureless lambdas in
// SetUp can reach them.
inline std::vector<BulletCall> sBullets;
inline std::vector<FlashCall> sFlashes;
inline std::vector<ShellCall> sShells;
inline std::vector<BloodCall> sBlood;

// A path with the lines a test gives (on the map's current level and path), the object lists, the
// sound definitions played and the objects asked for. The dead stand-ins those leave in the
// object list are destroyed at the end with the test's own objects.
class HeskFrameCallbackWorld : public Fixtures::HeskLivingWorld
{
protected:
    static constexpr s16 kLevel = 13;
    static constexpr s16 kPath = 19;

    HeskFrameCallbackWorld()
        : HeskLivingWorld(kLevel, kPath)
    {
    }

    void SetUp() override
    {
        HeskLivingWorld::SetUp();
        Hesk::gMap_507BA8.mCurrentLevel = kLevel;
        Hesk::gMap_507BA8.mCurrentPath = kPath;
        LoadPathBlock({}, {});
        ForgetAll();
        Hesk::gBulletObserverForTests = [](Hesk::BaseZaduzGameObject* shooter, Hesk::BulletType kind, FixedPoint x,
                                           FixedPoint y, FixedPoint xDistance, s32 unused, FixedPoint scale,
                                           s16 count) {
            sBullets.push_back({shooter, kind, x, y, xDistance, unused, scale, count});
        };
        Hesk::gShootingFireObserverForTests = [](FixedPoint x, FixedPoint y, s8 direction, FixedPoint scale) {
            sFlashes.push_back({x, y, direction, scale});
        };
        Hesk::gBulletShellObserverForTests = [](FixedPoint x, FixedPoint y, s16 direction, FixedPoint scale) {
            sShells.push_back({x, y, direction, scale});
        };
        Hesk::gBloodObserverForTests = [](FixedPoint x, FixedPoint y, FixedPoint xOffset, FixedPoint yOffset,
                                          FixedPoint scale, s16 count) {
            sBlood.push_back({x, y, xOffset, yOffset, scale, count});
        };
        Sound_SetDefinitionObserverForTests(&HeskSoundTestSupport::RecordHeskDefinition);
    }

    void TearDown() override
    {
        // The observers go first, so that the destruction below adds no records and none stays
        // installed for a test without this fixture.
        Sound_SetDefinitionObserverForTests(nullptr);
        Hesk::gBulletObserverForTests = nullptr;
        Hesk::gShootingFireObserverForTests = nullptr;
        Hesk::gBulletShellObserverForTests = nullptr;
        Hesk::gBloodObserverForTests = nullptr;
        ForgetAll();
        DestroyStandIns();
        HeskLivingWorld::TearDown();
    }

    static void ForgetAll()
    {
        sBullets.clear();
        sFlashes.clear();
        sShells.clear();
        sBlood.clear();
        HeskSoundTestSupport::sHeskPlayedDefinitions.clear();
    }

    // The definitions played so far.
    static const std::vector<HeskSoundTestSupport::PlayedDefinition>& Played()
    {
        return HeskSoundTestSupport::sHeskPlayedDefinitions;
    }

    // What playing the sound effect at the volume hands the engine, for comparison.
    static HeskSoundTestSupport::PlayedDefinition SoundEffect(Hesk::SoundEffect id, s16 volume)
    {
        // The effect is really played through the recorder, so the records so far are put aside
        // and restored, and Played() is the same before and after.
        const auto before = HeskSoundTestSupport::sHeskPlayedDefinitions;
        HeskSoundTestSupport::sHeskPlayedDefinitions.clear();
        Hesk::SFX_Play_43AD70(id, volume, nullptr);
        // Copied, because the next line replaces the vector's contents. at(0) throws if nothing
        // was recorded, as when SetUp has not installed the recorder.
        const HeskSoundTestSupport::PlayedDefinition played = HeskSoundTestSupport::sHeskPlayedDefinitions.at(0);
        HeskSoundTestSupport::sHeskPlayedDefinitions = before;
        return played;
    }

    // The stand-ins of unbuilt objects are dead at once; they go as the delete pass would take them.
    void DestroyStandIns()
    {
        auto* list = Hesk::gBaseGameObject_list_9F2DF0;
        // Goes down from the end because removal moves the last item into the freed slot: with
        // four items, removing slot 1 puts item 3 there, which has been looked at already.
        for (s32 i = list->Size() - 1; i >= 0; --i)
        {
            Hesk::BaseGameObject* obj = list->ItemAt(i);
            if (obj && obj->IsDead() && std::find(mObjects.begin(), mObjects.end(), obj) == mObjects.end())
            {
                list->RemoveAt_SwapLast(i);
                obj->Vdtor(1);
            }
        }
    }

    // Runs the owner's own callback of the table on one data word holding the point.
    static const u32* RunCallback(Hesk::FrameCallbackOwner owner, Hesk::BaseGameObject* obj, s16 x, s16 y,
                                  u32 (&word)[1])
    {
        // The word belongs to the caller, who can compare the returned pointer with its address to
        // see how far the callback read.
        word[0] = Fixtures::CallbackOffsets(x, y);
        // The owner is used as an index without a check, so the table must have an entry for it.
        return Hesk::kFrameCallbackTable[static_cast<u32>(owner)](obj, word);
    }
};

} // namespace HeskFrameCallbackTestSupport
