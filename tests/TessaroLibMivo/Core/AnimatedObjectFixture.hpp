/*
 * Puts the globals that animated objects read into a known state for one test. SetUp saves the old
 * values, writes the map's level, path and camera, then makes the object list and a screen manager
 * that takes its offset from the camera just written. Zones and collision lines start out absent:
 * AddZone and SetLines build them when a test asks and publish them through the same globals.
 * DrawOverGrey and DisplayPixelAt work on the video memory bitmap, one drawing into it and the
 * other reading a pixel back. TearDown destroys the objects first, then the lists, then puts the
 * saved values back.
 */
#pragma once

#include "Core/GameLists.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/ShadowZone.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/SoftwareRenderer.hpp"
#include "Screen/ScreenManager.hpp"
#include "TessaroLibMivo/Animation/AnimationFixture.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include <array>
#include <memory>
#include <vector>

// What the animated objects draw and query against: the map on level 1, path 2 with its camera at
// (kCameraX, kCameraY), a screen manager that follows it, no collision lines and no shadow zones,
// empty object and living-object lists. Every global is put back afterwards.
class AnimatedObjectTest : public AnimationTest
{
protected:
    static constexpr s16 kLevel = 1;
    static constexpr s16 kPath = 2;
    static constexpr s32 kCameraX = 100;
    static constexpr s32 kCameraY = 50;
    static constexpr s16 kCurrentLayer = 1;
    static constexpr s16 kOtLayers = 43;

    void SetUp() override
    {
        AnimationTest::SetUp();
        mSavedObjectCount = sAccumulatedObjectCount_5C1BF4;
        mSavedLevel = gMap_5C3030.currentLevel;
        mSavedPath = gMap_5C3030.currentPath;
        mSavedCameraX = gMap_5C3030.cameraWorldX;
        mSavedCameraY = gMap_5C3030.cameraWorldY;
        mSavedScreenManager = pScreenManager_5BB5F4;
        mSavedZones = sShadowZone_dArray_5C1B80;
        mSavedLiving = gBaseZaduzGameObjects_5C1B7C;
        mSavedCollisions = sCollisions_DArray_5C1128;

        gMap_5C3030.currentLevel = kLevel;
        gMap_5C3030.currentPath = kPath;
        gMap_5C3030.cameraWorldX = FP_FromInteger(kCameraX);
        gMap_5C3030.cameraWorldY = FP_FromInteger(kCameraY);
        sShadowZone_dArray_5C1B80 = nullptr;
        sCollisions_DArray_5C1128 = nullptr;
        gBaseZaduzGameObjects_5C1B7C = Fixtures::NewList<BaseGameObject>(10);

        mObjects = std::make_unique<Fixtures::ScopedObjectList>(20);
        mScreenManager = mObjects->Make<ScreenManager>();
        mScreenManager->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        mScreenManager->mCurrentLayer = kCurrentLayer;
        pScreenManager_5BB5F4 = mScreenManager;

        // Tests compare a slot with the end marker to see that a render added nothing, so each
        // slot must hold it beforehand.
        for (PrimHeader*& slot : mOt)
        {
            slot = kOrderingTableEnd;
        }
    }

    // Draws go to the whole 640 x 240 display area of video memory.
    static void DrawIntoTheDisplayArea()
    {
        PSX_DRAWENV env{};
        PSX_SetDefDrawEnv_4F5AA0(&env, 0, 0, 640, 240);
        PSX_PutDrawEnv_4F5980(&env);
    }

    static u16 DisplayPixelAt(s32 x, s32 y)
    {
        const auto* pixels = static_cast<const u8*>(BMP_Lock_4F1FF0(GetPsxVram()));
        // The pitch counts bytes, so the row is found on the byte pointer and x then steps in
        // 16-bit pixels: (3, 2) lies at 2 * mPitch + 6. Neither coordinate is checked against the
        // bitmap. The value is copied out before the unlock.
        const u16 p = reinterpret_cast<const u16*>(pixels + y * GetPsxVram()->mPitch)[x];
        BMP_unlock_4F2100(GetPsxVram());
        return p;
    }

    // The display area cleared to the grey, then what render adds to an empty ordering table
    // drawn over it through the rasteriser.
    template <class Render>
    static void DrawOverGrey(u8 grey, Render&& render)
    {
        const PSX_RECT screen{0, 0, 640, 240};
        PSX_ClearImage_4F5BD0(&screen, grey, grey, grey);
        std::array<PrimHeader*, 44> ot{};
        PSX_ClearOTag_4F6290(ot.data(), 43);
        render(ot.data());
        SoftwareRenderer renderer;
        // The lock has to last until the walk has rasterised the whole table, and spBitmap_C2D038
        // must name the same bitmap before the walk starts.
        BMP_Lock_4F1FF0(GetPsxVram());
        spBitmap_C2D038 = GetPsxVram();
        DrawOTag_WalkOrderingTable(ot.data(), &renderer, 0, 0);
        BMP_unlock_4F2100(GetPsxVram());
        renderer.EndFrame();
    }

