/*
 * Runs the map's effects that surround a camera change: the purple light over creatures, the
 * movies and the ambient sounds of neighbouring cells. The purple light gathers its targets, makes
 * a particle for each and then draws several frames in a loop of its own before returning. A movie
 * change splits one number into up to three movies and hands them to a camera swapper. The ambient
 * sounds start from path records whose objects have not been made, so they depend on the flags
 * that the record walk in Loader_446590 sets.
 */
#include "Map/HeskMap.hpp"
#include "Map/HeskMapEffects.hpp"

#include "Core/HeskBaseZaduzGameObject.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/HeskPsx.hpp"
#include "Core/HeskSys.hpp"
#include "Effects/HeskCameraSwapper.hpp"
#include "Effects/HeskParticle.hpp"
#include "Game/HeskGameRun.hpp"
#include "Map/HeskPathRecordWalk.hpp"
#include "Map/HeskPathTables.hpp"
#include "Movie/HeskMovie.hpp"
#include "Screen/HeskPsxDisplay.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "Sound/HeskAmbiance.hpp"
#include "Sound/HeskBackgroundMusic.hpp"
#include "Sound/HeskMusicController.hpp"
#include "Sound/HeskSfx.hpp"

#include <optional>

namespace Hesk {

namespace {

// A movie id names up to three movies, two decimal digits each, the first of three from 10001 on.
constexpr u16 kFirstThreeMovieId = 10001;
// An id of exactly 100 is still a single movie; from 101 to 10000 the id is split in two.
constexpr u16 kLastOneMovieId = 100;

constexpr u8 kPurpleLightSound = 21;
constexpr s16 kPurpleLightSoundVolume = 40;
constexpr s16 kPurpleLightSoundPitch = 2400;
// Hiding takes three times as many frames as showing: the creatures stay visible in frames 0 to 3
// and are gone in frames 4 to 11.
constexpr s32 kPurpleLightHideFrames = 12;
constexpr s32 kPurpleLightShowFrames = 4;
// The frame in which the hidden creatures vanish under the light.
constexpr s32 kPurpleLightVanishFrame = 4;
// Scaled by the creature's sprite scale before it is added to y, so a small, distant creature gets
// a smaller drop.
constexpr s32 kPurpleLightParticleDrop = 60;
constexpr s16 kPurpleLightListCapacity = 10;

void RenderDrawables(PrimHeader** ot)
{
    if (!gObjList_drawables_504618)
    {
        return;
    }
    // A null entry ends the walk and is not merely skipped. Dead objects can still be in the list,
    // so they are tested for here.
    for (s32 i = 0; i < gObjList_drawables_504618->Size(); i++)
    {
        BaseGameObject* object = gObjList_drawables_504618->ItemAt(i);
        if (!object)
        {
            break;
        }
        if (!object->IsDead() && object->mFlags.Get(BaseGameObject::kDrawable))
        {
            object->VRender(ot);
        }
    }
}

// Draws the effect's frames without going back to the caller. Of the game objects only the
// particles are updated here; the rest are drawn as they stand.
void RunPurpleLightFrames(DynamicArrayT<BaseZaduzGameObject>& lit,
                          DynamicArrayT<BaseAnimatedWithPhysicsGameObject>& particles, bool hide)
{
    const s32 frames = hide ? kPurpleLightHideFrames : kPurpleLightShowFrames;
    for (s32 frame = 0; frame < frames; frame++)
    {
        // Clearing the render bit keeps the creatures in their lists and alive; they are just no
        // longer drawn while the particles play on.
        if (hide && frame == kPurpleLightVanishFrame)
        {
            for (s32 i = 0; i < lit.Size(); i++)
            {
                lit.ItemAt(i)->mAnimation.mFlags &= ~AnimationBase::eBit3_Render;
            }
        }
        for (s32 i = 0; i < particles.Size(); i++)
        {
            BaseAnimatedWithPhysicsGameObject* particle = particles.ItemAt(i);
            // A particle that finishes early stays in the list, so its state is tested again in
            // each frame.
            if (!particle->IsDead())
            {
                particle->VUpdate();
                particle->mAnimation.VDecode();
            }
        }
        PrimHeader** ot = gPsxDisplay_504C78.OrderingTable();
        RenderDrawables(ot);
        PSX_DrawSync_496750(0);
        if (pScreenManager_4FF7C8)
        {
            pScreenManager_4FF7C8->VRender(ot);
        }
        // Events are pumped once per frame because this loop holds up the caller until its last
        // frame is shown.
        SYS_EventsPump_44FF90();
        gPsxDisplay_504C78.PSX_Display_Render_OT_40DD20();
    }
    // IsPurpleLightTarget accepts only objects with the render bit set, so setting it for the
    // whole list restores the state each one had before. When showing, the bit was never cleared.
    if (hide)
    {
        for (s32 i = 0; i < lit.Size(); i++)
        {
            lit.ItemAt(i)->mAnimation.mFlags |= AnimationBase::eBit3_Render;
        }
    }
}

} // namespace

// Each test must pass. The position test gives eCamNone_5 while the death-reset event is present,
// so no object qualifies during that time.
bool IsPurpleLightTarget(BaseZaduzGameObject* living)
{
    if (!living->mFlags.Get(BaseGameObject::kDrawable) ||
        !(living->mLivingFlags & BaseZaduzGameObject::kPurpleLightTarget) ||
        !(living->mAnimation.mFlags & AnimationBase::eBit3_Render) || living->IsDead() ||
        living == sControlledCharacter_50767C)
    {
        return false;
    }
    Map& map = gMap_507BA8;
    if (living->mLevelId != map.mCurrentLevel || living->mPathNumber != map.mCurrentPath)
    {
        return false;
    }
    const s16 x = static_cast<s16>(FP_GetExponent(living->mPosX));
    const s16 y = static_cast<s16>(FP_GetExponent(living->mPosY));
    // The point is passed as a rectangle whose two corners coincide, since PSX_RECT holds x2 and
    // y2 in w and h.
    const PSX_RECT point = {x, y, x, y};
    return map.Rect_Location_Relative_To_Active_Camera_4448C0(&point, 0) == CameraPos::eCamCurrent_0;
}

// Records are chosen by position from a walk over the whole path, not from the cell's own chain.
// As edges are included, a record on a shared edge counts for both cells: with cells 1000 wide, x
// = 3000 belongs to column 2 and to column 3.
void ForEachAmbientRecordInCell(s16 column, s16 row, const std::function<void(Path_TLV*)>& visit)
{
    const std::optional<PathRecordBlock> path = CurrentPathRecordBlock(gMap_507BA8);
    if (!path)
    {
        return;
    }
    const s32 left = path->data->mCameraWidth * column;
    const s32 top = path->data->mCameraHeight * row;
    const s32 right = left + path->data->mCameraWidth;
    const s32 bottom = top + path->data->mCameraHeight;
    WalkPathRecords(*path, [&](Path_TLV* tlv, u32 /*offset*/) {
        const s32 x = tlv->mTopLeft.x;
        const s32 y = tlv->mTopLeft.y;
        if (x >= left && x <= right && y >= top && y <= bottom &&
            !BitField8_TlvFlags::Get(tlv->mFlags, Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp))
        {
            visit(tlv);
        }
        // True keeps the walk going, so every matching record is visited.
        return true;
    });
}

BaseGameObject* Map::FMV_Camera_Change_4458D0(u8** cameraImage, Map* map, LevelIds level)
{
    // The signed id is read as unsigned, so that values above 32767 keep their decimal digits.
    const u16 id = static_cast<u16>(map->mMovieId);
    u16 numbers[3] = {};
    s32 count = 0;
    // For example, 31205 gives the movies 3, 12 and 5, 1205 gives 12 and 5, and 45 gives just 45.
    if (id >= kFirstThreeMovieId)
    {
        numbers[count++] = static_cast<u16>(id / 10000);
        numbers[count++] = static_cast<u16>(id / 100 % 100);
        numbers[count++] = static_cast<u16>(id % 100);
    }
    else if (id <= kLastOneMovieId)
    {
        numbers[count++] = id;
    }
    else
    {
        numbers[count++] = static_cast<u16>(id / 100);
        numbers[count++] = static_cast<u16>(id % 100);
    }

    const FmvInfo* movies[3] = {};
    bool stopMusic = false;
    // One movie that asks for it is enough to stop the music for the whole sequence.
    for (s32 i = 0; i < count; i++)
    {
        movies[i] = Path_Get_FMV_Record_434680(level, numbers[i]);
        stopMusic = stopMusic || movies[i]->mStopMusic != 0;
    }
    if (stopMusic)
    {
        BackgroundMusic::Stop_476290();
        MusicController::EnableMusic_443900(0);
    }

    // Absent movies are passed as null names, and their tokens are not used afterwards, because
    // the count selects the constructor below.
    u32 tokens[3] = {};
    Get_fmvs_sectors_44FEB0(movies[0]->mName, count > 1 ? movies[1]->mName : nullptr,
                            count > 2 ? movies[2]->mName : nullptr, &tokens[0], &tokens[1], &tokens[2]);

    CameraSwapper* swapper = hesk_new<CameraSwapper>();
    if (!swapper)
    {
        return nullptr;
    }
    const auto token = [&](s32 i) { return static_cast<s32>(tokens[i]); };
    const auto length = [&](s32 i) { return static_cast<s32>(movies[i]->mLengthValue); };
    if (count == 1)
    {
        return swapper->ctor_48C540(cameraImage, token(0), length(0), static_cast<s8>(movies[0]->mFlag),
                                    movies[0]->mMode, movies[0]->mVolume);
    }
    if (count == 2)
    {
        return swapper->ctor_48C5E0(cameraImage, token(0), length(0), token(1), length(1),
                                    static_cast<s8>(movies[0]->mFlag), movies[0]->mMode, movies[0]->mVolume,
                                    movies[1]->mFlag, movies[1]->mMode, movies[1]->mVolume);
    }
    return swapper->ctor_48C6B0(cameraImage, token(0), length(0), token(1), length(1), token(2), length(2),
                                static_cast<s8>(movies[0]->mFlag), movies[0]->mMode, movies[0]->mVolume,
                                movies[1]->mFlag, movies[1]->mMode, movies[1]->mVolume, movies[2]->mFlag,
                                movies[2]->mMode, movies[2]->mVolume);
}

// With hide set, the creatures vanish partway through and are made drawable again at the end; with
// 0 a shorter run is played and they stay visible. Both lists serve this call alone and are
// deleted whichever way it goes.
void Map::RemoveObjectsWithPurpleLight_4440D0(s16 hide)
{
    auto* lit = NewObjectList<BaseZaduzGameObject>(kPurpleLightListCapacity);
    auto* particles = NewObjectList<BaseAnimatedWithPhysicsGameObject>(kPurpleLightListCapacity);
    if (lit && particles && gBaseZaduzGameObjects_4FC8A0)
    {
        for (s32 i = 0; i < gBaseZaduzGameObjects_4FC8A0->Size(); i++)
        {
            BaseGameObject* object = gBaseZaduzGameObjects_4FC8A0->ItemAt(i);
            if (!object)
            {
                break;
            }
            // The list holds living objects only.
            auto* living = static_cast<BaseZaduzGameObject*>(object);
            if (!IsPurpleLightTarget(living))
            {
                continue;
            }
            lit->Push_Back(living);

            PSX_RECT rect = {};
            living->VGetBoundingRect(&rect, 1);
            // The rectangle carries corners, so half the sum is the middle: x 100 and w 140 give
            // 120. With y 200, h 260 and scale 0.5, the particle's y is 230 + 30 = 260.
            const FixedPoint x = FP_FromInteger((rect.x + rect.w) / 2);
            const FixedPoint y = FP_FromInteger((rect.y + rect.h) / 2) +
                                 FP_Multiply(FP_FromInteger(kPurpleLightParticleDrop), living->mSpriteScale);
            BaseAnimatedWithPhysicsGameObject* particle =
                New_DestroyOrCreateObject_Particle_419D00(x, y, living->mSpriteScale);
            // A creature whose particle could not be made stays in the lit list and still vanishes
            // with the others.
            if (particle)
            {
                particles->Push_Back(particle);
            }
        }

        // Without a single particle there is neither sound nor extra frames, and the call changes
        // nothing on screen.
        if (!particles->IsEmpty())
        {
            SFX_Play_43AE60(kPurpleLightSound, kPurpleLightSoundVolume, kPurpleLightSoundPitch, nullptr);
            RunPurpleLightFrames(*lit, *particles, hide != 0);
        }
    }
    DeleteObjectList(lit);
    DeleteObjectList(particles);
}

void Map::Start_Sounds_For_Objects_In_Near_Cameras_4467D0()
{
    // The ambiance is reset before any new sound is started, so the reset cannot touch what the
    // loop below sets going.
    SND_Reset_Ambiance_4765E0();
    const struct
    {
        CameraPos position;
        s16 column;
        s16 row;
    } neighbours[] = {
        {CameraPos::eCamLeft_3, static_cast<s16>(mCamera_X_Idx - 1), mCamera_Y_Idx},
        {CameraPos::eCamRight_4, static_cast<s16>(mCamera_X_Idx + 1), mCamera_Y_Idx},
        {CameraPos::eCamTop_1, mCamera_X_Idx, static_cast<s16>(mCamera_Y_Idx - 1)},
        {CameraPos::eCamBottom_2, mCamera_X_Idx, static_cast<s16>(mCamera_Y_Idx + 1)},
    };
    // Only the four direct neighbours are considered, not the current cell, and a neighbour whose
    // slot holds no camera stays silent.
    for (const auto& neighbour : neighbours)
    {
        if (mCameras[static_cast<s16>(neighbour.position)])
        {
            Start_Sounds_For_Objects_In_Camera_4466A0(neighbour.position, neighbour.column, neighbour.row);
        }
    }
}

void Map::Start_Sounds_For_Objects_In_Camera_4466A0(CameraPos position, s16 column, s16 row)
{
    ForEachAmbientRecordInCell(column, row, [position](Path_TLV* tlv) { Start_Sounds_for_TLV_476640(position, tlv); });
}

} // namespace Hesk
