// The first game's body and voice sounds of living objects, seen through the records, volumes,
// pitch ranges and sequences they hand the engine.
#include "Hero/HeskJexSounds.hpp"

#include "Core/HeskBaseZaduzGameObject.hpp"
#include "Core/HeskMemory.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "Map/HeskMap.hpp"
#include "Math/Math.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "TessaroLibHesk/Sound/HeskSoundRecorder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace HeskJexSoundsTests {

namespace {

using Hesk::EnvironmentSfx;
using Hesk::QelSounds;
using HeskSoundTestSupport::PlayedDefinition;
using HeskSoundTestSupport::StartedSequence;

constexpr FixedPoint kFullScale = FP_FromInteger(1);
constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);
constexpr s16 kOwn = 0x7FFF;

// A record as the table gives it: program, note, default volume and its own pitch range.
struct Rec
{
    s32 program;
    s32 note;
    s32 volume;
    s16 pitchMin;
    s16 pitchMax;
};

// The record played at one volume on both sides over the pitch range asked.
PlayedDefinition Heard(const Rec& r, s16 volume, s16 pitchMin, s16 pitchMax)
{
    return {0, r.program, r.note, r.volume, r.pitchMin, r.pitchMax, volume, volume, pitchMin, pitchMax};
}

// Records of the shared table that the cases below name.
constexpr Rec kRec0 = {3, 69, 60, -1, 1};
constexpr Rec kRec2 = {3, 59, 67, -1, 1};
constexpr Rec kRec9 = {3, 72, 70, -1, 1};
constexpr Rec kRec5 = {3, 67, 45, -1, 1};
constexpr Rec kRec11 = {4, 37, 50, -127, 0};
constexpr Rec kRec12 = {4, 38, 50, -127, 0};
constexpr Rec kRec15 = {4, 38, 55, 0, 127};
constexpr Rec kRec48 = {65, 64, 80, 0, 0};
constexpr Rec kVoice8 = {60, 63, 127, 0, 0};
constexpr Rec kVoice11 = {61, 57, 127, 0, 0};
// The general table's sound effect 37.
constexpr Rec kPushEffect = {11, 60, 60, -1, 1};

EnvironmentSfx Env(s32 id)
{
    return static_cast<EnvironmentSfx>(id);
}

QelSounds Voice(s32 id)
{
    return static_cast<QelSounds>(id);
}

class HeskJexSoundsTest : public HeskSoundTestSupport::HeskSoundTest
{
protected:
    void SetUp() override
    {
        HeskSoundTest::SetUp();
        mSavedLevel = Hesk::gMap_507BA8.mCurrentLevel;
        mSavedSeed = sRandomSeed_5D1E10;
        Hesk::gMap_507BA8.mCurrentLevel = 1;
    }

    void TearDown() override
    {
        Hesk::sActiveHero_507678 = nullptr;
        for (Hesk::BaseZaduzGameObject* object : mObjects)
        {
            object->Vdtor(1);
        }
        Hesk::gMap_507BA8.mCurrentLevel = mSavedLevel;
        sRandomSeed_5D1E10 = mSavedSeed;
        HeskSoundTest::TearDown();
    }

    // A living object outside every list, at the scale.
    Hesk::BaseZaduzGameObject* Object(FixedPoint scale)
    {
        auto* object = Hesk::hesk_new<Hesk::BaseZaduzGameObject>();
        object->mSpriteScale = scale;
        mObjects.push_back(object);
        return object;
    }

    std::vector<Hesk::BaseZaduzGameObject*> mObjects;
    s16 mSavedLevel = 0;
    u8 mSavedSeed = 0;
};

// ---- Body sounds ----

// Every id that plays one fixed record, asked at the record's own volume and pitch range.
TEST_F(HeskJexSoundsTest, EachBodySoundPlaysItsRecord)
{
    const struct
    {
        s32 id;
        Rec rec;
    } rows[] = {
        {3, kRec5},
        {4, {3, 58, 52, -1, 1}},
        {6, kRec2},
        {7, {4, 59, 50, -1, 1}},
        {8, {3, 57, 60, -1, 1}},
        {10, {11, 61, 60, -1, 0}},
        {12, {23, 60, 90, 0, 0}},
        {14, {4, 72, 127, -1, 1}},
        {16, {11, 61, 60, -1, 0}},
        {17, {11, 62, 60, -1, 1}},
        {18, {11, 64, 60, -1, 1}},
        {19, {11, 65, 50, -1, 1}},
        {20, {11, 64, 50, -1, 1}},
        {21, {11, 66, 50, -1, 1}},
    };
    for (const auto& row : rows)
    {
        ForgetSounds();
        Hesk::Environment_SFX_42A220(Env(row.id), 0, kOwn, nullptr);
        const std::vector<PlayedDefinition> expected = {Heard(row.rec, static_cast<s16>(row.rec.volume), kOwn, kOwn)};
        EXPECT_EQ(Played(), expected) << "id " << row.id;
    }
}

