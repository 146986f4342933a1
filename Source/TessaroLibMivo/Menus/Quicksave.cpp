/*
 * Turns the running game into a save image of fixed size and brings it back. Saving gathers the
 * header, world info, switch states, object records, a zero terminator and the path-record bytes
 * in a scratch copy, and replaces the target only when everything fits. Loading checks the image
 * before it destroys anything, then sets the globals, asks the map for the saved camera and leaves
 * it a pointer to the object records. Quicksave_RestoreObjectStates reads those records and then
 * the path bytes. Path bytes and switch resetters are stored without any key, so saving and
 * restoring share one walk over the level and rely on its order.
 */
#include "Menus/Quicksave.hpp"

#include "Core/SavedTime.hpp"

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/LoadingIcon.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathDataOverrides.hpp"
#include "Map/PathTables.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/LvlArchive.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>

// Quicksave_4C90D0 writes this image and Quicksave_LoadActive_4C9170 loads it.
u8 sActiveQuicksaveData_BAF7F8[kQuicksaveImageBytes] = {};
u8 sSaveHeader1_BB17F8[kQuicksaveHeaderBytes] = {};
u8 sSaveHeader2_BB19F8[kQuicksaveHeaderBytes] = {};
// Two bytes for each resetter, its flags and then its state.
u8 sSwitchReset_Saved_States_BB233C[2 * kSwitchResetterPairs] = {};
u16 sQuickSave_saved_switchResetters_count_BB234C = 0;

namespace {

// The largest record any class writes; each record is written here first, over a copy of what the
// image held there, so that a record longer than the room left never lands in the image.
constexpr std::size_t kLargestRecordBytes = 1024;
// The end of the object records is a 32-bit zero. A record's type id is in its first two bytes, so
// no record may begin with four zero bytes or it would be taken for the end.
constexpr std::size_t kTerminatorBytes = 4;
// "%2sP%02dC%02d" gives 2 + 1 + 2 + 1 + 2 = 8 characters for two-digit numbers, which become 16
// bytes in the image.
constexpr std::size_t kTitleCharacters = 8;
// Room for the longest numbers; only the first characters are shown.
constexpr std::size_t kTitleTextBytes = 32;
constexpr u32 kFramesPerSecond = 30;
constexpr TlvTypes kSwitchResetterKind = TlvTypes::Null_76;
constexpr u8 kKeptFlagBits = Path_TLV::kFlagLastInCell;
constexpr s32 kNoRecords = -1;

// Writes the low byte first, one byte at a time, so the layout depends neither on the machine's
// byte order nor on the alignment of p: 0x1234 becomes 34 12.
void PutU16(u8* p, u16 v)
{
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
}

void PutU32(u8* p, u32 v)
{
    PutU16(p, static_cast<u16>(v));
    PutU16(p + 2, static_cast<u16>(v >> 16));
}

// Signed fields go through the same 16 bits: -1 is stored as FF FF and is -1 again once the caller
// casts the result to s16.
u16 GetU16(const u8* p)
{
    return static_cast<u16>(p[0] | (p[1] << 8));
}

u32 GetU32(const u8* p)
{
    return static_cast<u32>(GetU16(p)) | (static_cast<u32>(GetU16(p + 2)) << 16);
}

// Takes the pointer by reference, so each call moves the caller's position on by two bytes.
void PutSjis(u8*& out, u8 first, u8 second)
{
    *out++ = first;
    *out++ = second;
}

// ---- The walk over the current level's saved path records ----------------------------------------

[[noreturn]] void LevelPathFault(s16 level, s16 path, const std::string& fault)
{
    std::ostringstream text;
    text << "Path resource of level " << level << " path " << path << ": " << fault;
    Sys_FatalError(text.str().c_str());
}

// Calls visit(record) for every record of paths 1 to 98 of the current level, path by path, cell by
// cell in the order of the cell index table, each cell's chain in order; paths without a name or
// without a loaded "Path" resource are skipped, and each resource is held while it is walked. The
// walk stops when visit returns false. Every index, offset and length is checked against its
// resource: a path that does not hold together is fatal, naming it.
template <class Visit>
void WalkSavedLevelRecords(Visit&& visit)
{
    const s16 level = gMap_5C3030.currentLevel;
    // The range is tested first because the level table is indexed with this number. Without a
    // valid level the walk simply visits nothing.
    if (level < 0 || level >= kLevelCount || !Path_Get_Level_Record(static_cast<LevelIds>(level))->blyRecords)
    {
        return;
    }
    const s16 paths = Path_Get_Paths_Count(static_cast<LevelIds>(level));
    for (s16 path = 1; path < paths; ++path)
    {
        const PathBlyRec* record = Path_Get_Bly_Record_460F30(static_cast<LevelIds>(level), static_cast<u16>(path));
        if (!record->blyName || !record->pathData)
        {
            continue;
        }
        // A resource found here must be freed on every way out, which is why each fatal branch
        // below frees it before reporting.
        u8** handle = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Path, static_cast<u32>(path),
                                                                1, 0);
        if (!handle)
        {
            continue;
        }
        bool goOn = true;
        // An empty handle has nothing to walk but still reaches the free at the bottom.
        if (*handle)
        {
            const PathData& data = *record->pathData;
            // The grid sizes are divisors below, and a negative extent would become a huge cell
            // count once cast to u64.
            if (data.gridWidth <= 0 || data.gridHeight <= 0 || data.right < data.left || data.bottom < data.top)
            {
                ResourceManager::FreeResource_49C330(handle);
                LevelPathFault(level, path, "its grid cannot be divided into cells");
            }
            const ResourceManager::Header* header = ResourceManager::Get_Header_49C410(handle);
            // The header's size includes the header itself. A smaller value counts as no data at
            // all, so that the subtraction cannot wrap.
            const u64 size = header->mSize > sizeof(ResourceManager::Header) ? header->mSize - sizeof(ResourceManager::Header) : 0;
            // Cells at the edge that are not whole are dropped: an extent of 2500 by 3000 with a
            // grid of 1000 by 1000 gives 2 * 3 = 6 cells, and so 24 bytes of index table.
            const u64 cells = static_cast<u64>((data.right - data.left) / data.gridWidth) *
                              static_cast<u64>((data.bottom - data.top) / data.gridHeight);
            ByteReader index(*handle, static_cast<std::size_t>(size));
            for (u64 cell = 0; cell < cells && goOn; ++cell)
            {
                index.Seek(static_cast<std::size_t>(data.indexTableOffset + cell * 4));
                const s32 entry = index.S32();
                // The value read is only meaningful if the read stayed inside the resource, so
                // this comes before any use of entry.
                if (!index.Ok())
                {
                    ResourceManager::FreeResource_49C330(handle);
                    LevelPathFault(level, path, "the index entry of cell " + std::to_string(cell) + " lies outside it");
                }
                if (entry == kNoRecords)
                {
                    continue;
                }
                if (entry < 0)
                {
                    ResourceManager::FreeResource_49C330(handle);
                    LevelPathFault(level, path, "the index entry of cell " + std::to_string(cell) + " is negative");
                }
                // An entry counts from the object area and not from the start of the resource: an
                // objectOffset of 4096 and an entry of 48 give 4144.
                u64 start = static_cast<u64>(data.objectOffset) + static_cast<u64>(entry);
                for (;;)
                {
                    // The fixed part of a record must fit before its mLength can be read, and the
                    // bytes are about to be viewed as a Path_TLV, which needs its alignment.
                    if (start + sizeof(Path_TLV) > size || start % alignof(Path_TLV) != 0)
                    {
                        ResourceManager::FreeResource_49C330(handle);
                        LevelPathFault(level, path, "cell " + std::to_string(cell) + ": a record at " +
                                                        std::to_string(start) + " does not fit or is not aligned");
                    }
                    auto* tlv = reinterpret_cast<Path_TLV*>(*handle + start);
                    // A length below the fixed part is refused because the chain advances by it;
                    // with a length of 0 the loop would visit the same record for ever.
                    if (tlv->mLength < static_cast<s16>(sizeof(Path_TLV)) ||
                        start + static_cast<u64>(tlv->mLength) > size)
                    {
                        ResourceManager::FreeResource_49C330(handle);
                        LevelPathFault(level, path, "cell " + std::to_string(cell) + ": the record at " +
                                                        std::to_string(start) + " has length " +
                                                        std::to_string(tlv->mLength));
                    }
                    // The break leaves only this chain, so goOn also ends the loop over cells and,
                    // after the resource is freed, the loop over paths.
                    if (!visit(*tlv))
                    {
                        goOn = false;
                        break;
                    }
                    // Tested after the visit, so the last record is visited too. The visitor may
                    // have rewritten mFlags by now; RestoreFlags keeps this bit, and so the chain
                    // ends at the same record when restoring as when saving.
                    if (tlv->mFlags & Path_TLV::kFlagLastInCell)
                    {
                        break;
                    }
                    start += static_cast<u64>(tlv->mLength);
                }
            }
        }
        ResourceManager::FreeResource_49C330(handle);
        if (!goOn)
        {
            return;
        }
    }
}

