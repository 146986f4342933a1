/*
 * Replaces the path data of the levels with what the archives themselves carry. For each level,
 * Path_Set_NewData_FromLvls reads the path bundle into a buffer in sLevelBundles, walks its chain
 * of blocks up to the end block, and applies each usable Pxtd record to the path it names: bounds,
 * grid, collision, message table and Qel counts. The order matters: sizes and strings are checked
 * before anything in the block is changed, and the string tables are then rewritten in place from
 * sizes to pointers. Names and messages keep pointing into the buffer, so it has to outlive them,
 * and ForgetBundle clears those references before the buffer is refilled.
 */
#include "Map/PathDataOverrides.hpp"

#include "Core/ByteReader.hpp"
#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/ObjectFactory.hpp"
#include "Map/PathTables.hpp"
#include "Mechanisms/LCDMessages.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/LvlArchive.hpp"
#include "Resources/ResourceManager.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Block sizes in the chain count this header, so a payload is the block size less this.
constexpr u32 kBlockHeaderSize = sizeof(ResourceManager::Header);

// The path-extension record at the start of a "Pxtd" payload.
constexpr u32 kExtensionSize = 116;
// Offsets count from the start of the payload, whose first four bytes hold the record's own size.
// The fields leave no gap: the name takes bytes 4 to 55, the path number follows at 56, and the
// last field at 112 ends at 116, the record size.
constexpr u32 kNameOffset = 4;
constexpr u32 kNameLength = 52;
constexpr u32 kPathOffset = 56;
constexpr u32 kCellsAcrossOffset = 60;
constexpr u32 kCellsDownOffset = 64;
constexpr u32 kLineCountOffset = 68;
constexpr u32 kObjectOffsetOffset = 72;
constexpr u32 kIndexTableOffsetOffset = 76;
constexpr u32 kCollisionOffsetOffset = 80;
constexpr u32 kGridWidthOffset = 84;
constexpr u32 kGridHeightOffset = 88;
constexpr u32 kJexStartXOffset = 92;
constexpr u32 kJexStartYOffset = 96;
constexpr u32 kQelsInLevelOffset = 100;
constexpr u32 kTotalQelsOffset = 104;
constexpr u32 kBadEndingQelsOffset = 108;
constexpr u32 kGoodEndingQelsOffset = 112;

// One slot holds a table's count or a string's 64-bit size, and later the pointer that replaces
// that size.
constexpr u32 kTableSlotSize = 8;
// Archive directory block (after its heap header): u32 record count, then the records from here.
constexpr u16 kAddedPathOverlayWord = 100;

// Each level's path bundle, kept for the run: the path record names and the message tables
// point into it.
std::vector<u8> sLevelBundles[kLevelCount];

// Never returns, so the checks below need no failure path of their own after calling it.
[[noreturn]] void BundleFault(s16 level, const std::string& fault)
{
    const char* bundle = Path_Get_PathBnd_Name(static_cast<LevelIds>(level));
    const char* archive = Path_Get_Lvl_Name(static_cast<LevelIds>(level));
    const std::string text = std::string("Path bundle ") + (bundle ? bundle : "?") + " of " +
                             (archive ? archive : "?") + ": " + fault;
    Sys_FatalError(text.c_str());
}

// The caller must already know that four bytes can be read at this address.
u32 ReadU32(const u8* at)
{
    ByteReader reader(at, 4);
    return reader.U32();
}

// Checks a counted string table starting at offset within [0, end) of the bundle and gives the
// offset after it.
std::size_t CheckStringTable(s16 level, const std::vector<u8>& bundle, std::size_t offset, std::size_t end,
                             std::size_t blockStart, const char* which)
{
    const std::string where = std::string(which) + " string table of the Pxtd block at " + std::to_string(blockStart);
    ByteReader reader(bundle.data(), end);
    if (!reader.Seek(offset) || !reader.Has(kTableSlotSize))
    {
        BundleFault(level, "the " + where + " is missing");
    }
    const u64 count = reader.U64();
    // Dividing the remaining bytes avoids the overflow that multiplying a huge count by 8 could
    // cause.
    if (count > reader.Remaining() / kTableSlotSize)
    {
        BundleFault(level, "the " + where + " counts " + std::to_string(count) + " strings, more than its block holds");
    }
    // The strings follow the whole row of size slots. With the table at offset 100 and a count of
    // 2, the sizes lie at 108 and 116 and the first string at 124.
    std::size_t stringAt = reader.Position() + static_cast<std::size_t>(count) * kTableSlotSize;
    for (u64 i = 0; i < count; ++i)
    {
        const u64 size = reader.U64();
        // stringAt never passes end, so the subtraction cannot wrap; adding the size first could.
        if (size > end - stringAt)
        {
            BundleFault(level, "string " + std::to_string(i) + " of the " + where + " runs past its block");
        }
        // A size includes the terminator, so even an empty string needs a size of 1. The zero may
        // come before the last byte; the next string still starts after the full size.
        if (size == 0 || !std::memchr(bundle.data() + stringAt, 0, static_cast<std::size_t>(size)))
        {
            BundleFault(level, "string " + std::to_string(i) + " of the " + where + " is not zero-terminated");
        }
        stringAt += static_cast<std::size_t>(size);
    }
    return stringAt;
}