// Volume 0 is the record's default, then two thirds for an object at exactly half scale; the
// pitch given is the low end of the range, the record's own the high end. Id 0 is always at 40.
TEST_F(HeskJexSoundsTest, BodySoundVolumesFollowTheObjectsPlane)
{
    const struct
    {
        const char* what;
        s32 id;
        s32 volume;
        s32 pitch;
        std::optional<FixedPoint> scale; // none: no object
        PlayedDefinition expected;
    } cases[] = {
        {"default, no object", 3, 0, kOwn, std::nullopt, Heard(kRec5, 45, kOwn, kOwn)},
        {"default, full scale", 3, 0, kOwn, kFullScale, Heard(kRec5, 45, kOwn, kOwn)},
        {"default, half scale", 3, 0, kOwn, kHalfScale, Heard(kRec5, 30, kOwn, kOwn)},
        {"default, just off half scale", 3, 0, kOwn, FP_FromRaw(0x8001), Heard(kRec5, 45, kOwn, kOwn)},
        {"given, half scale", 3, 61, kOwn, kHalfScale, Heard(kRec5, 40, kOwn, kOwn)},
        {"given, full scale", 3, 61, kOwn, kFullScale, Heard(kRec5, 61, kOwn, kOwn)},
        {"negative passes to the player", 3, -5, kOwn, kFullScale, Heard(kRec5, -5, kOwn, kOwn)},
        {"pitch given", 3, 0, -383, std::nullopt, Heard(kRec5, 45, -383, kOwn)},
        {"slide stop ignores the volume", 0, 99, kOwn, kFullScale, Heard(kRec11, 40, kOwn, kOwn)},
        {"slide stop by default", 0, 0, kOwn, std::nullopt, Heard(kRec11, 40, kOwn, kOwn)},
        {"slide stop at half scale", 0, 0, kOwn, kHalfScale, Heard(kRec11, 26, kOwn, kOwn)},
    };
    for (const auto& c : cases)
    {
        ForgetSounds();
        Hesk::BaseZaduzGameObject* object = c.scale ? Object(*c.scale) : nullptr;
        Hesk::Environment_SFX_42A220(Env(c.id), c.volume, c.pitch, object);
        EXPECT_EQ(Played(), std::vector<PlayedDefinition>{c.expected}) << c.what;
    }
}

// Footsteps draw the record first and then, only for volume 0, the volume. From seed 0 the
// table's bytes are 53 and 133 (the other order would give another record); from seed 4, 167
// and 66.
TEST_F(HeskJexSoundsTest, FootstepsDrawTheRecordBeforeTheVolume)
{
    const struct
    {
        const char* what;
        s32 id;
        u8 seed;
        s32 volume;
        std::optional<FixedPoint> scale;
        PlayedDefinition expected;
        u8 seedAfter;
    } cases[] = {
        {"walk", 1, 0, 0, std::nullopt, Heard(kRec12, 57, kOwn, kOwn), 2},
        {"walk at half scale", 1, 0, 0, kHalfScale, Heard(kRec12, 38, kOwn, kOwn), 2},
        {"walk at a given volume", 1, 0, 30, std::nullopt, Heard(kRec12, 30, kOwn, kOwn), 1},
        {"walk from seed 2 (73, 226)", 1, 2, 0, std::nullopt, Heard(kRec11, 55, kOwn, kOwn), 4},
        {"run", 2, 0, 0, std::nullopt, Heard(kRec15, 69, kOwn, kOwn), 2},
        {"run from seed 4", 2, 4, 0, std::nullopt, Heard(kRec15, 67, kOwn, kOwn), 6},
        {"run at a given volume, half scale", 2, 0, 90, kHalfScale, Heard(kRec15, 60, kOwn, kOwn), 1},
    };
    for (const auto& c : cases)
    {
        ForgetSounds();
        Hesk::BaseZaduzGameObject* object = c.scale ? Object(*c.scale) : nullptr;
        sRandomSeed_5D1E10 = c.seed;
        Hesk::Environment_SFX_42A220(Env(c.id), c.volume, kOwn, object);
        EXPECT_EQ(Played(), std::vector<PlayedDefinition>{c.expected}) << c.what;
        EXPECT_EQ(sRandomSeed_5D1E10, c.seedAfter) << c.what;
    }
}