// Must pick the same records as the test in Quicksave_SaveBlyData_4C9660. One record more or less
// would shift every later byte pair onto the wrong record.
bool IsSavedKind(const Path_TLV& tlv)
{
    const u8 attribute = Quicksave_TlvAttribute(tlv.mTlvType);
    return attribute == kTlvAttributeRecreated || attribute == kTlvAttributeKept;
}

// Puts a saved flag byte back; the end-of-cell bit stays as the level has it, so that no save can
// change where a chain ends.
void RestoreFlags(Path_TLV& tlv, u8 saved)
{
    tlv.mFlags = static_cast<u8>((saved & ~kKeptFlagBits) | (tlv.mFlags & kKeptFlagBits));
}

// ---- The check before a load ----------------------------------------------------------------------

// Why an image cannot be loaded, with the offset and the record's type id (none for the world
// info); empty when it can.
std::string Fault(std::size_t offset, std::optional<s32> typeId, const std::string& why)
{
    // A fault of a record at offset 5000 with type 12 reads "... (offset 5000, type 12)".
    std::ostringstream text;
    text << why << " (offset " << offset;
    if (typeId)
    {
        text << ", type " << *typeId;
    }
    else
    {
        text << ", world info";
    }
    text << ")";
    return text.str();
}

// What the restore advances by: the record's bytes rounded down to an even count.
std::size_t StepOf(s32 bytes)
{
    // 25 bytes give a step of 24, while 1, 0 and negative counts give 0. Callers treat 0 as a
    // fault, since a loop over records would not advance.
    return bytes > 0 ? static_cast<std::size_t>(bytes / 2) * 2 : 0;
}

} // namespace

// ---- Header texts ---------------------------------------------------------------------------------

