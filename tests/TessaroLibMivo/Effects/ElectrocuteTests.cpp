// The electrocution: the bands it sweeps through its target's palette, its end and its stop.
#include "Effects/Electrocute.hpp"
#include "Effects/PalleteOverwriter.hpp"

#include "Psx/VramAllocator.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace ElectrocuteTests {

namespace {

// Runs the electrocution on a target whose palette has one known colour, then reads the palette
// back from video memory to see which entries changed. Electrocute creates and steps
// PalleteOverwriter bands, each band writes its colour into the target's palette when it is
// rendered, and at the end the effect restores what it saved and either damages the target or
// hides it. The bands are also tested alone, with the palette painted over before each render so
// that one step's writes stand out. Updates come before renders throughout, since an update
// chooses the entries that the next render writes.
constexpr u32 kTable = 16;
constexpr u32 kResource16 = 5150;
constexpr u32 kResource256 = 5151;
// Differs from every band colour and from the paint used in the tests, so an untouched or restored
// entry can be told from a written one.
constexpr u16 kPaletteColour = 0x0123;

// One 8 x 8 frame over a palette of 16 (4-bit) or 256 (8-bit) colours, all kPaletteColour.
Fixtures::AnimResourceDesc PalettedFigure(s32 colours)
{
    Fixtures::AnimFrame frame = Fixtures::CentredFrame(8, 8, colours == 16 ? 4 : 8, 0);
    // 64 texels for the 8 by 8 frame, each pointing at palette entry 1.
    frame.texels.assign(64, 1);
    Fixtures::AnimFrameTable table;
    // Has to be the same offset that MakePaletted gives to Animation_Init, or the target wouldn't
    // find its frames.
    table.offset = kTable;
    table.frames = {0};
    Fixtures::AnimResourceDesc desc;
    desc.frames = {frame};
    desc.tables = {table};
    desc.palette.assign(static_cast<std::size_t>(colours), kPaletteColour);
    return desc;
}

// A living object that counts what hurts it.
class Target : public LivingWorld::Living
{
public:
    // Needs a resource made by PalettedFigure. The three tint values differ, so a channel restored
    // from the wrong place would show.
    void MakePaletted(u8** resource, MivoTypes type)
    {
        ctor_408240(0);
        SetType(type);
        Animation_Init_424E10(static_cast<s32>(kTable), 8, 8, resource, 1, 1);
        mPosX = FP(500);
        mPosY = FP(100);
        SetRGB(10, 20, 30);
    }

    s16 vTakeDamage(BaseGameObject* pFrom) override
    {
        // Damage is only noted, never acted on, so the target lives through it and a second hit
        // would be counted.
        mDamagedBy.push_back(pFrom);
        return 1;
    }

    std::vector<BaseGameObject*> mDamagedBy;
};

class ElectrocuteTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        m16 = PutInHeap(Fixtures::WriteAnimResource(PalettedFigure(16)).bytes, kResource16);
        m256 = PutInHeap(Fixtures::WriteAnimResource(PalettedFigure(256)).bytes, kResource256);
    }

    void TearDown() override
    {
        // The palettes' resources are freed after the base teardown, because the targets left in
        // the world were set up from them.
        LivingWorldTest::TearDown();
        ResourceManager::FreeResource_49C330(m16);
        ResourceManager::FreeResource_49C330(m256);
    }

    Target* MakeTarget(MivoTypes type, u8** resource = nullptr)
    {
        auto* target = mivo_new<Target>();
        target->MakePaletted(resource ? resource : m16, type);
        return target;
    }

    // extra is 1 in the tests that look for a third, black band. kill decides the normal end: 1
    // damages the target, 0 hides it.
    static Electrocute* Zap(Target* target, s16 extra, s16 kill)
    {
        auto* zap = mivo_new<Electrocute>();
        zap->ctor_4E5E80(target, extra, kill);
        return zap;
    }

    // One frame of the effect: its update, then the bands' renders, which write video memory.
    static void Frame(Electrocute* zap)
    {
        zap->vUpdate();
        // Bands are found among the drawables by type. They get no update here, so the effect's
        // own update has to step them. They need no ordering table either, as they write to the
        // palette and link no primitives.
        for (s32 i = 0; i < gObjList_drawables_5C1124->Size(); ++i)
        {
            if (auto* band = dynamic_cast<PalleteOverwriter*>(gObjList_drawables_5C1124->ItemAt(i)))
            {
                band->vRender(nullptr);
            }
        }
    }

    static std::vector<u16> Palette(const Target* target)
    {
        std::vector<u16> colours(static_cast<std::size_t>(target->mAnimation.mPalDepth));
        // Reads the colours back from video memory at the place the animation's palette was given,
        // 16 or 256 of them according to its depth.
        Pal_Copy_483560(PSX_Point{target->mAnimation.mPalX, target->mAnimation.mPalY},
                        target->mAnimation.mPalDepth, colours.data(), nullptr);
        return colours;
    }

    static void PaintPalette(const Target* target, u16 colour)
    {
        const std::vector<u16> colours(static_cast<std::size_t>(target->mAnimation.mPalDepth), colour);
        Pal_Set_483510(PSX_Point{target->mAnimation.mPalX, target->mAnimation.mPalY}, target->mAnimation.mPalDepth,
                       reinterpret_cast<const u8*>(colours.data()), nullptr);
    }

    u8** m16 = nullptr;
    u8** m256 = nullptr;
};