// The heavy landing plays two records: at the caller's volume (0 each record's own), or, for a
// small object asking for its default or less, each at half of its own default.
TEST_F(HeskJexSoundsTest, HeavyLandingPlaysTwoRecords)
{
    const struct
    {
        const char* what;
        s32 volume;
        s32 pitch;
        std::optional<FixedPoint> scale;
        s16 bodyVolume;
        s16 voiceVolume;
    } cases[] = {
        {"default, no object", 0, kOwn, std::nullopt, 0, 0},
        {"default, full scale", 0, kOwn, kFullScale, 0, 0},
        {"default, half scale", 0, kOwn, kHalfScale, 33, 40},
        {"negative, half scale", -3, kOwn, kHalfScale, 33, 40},
        {"given, half scale", 50, kOwn, kHalfScale, 50, 50},
        {"given with a pitch", 70, -200, std::nullopt, 70, 70},
    };
    for (const auto& c : cases)
    {
        ForgetSounds();
        Hesk::BaseZaduzGameObject* object = c.scale ? Object(*c.scale) : nullptr;
        Hesk::Environment_SFX_42A220(Env(5), c.volume, c.pitch, object);
        const s16 low = static_cast<s16>(c.pitch);
        const std::vector<PlayedDefinition> expected = {Heard(kRec2, c.bodyVolume, low, kOwn),
                                                        Heard(kRec48, c.voiceVolume, low, kOwn)};
        EXPECT_EQ(Played(), expected) << c.what;
    }
}

// Turning and starting to push (ids 9 and 11) play the general sound effect 37 at 35, or 20 at
// half scale, over its own pitch range whatever the caller asks.
TEST_F(HeskJexSoundsTest, TurnAndPushStartPlayTheGeneralEffect)
{
    for (const s32 id : {9, 11})
    {
        const struct
        {
            std::optional<FixedPoint> scale;
            s16 volume;
        } cases[] = {{std::nullopt, 35}, {kFullScale, 35}, {kHalfScale, 20}};
        for (const auto& c : cases)
        {
            ForgetSounds();
            Hesk::BaseZaduzGameObject* object = c.scale ? Object(*c.scale) : nullptr;
            Hesk::Environment_SFX_42A220(Env(id), 90, -500, object);
            EXPECT_EQ(Played(), std::vector<PlayedDefinition>{Heard(kPushEffect, c.volume, -1, 1)})
                << "id " << id << " volume " << c.volume;
        }
    }
}

// Id 13 plays record 2 on levels 1, 12 and 13 and record 9 everywhere else.
TEST_F(HeskJexSoundsTest, KnockbackDependsOnTheLevel)
{
    const struct
    {
        s16 level;
        Rec rec;
    } cases[] = {{1, kRec2}, {12, kRec2}, {13, kRec2}, {0, kRec9}, {2, kRec9}, {14, kRec9}};
    for (const auto& c : cases)
    {
        ForgetSounds();
        Hesk::gMap_507BA8.mCurrentLevel = c.level;
        Hesk::Environment_SFX_42A220(Env(13), 0, kOwn, nullptr);
        EXPECT_EQ(Played(), std::vector<PlayedDefinition>{Heard(c.rec, static_cast<s16>(c.rec.volume), kOwn, kOwn)})
            << "level " << c.level;
    }
}

// Id 15 is silent; ids past 21 (only the low byte counts) play the first record.
TEST_F(HeskJexSoundsTest, SilentAndUnknownBodySounds)
{
    EXPECT_EQ(Hesk::Environment_SFX_42A220(Env(15), 0, kOwn, Object(kFullScale)), 0);
    EXPECT_TRUE(Played().empty());

    for (const s32 id : {22, 255})
    {
        ForgetSounds();
        Hesk::Environment_SFX_42A220(Env(id), 0, kOwn, nullptr);
        EXPECT_EQ(Played(), std::vector<PlayedDefinition>{Heard(kRec0, static_cast<s16>(kRec0.volume), kOwn, kOwn)})
            << id;
    }
}

// ---- Voices ----

// Every voice but 16 plays record 30 + id at its own volume and the pitch as both ends.
TEST_F(HeskJexSoundsTest, EachVoicePlaysItsRecord)
{
    const Rec rows[] = {
        {0, 0, 0, 0, 0},       {58, 61, 97, 0, 0},  {58, 60, 97, 0, 0},  {59, 60, 127, 0, 0}, {59, 61, 127, 0, 0},
        {59, 62, 127, 0, 0},   {59, 63, 110, 0, 0}, {60, 61, 127, 0, 0}, kVoice8,             {61, 55, 127, 0, 0},
        {61, 56, 127, 0, 0},   kVoice11,            {61, 58, 127, 0, 0}, {61, 59, 127, 0, 0}, {61, 60, 127, 0, 0},
        {61, 61, 127, 0, 0},   {0, 0, 0, 0, 0},     {65, 60, 127, 0, 0}, {65, 64, 80, 0, 0},
    };
    for (s32 id = 0; id <= 18; ++id)
    {
        if (id == 16)
        {
            continue;
        }
        ForgetSounds();
        const Rec& rec = rows[id];
        EXPECT_EQ(Hesk::Tallek_SFX_42A4D0(Voice(id), 0, 0, nullptr), 0) << "no bank is loaded";
        EXPECT_EQ(Played(), std::vector<PlayedDefinition>{Heard(rec, static_cast<s16>(rec.volume), 0, 0)})
            << "voice " << id;
        EXPECT_TRUE(Started().empty()) << "voice " << id;
    }
}