void Quicksave_Write_SJIS_Title(const char* pText, u8* pOut, s32 count)
{
    // Each character becomes a two-byte full-width Shift-JIS code: 'A' (0x41) gives 82 60, 'a'
    // (0x61) gives 82 81 and '0' (0x30) gives 82 4F. The output needs 2 * count bytes and gets no
    // terminator. Exactly count characters are read, even past a terminator, so pText must be at
    // least that long.
    u8* out = pOut;
    for (s32 i = 0; i < count; ++i)
    {
        const char c = pText[i];
        if (c >= 'A' && c <= 'Z')
        {
            PutSjis(out, 0x82, static_cast<u8>(c + 0x1F));
        }
        else if (c >= 'a' && c <= 'z')
        {
            PutSjis(out, 0x82, static_cast<u8>(c + 0x20));
        }
        else if (c >= '0' && c <= '9')
        {
            PutSjis(out, 0x82, static_cast<u8>(c + 0x1F));
        }
        else if (c == ':')
        {
            PutSjis(out, 0x81, 0x46);
        }
        else if (c == '"')
        {
            PutSjis(out, 0x81, 0x67);
        }
        else
        {
            // Everything else becomes a full-width space, including the zero bytes after a short
            // text in a zero-filled buffer.
            PutSjis(out, 0x81, 0x40);
        }
    }
}

void MEMCARD_Generate_Timestamp_String_4A21F0(char* pOut)
{
    // 111750 frames are 3725 seconds, which is 1 hour and 2 minutes, shown as "001:02". The
    // subtraction is unsigned, so the difference stays right even if the counter has wrapped since
    // the start. Hours begin again at 000 after 999.
    const u32 seconds = (sGnFrame_5C1B84 - sGameStartedFrame_5C1B88) / kFramesPerSecond;
    const u32 hours = (seconds / 60 / 60) % 1000;
    const u32 minutes = (seconds / 60) % 60;
    std::snprintf(pOut, kPlayTimeTextBytes, "%03u:%02u", hours, minutes);
}

// The six characters of "001:02" become 12 bytes, again without a terminator. The last branch
// takes whatever is neither a space nor a colon to be a digit.
void MEMCARD_Write_Timestamp_SJISC_String_4A2290(u8* pOut)
{
    char text[kPlayTimeTextBytes] = {};
    MEMCARD_Generate_Timestamp_String_4A21F0(text);
    u8* out = pOut;
    for (const char* c = text; *c; ++c)
    {
        if (*c == ' ')
        {
            PutSjis(out, 0x81, 0x40);
        }
        else if (*c == ':')
        {
            PutSjis(out, 0x81, 0x46);
        }
        else
        {
            PutSjis(out, 0x82, static_cast<u8>(*c + 0x1F));
        }
    }
}

// ---- World info -----------------------------------------------------------------------------------

void Quicksave_SaveWorldInfo_4C9310(u8* pWorldInfo)
{
    // These stay 0 when no character is controlled or when it is not an animated object.
    s16 controlledX = 0;
    s16 controlledY = 0;
    s16 controlledScale = 0;
    BaseGameObject* controlled = sControlledCharacter_5C1B8C;
    // The cast below is valid only for objects with this flag, since the list of game objects also
    // has kinds without a position or sprite scale.
    if (controlled && controlled->mFlags.Get(BaseGameObject::kIsAnimatedObject))
    {
        auto* animated = static_cast<BaseAnimatedWithPhysicsGameObject*>(controlled);
        PSX_RECT rect = {};
        animated->vGetBoundingRect(&rect, 1);
        controlledX = static_cast<s16>(FP_GetExponent(animated->mPosX));
        controlledY = rect.h;
        // Stores 1 only for a sprite scale of exactly 1; any other scale is stored as 0.
        controlledScale = FP_Equal(animated->mSpriteScale, FP_FromInteger(1)) ? 1 : 0;
    }

    // The offsets are shared with Quicksave_ReadWorldInfo_4C9490, so a field that is moved or
    // changes width has to change in both methods.
    u8* w = pWorldInfo;
    PutU32(w + kWorldInfoFrameOffset, sGnFrame_5C1B84);
    PutU16(w + kWorldInfoLevelOffset, static_cast<u16>(gMap_5C3030.currentLevel));
    PutU16(w + kWorldInfoPathOffset, static_cast<u16>(gMap_5C3030.currentPath));
    PutU16(w + kWorldInfoCameraOffset, static_cast<u16>(gMap_5C3030.currentCamera));
    PutU16(w + kWorldInfoControlledXOffset, static_cast<u16>(controlledX));
    PutU16(w + kWorldInfoControlledYOffset, static_cast<u16>(controlledY));
    PutU16(w + kWorldInfoControlledScaleOffset, static_cast<u16>(controlledScale));
    PutU16(w + kWorldInfoRescuedOffset, static_cast<u16>(sRescuedTalleks_5C1BC2));
    PutU16(w + kWorldInfoKilledOffset, static_cast<u16>(sKilledTalleks_5C1BC0));
    w[kWorldInfoTalleksInAreaOffset] = static_cast<u8>(sTalleksInArea_5C1BC4);
    // The table has 21 entries: the first 20 are stored as one block and entry 20 has an offset of
    // its own.
    w[kWorldInfoLastHolletStateOffset] = static_cast<u8>(sSavedKilledQelsPerHollet_5C1B50[20]);
    std::memcpy(w + kWorldInfoHolletStatesOffset, sSavedKilledQelsPerHollet_5C1B50, 20);
    w[kWorldInfoHolletNumberOffset] = sHolletNumber_5C1A20;
    w[kWorldInfoMeterBarsOffset] = gTotalMeterBars_5C1BFA;
    PutU16(w + kWorldInfoAltHeaderOffset, static_cast<u16>(bUseAltSaveHeader_5C1BBC));
    PutU16(w + kWorldInfoMeterCountDownOffset, static_cast<u16>(gbDrawMeterCountDown_5C1BF8));
    PutU16(w + kWorldInfoVisitedOssiworksOffset, static_cast<u16>(sVisitedOssiworks_5C1C02));
    PutU16(w + kWorldInfoVisitedBarracksOffset, static_cast<u16>(sVisitedBarracks_5C1C04));
    PutU16(w + kWorldInfoVisitedParceloEnderOffset, static_cast<u16>(sVisitedParceloEnder_5C1C06));
    PutU32(w + kWorldInfoGasTimerOffset, static_cast<u32>(sGasTimer_5C1BE8));
    PutU16(w + kWorldInfoBulletProofOffset, static_cast<u16>(gJexBulletProof_5C1BDA));
}