    // Destroys what the test made, newest first, but the fixture's screen manager.
    void DestroyMadeObjects()
    {
        // Walking down from the last index keeps a removal from disturbing the entries still to be
        // visited. Each object leaves the list before it is deleted, so the list holds no pointer
        // to freed memory.
        for (s32 i = gBaseGameObject_list_BB47C4->Size() - 1; i >= 0; --i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj != mScreenManager)
            {
                gBaseGameObject_list_BB47C4->RemoveAt(i);
                delete obj;
            }
        }
    }

    void TearDown() override
    {
        // The objects go first, while the zone list, the lines and the living-object list they may
        // have been using still exist. This also destroys the screen manager, so mScreenManager
        // dangles from here on.
        mObjects.reset();
        if (mZones)
        {
            Fixtures::DeleteList(mZones);
        }
        if (mLines)
        {
            // ctor_418930 was called by hand on this object, so its counterpart is too, before the
            // memory itself is released.
            mLines->dtor_4189F0();
            mLines.reset();
        }
        Fixtures::DeleteList(gBaseZaduzGameObjects_5C1B7C);

        gBaseZaduzGameObjects_5C1B7C = mSavedLiving;
        sShadowZone_dArray_5C1B80 = mSavedZones;
        sCollisions_DArray_5C1128 = mSavedCollisions;
        pScreenManager_5BB5F4 = mSavedScreenManager;
        gMap_5C3030.currentLevel = mSavedLevel;
        gMap_5C3030.currentPath = mSavedPath;
        gMap_5C3030.cameraWorldX = mSavedCameraX;
        gMap_5C3030.cameraWorldY = mSavedCameraY;
        sAccumulatedObjectCount_5C1BF4 = mSavedObjectCount;
        AnimationTest::TearDown();
    }

    // A zone over the rectangle that adds the colour, laid out as the zone's record gives it.
    ShadowZone* AddZone(s16 x1, s16 y1, s16 x2, s16 y2, s32 r, s32 g, s32 b, s16 scaleKind = 0)
    {
        // Made with the first zone, so a test that adds none runs with the global still null.
        if (!mZones)
        {
            mZones = Fixtures::NewList<BaseGameObject>(4);
            sShadowZone_dArray_5C1B80 = mZones;
        }
        ShadowZone* zone = mObjects->Make<ShadowZone>();
        // The corners become a centre and half sizes: x 150 to 250 gives half width 50 and centre
        // 200. An odd extent loses a pixel, 0 to 5 giving half width 2 and centre 2. The core is
        // 75 smaller on each side and stops at 0, so a half width of 200 leaves 125 and one of 50
        // leaves none.
        zone->mHalfWidth = static_cast<s16>((x2 - x1) / 2);
        zone->mHalfHeight = static_cast<s16>((y2 - y1) / 2);
        zone->mCentreX = static_cast<s16>(x1 + zone->mHalfWidth);
        zone->mCentreY = static_cast<s16>(y1 + zone->mHalfHeight);
        zone->mCoreHalfWidth = static_cast<s16>(std::max(zone->mHalfWidth - 75, 0));
        zone->mCoreHalfHeight = static_cast<s16>(std::max(zone->mHalfHeight - 75, 0));
        zone->mRed = FP_FromInteger(r);
        zone->mGreen = FP_FromInteger(g);
        zone->mBlue = FP_FromInteger(b);
        zone->mScaleKind = scaleKind;
        mZones->Push_Back(zone);
        return zone;
    }

    // The path's collision lines, current until the test ends.
    void SetLines(const std::vector<Fixtures::PathLineDesc>& lines)
    {
        // A second call closes the earlier lines before the bytes and the info they were built
        // from are overwritten below.
        if (mLines)
        {
            mLines->dtor_4189F0();
        }
        Fixtures::PathResourceDesc desc;
        desc.lines = lines;
        mLineBytes = Fixtures::WritePathResource(desc).bytes;
        mLineInfo = CollisionInfo{};
        mLineInfo.lineCount = static_cast<u32>(lines.size());
        mLines = std::make_unique<Collisions>();
        mLines->ctor_418930(&mLineInfo, mLineBytes.data(), static_cast<u32>(mLineBytes.size()));
        sCollisions_DArray_5C1128 = mLines.get();
    }

    static Fixtures::PathLineDesc Line(s16 x1, s16 y1, s16 x2, s16 y2, u8 type = 0)
    {
        Fixtures::PathLineDesc line;
        line.x1 = x1;
        line.y1 = y1;
        line.x2 = x2;
        line.y2 = y2;
        line.type = type;
        return line;
    }

    std::unique_ptr<Fixtures::ScopedObjectList> mObjects;
    // Owned by mObjects, as is each zone in mZones; this is just a pointer to it.
    ScreenManager* mScreenManager = nullptr;
    PrimHeader* mOt[kOtLayers] = {};

private:
    s32 mSavedObjectCount = 0;
    s16 mSavedLevel = 0;
    s16 mSavedPath = 0;
    FixedPoint mSavedCameraX;
    FixedPoint mSavedCameraY;
    ScreenManager* mSavedScreenManager = nullptr;
    DynamicArrayT<BaseGameObject>* mSavedZones = nullptr;
    DynamicArrayT<BaseGameObject>* mSavedLiving = nullptr;
    Collisions* mSavedCollisions = nullptr;
    DynamicArrayT<BaseGameObject>* mZones = nullptr;
    // The bytes and the info are members because mLines is constructed from their addresses, and
    // so they have to live as long as it does.
    std::vector<u8> mLineBytes;
    CollisionInfo mLineInfo{};
    std::unique_ptr<Collisions> mLines;
};
