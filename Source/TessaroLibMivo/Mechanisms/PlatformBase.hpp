#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

class Map;
struct PathLine;
struct Path_TLV;

// A platform that living objects stand on and that moves or vanishes under them: the lift and the
// trap door. It drives one dynamic floor line of the current path along the top edge of the record
// it was built from, counts its riders and is listed in ObjList_5C1B78, where riders look for it.
class PlatformBase : public BaseZaduzGameObject
{
public:
    static constexpr u8 kFullScaleLineType = 32;
    static constexpr u8 kHalfScaleLineType = 36;
    // Whether a line is a platform's (of either scale).
    static bool IsPlatformLine(const PathLine* line);
    // mPlatformFlags: set and cleared by the lift while it moves.
    static constexpr u16 kMoving = 0x1;

    ~PlatformBase() override { dtor_4973E0(); }
    // Leaves the platform list and frees its line while it still belongs to the current path.
    void dtor_4973E0();

    // Slots 24 and 25: a rider stands on the platform, and leaves it.
    virtual void vAddCount(BaseZaduzGameObject* pRider) { vAddCount_4975B0(pRider); }
    virtual void vRemoveCount(BaseZaduzGameObject* pRider) { vRemoveCount_4975E0(pRider); }
    // One more rider; the line is put where the platform is, which riders rely on from now on.
    void vAddCount_4975B0(BaseZaduzGameObject* pRider);
    // One rider less, never clamped.
    void vRemoveCount_4975E0(BaseZaduzGameObject* pRider);

    // The set-up every derived constructor calls once its type and sprite scale are set: animation,
    // position at the record's top edge, a full-scale floor line along it, and the list entry.
    void AddDynamicCollision_4971C0(s32 frameTableOffset, s32 maxW, u16 maxH, u8** ppAnimData, Path_TLV* pTlv,
                                    Map* pMap, s32 tlvInfo);
    // After AddDynamicCollision_4971C0, for platforms drawn on layers of their own: the layer of the
    // sprite scale, and at half scale a half-scale line.
    void SetLayerAndLineOfScale(s16 fullScaleLayer, s16 halfScaleLayer);
    // Moves the line to the platform's position.
    void SyncCollisionLinePosition_4974E0();

    s32 mCount = 0;
    s16 mPlatformLineX1Offset = 0;
    s16 mPlatformLineX2Offset = 0;
    s16 mPlatformLineY1Offset = 0;
    s16 mPlatformLineY2Offset = 0;
    // A slot of the current path's collision set, not owned; null while the platform has no floor.
    PathLine* mPlatformCollisionLine = nullptr;
    s32 mPlatformTlvInfo = 0;
    u16 mPlatformFlags = 0;
};