void Quicksave_ReadWorldInfo_4C9490(const u8* pWorldInfo)
{
    // Level, path and camera are not taken here; Quicksave_LoadFromMemory_4C95A0 reads them from
    // the same bytes and passes them to the map.
    const u8* w = pWorldInfo;
    bUseAltSaveHeader_5C1BBC = static_cast<s16>(GetU16(w + kWorldInfoAltHeaderOffset));
    std::memcpy(sSavedKilledQelsPerHollet_5C1B50, w + kWorldInfoHolletStatesOffset, 20);
    sSavedKilledQelsPerHollet_5C1B50[20] = static_cast<s8>(w[kWorldInfoLastHolletStateOffset]);
    // The hero's screen change then keeps the zone table when the level changes.
    if (sActiveHero_5C1B68)
    {
        sActiveHero_5C1B68->mLivingFlags |= BaseZaduzGameObject::kRestoredFromSave;
    }
    sHolletNumber_5C1A20 = w[kWorldInfoHolletNumberOffset];
    sKilledTalleks_5C1BC0 = static_cast<s16>(GetU16(w + kWorldInfoKilledOffset));
    sRescuedTalleks_5C1BC2 = static_cast<s16>(GetU16(w + kWorldInfoRescuedOffset));
    sTalleksInArea_5C1BC4 = static_cast<s8>(w[kWorldInfoTalleksInAreaOffset]);
    gTotalMeterBars_5C1BFA = w[kWorldInfoMeterBarsOffset];
    gbDrawMeterCountDown_5C1BF8 = static_cast<s16>(GetU16(w + kWorldInfoMeterCountDownOffset));
    sGasTimer_5C1BE8 = static_cast<s32>(GetU32(w + kWorldInfoGasTimerOffset));
    gJexBulletProof_5C1BDA = static_cast<s16>(GetU16(w + kWorldInfoBulletProofOffset));
    sVisitedOssiworks_5C1C02 = static_cast<s16>(GetU16(w + kWorldInfoVisitedOssiworksOffset));
    sVisitedBarracks_5C1C04 = static_cast<s16>(GetU16(w + kWorldInfoVisitedBarracksOffset));
    sVisitedParceloEnder_5C1C06 = static_cast<s16>(GetU16(w + kWorldInfoVisitedParceloEnderOffset));
    // Setting the counter back keeps frame numbers stored in the saved records in line with it.
    // ImageFault has already limited how high it may be.
    sGnFrame_5C1B84 = GetU32(w + kWorldInfoFrameOffset);
}

// ---- Path-record bytes and switch resetters -------------------------------------------------------

std::size_t Quicksave_SaveBlyData_4C9660(u8* pOut, std::size_t room)
{
    // The result is the room all pairs need, even when they do not fit, so the caller can detect
    // an overflow by comparing. With room for 5 bytes and three records, two pairs are written and
    // 6 is returned; a room of 0 only counts and never touches pOut.
    std::size_t written = 0;
    WalkSavedLevelRecords([&](Path_TLV& tlv) {
        const u8 attribute = Quicksave_TlvAttribute(tlv.mTlvType);
        if (attribute != kTlvAttributeRecreated && attribute != kTlvAttributeKept)
        {
            return true;
        }
        u8 flags = tlv.mFlags;
        // Changes the local copy only. The image gets the record as neither existing nor used up,
        // while the record of the running level keeps its flags.
        if (attribute == kTlvAttributeRecreated && (flags & Path_TLV::kFlagExists))
        {
            flags = static_cast<u8>(flags & ~(Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp));
        }
        // A pair is written whole or not at all.
        if (written + 2 <= room)
        {
            pOut[written] = flags;
            pOut[written + 1] = tlv.mTlvState;
        }
        written += 2;
        return true;
    });
    return written;
}

void Quicksave_SaveSwitchResetterStates_4C9870()
{
    // Starting at zero makes a new call replace the earlier states instead of adding to them.
    sQuickSave_saved_switchResetters_count_BB234C = 0;
    s32 unsaved = 0;
    WalkSavedLevelRecords([&unsaved](Path_TLV& tlv) {
        if (tlv.mTlvType != kSwitchResetterKind)
        {
            return true;
        }
        // With 2 pairs held, the next one goes into bytes 4 and 5.
        const u16 held = sQuickSave_saved_switchResetters_count_BB234C;
        if (held < kSwitchResetterPairs)
        {
            sSwitchReset_Saved_States_BB233C[2 * held] = tlv.mFlags;
            sSwitchReset_Saved_States_BB233C[2 * held + 1] = tlv.mTlvState;
            sQuickSave_saved_switchResetters_count_BB234C = static_cast<u16>(held + 1);
        }
        else
        {
            ++unsaved;
        }
        return true;
    });
    for (s32 i = 0; i < unsaved; ++i)
    {
        LOG_WARNING("Out of write space !!");
    }
}

void Quicksave_RestoreSwitchResetterStates_4C9A30()
{
    // Pairs are matched by position alone: the third resetter the walk meets gets the third pair.
    // This holds only while the same level is current and the same path resources are loaded as
    // when the states were saved.
    std::size_t index = 0;
    s32 unrestored = 0;
    WalkSavedLevelRecords([&index, &unrestored](Path_TLV& tlv) {
        if (tlv.mTlvType != kSwitchResetterKind)
        {
            return true;
        }
        if (index < kSwitchResetterPairs)
        {
            RestoreFlags(tlv, sSwitchReset_Saved_States_BB233C[2 * index]);
            tlv.mTlvState = sSwitchReset_Saved_States_BB233C[2 * index + 1];
            ++index;
        }
        else
        {
            ++unrestored;
        }
        return true;
    });
    for (s32 i = 0; i < unrestored; ++i)
    {
        LOG_WARNING("Out of read space !!");
    }
    sQuickSave_saved_switchResetters_count_BB234C = 0;
}