// Checks the header of the block at pos and gives its size; a faulty header is fatal.
u32 CheckBlockHeader(s16 level, const std::vector<u8>& bundle, std::size_t pos)
{
    // pos starts at 0 and grows by sizes that were checked against the rest of the buffer, so it
    // cannot exceed the buffer size and the subtraction cannot wrap.
    if (bundle.size() - pos < kBlockHeaderSize)
    {
        BundleFault(level, "the block chain ends without an \"End!\" block");
    }
    const u32 size = ReadU32(bundle.data() + pos);
    const u32 type = ReadU32(bundle.data() + pos + 8);
    // The end block is accepted before its size is looked at, because the walk stops there and
    // never steps over it.
    if (type == ResourceManager::Resource_End)
    {
        return size;
    }
    // A size below the header could leave the walk standing still, as a size of 0 would, and would
    // make the payload size wrap. Multiples of 4 keep each following header on a 4-byte offset.
    if (size < kBlockHeaderSize || size % 4 != 0)
    {
        BundleFault(level, "the block at " + std::to_string(pos) + " has the size " + std::to_string(size));
    }
    if (size > bundle.size() - pos)
    {
        BundleFault(level, "the block at " + std::to_string(pos) + " of size " + std::to_string(size) +
                               " runs past the end of the file");
    }
    return size;
}

// The path data keeps the grid and the bounds it spans in 16-bit fields: a grid that does not fit
// them would silently become another grid.
void CheckGridFits(s16 level, const std::string& where, const char* direction, u32 cells, const char* dimension,
                   u32 grid)
{
    constexpr u64 kMaxBound = 0x7FFF;
    const std::string limit = "does not fit 16 bits (at most " + std::to_string(kMaxBound) + ")";
    if (grid > kMaxBound)
    {
        BundleFault(level, where + ": grid " + dimension + " " + std::to_string(grid) + " " + limit);
    }
    // The product needs 64 bits: 262144 cells of grid 16384 give 2^32, which would wrap to 0 in 32
    // bits and pass. With a grid of 1024, 31 cells span 31744 and fit, while 32 cells span 32768
    // and are fatal.
    const u64 span = static_cast<u64>(cells) * grid;
    if (span > kMaxBound)
    {
        BundleFault(level, where + ": " + std::to_string(cells) + " cells " + direction + " of grid " + dimension +
                               " " + std::to_string(grid) + " span " + std::to_string(span) + ", which " + limit);
    }
}

// Compares addresses as integers, since ordering pointers into unrelated buffers has no specified
// result. Null and an empty buffer give false.
bool PointsInto(const void* pointer, const std::vector<u8>& buffer)
{
    const auto at = reinterpret_cast<std::uintptr_t>(pointer);
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer.data());
    return pointer && at >= begin && at - begin < buffer.size();
}

// A level's bundle is about to be freed: the message lists and path record names that point into
// it go with it, rather than dangle until an override sets them again.
void ForgetBundle(s16 level, const std::vector<u8>& bundle)
{
    // Must run while the buffer still has its old address and size, as both are what the pointers
    // are compared with. An empty buffer has no range to compare.
    if (bundle.empty())
    {
        return;
    }
    PathBlyRec* records = Path_Get_Level_Record(static_cast<LevelIds>(level))->blyRecords;
    for (u32 path = 0; path < static_cast<u32>(kPathsPerLevel); ++path)
    {
        if (PointsInto(LCDMessages::GetMessageTable(level, path), bundle))
        {
            LCDMessages::SetMessage(nullptr, level, path);
        }
        // A name that lies elsewhere is left alone; a level may also have no records at all.
        if (records && PointsInto(records[path].blyName, bundle))
        {
            records[path].blyName = nullptr;
        }
    }
}

} // namespace

