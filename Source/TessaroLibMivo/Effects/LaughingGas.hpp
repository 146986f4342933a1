#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

struct Path_TLV;
enum class PixelGroupWidth;
enum class Layer : s16;

// Offsets of the laughing-gas path record (kind 81); its head's rectangle is the gas area.
namespace LaughingGasRecord {
inline constexpr s32 kKind = 16; // 1 laughing gas, anything else a grey cloud
inline constexpr s32 kSwitchId = 18;
inline constexpr s32 kSize = 26;
} // namespace LaughingGasRecord

// A softly heaving cloud over a rectangle of the screen: a smooth height field from a 6 x 6 grid of
// drifting control heights, evaluated through degree-5 Bernstein weights into a coarse pixel
// buffer that the renderer blends over the screen. The laughing kind fades in and out with its
// switch and, while strong enough, makes the workers laugh; the grey kind keeps the strength it
// was made with. Counted in gGasInstanceCount_5BC214 so that no second gas is made beside it.
class LaughingGas : public BaseGameObject
{
public:
    static constexpr s32 kMaxColumns = 321;
    static constexpr s32 kMaxRows = 121;
    static constexpr s32 kGrid = 6;
    static constexpr s32 kWeights = 7;

    ~LaughingGas() override;

    // The kind argument is not read: the record's own kind decides. A record whose area gives
    // negative sizes or more columns or rows than the weight tables hold is fatal.
    void ctor_432400(Layer layer, s32 kind, Path_TLV* pTlv, s32 tlvInfo);

    void vUpdate() override { vUpdate_432C40(); }
    void vRender(PrimHeader** ppOt) override { vRender_432D10(ppOt); }
    void vScreenChanged() override { vScreenChanged_432DE0(); }

    void vUpdate_432C40();
    void vRender_432D10(PrimHeader** ppOt);
    void vScreenChanged_432DE0();

    void Init_432980();
    // Fills the pixel buffer from the height field, several columns at a time.
    void DoRender_432740();
    // The same in the group width asked for: one pixel at a time is what the grouped forms are
    // tested against.
    void FillPixels(PixelGroupWidth groups);
    // Moves the inner control heights on their sines and lets their phases drift.
    void sub_4328A0();
    bool CounterOver_432DA0() const;
    // The evaluated height of column c over the row's blended grid heights.
    float Calc_X_4326A0(const float* rowHeights, s32 column) const;
    // The grid heights of every grid row blended for buffer row i.
    void Calc_Y_4326F0(float* rowHeights, s32 row) const;

    // The intensity a height gives: none at 0 or below, at least 3, at most 31, to an even step.
    static u16 Intensity(float value);

    s16 mTop = 0;
    s16 mLeft = 0;
    s16 mBottom = 0;
    s16 mRight = 0;
    s16 mSwitchOn = 0;
    s16 mLaughing = 0;
    s16 mKind = 0;
    u16 mSwitchId = 0;
    FixedPoint mStrength{};
    Layer mLayer{};
    Prim_GasEffect mGasPrim{};
    float mHeights[kGrid][kGrid] = {};
    float mPhases[kGrid][kGrid] = {};
    u16* mPixels = nullptr;
    float mColumnWeights[kMaxColumns][kWeights] = {};
    float mRowWeights[kMaxRows][kWeights] = {};
    s32 mColumns = 0;
    s32 mRows = 0;

private:
    // The column weights of the four inner terms, term by term, so that a row is evaluated several
    // columns at a time.
    float mColumnTerms[4][kMaxColumns] = {};
};

// Number of gas objects alive.
extern s32 gGasInstanceCount_5BC214;
// Set while a laughing gas is strong enough to make the workers laugh.
extern s16 gLaughingGasOn_5C1BA4;

// The cloud's own generator: it moves only pixels, so it stays outside recording and playback. Its
// seed is zero when the program starts and is never reset.
extern s32 sLaughingGasSeed;
// 0 to 32767.
s32 LaughingGasRandom();