// The entries of the band written by one render, from a palette painted over before it.
std::vector<s32> Written(const std::vector<u16>& palette, u16 band)
{
    // Works only if the palette was painted with another colour just before the render; otherwise
    // entries from earlier steps would be counted as well.
    std::vector<s32> entries;
    for (std::size_t i = 0; i < palette.size(); ++i)
    {
        if (palette[i] == band)
        {
            entries.push_back(static_cast<s32>(i));
        }
    }
    return entries;
}

// Both ends are included, so Range(9, 15) has seven entries.
std::vector<s32> Range(s32 first, s32 last)
{
    std::vector<s32> r;
    for (s32 i = first; i <= last; ++i)
    {
        r.push_back(i);
    }
    return r;
}

TEST_F(ElectrocuteTest, ABandSweepsEightEntriesAStepNeverEntryZeroAndIsDoneInItsFourthOrThirtyFourthUpdate)
{
    constexpr u16 kBand = 0x7FFF;
    constexpr u16 kClean = 0x0001;
    struct Case
    {
        MivoTypes type;
        bool big;
        // Entries written by the render after each update, from the arming one on.
        std::vector<std::vector<s32>> runs;
        s32 doneInUpdate;
    };
    std::vector<std::vector<s32>> bigRuns;
    // The starts 1, 9, ... 249 make 32 runs. The last would reach 256, so it is cut at 255 and has
    // seven entries.
    for (s32 first = 1; first <= 249; first += 8)
    {
        bigRuns.push_back(Range(first, first == 249 ? 255 : first + 7));
    }
    // One more render writes just the last entry before the band is done. With the 32 runs that
    // makes 33 writing updates, and the 34th finishes.
    bigRuns.push_back({255});
    const Case cases[] = {
        {MivoTypes::eGrox_125, false, {Range(1, 8), Range(9, 15), {15}}, 4},
        {MivoTypes::eGrox_125, true, bigRuns, 34},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.big ? "256 colours" : "16 colours");
        Target* target = MakeTarget(c.type, c.big ? m256 : m16);
        auto* band = mivo_new<PalleteOverwriter>();
        band->ctor_4228D0(PSX_Point{target->mAnimation.mPalX, target->mAnimation.mPalY},
                          target->mAnimation.mPalDepth, static_cast<s16>(kBand));
        EXPECT_EQ(band->Type(), MivoTypes::ePalOverwriter_44);
        EXPECT_TRUE(band->mFlags.Get(BaseGameObject::kDrawable));
        s32 update = 0;
        // The limit of 100 ends the loop if the band never reports that it is done; the check on
        // the count then fails instead of the test hanging.
        while (!band->mDone && update < 100)
        {
            band->vUpdate();
            ++update;
            // Painting between update and render wipes what earlier steps wrote, so what is found
            // afterwards comes from this render alone.
            PaintPalette(target, kClean);
            band->vRender(nullptr);
            const std::vector<s32> written = Written(Palette(target), kBand);
            if (band->mDone)
            {
                // The update that ends the band leaves nothing for the render to write.
                EXPECT_TRUE(written.empty());
            }
            else
            {
                // Stops before the index runs past the expected runs, should a band last longer
                // than it ought to.
                ASSERT_LT(static_cast<std::size_t>(update - 1), c.runs.size());
                EXPECT_EQ(written, c.runs[static_cast<std::size_t>(update - 1)]) << "update " << update;
            }
        }
        EXPECT_EQ(update, c.doneInUpdate);
        delete band;
    }
}