// ---- Writing the image ----------------------------------------------------------------------------

void Quicksave_SaveToMemory_4C91A0(u8* pImage)
{
    // A dead hero's world is not worth keeping: the image stays as it was.
    if (!FP_Greater(sActiveHero_5C1B68->mHealth, FixedPoint{}))
    {
        return;
    }
    // Bytes no writer touches keep what the image held.
    static u8 scratch[kQuicksaveImageBytes];
    // Both buffers are static and shared by all calls, so nothing that runs inside vGetSaveState
    // may start another save.
    static u8 record[kLargestRecordBytes];
    std::memcpy(scratch, pImage, kQuicksaveImageBytes);

    PutU32(scratch + kQuicksaveObjectCountOffset, static_cast<u32>(sAccumulatedObjectCount_5C1BF4));
    std::memcpy(scratch, bUseAltSaveHeader_5C1BBC ? sSaveHeader2_BB19F8 : sSaveHeader1_BB17F8, kQuicksaveHeaderBytes);
    MEMCARD_Write_Timestamp_SJISC_String_4A2290(scratch + kQuicksavePlayTimeOffset);
    char title[kTitleTextBytes] = {};
    const char* prefix = Path_Get_Lvl_Prefix(static_cast<LevelIds>(gMap_5C3030.currentLevel));
    // Prefix "AB", path 3 and camera 12 give "ABP03C12". A missing prefix is padded to two spaces,
    // which keeps the other characters in their places.
    std::snprintf(title, sizeof(title), "%2sP%02dC%02d", prefix ? prefix : "", gMap_5C3030.currentPath,
                  gMap_5C3030.currentCamera);
    Quicksave_Write_SJIS_Title(title, scratch + kQuicksaveTitleOffset, static_cast<s32>(kTitleCharacters));
    Quicksave_SaveWorldInfo_4C9310(scratch + kQuicksaveWorldInfoOffset);
    std::memcpy(scratch + kQuicksaveSwitchStatesOffset, sSwitchStates_5C1A28.mData, kSwitchStatesCount);

    // pos is where the next record goes. needed keeps growing even after a record did not fit, so
    // that the error can name the full size.
    std::size_t pos = kQuicksaveObjectStatesOffset;
    std::size_t needed = pos;
    bool fits = true;
    if (gBaseGameObject_list_BB47C4)
    {
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (!obj)
            {
                // A null item ends the list, so nothing after it is saved.
                break;
            }
            if (obj->mFlags.Get(BaseGameObject::kDead))
            {
                continue;
            }
            // Zeroes cover what lies beyond the image's end, and the copy after them brings in the
            // bytes already at this place. Bytes that an object's vGetSaveState leaves alone thus
            // have a definite value.
            std::memset(record, 0, sizeof(record));
            std::memcpy(record, scratch + pos, std::min(sizeof(record), kQuicksaveImageBytes - pos));
            const s32 bytes = obj->vGetSaveState(record);
            // Zero or less means that the object has nothing to save. The object writes before its
            // size is known here, so it must itself stay within kLargestRecordBytes.
            if (bytes <= 0)
            {
                continue;
            }
            needed += static_cast<std::size_t>(bytes);
            // Once a record has been refused, fits stays false and later, smaller ones are refused
            // too; otherwise the list could look complete with an object left out of its middle.
            if (fits && static_cast<std::size_t>(bytes) <= kQuicksaveImageBytes - pos)
            {
                std::memcpy(scratch + pos, record, static_cast<std::size_t>(bytes));
                pos += static_cast<std::size_t>(bytes);
            }
            else
            {
                fits = false;
            }
        }
    }
    needed += kTerminatorBytes;
    // The terminator needs room of its own before the path bytes, because the loader finds them
    // only by reading up to it.
    if (fits && needed <= kQuicksaveImageBytes)
    {
        PutU32(scratch + pos, 0);
        pos += kTerminatorBytes;
        needed += Quicksave_SaveBlyData_4C9660(scratch + pos, kQuicksaveImageBytes - pos);
    }
    else
    {
        // Nothing is written here; the path bytes are only counted for the error below.
        needed += Quicksave_SaveBlyData_4C9660(nullptr, 0);
    }
    // Also catches path bytes that did not fit behind the records, since
    // Quicksave_SaveBlyData_4C9660 returns its full need.
    if (needed > kQuicksaveImageBytes)
    {
        LOG_ERROR("The save needs " << needed << " bytes and the image holds " << kQuicksaveImageBytes
                                    << ": the previous save is kept");
        return;
    }
    std::memcpy(pImage, scratch, kQuicksaveImageBytes);
}

void Quicksave_4C90D0()
{
    Game_ShowLoadingIcon_482D80();
    if (pScreenManager_5BB5F4)
    {
        for (s16 layer = 0; layer < 3; ++layer)
        {
            pScreenManager_5BB5F4->InvalidateRect_40EC90(0, 0, 640, 240, layer);
        }
    }
    // The active image keeps its earlier content when the hero is dead or the new save is too
    // large; no result tells the caller.
    Quicksave_SaveToMemory_4C91A0(sActiveQuicksaveData_BAF7F8);
}

// ---- Loading the image ----------------------------------------------------------------------------