// A level counts when its buffer holds bytes, whether or not a record in it was applied.
s32 Path_LevelBundleCount()
{
    s32 count = 0;
    for (const std::vector<u8>& bundle : sLevelBundles)
    {
        count += bundle.empty() ? 0 : 1;
    }
    return count;
}

void Path_ForgetLevelBundles()
{
    for (std::vector<u8>& bundle : sLevelBundles)
    {
        bundle.clear();
    }
}

// Null for a level out of range or without a bundle. The vector itself stays in place, but its
// bytes are replaced when the bundles are read again.
const std::vector<u8>* Path_LevelBundle(s16 level)
{
    if (level < 0 || level >= kLevelCount || sLevelBundles[level].empty())
    {
        return nullptr;
    }
    return &sLevelBundles[level];
}

// Turns a table of a count, sizes and packed strings into one of a count and pointers, and gives
// the address after the last string, or null if the table does not fit. For sizes 5 and 3 in a
// table at T, the strings start at T+24, the slots become T+24 and T+29, and the result is T+32.
// Run it once per table: a second run would take the pointers for sizes.
u8* PathExtension_SizesToPointers(u8* table, const u8* end)
{
    if (!table || end < table)
    {
        return nullptr;
    }
    // Everything is measured before the first slot is overwritten, so a table that does not fit is
    // left as it was.
    ByteReader reader(table, static_cast<std::size_t>(end - table));
    const u64 count = reader.U64();
    if (!reader.Ok() || count > reader.Remaining() / kTableSlotSize)
    {
        return nullptr;
    }
    // Bytes left for the strings once the slots are taken off; the count check above keeps this
    // from going below zero.
    u64 room = reader.Remaining() - count * kTableSlotSize;
    for (u64 i = 0; i < count; ++i)
    {
        const u64 size = reader.U64();
        if (size > room)
        {
            return nullptr;
        }
        room -= size;
    }

    // The first slot keeps the count, so a reader of the finished table can still tell how many
    // pointers follow.
    u8* slots = table + kTableSlotSize;
    u8* string = slots + count * kTableSlotSize;
    // Slots sit wherever the record put them, not always on an 8-byte boundary.
    for (u64 i = 0; i < count; ++i)
    {
        u8* slot = slots + i * kTableSlotSize;
        u64 size = 0;
        // The size has to be saved before the pointer goes into the same slot, because it is
        // needed to find the next string.
        std::memcpy(&size, slot, sizeof(size));
        static_assert(sizeof(u8*) <= kTableSlotSize);
        std::memcpy(slot, &string, sizeof(string));
        string += size;
    }
    return string;
}

// Writes and logs only a real change, so applying the same values again is silent. The field is a
// non-const reference, which makes its exact type pick the overload; callers cast the value to
// match.
void SetAndLog(const char* name, s16& field, s16 value)
{
    if (field != value)
    {
        LOG_INFO("Update " << name << " from " << field << " to " << value);
        field = value;
    }
}

void SetAndLog(const char* name, u32& field, u32 value)
{
    if (field != value)
    {
        LOG_INFO("Update " << name << " from " << field << " to " << value);
        field = value;
    }
}

void SetAndLog(const char* name, s32& field, s32 value)
{
    if (field != value)
    {
        LOG_INFO("Update " << name << " from " << field << " to " << value);
        field = value;
    }
}