TEST_F(ElectrocuteTest, ABandForAPaletteOfFewerThanSixteenColoursWritesNothing)
{
    // Right after a 16-colour palette lies whatever is next in video memory.
    Target* target = MakeTarget(MivoTypes::eGrox_125);
    PaintPalette(target, 0x0001);
    // From no colours at all up to one short of the smallest full palette, so 16 is the first
    // depth that is swept.
    for (const s16 depth : {s16{0}, s16{1}, s16{8}, s16{15}})
    {
        SCOPED_TRACE(depth);
        auto* band = mivo_new<PalleteOverwriter>();
        band->ctor_4228D0(PSX_Point{target->mAnimation.mPalX, target->mAnimation.mPalY}, depth, 0x7FFF);
        // Six rounds are more than the four updates in which a 16-colour band runs its course.
        for (s32 i = 0; i < 6 && !band->mDone; ++i)
        {
            band->vUpdate();
            band->vRender(nullptr);
        }
        // All 16 entries of the target are read, so a write beyond the short depth would be caught
        // too.
        EXPECT_EQ(Written(Palette(target), 0x7FFF), std::vector<s32>{});
        delete band;
    }
}

TEST_F(ElectrocuteTest, ItBrightensSweepsThreeBandsAndAtTheEndPutsBackThePaletteAndTintAndDamagesOnce)
{
    Target* target = MakeTarget(MivoTypes::eGrox_125);
    Electrocute* zap = Zap(target, 1, 1);
    EXPECT_EQ(zap->Type(), MivoTypes::eElectrocute_150);
    EXPECT_EQ(zap->mTargetId, target->mObjectId);

    // The first frame makes the target white and flags it, and the effect keeps the old tint in
    // its own colour fields until the end. The bands are checked from the second frame on.
    Frame(zap);
    EXPECT_EQ(target->mRed, 255);
    EXPECT_EQ(target->mGreen, 255);
    EXPECT_EQ(target->mBlue, 255);
    EXPECT_TRUE(target->mLivingFlags & BaseZaduzGameObject::kBeingElectrocuted);
    EXPECT_EQ(zap->mRed, 10);
    EXPECT_EQ(zap->mBlue, 30);

    // The bands' sweep ends, counting from the last: white, blue after 4 updates, black after 8.
    std::vector<s32> sub;
    s32 damagedIn = 0;
    // Starts at 2 because one frame has already run. It stops when the effect is dead, with 16 as
    // a limit one beyond the expected 15.
    for (s32 update = 2; update <= 16 && !zap->mFlags.Get(BaseGameObject::kDead); ++update)
    {
        Frame(zap);
        sub.push_back(zap->vSub_4E6630());
        if (update == 2)
        {
            // The bands' colours: semi-transparent white and light blue, then plain black.
            const u16 colours[] = {static_cast<u16>(Pal_Make_Colour_4834C0(255, 255, 255, 1)),
                                   static_cast<u16>(Pal_Make_Colour_4834C0(64, 64, 255, 1)),
                                   static_cast<u16>(Pal_Make_Colour_4834C0(0, 0, 0, 0))};
            for (s32 i = 0; i < 3; ++i)
            {
                // A missing band ends the test here, before its colour is read through a null
                // pointer.
                ASSERT_NE(zap->mPalOverwriters[i], nullptr);
                EXPECT_EQ(zap->mPalOverwriters[i]->mPalColours[0], colours[i]) << "band " << i;
            }
        }
        // Runs once, in the frame of the first damage, so palette, tint, flag and damage are shown
        // to change in the same update. The render bit stays set because kill is 1.
        if (!damagedIn && !target->mDamagedBy.empty())
        {
            damagedIn = update;
            EXPECT_EQ(Palette(target), std::vector<u16>(16, kPaletteColour)) << "put back";
            EXPECT_EQ(target->mRed, 10);
            EXPECT_EQ(target->mGreen, 20);
            EXPECT_EQ(target->mBlue, 30);
            EXPECT_FALSE(target->mLivingFlags & BaseZaduzGameObject::kBeingElectrocuted);
            EXPECT_TRUE(target->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
            EXPECT_EQ(zap->mTargetId, -1);
        }
    }
    // Updates 2 to 15; the 15th finds its target gone (the id is -1) and ends it with its bands.
    const std::vector<s32> expectedSub = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 0};
    EXPECT_EQ(sub, expectedSub);
    EXPECT_EQ(damagedIn, 14);
    EXPECT_TRUE(zap->mFlags.Get(BaseGameObject::kDead));
    ASSERT_EQ(target->mDamagedBy.size(), 1u);
    EXPECT_EQ(target->mDamagedBy[0], zap);
}

