// The power ring's 40-byte save record as a quick load reads it: the ring rebuilt from it in the
// current path, perhaps beside a living figure it finds again by its record id, which it may strike
// or heal; frames of updates and drawing with the removal of the dead, in which the figure may die;
// then its record written back out and a change of camera or of path.
//
// Input: the record. It is read from a buffer of exactly 40 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. The 41st byte
// sets the scene: bit 0 a figure stands in the middle of the camera, bit 1 it is a sick worker
// (else a guard), bit 2 it carries the record's target id as its record id, bit 3 the rings are
// drawn, bit 4 the figure dies half way, bit 5 the screen change goes to another path. The 42nd
// byte is the number of frames run.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Effects/AbilityRing.hpp"
#include "Map/Camera.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Screen/ScreenManager.hpp"

#include <cstring>

namespace ability_ring_save_record_fuzzer {

namespace {

enum SceneBits : std::uint8_t
{
    kFigure = 0x1,
    kSickWorker = 0x2,
    kTargetRecord = 0x4,
    kDrawn = 0x8,
    kFigureDies = 0x10,
    kOtherPath = 0x20,
};

constexpr s32 kMostFrames = 120;

Fuzz::PathWorld::World* sWorld = nullptr;
Fuzz::PathWorld::MapView sView;

// A living figure of a box around its position, without art.
class Figure : public BaseZaduzGameObject
{
public:
    void Make(MivoTypes type, FixedPoint x, FixedPoint y)
    {
        ctor_408240(0);
        SetType(type);
        mPosX = x;
        mPosY = y;
        mHealth = FP_FromInteger(1);
    }
    PSX_RECT* vGetBoundingRect(PSX_RECT* pRect, s32 /*pointIdx*/) override
    {
        const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
        const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
        *pRect = PSX_RECT{static_cast<s16>(x - 5), static_cast<s16>(y - 20), static_cast<s16>(x + 5), y};
        return pRect;
    }
    s16 vTakeDamage(BaseGameObject* /*pFrom*/) override
    {
        mHealth = FP_FromInteger(0);
        return 1;
    }
    void vPossessed() override { mLivingFlags = static_cast<u16>(mLivingFlags & ~0x4); }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    sView = Fuzz::PathWorld::MakeMapView();
    gPsxDisplay_5C1130.mWidth = 640;
    gPsxDisplay_5C1130.mHeight = 240;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput in(data, size, AbilityRing::kSaveStateSize);
    const std::uint8_t scene = in.After(0);
    const s32 frames = std::min<s32>(in.After(1), kMostFrames);

    sWorld->Use(Fuzz::PathWorld::Describe({}));
    sView.Show();
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;

    Fuzz::RunOneInput([&] {
        s32 figureId = -1;
        if (scene & kFigure)
        {
            auto* figure = mivo_new<Figure>();
            const FP_Point camera = *gMap_5C3030.CameraWorldPosition();
            figure->Make((scene & kSickWorker) ? MivoTypes::eTallek_110 : MivoTypes::eGrox_125,
                         FP_Add(camera.x, FP_FromInteger(184)), FP_Add(camera.y, FP_FromInteger(120)));
            figure->mLivingFlags = (scene & kSickWorker) ? 0x4 : 0;
            if (scene & kTargetRecord)
            {
                std::memcpy(&figure->mTlvInfo, in.record.data() + AbilityRingSave::kTargetRecordId,
                            sizeof(figure->mTlvInfo));
            }
            figureId = figure->mObjectId;
        }
        AbilityRing::CreateFromSaveState_49DF90(in.record.data(), in.bytesLeft);
        for (s32 frame = 0; frame < frames; ++frame)
        {
            if ((scene & kFigureDies) && frame == frames / 2)
            {
                if (BaseGameObject* figure = sObjectIds_5C1B70.Find_449CF0(figureId))
                {
                    figure->mFlags.Set(BaseGameObject::kDead);
                }
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
            if (scene & kDrawn)
            {
                Fuzz::PathWorld::RenderEveryObject();
            }
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eAbilityRing_104, AbilityRing::kSaveStateSize);
        Fuzz::PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel,
                                                   (scene & kOtherPath) ? 2 : gMap_5C3030.currentPath);
    });
    sWorld->Clear();
    Fuzz::PathWorld::MapView::Hide();
    return 0;
}

} // namespace ability_ring_save_record_fuzzer