TEST_F(HeskJexSoundsTest, VoiceVolumeAndPitch)
{
    constexpr Rec kShrug = {61, 61, 127, 0, 0};
    const struct
    {
        const char* what;
        s32 volume;
        s32 pitch;
        std::optional<FixedPoint> scale;
        PlayedDefinition expected;
    } cases[] = {
        {"default, full scale", 0, 0, kFullScale, Heard(kShrug, 127, 0, 0)},
        {"default, half scale", 0, 0, kHalfScale, Heard(kShrug, 84, 0, 0)},
        {"given, half scale", 90, 0, kHalfScale, Heard(kShrug, 60, 0, 0)},
        {"given, no object", 45, -200, std::nullopt, Heard(kShrug, 45, -200, -200)},
        {"fixed pitch", 0, 1000, std::nullopt, Heard(kShrug, 127, 1000, 1000)},
    };
    for (const auto& c : cases)
    {
        ForgetSounds();
        Hesk::BaseZaduzGameObject* object = c.scale ? Object(*c.scale) : nullptr;
        Hesk::Tallek_SFX_42A4D0(QelSounds::eShrug_15, c.volume, c.pitch, object);
        EXPECT_EQ(Played(), std::vector<PlayedDefinition>{c.expected}) << c.what;
    }
}

// Voice 16 starts sequence 23 once at 110 on both sides, 85 at half scale, and plays no record.
TEST_F(HeskJexSoundsTest, VoiceSixteenStartsASequence)
{
    const struct
    {
        std::optional<FixedPoint> scale;
        s16 volume;
    } cases[] = {{std::nullopt, 110}, {kFullScale, 110}, {kHalfScale, 85}};
    for (const auto& c : cases)
    {
        ForgetSounds();
        Hesk::BaseZaduzGameObject* object = c.scale ? Object(*c.scale) : nullptr;
        EXPECT_EQ(Hesk::Tallek_SFX_42A4D0(QelSounds::eAlarmed_16, 40, 300, object), 0);
        EXPECT_TRUE(Played().empty());
        EXPECT_EQ(Started(), (std::vector<StartedSequence>{{23, 1, c.volume, c.volume}})) << c.volume;
    }
}

// The hero's voice 8 sounds as 11 on levels 12 and 13 only; nobody else's does.
TEST_F(HeskJexSoundsTest, HerosVoiceEightChangesOnLevelsTwelveAndThirteen)
{
    Hesk::Jex hero;
    hero.mSpriteScale = kFullScale;
    Hesk::sActiveHero_507678 = &hero;
    Hesk::BaseZaduzGameObject* worker = Object(kFullScale);
    const struct
    {
        const char* what;
        s16 level;
        Hesk::BaseZaduzGameObject* speaker;
        Rec rec;
    } cases[] = {
        {"hero on 12", 12, &hero, kVoice11},
        {"hero on 13", 13, &hero, kVoice11},
        {"hero on 1", 1, &hero, kVoice8},
        {"hero on 14", 14, &hero, kVoice8},
        {"worker on 12", 12, worker, kVoice8},
        {"no speaker on 13", 13, nullptr, kVoice8},
    };
    for (const auto& c : cases)
    {
        ForgetSounds();
        Hesk::gMap_507BA8.mCurrentLevel = c.level;
        Hesk::Tallek_SFX_42A4D0(QelSounds::eVoice8_8, 0, 0, c.speaker);
        EXPECT_EQ(Played(), std::vector<PlayedDefinition>{Heard(c.rec, 127, 0, 0)}) << c.what;
    }
}

TEST_F(HeskJexSoundsTest, VoicesOutsideTheTablePlayNothing)
{
    for (const s32 id : {-1, 19, 30, -32768})
    {
        ForgetSounds();
        Fixtures::LogCapture log;
        EXPECT_EQ(Hesk::Tallek_SFX_42A4D0(Voice(id), 0, 0, nullptr), 0);
        EXPECT_TRUE(Played().empty()) << id;
        EXPECT_TRUE(Started().empty()) << id;
        EXPECT_TRUE(log.Contains("Voice sound " + std::to_string(id) + " is outside 0 to 18: nothing plays")) << id;
    }
}

} // namespace

} // namespace HeskJexSoundsTests