namespace {

constexpr s16 kFirstCamera = 1;
constexpr s16 kLastCamera = 99;
// Names fill all eight bytes without a terminator, which is why they are compared with memcmp and
// turned into strings with an explicit length.
constexpr std::size_t kCameraNameBytes = 8;
constexpr u32 kResourceNxtP = 0x5074784E; // "NxtP"
constexpr u32 kArchiveImageResourceId = 0;
constexpr std::size_t kResourceHeaderBytes = sizeof(ResourceManager::Header);


std::string CameraText(s16 level, s16 path, s16 camera)
{
    return "camera " + std::to_string(camera) + " of level " + std::to_string(level) + " path " +
           std::to_string(path);
}

// Why the camera-name table at the start of a path's "Path" data does not name the camera; the
// cells the data does not reach are not read, as the map reads them.
std::string CameraNameFault(const u8* pData, std::size_t size, const PathData& grid, const char* name)
{
    if (grid.gridWidth <= 0 || grid.gridHeight <= 0)
    {
        return "its path has no grid";
    }
    const s64 across = (grid.right - grid.left) / grid.gridWidth;
    const s64 down = (grid.bottom - grid.top) / grid.gridHeight;
    // Both counts are tested because two negative ones would multiply to a positive number: -2 *
    // -3 gives 6.
    const s64 cells = across > 0 && down > 0 ? across * down : 0;
    // Only names that lie wholly inside the data are compared: with 20 bytes, cells 0 and 1 are
    // looked at, and cell 2 would need 24.
    for (s64 cell = 0; cell < cells && static_cast<u64>(cell + 1) * kCameraNameBytes <= size; ++cell)
    {
        if (std::memcmp(pData + cell * kCameraNameBytes, name, kCameraNameBytes) == 0)
        {
            return {};
        }
    }
    return "the path's camera-name table has no " + std::string(name, kCameraNameBytes);
}

} // namespace

std::string Quicksave_HeroRecordFault(const u8* pRecord, std::size_t* pField)
{
    return Jex::SaveRecordFault(pRecord, pField);
}

namespace {

// The records whose fields the check looks into, by type id.
struct RecordCheck
{
    MivoTypes type;
    // Returns an empty text when the record is sound; otherwise it sets pField to the offset of
    // the bad field, counted from the start of the record.
    std::string (*fault)(const u8* pRecord, std::size_t* pField);
};
constexpr RecordCheck kRecordChecks[] = {{MivoTypes::eJex_69, &Quicksave_HeroRecordFault}};

// The frame counter a save image may hold: far enough below the 32-bit limit that the delays every
// object adds to it stay inside.
constexpr u32 kLastSavedFrame = (1u << 31) - kSavedTimeReach;

// Returns why the image is refused, or an empty text. The size comes first because every later
// test reads at fixed offsets. The bytes behind the terminator are not looked at;
// Quicksave_RestoreObjectStates bounds its own reading of them.
std::string ImageFault(const u8* pImage, std::size_t size)
{
    if (size < kQuicksaveImageBytes)
    {
        return "it holds " + std::to_string(size) + " of the " + std::to_string(kQuicksaveImageBytes) +
               " bytes of a save image";
    }
    if (size > kQuicksaveImageBytes)
    {
        return "it is longer than the " + std::to_string(kQuicksaveImageBytes) + " bytes of a save image";
    }
    std::size_t faultAt = 0;
    const std::string worldFault = Quicksave_WorldInfoPlaceFault(pImage + kQuicksaveWorldInfoOffset, &faultAt);
    if (!worldFault.empty())
    {
        return Fault(kQuicksaveWorldInfoOffset + faultAt, std::nullopt, worldFault);
    }
    // Every object adds delays to the frame counter in 32 bits: one that play cannot reach would
    // make those sums overflow, whatever the records hold.
    const u32 frame = GetU32(pImage + kQuicksaveWorldInfoOffset + kWorldInfoFrameOffset);
    if (frame >= kLastSavedFrame)
    {
        return Fault(kQuicksaveWorldInfoOffset + kWorldInfoFrameOffset, std::nullopt,
                     "the frame counter " + std::to_string(frame) + " is beyond what play reaches");
    }

    std::size_t at = kQuicksaveObjectStatesOffset;
    // Names the last record read if the end is never found; it stays empty when there was none.
    std::optional<s32> lastType;
    while (at + kTerminatorBytes <= kQuicksaveImageBytes)
    {
        // Tested before the type id is looked up, because the terminator's first two bytes would
        // otherwise be taken for type 0.
        if (GetU32(pImage + at) == 0)
        {
            return {};
        }
        const s16 type = static_cast<s16>(GetU16(pImage + at));
        const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(type);
        if (!entry)
        {
            return Fault(at, type, "no reader takes the record's type id");
        }
        // The size comes from the load table, whereas the restore advances by what the reader
        // returns. The two must agree for every type, or this check looks at other records than
        // the load will read.
        const std::size_t step = StepOf(entry->bytes);
        if (step == 0)
        {
            return Fault(at, type, "the record's reader takes no bytes");
        }
        // Compares the full size and not the rounded step. The loop's condition keeps at below the
        // image's size, so the subtraction cannot wrap.
        if (static_cast<std::size_t>(entry->bytes) > kQuicksaveImageBytes - at)
        {
            return Fault(at, type, "the record of " + std::to_string(entry->bytes) + " bytes runs past the object area");
        }
        // Runs only once the record is known to lie inside the image, so a check may read all of
        // its bytes.
        for (const RecordCheck& check : kRecordChecks)
        {
            std::size_t field = 0;
            const std::string fault =
                static_cast<s16>(check.type) == type ? check.fault(pImage + at, &field) : std::string();
            if (!fault.empty())
            {
                return Fault(at + field, type, fault);
            }
        }
        lastType = type;
        at += step;
    }
    return Fault(at, lastType, "the object records have no end inside the image");
}

} // namespace

