#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

enum class CameraSwapEffects : s16;
enum class LevelIds : s16;
struct Path_TLV;

// What an open portal does: the hero goes through a Jex_0 portal to another place; workers are
// rescued through the other two, and a Vortaal_2 portal then grants the destroyer power.
enum class PortalType : s16
{
    Jex_0 = 0,
    Qel_1 = 1,
    Vortaal_2 = 2,
};

// The ring of circling doves that the hero chants open and goes through. Not built yet: it dies at
// once. Creatures already look for it in the object list: they read where it stands and which way
// it is entered, and ask it for its clippers; the hero flies through it with the calls below, each
// virtual so that the hero can be driven through a portal before the portal exists.
class BirdPortal : public BaseGameObject
{
public:
    // mState: the portal is open and can be entered.
    static constexpr s16 kStateOpen = 6;
    // mState: the hero is inside and changes the map.
    static constexpr s16 kStateJexInside = 16;
    // mState: the portal has opened at the exit and lets the hero out.
    static constexpr s16 kStateJexExiting = 20;
    // mState: the clippers go and the terminators close.
    static constexpr s16 kStateKillPortalClipper = 21;
    // Frames from the hero's exit until the clippers go.
    static constexpr s32 kExitToClipperFrames = 30;

    void ctor_497E00(Path_TLV* pTlv, s32 tlvInfo);

    // Slot 6: with bOnlyWhenOpen, only an open portal agrees. An agreeing portal shows the clippers
    // that hide what goes into it and answers 1.
    virtual s16 vPortalClipper(s16 bOnlyWhenOpen) { return vPortalClipper_499430(bOnlyWhenOpen); }
    // The portal's states and clippers are not built, so it never agrees.
    s16 vPortalClipper_499430(s16 bOnlyWhenOpen);

    // Slot 7: the clippers go. None is built yet, so there is nothing to remove.
    virtual void vKillPortalClipper_499610();
    // Slot 10: the portal closes behind what went in (for a Vortaal_2 portal with every worker
    // rescued, the power grant starts instead). Not built yet.
    virtual void vGiveVortaal_499680(s16 bPlaySound);
    // Slot 11: 1 while the hero is inside the closed portal.
    virtual s32 vJexInsidePortal_499850();
    // Slot 12: the portal re-opens at the exit record of the new camera. Not built yet: the exit is
    // not looked for and the portal stays where it is.
    virtual void vExitPortal_499870();
    // Slot 13: 1 while the re-opened portal waits for the hero to come out.
    virtual s32 vPortalExit_JexExitting_499A00();
    // Slot 14: the hero is out; the clippers go once the timer runs out.
    virtual void vIncreaseTimerAndKillPortalClipper_499A20();
    // Slot 15: the destination. The movie id is written only when there is a movie.
    virtual void vGetMapChange_499AE0(LevelIds* pLevel, u16* pPath, u16* pCamera, CameraSwapEffects* pEffect,
                                      u16* pMovieId);

    PortalType mPortalType = PortalType::Jex_0;
    // 1: creatures enter it moving right (from its left); 0: moving left (from its right).
    s16 mEnterSide = 0;
    s16 mState = 0;
    // Centre x.
    FixedPoint mXPos;
    // Centre y, 55 × scale above the floor.
    FixedPoint mYPos;
    // Centre x of the exit record and the floor found under it; set when the portal re-opens there.
    FixedPoint mExitX;
    FixedPoint mExitY;
    // Where the ray down through the record met the floor.
    FixedPoint mHitY;
    // A frame number compared with the frame counter.
    s32 mTimer = 0;
    // Played on the way to the destination; 0 or less: none.
    s16 mMovieId = 0;
    // The destination of a Jex_0 portal.
    s16 mExitLevel = 0;
    s16 mExitPath = 0;
    s16 mExitCamera = 0;
};
