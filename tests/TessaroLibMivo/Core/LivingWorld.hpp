#pragma once

// A small world for living objects: a path of 3 x 3 cells of 375 x 260 with records and collision
// lines of the test's choosing, the map at a camera of that path, the global object lists, and an
// animation whose only frame stands on the object's position. The switches start off. Every global
// it changes is put back.

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Flash.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "TessaroLibMivo/Animation/AnimationFixture.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace LivingWorld {

constexpr s32 kCellsAcross = 3;
constexpr s32 kCellsDown = 3;
constexpr s32 kCellWidth = 375;
constexpr s32 kCellHeight = 260;

// The frame-table offset of an animation row: what an object's animation holds while it shows it.
inline u32 TableOf(s32 animId)
{
    return static_cast<u32>(AnimRec_Mivo(animId).mFrameTableOffset);
}

// The test animation: one 16-bit frame of kFrameW x kFrameH drawn above and either side of the
// object's position, whose box (points 1 and 2) is the frame.
constexpr u32 kTableOffset = 16;
constexpr u8 kFrameW = 10;
constexpr u8 kFrameH = 20;
constexpr s16 kBoxLeft = -5;
constexpr s16 kBoxTop = -20;
constexpr s16 kBoxRight = 5;
constexpr s16 kBoxBottom = 0;
constexpr u32 kAnimResourceId = 4242;

inline FixedPoint Half()
{
    return FP_FromDouble(0.5);
}

inline Fixtures::PathLineDesc Line(s16 x1, s16 y1, s16 x2, s16 y2, u8 type)
{
    Fixtures::PathLineDesc line;
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    line.type = type;
    line.length = static_cast<s16>(x2 > x1 ? x2 - x1 : x1 - x2);
    return line;
}

inline Fixtures::PathLineDesc Floor(s16 x1, s16 x2, s16 y, bool halfScale = false)
{
    return Line(x1, y, x2, y, halfScale ? 4 : 0);
}

inline Fixtures::PathLineDesc Wall(s16 x, s16 y1, s16 y2, bool halfScale = false)
{
    return Line(x, y1, x, y2, halfScale ? 5 : 1);
}

inline Fixtures::AnimResourceDesc StandingFigure()
{
    Fixtures::AnimFrame frame;
    frame.width = kFrameW;
    frame.height = kFrameH;
    frame.depth = 16;
    frame.compression = 0;
    frame.xOffset = kBoxLeft;
    frame.yOffset = kBoxTop;
    frame.boundingBox[0] = kBoxLeft;
    frame.boundingBox[1] = kBoxTop;
    frame.boundingBox[2] = kBoxRight;
    frame.boundingBox[3] = kBoxBottom;
    frame.colours.assign(static_cast<std::size_t>(kFrameW) * kFrameH, 0x7C1F);

    Fixtures::AnimFrameTable table;
    table.offset = kTableOffset;
    table.frames = {0};
    Fixtures::AnimResourceDesc desc;
    desc.frames = {frame};
    desc.tables = {table};
    return desc;
}

// A living object with nothing of its own; tests drive its operations directly.
class Living : public BaseZaduzGameObject
{
public:
    void Make(u8** resource, FixedPoint x, FixedPoint y, FixedPoint scale, MivoTypes type)
    {
        ctor_408240(0);
        SetType(type);
        mSpriteScale = scale;
        Animation_Init_424E10(static_cast<s32>(kTableOffset), kFrameW, kFrameH, resource, 1, 1);
        mPosX = x;
        mPosY = y;
    }
};

// A platform built from a record of the rectangle; its box is the test animation's frame around
// its position, which the set-up puts at the rectangle's top middle, one frame height down.
class Platform : public PlatformBase
{
public:
    void Make(u8** resource, s16 x1, s16 y1, s16 x2, s16 y2, FixedPoint scale)
    {
        ctor_408240(0);
        SetType(MivoTypes::eLiftPoint_78);
        mSpriteScale = scale;
        Path_TLV record{};
        record.mTopLeft = PSX_Point{x1, y1};
        record.mBottomRight = PSX_Point{x2, y2};
        AddDynamicCollision_4971C0(static_cast<s32>(kTableOffset), kFrameW, kFrameH, resource, &record, &gMap_5C3030,
                                   0);
        if (mPlatformCollisionLine && !FP_Equal(scale, FP(1)))
        {
            mPlatformCollisionLine->mLineType = kHalfScaleLineType;
        }
    }
};

// A portal in the object list that agrees to be entered while mOpen is set.
class Portal : public BirdPortal
{
public:
    s16 vPortalClipper(s16 bOnlyWhenOpen) override
    {
        mAsked = bOnlyWhenOpen;
        return mOpen ? 1 : 0;
    }