// Follows the bundle's blocks from header to header until it finds the path's "Path" block, then
// searches the camera names in it. The text is empty when the camera is found, and also when the
// chain of blocks breaks off before an answer is reached.
std::string Quicksave_BundleCameraFault(const u8* pBundle, std::size_t size, u32 path, const PathData& grid,
                                        const char* cameraName)
{
    ByteReader chain(pBundle, size);
    std::size_t at = 0;
    for (;;)
    {
        chain.Seek(at);
        const u32 blockSize = chain.U32();
        chain.Skip(4);
        const u32 type = chain.U32();
        const u32 id = chain.U32();
        if (!chain.Ok())
        {
            return {};
        }
        if (type == ResourceManager::Resource_End)
        {
            return "its path bundle has no \"Path\" block " + std::to_string(path);
        }
        // A block smaller than its own header would keep the walk from advancing properly, and a
        // size of 0 would stop it on the spot. The bound against size - at keeps the name table
        // inside the bundle.
        if (blockSize < kResourceHeaderBytes || blockSize > size - at)
        {
            return {};
        }
        if (type == ResourceManager::Resource_Path && id == path)
        {
            return CameraNameFault(pBundle + at + kResourceHeaderBytes, blockSize - kResourceHeaderBytes, grid,
                                   cameraName);
        }
        at += blockSize;
    }
}

// Tests level, path and camera in that order, because each lookup needs the number before it to be
// valid. pFaultOffset may be null; otherwise it is set ahead of each test, so on a fault it names
// the field being tested. After success it still holds the camera's offset and means nothing.
std::string Quicksave_WorldInfoPlaceFault(const u8* pWorldInfo, std::size_t* pFaultOffset)
{
    const s16 level = static_cast<s16>(GetU16(pWorldInfo + kWorldInfoLevelOffset));
    const s16 path = static_cast<s16>(GetU16(pWorldInfo + kWorldInfoPathOffset));
    const s16 camera = static_cast<s16>(GetU16(pWorldInfo + kWorldInfoCameraOffset));
    if (pFaultOffset)
    {
        *pFaultOffset = kWorldInfoLevelOffset;
    }
    if (level < 0 || level >= kLevelCount || !Path_Get_Level_Record(static_cast<LevelIds>(level))->blyRecords)
    {
        return "level " + std::to_string(level) + " is not in the level table";
    }
    if (pFaultOffset)
    {
        *pFaultOffset = kWorldInfoPathOffset;
    }
    // The count is an exclusive bound: with a count of 5, paths 1 to 4 are accepted.
    if (path < 1 || path >= Path_Get_Paths_Count(static_cast<LevelIds>(level)))
    {
        return "path " + std::to_string(path) + " is not a path of level " + std::to_string(level);
    }
    const PathBlyRec* record = Path_Get_Bly_Record_460F30(static_cast<LevelIds>(level), static_cast<u16>(path));
    if (!record->blyName || !record->pathData || !record->collisionInfo)
    {
        return "level " + std::to_string(level) + " has no path " + std::to_string(path);
    }
    if (pFaultOffset)
    {
        *pFaultOffset = kWorldInfoCameraOffset;
    }
    if (camera < kFirstCamera || camera > kLastCamera)
    {
        return CameraText(level, path, camera) + " is not a camera number (" + std::to_string(kFirstCamera) + " to " +
               std::to_string(kLastCamera) + ")";
    }

    char name[16] = {};
    Path_Format_CameraName_460FB0(name, static_cast<LevelIds>(level), path, camera);
    std::string fault;
    // For the current level the names come from the path resource in memory, for another level
    // from its bundle. When neither is available, fault stays empty and the camera is accepted on
    // its number alone.
    if (level == gMap_5C3030.currentLevel)
    {
        // The tables the map itself looks the camera up in once it gets there.
        u8** resource = gMap_5C3030.GetPathResourceBlockPtr(static_cast<u16>(path));
        if (resource && *resource)
        {
            const u32 bytes = ResourceManager::Get_Header_49C410(resource)->mSize;
            fault = CameraNameFault(*resource, bytes > kResourceHeaderBytes ? bytes - kResourceHeaderBytes : 0,
                                    *record->pathData, name);
        }
    }
    else if (const std::vector<u8>* bundle = Path_LevelBundle(level))
    {
        fault = Quicksave_BundleCameraFault(bundle->data(), bundle->size(), static_cast<u32>(path), *record->pathData,
                                            name);
    }
    if (!fault.empty())
    {
        return CameraText(level, path, camera) + " cannot be entered: " + fault;
    }
    return {};
}

// Logs the reason under origin, or under "save image" when origin is null. Nothing of the game's
// state is changed.
bool Quicksave_CheckImage(const u8* pImage, std::size_t size, const char* origin)
{
    const std::string fault = ImageFault(pImage, size);
    if (fault.empty())
    {
        return true;
    }
    LOG_ERROR((origin ? origin : "save image") << ": the save image is not loaded: " << fault);
    return false;
}

// pImage is written only after the check has passed, so a refused image leaves the earlier one in
// place.
bool Quicksave_TakeImage(const u8* pBytes, std::size_t size, const char* origin, u8* pImage)
{
    if (!Quicksave_CheckImage(pBytes, size, origin))
    {
        return false;
    }
    // Checking an image where it already lies is allowed; memcpy must not be given the same memory
    // twice. Buffers that overlap only partly are not covered by this test.
    if (pImage != pBytes)
    {
        std::memcpy(pImage, pBytes, kQuicksaveImageBytes);
    }
    return true;
}