TEST_F(ElectrocuteTest, WhatIsPutBackAtTheEndDependsOnTheTargetAndTheDamageFlag)
{
    struct Case
    {
        const char* what;
        MivoTypes type;
        s16 kill;
        bool paletteBack;
        s16 tint;
        bool damaged;
        bool hidden;
    };
    // The target's type decides the palette and the tint, the kill flag the damage and the hiding.
    // The third case has no saved palette, so the bands' colours stay in it, while its tint of 10
    // still comes back.
    const Case cases[] = {
        {"guard", MivoTypes::eGrox_125, 1, true, 10, true, false},
        {"hero, back to his own tint", MivoTypes::eJex_69, 1, true, 127, true, false},
        {"worker, no palette copy", MivoTypes::eTallek_110, 1, false, 10, true, false},
        {"hidden, not damaged", MivoTypes::eJex_69, 0, true, 127, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Target* target = MakeTarget(c.type);
        Electrocute* zap = Zap(target, 0, c.kill);
        // 30 frames are ample for the effect to finish; whether it did is checked right after the
        // loop.
        for (s32 i = 0; i < 30 && !zap->mFlags.Get(BaseGameObject::kDead); ++i)
        {
            Frame(zap);
        }
        EXPECT_TRUE(zap->mFlags.Get(BaseGameObject::kDead));
        const std::vector<u16> palette = Palette(target);
        EXPECT_EQ(palette[0], kPaletteColour) << "entry 0 is never written";
        // The comparison itself has to equal the flag, so the case without a copy must also show a
        // changed palette and not merely skip the check.
        EXPECT_EQ(palette == std::vector<u16>(16, kPaletteColour), c.paletteBack);
        EXPECT_EQ(target->mRed, c.tint);
        EXPECT_EQ(target->mDamagedBy.size(), c.damaged ? 1u : 0u);
        EXPECT_EQ((target->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) == 0, c.hidden);
        // The target of this case is flagged dead before the next case makes its own.
        target->mFlags.Set(BaseGameObject::kDead);
    }
}

TEST_F(ElectrocuteTest, ATargetThatDiesOrAScreenChangeEndsItAtOnceWithOneMoreDamage)
{
    struct Case
    {
        const char* what;
        s32 updatesFirst;
        bool targetDies;
        bool pathChange;
        bool ends;
    };
    // Both ways of ending early are covered, along with a camera change within the same path,
    // which must leave the effect running.
    const Case cases[] = {
        {"target dies alone", 3, true, false, true},
        {"path change before any update", 0, false, true, true},
        {"path change midway", 5, false, true, true},
        {"camera change", 5, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Target* target = MakeTarget(MivoTypes::eGrox_125);
        // The teleporter's kind: at its end the target is only hidden.
        Electrocute* zap = Zap(target, 1, 0);
        for (s32 i = 0; i < c.updatesFirst; ++i)
        {
            Frame(zap);
        }
        // The level is kept the same, so the path alone tells a path change from a mere camera
        // change.
        gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
        gMap_5C3030.nextPath = static_cast<s16>(gMap_5C3030.currentPath + (c.pathChange ? 1 : 0));
        if (c.targetDies)
        {
            target->mFlags.Set(BaseGameObject::kDead);
            // A dying target sends no message: the effect finds out in its next update. Frame
            // isn't used, so no band render comes between this update and the palette check.
            zap->vUpdate();
        }
        else
        {
            zap->vScreenChanged();
        }
        // The map is put back at once, so the next case starts with no path change pending.
        gMap_5C3030.nextPath = gMap_5C3030.currentPath;
        EXPECT_EQ(zap->mFlags.Get(BaseGameObject::kDead), c.ends);
        // kill is 0, yet the target is damaged once: the flag governs the normal end, not this
        // early one.
        EXPECT_EQ(target->mDamagedBy.size(), c.ends ? 1u : 0u);
        if (c.ends)
        {
            EXPECT_EQ(zap->mTargetId, -1);
            EXPECT_EQ(zap->vSub_4E6630(), 0) << "its bands are gone";
            // Holds even midway through the sweep, where the bands have already written over part
            // of the palette.
            EXPECT_EQ(Palette(target), std::vector<u16>(16, kPaletteColour));
            // Its tint is its own, not the zero one of an effect that never saved it.
            EXPECT_EQ(target->mRed, 10);
            EXPECT_FALSE(target->mLivingFlags & BaseZaduzGameObject::kBeingElectrocuted);
            // With its target id at -1 a further update has nobody to damage, so the count must
            // stay at 1.
            zap->vUpdate();
            EXPECT_EQ(target->mDamagedBy.size(), 1u);
        }
        target->mFlags.Set(BaseGameObject::kDead);
    }
}

} // namespace

} // namespace ElectrocuteTests