// Levels whose archive or bundle cannot be had are skipped, while a malformed block chain is
// fatal. Records are applied as the walk meets them, so if two name the same path, the later one
// overwrites the fields it sets.
void Path_Set_NewData_FromLvls()
{
    for (s16 level = 0; level < Path_Get_Levels_Count(); ++level)
    {
        const LevelIds levelId = static_cast<LevelIds>(level);
        // Each way out of an iteration has to free the archive, including the one after a failed
        // open.
        LvlArchive archive;
        if (!archive.Open_Archive_432E80(Path_Get_Lvl_Name(levelId)))
        {
            archive.Free_433130();
            continue;
        }
        // A level without a path bundle is passed by; the lookup has said it is missing.
        LvlFileRecord* record = archive.Find_File_Record_433160(Path_Get_PathBnd_Name(levelId));
        if (!record)
        {
            archive.Free_433130();
            continue;
        }

        std::vector<u8>& bundle = sLevelBundles[level];
        // The old references must go before the buffer is released. Once filled, the buffer must
        // not be resized, since a reallocation would move the bytes that names and messages point
        // to.
        ForgetBundle(level, bundle);
        bundle.clear();
        bundle.shrink_to_fit();
        // Reads come in whole sectors, so bytes may follow the end block; the walk does not reach
        // them.
        bundle.resize(static_cast<std::size_t>(record->mSectorCount) * kCdSectorSize);
        if (!archive.Read_File_4330A0(record, bundle.data()))
        {
            LOG_ERROR("Could not read " << Path_Get_PathBnd_Name(levelId) << " of " << Path_Get_Lvl_Name(levelId));
            archive.Free_433130();
            continue;
        }

        LevelRecord* levelRecord = Path_Get_Level_Record(levelId);
        std::size_t pos = 0;
        for (;;)
        {
            const u32 blockSize = CheckBlockHeader(level, bundle, pos);
            const u8* header = bundle.data() + pos;
            if (ReadU32(header + 8) == ResourceManager::Resource_End)
            {
                break;
            }
            if (ReadU32(header + 8) == ResourceManager::Resource_Pxtd)
            {
                const std::size_t blockEnd = pos + blockSize;
                const std::size_t payload = pos + kBlockHeaderSize;
                u8* ext = bundle.data() + payload;
                // At least the four bytes of the record size must be there before that size can be
                // read.
                if (blockSize - kBlockHeaderSize < kNameOffset)
                {
                    BundleFault(level, "the Pxtd block at " + std::to_string(pos) + " has no record");
                }
                const u32 extSize = ReadU32(ext);
                // At this point the record may be of another size and the block shorter than the
                // name field, so the logged name is held to the bytes the block really has.
                const std::size_t nameRoom =
                    std::min<std::size_t>(kNameLength, blockSize - kBlockHeaderSize - kNameOffset);
                const char* name = reinterpret_cast<const char*>(ext + kNameOffset);
                // A record of another size is passed over rather than fatal, since its fields
                // cannot be read at these offsets.
                if (extSize != kExtensionSize)
                {
                    LOG_INFO("Skip " << std::string(name, strnlen(name, nameRoom)) << " expected size "
                                     << kExtensionSize << " but got " << extSize);
                    pos += blockSize;
                    continue;
                }
                // From here on all the fixed offsets lie inside the block, the last field ending
                // at byte 116.
                if (blockSize - kBlockHeaderSize < kExtensionSize)
                {
                    BundleFault(level, "the Pxtd block at " + std::to_string(pos) + " is shorter than its record");
                }
                // The name is later stored as a plain C string pointer, so a zero must lie within
                // its 52 bytes.
                if (strnlen(name, kNameLength) == kNameLength)
                {
                    BundleFault(level, "the record name of the Pxtd block at " + std::to_string(pos) +
                                           " is not zero-terminated");
                }
                // The second table has no offset of its own; it starts where the strings of the
                // first end. Both are checked here while they still hold sizes.
                const std::size_t secondTable =
                    CheckStringTable(level, bundle, payload + kExtensionSize, blockEnd, pos, "first");
                CheckStringTable(level, bundle, secondTable, blockEnd, pos, "second");

                const u32 path = ReadU32(ext + kPathOffset);
                // The path indexes arrays below, so it is tested first. The comparison is
                // unsigned, so a stored -1 is also rejected.
                if (path >= static_cast<u32>(kPathsPerLevel))
                {
                    LOG_ERROR("Skip " << name << ": path " << path << " is outside 0 to " << kPathsPerLevel - 1);
                    pos += blockSize;
                    continue;
                }

                const u32 cellsAcross = ReadU32(ext + kCellsAcrossOffset);
                const u32 cellsDown = ReadU32(ext + kCellsDownOffset);
                const u32 gridWidth = ReadU32(ext + kGridWidthOffset);
                const u32 gridHeight = ReadU32(ext + kGridHeightOffset);
                const std::string where =
                    "the Pxtd block at " + std::to_string(pos) + " (path " + std::to_string(path) + ")";
                // Has to come before the casts to s16 below, which would cut off larger values
                // without notice.
                CheckGridFits(level, where, "across", cellsAcross, "width", gridWidth);
                CheckGridFits(level, where, "down", cellsDown, "height", gridHeight);

                LOG_INFO("Applying " << name);

                u8* firstTable = ext + kExtensionSize;
                u8* const tablesEnd = bundle.data() + blockEnd;
                // The buffer was freshly read for this level, so both tables still hold sizes and
                // are converted once. Only the first is handed on as the path's messages.
                u8* afterFirst = PathExtension_SizesToPointers(firstTable, tablesEnd);
                if (!afterFirst || !PathExtension_SizesToPointers(afterFirst, tablesEnd))
                {
                    BundleFault(level, "a string table of " + where + " runs past its block");
                }
                LCDMessages::SetMessage(reinterpret_cast<char**>(firstTable), level, path);

                PathBlyRec& bly = levelRecord->blyRecords[path];
                // Points into the bundle rather than at a copy, so ForgetBundle has to clear it
                // before the buffer goes.
                bly.blyName = name;
                // A path without data gets its slot in the level's array and is counted. On a
                // later run the pointer is already set, so the path is not counted twice.
                if (!bly.pathData)
                {
                    bly.pathData = &Path_Get_PathData_Array(levelId)[path];
                    bly.overlayWord = kAddedPathOverlayWord;
                    levelRecord->pathCount++;
                }

                PathData& data = *bly.pathData;
                // With the origin at 0, the right and bottom bounds equal the span of the grid: 10
                // cells of width 375 give a right bound of 3750.
                data.left = 0;
                data.top = 0;
                SetAndLog("top", data.right, static_cast<s16>(cellsAcross * gridWidth));
                SetAndLog("bottom", data.bottom, static_cast<s16>(cellsDown * gridHeight));
                SetAndLog("grid width", data.gridWidth, static_cast<s16>(gridWidth));
                SetAndLog("grid height", data.gridHeight, static_cast<s16>(gridHeight));
                // These take the size of one grid cell, not of the whole path.
                SetAndLog("width", data.width, static_cast<s16>(gridWidth));
                SetAndLog("height", data.height, static_cast<s16>(gridHeight));
                SetAndLog("object offset", data.objectOffset, ReadU32(ext + kObjectOffsetOffset));
                SetAndLog("index table offset", data.indexTableOffset, ReadU32(ext + kIndexTableOffsetOffset));
                SetAndLog("jex start xpos", data.jexStartX, static_cast<s16>(ReadU32(ext + kJexStartXOffset)));
                SetAndLog("jex start ypos", data.jexStartY, static_cast<s16>(ReadU32(ext + kJexStartYOffset)));
                // The path gets the shared factory table whole, replacing whatever factories it
                // had before.
                std::memcpy(data.factoryTable, kObjectFactoryTable, sizeof(data.factoryTable));

                bly.collisionInfo = &Path_Get_CollisionInfo_Array(levelId)[path];
                // The collision bounds are copied from the path data, so that must be filled in
                // first.
                CollisionInfo& collision = *bly.collisionInfo;
                collision.collisionFactory = &Collisions::Factory_4188A0;
                collision.left = 0;
                collision.top = 0;
                SetAndLog("top", collision.right, data.right);
                SetAndLog("bottom", collision.bottom, data.bottom);
                SetAndLog("collision offset", collision.collisionOffset, ReadU32(ext + kCollisionOffsetOffset));
                SetAndLog("num collision items", collision.lineCount, ReadU32(ext + kLineCountOffset));
                SetAndLog("grid width", collision.gridWidth, gridWidth);
                SetAndLog("grid height", collision.gridHeight, gridHeight);

                QelsThresholds& thresholds = sQelsThresholds[level][path];
                const u32 totalQels = ReadU32(ext + kTotalQelsOffset);
                const u32 badEndingQels = ReadU32(ext + kBadEndingQelsOffset);
                const u32 goodEndingQels = ReadU32(ext + kGoodEndingQelsOffset);
                // Zero means the record gives no value, and the threshold already in place stays.
                // The same holds for the two ending counts and the level count below.
                if (totalQels)
                {
                    SetAndLog("sTotalQels", thresholds.sTotalQels, static_cast<s32>(totalQels));
                }
                if (badEndingQels)
                {
                    SetAndLog("sBadEndingQels", thresholds.sBadEndingQels, static_cast<s32>(badEndingQels));
                }
                if (goodEndingQels)
                {
                    SetAndLog("sGoodEndingQels", thresholds.sGoodEndingQels, static_cast<s32>(goodEndingQels));
                }

                const u32 qelsInLevel = ReadU32(ext + kQelsInLevelOffset);
                if (qelsInLevel && qelsInLevel != Path_Get_Qels_In_Level(levelId, static_cast<u16>(path)))
                {
                    LOG_INFO("Set qels in lvl count to " << qelsInLevel);
                    Path_Set_Qels_In_Level(levelId, static_cast<u16>(path), static_cast<u16>(qelsInLevel));
                }
            }
            // Also steps over blocks of other types. The header check made the size non-zero and
            // within the buffer, so the walk moves forward and ends.
            pos += blockSize;
        }
        archive.Free_433130();
    }
}