// Looks the name up first, so that a missing file becomes a logged failure before the resource
// manager is asked to load it.
bool Quicksave_ReadArchiveImage(const char* fileName, u8* pImage)
{
    if (!sLvlArchive_5BC520.Find_File_Record_433160(fileName))
    {
        LOG_ERROR(fileName << ": the save image is not loaded: the level archive holds no such file");
        return false;
    }
    ResourceManager::LoadResourceFile_49C170(fileName, nullptr);
    u8** block = ResourceManager::GetLoadedResource_49C2A0(kResourceNxtP, kArchiveImageResourceId, 1, 0);
    if (!block || !*block)
    {
        LOG_ERROR(fileName << ": the save image is not loaded: the file holds no \"NxtP\" block");
        return false;
    }
    const u32 bytes = ResourceManager::Get_Header_49C410(block)->mSize;
    // A block no bigger than its header gives size 0, which the image check then refuses.
    const bool taken = Quicksave_TakeImage(*block, bytes > kResourceHeaderBytes ? bytes - kResourceHeaderBytes : 0,
                                           fileName, pImage);
    // Quicksave_TakeImage has copied what it needs, so the block is given back whether the image
    // was taken or not.
    ResourceManager::FreeResource_49C330(block);
    return taken;
}

// Returns false with the game untouched when the image is refused. After success pImage must stay
// alive and unchanged until the object records have been read, because the map gets a pointer into
// it and no copy.
bool Quicksave_LoadFromMemory_4C95A0(const u8* pImage, const char* origin)
{
    if (!Quicksave_CheckImage(pImage, origin))
    {
        return false;
    }
    sAccumulatedObjectCount_5C1BF4 = static_cast<s32>(GetU32(pImage + kQuicksaveObjectCountOffset));
    // From here on the old world is gone and there is no way back, so every test that can refuse
    // the image has to come before this line.
    DestroyObjects_4A1F20();
    Events_Reset_422D70();
    bSkipGameObjectUpdates_5C2FA0 = 1;
    const u8* info = pImage + kQuicksaveWorldInfoOffset;
    Quicksave_ReadWorldInfo_4C9490(info);
    std::memcpy(sSwitchStates_5C1A28.mData, pImage + kQuicksaveSwitchStatesOffset, kSwitchStatesCount);
    gMap_5C3030.pendingObjectStates = pImage + kQuicksaveObjectStatesOffset;
    // The place was tested by Quicksave_WorldInfoPlaceFault as part of the image check, so these
    // numbers are known to the level tables.
    gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(GetU16(info + kWorldInfoLevelOffset)),
                                    static_cast<s16>(GetU16(info + kWorldInfoPathOffset)),
                                    static_cast<s16>(GetU16(info + kWorldInfoCameraOffset)),
                                    CameraSwapEffects::eInstantChange_0, 0, 1);
    gMap_5C3030.forceReload = 1;
    return true;
}

// The icon is shown even if the image is then refused; the result tells the caller whether the
// load was started.
bool Quicksave_LoadActive_4C9170()
{
    Game_ShowLoadingIcon_482D80();
    return Quicksave_LoadFromMemory_4C95A0(sActiveQuicksaveData_BAF7F8, "active image");
}

// Expects a pointer to the image's object area, with kQuicksaveObjectStatesBytes readable behind
// it. Faults are fatal here, unlike in the check before a load, because the former objects are
// already destroyed and no earlier state is left to return to.
void Quicksave_RestoreObjectStates(const u8* pObjectStates)
{
    const std::size_t end = kQuicksaveObjectStatesBytes;
    std::size_t at = 0;
    for (;;)
    {
        if (at + kTerminatorBytes > end)
        {
            Sys_FatalError(("Save image: the object records have no end inside the image (offset " +
                            std::to_string(kQuicksaveObjectStatesOffset + at) + ")")
                               .c_str());
        }
        if (GetU32(pObjectStates + at) == 0)
        {
            break;
        }
        const s16 type = static_cast<s16>(GetU16(pObjectStates + at));
        const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(type);
        if (!entry)
        {
            Sys_FatalError(("Save image: no reader takes the record of type " + std::to_string(type) + " at offset " +
                            std::to_string(kQuicksaveObjectStatesOffset + at))
                               .c_str());
        }
        // The reader is given the room that is left as well as the record, so it can keep its
        // reads inside the image.
        const s32 bytes = entry->reader(pObjectStates + at, end - at);
        const std::size_t step = StepOf(bytes);
        // A step of 0 would read the same record again without end, and one beyond the room left
        // would put at outside the area.
        if (step == 0 || step > end - at)
        {
            Sys_FatalError(("Save image: the reader of the record of type " + std::to_string(type) + " at offset " +
                            std::to_string(kQuicksaveObjectStatesOffset + at) + " took " + std::to_string(bytes) +
                            " bytes")
                               .c_str());
        }
        at += step;
    }
    // Steps over the terminator to the first pair of path bytes, where
    // Quicksave_SaveToMemory_4C91A0 put them.
    at += kTerminatorBytes;

    // The path records' bytes run to the image's end at most.
    WalkSavedLevelRecords([&](Path_TLV& tlv) {
        if (!IsSavedKind(tlv))
        {
            return true;
        }
        if (at + 2 > end)
        {
            // Ends the whole walk; the remaining records keep the flags and state that the level's
            // resources gave them.
            return false;
        }
        // The flags come first and the state second, as Quicksave_SaveBlyData_4C9660 wrote them.
        RestoreFlags(tlv, pObjectStates[at]);
        tlv.mTlvState = pObjectStates[at + 1];
        at += 2;
        return true;
    });

    // Comes last, when all records have been read and the path flags are in place.
    if (pResourceManager_5C1BB0)
    {
        pResourceManager_5C1BB0->LoadingLoop_465590(0);
    }
}