    void Make(FixedPoint x, FixedPoint floorY, s16 enterSide)
    {
        BaseGameObject_ctor_4DBFA0(1, 0);
        SetType(MivoTypes::eBirdPortal_99);
        mXPos = x;
        mHitY = floorY;
        mYPos = FP_Subtract(floorY, FP(55));
        mEnterSide = enterSide;
    }

    bool mOpen = true;
    s16 mAsked = -1;
};

// A living object that counts the blows it takes and answers as told.
class Victim : public Living
{
public:
    s16 vTakeDamage(BaseGameObject* pFrom) override
    {
        ++mHits;
        mFrom = pFrom;
        return mAnswer;
    }
    s32 mHits = 0;
    BaseGameObject* mFrom = nullptr;
    s16 mAnswer = 1;
};

// The objects of class T in the object list, in its order.
template <class T>
std::vector<T*> ListedOf()
{
    std::vector<T*> found;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        if (auto* obj = dynamic_cast<T*>(gBaseGameObject_list_BB47C4->ItemAt(i)))
        {
            found.push_back(obj);
        }
    }
    return found;
}

// The texture-page words of the flash, which tell its blend mode.
inline std::vector<u8> PagesOf(const Flash* flash)
{
    std::vector<u8> bytes(sizeof(flash->mTPages));
    std::memcpy(bytes.data(), &flash->mTPages, bytes.size());
    return bytes;
}

// Those of a blast's white flash of the blend mode, on layer 39: one is made to learn them.
inline std::vector<u8> PagesOfWhiteFlash(TPageAbr blend)
{
    auto* flash = mivo_new<Flash>();
    flash->ctor_428570(static_cast<Layer>(39), 255, 255, 255, 1, blend, 1);
    std::vector<u8> pages = PagesOf(flash);
    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(flash);
    delete flash;
    return pages;
}

// The flashes listed now and not in before, as a blast makes them in its frame: each white, on
// layer 39, for one frame, and of blend mode 1 (pages1) or 3 (pages3), counted into blend1 or
// blend3; a flash of another blend mode is a failure.
inline void CountNewWhiteFlashes(const std::vector<Flash*>& before, const std::vector<u8>& pages1,
                                 const std::vector<u8>& pages3, s32 frame, s32& blend1, s32& blend3)
{
    for (Flash* f : ListedOf<Flash>())
    {
        if (std::find(before.begin(), before.end(), f) != before.end())
        {
            continue;
        }
        EXPECT_EQ(static_cast<s16>(f->mEffectLayer), 39);
        EXPECT_EQ(f->mRed, 255);
        EXPECT_EQ(f->mGreen, 255);
        EXPECT_EQ(f->mBlue, 255);
        EXPECT_EQ(f->mEndFrame, sGnFrame_5C1B84 + 1);
        if (PagesOf(f) == pages1)
        {
            ++blend1;
        }
        else if (PagesOf(f) == pages3)
        {
            ++blend3;
        }
        else
        {
            ADD_FAILURE() << "a flash of another blend mode on frame " << frame;
        }
    }
}

// A bare hero of the test animation at a point, standing, the active hero from now on, in the
// object ids so that a creature can keep it as its target.
inline Jex* BareHero(u8** anim, FixedPoint x, FixedPoint y, FixedPoint scale)
{
    auto* hero = mivo_new<Jex>();
    hero->ctor_408240(0);
    hero->SetType(MivoTypes::eJex_69);
    hero->Animation_Init_424E10(static_cast<s32>(kTableOffset), kFrameW, kFrameH, anim, 1, 1);
    hero->mPosX = x;
    hero->mPosY = y;
    hero->mCurrentMotion = 0;
    hero->mJexFlags = 0;
    hero->mHealth = FP(1);
    hero->mSpriteScale = scale;
    hero->mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
    sActiveHero_5C1B68 = hero;
    return hero;
}

} // namespace LivingWorld

class LivingWorldTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();

        mSavedObjects = gBaseGameObject_list_BB47C4;
        mSavedLiving = gBaseZaduzGameObjects_5C1B7C;
        mSavedPlatforms = ObjList_5C1B78;
        mSavedHero = sActiveHero_5C1B68;
        mSavedControlled = sControlledCharacter_5C1B8C;
        mSavedFrame = sGnFrame_5C1B84;
        mSavedPath = sPath_dword_BB47C0;
        mSavedCollisions = sCollisions_DArray_5C1128;
        mSavedMap = gMap_5C3030;
        mSavedSeed = sRandomSeed_5D1E10;
        mSavedSwitches = sSwitchStates_5C1A28;
        mLevelEntry = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->pathData;
        mSavedEntry = *mLevelEntry;

        static_ObjectIds_init_43EC30();
        sSwitchStates_5C1A28 = SwitchStates{};
        Events_Reset_422D70();
        gBaseGameObject_list_BB47C4 = Fixtures::NewList<BaseGameObject>(40);
        gBaseZaduzGameObjects_5C1B7C = Fixtures::NewList<BaseGameObject>(20);
        ObjList_5C1B78 = Fixtures::NewList<BaseGameObject>(20);
        sActiveHero_5C1B68 = spJex_554D5C;
        sControlledCharacter_5C1B8C = nullptr;
        sGnFrame_5C1B84 = 0;

        mData = PathData{};
        mData.right = static_cast<s16>(LivingWorld::kCellsAcross * LivingWorld::kCellWidth);
        mData.bottom = static_cast<s16>(LivingWorld::kCellsDown * LivingWorld::kCellHeight);
        mData.gridWidth = LivingWorld::kCellWidth;
        mData.gridHeight = LivingWorld::kCellHeight;
        mData.width = LivingWorld::kCellWidth;
        mData.height = LivingWorld::kCellHeight;

        gMap_5C3030 = Map{};
        gMap_5C3030.Reset_4805D0();
        gMap_5C3030.currentLevel = 0;
        gMap_5C3030.currentPath = 1;
        gMap_5C3030.pathData = &mData;
        SetCamera(1, 0);

        mAnim = PutInHeap(Fixtures::WriteAnimResource(LivingWorld::StandingFigure()).bytes, LivingWorld::kAnimResourceId);
        mPath.ctor_4DB170();
        sPath_dword_BB47C0 = &mPath;
        UseWorld({}, {});
    }

    void TearDown() override
    {
        // Everything the test made, and what that made in turn, is in the object list.
        while (!gBaseGameObject_list_BB47C4->IsEmpty())
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(0);
            gBaseGameObject_list_BB47C4->RemoveAt(0);
            delete obj;
        }
        mCollisions.dtor_4189F0();
        mPath.Free_4DB1C0();

        Fixtures::DeleteList(ObjList_5C1B78);
        Fixtures::DeleteList(gBaseZaduzGameObjects_5C1B7C);
        Fixtures::DeleteList(gBaseGameObject_list_BB47C4);
        gBaseGameObject_list_BB47C4 = mSavedObjects;
        gBaseZaduzGameObjects_5C1B7C = mSavedLiving;
        ObjList_5C1B78 = mSavedPlatforms;
        sActiveHero_5C1B68 = mSavedHero;
        sControlledCharacter_5C1B8C = mSavedControlled;
        sGnFrame_5C1B84 = mSavedFrame;
        sPath_dword_BB47C0 = mSavedPath;
        sCollisions_DArray_5C1128 = mSavedCollisions;
        gMap_5C3030 = mSavedMap;
        sRandomSeed_5D1E10 = mSavedSeed;
        // After the objects went: some reset their records or write their switches as they go.
        *mLevelEntry = mSavedEntry;
        sSwitchStates_5C1A28 = mSavedSwitches;
        Events_Reset_422D70();
        static_ObjectIds_init_43EC30();

        AnimationTest::TearDown();
    }

    // The map's camera cell; its world position is the cell's corner.
    void SetCamera(s16 cellX, s16 cellY)
    {
        gMap_5C3030.camCellX = cellX;
        gMap_5C3030.camCellY = cellY;
        gMap_5C3030.cameraWorldX = FP(cellX * LivingWorld::kCellWidth);
        gMap_5C3030.cameraWorldY = FP(cellY * LivingWorld::kCellHeight);
    }

    // The path's lines and, per cell (x + y * 3), its records; current from now on.
    void UseWorld(const std::vector<Fixtures::PathLineDesc>& lines,
                  const std::vector<std::vector<Fixtures::PathRecordDesc>>& records)
    {
        mCollisions.dtor_4189F0();
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = LivingWorld::kCellsAcross;
        desc.cellsDown = LivingWorld::kCellsDown;
        desc.lines = lines;
        desc.records = records;
        desc.records.resize(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        mLayout = Fixtures::WritePathResource(desc);
        mData.objectOffset = mLayout.objectOffset;
        mData.indexTableOffset = mLayout.indexTableOffset;

        u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Path, 1,
                                                                 static_cast<u32>(mLayout.bytes.size()));
        if (!handle)
        {
            throw std::runtime_error("no room in the resource heap");
        }
        std::memcpy(*handle, mLayout.bytes.data(), mLayout.bytes.size());
        mPath.Init_4DB200(&mData, LevelIds::eMenu_0, 1, 1, handle);
        // The path holds the reference from now on.
        ResourceManager::FreeResource_49C330(handle);

        mInfo = CollisionInfo{};
        mInfo.collisionOffset = mLayout.collisionOffset;
        mInfo.lineCount = static_cast<u32>(lines.size());
        mCollisions = Collisions{};
        mCollisions.ctor_418930(&mInfo, mLayout.bytes.data(), static_cast<u32>(mLayout.bytes.size()));
        sCollisions_DArray_5C1128 = &mCollisions;
    }

    // That world as the level's own path, with the record first in the camera's cell (1): the record
    // as the path holds it, and its stable id, for the constructor of its object.
    Path_TLV* UseWorldWithRecordFirst(const Fixtures::PathRecordDesc& record,
                                      const std::vector<Fixtures::PathLineDesc>& lines,
                                      std::vector<std::vector<Fixtures::PathRecordDesc>> records, s32* tlvInfo)
    {
        records.resize(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        records[1].insert(records[1].begin(), record);
        UseWorld(lines, records);
        *mLevelEntry = mData;
        Path_TLV* tlv = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(static_cast<TlvTypes>(record.kind), 0);
        EXPECT_NE(tlv, nullptr);
        *tlvInfo = static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(tlv));
        return tlv;
    }

    PathLine* LineAt(s32 index) { return &mCollisions.mPathLines[index]; }

    LivingWorld::Living* Make(FixedPoint x, FixedPoint y, FixedPoint scale = FP(1),
                              MivoTypes type = MivoTypes::eNone_0)
    {
        auto* obj = mivo_new<LivingWorld::Living>();
        obj->Make(mAnim, x, y, scale, type);
        return obj;
    }

    // A creature of the type at a point, standing, alive, on the plane of its scale.
    LivingWorld::Living* StandingCreature(MivoTypes type, FixedPoint x, FixedPoint y, FixedPoint scale = FP(1))
    {
        LivingWorld::Living* obj = Make(x, y, scale, type);
        obj->mHealth = FP(1);
        obj->mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
        return obj;
    }

    // A bare hero of the test animation at a point, standing, the active hero from now on, in the
    // object ids so that a creature can keep it as its target.
    Jex* MakeBareHero(FixedPoint x, FixedPoint y, FixedPoint scale = FP(1))
    {
        return LivingWorld::BareHero(mAnim, x, y, scale);
    }

    LivingWorld::Platform* MakePlatform(s16 x1, s16 y1, s16 x2, s16 y2, FixedPoint scale = FP(1))
    {
        auto* platform = mivo_new<LivingWorld::Platform>();
        platform->Make(mAnim, x1, y1, x2, y2, scale);
        return platform;
    }

    LivingWorld::Portal* MakePortal(FixedPoint x, FixedPoint floorY, s16 enterSide)
    {
        auto* portal = mivo_new<LivingWorld::Portal>();
        portal->Make(x, floorY, enterSide);
        return portal;
    }

    // Deletes one object before the test ends, as the main loop's delete pass does.
    static void Destroy(BaseGameObject* obj)
    {
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(obj);
        delete obj;
    }

    // One frame of the main loop for the object: last frame's events go, it updates, animations step.
    static void Frame(BaseGameObject* obj)
    {
        Events_Reset_Active_422DA0();
        obj->vUpdate();
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    }

    // Frames until the object leaves the state; the frames taken, or -1 past the limit.
    template <class T>
    static s32 RunOut(T* obj, s16 state, s32 limit = 20)
    {
        for (s32 i = 1; i <= limit; ++i)
        {
            Frame(obj);
            if (obj->mState != state)
            {
                return i;
            }
        }
        return -1;
    }

    // The event was raised in the frame before this one.
    static void RaisedLastFrame(s32 event, BaseGameObject* source)
    {
        Event_Broadcast_422BC0(event, source);
        Events_Reset_Active_422DA0();
    }

    u8** mAnim = nullptr;
    PathData mData{};
    Path mPath{};
    Fixtures::PathResourceLayout mLayout;
    CollisionInfo mInfo{};
    Collisions mCollisions{};
    // The level table's entry for the world's path, through which records are reset: a test that
    // resets records copies mData into it.
    PathData* mLevelEntry = nullptr;

private:
    PathData mSavedEntry{};
    SwitchStates mSavedSwitches{};
    DynamicArrayT<BaseGameObject>* mSavedObjects = nullptr;
    DynamicArrayT<BaseGameObject>* mSavedLiving = nullptr;
    DynamicArrayT<BaseGameObject>* mSavedPlatforms = nullptr;
    Jex* mSavedHero = nullptr;
    BaseGameObject* mSavedControlled = nullptr;
    u32 mSavedFrame = 0;
    Path* mSavedPath = nullptr;
    Collisions* mSavedCollisions = nullptr;
    Map mSavedMap;
    u8 mSavedSeed = 0;
};
