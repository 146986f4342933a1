/*
 * Builds the sequence table row by row from two constant lists: the file names, indexed by row,
 * and the volumes, kept as ranges of rows. A compile-time check proves that the ranges cover each
 * row exactly once, so the lookup needs no error path. The finished table is a mutable global
 * filled during static initialisation; both lists are constants and are ready by then.
 */
#include "Sound/HeskSeqTable.hpp"

namespace Hesk {

// ---- Names that come with the game's data (synthetic stand-ins) ------------------------------
const char* const kHeskSeqTableNames[kHeskSeqTableRows] = {
    "H000.SEQ", "H001.SEQ", "H002.SEQ", "H003.SEQ", "H004.SEQ", "H005.SEQ", "H006.SEQ", "H007.SEQ", "H008.SEQ",
    "H009.SEQ", "H010.SEQ", "H011.SEQ", "H012.SEQ", "H013.SEQ", "H014.SEQ", "H015.SEQ", "H016.SEQ", "H017.SEQ",
    "H018.SEQ", "H019.SEQ", "H020.SEQ", "H021.SEQ", "H022.SEQ", "H023.SEQ", "H024.SEQ", "H025.SEQ", "H026.SEQ",
    "H027.SEQ", "H028.SEQ", "H029.SEQ", "H030.SEQ", "H031.SEQ", "H032.SEQ", "H033.SEQ", "H034.SEQ", "H035.SEQ",
    "H036.SEQ", "H037.SEQ", "H038.SEQ", "H039.SEQ", "H040.SEQ", "H041.SEQ", "H042.SEQ", "H043.SEQ", "H044.SEQ",
    "H045.SEQ", "H046.SEQ", "H047.SEQ", "H048.SEQ", "H049.SEQ", "H050.SEQ", "H051.SEQ", "H052.SEQ", "H053.SEQ",
    "H054.SEQ", "H055.SEQ", "H056.SEQ", "H057.SEQ", "H058.SEQ", "H059.SEQ", "H060.SEQ", "H061.SEQ", "H062.SEQ",
    "H063.SEQ", "H064.SEQ", "H065.SEQ", "H066.SEQ", "H067.SEQ", "H068.SEQ", "H069.SEQ", "H070.SEQ", "H071.SEQ",
    "H072.SEQ", "H073.SEQ", "H074.SEQ", "H075.SEQ", "H076.SEQ", "H077.SEQ", "H078.SEQ", "H079.SEQ", "H080.SEQ",
    "H081.SEQ", "H082.SEQ", "H083.SEQ", "H084.SEQ", "H085.SEQ", "H086.SEQ", "H087.SEQ", "H088.SEQ", "H089.SEQ",
    "H090.SEQ", "H091.SEQ", "H092.SEQ", "H093.SEQ", "H094.SEQ", "H095.SEQ", "H096.SEQ", "H097.SEQ", "H098.SEQ",
    "H099.SEQ", "H100.SEQ", "H101.SEQ", "H102.SEQ", "H103.SEQ", "H104.SEQ", "H105.SEQ", "H106.SEQ", "H107.SEQ",
    "H108.SEQ", "H109.SEQ", "H110.SEQ", "H111.SEQ", "H112.SEQ", "H113.SEQ", "H114.SEQ", "H115.SEQ", "H116.SEQ",
    "H117.SEQ", "H118.SEQ", "H119.SEQ", "H120.SEQ", "H121.SEQ", "H122.SEQ", "H123.SEQ", "H124.SEQ", "H125.SEQ",
    "H126.SEQ", "H127.SEQ", "H128.SEQ", "H129.SEQ", "H130.SEQ", "H131.SEQ", "H132.SEQ", "H133.SEQ", "H134.SEQ",
    "H135.SEQ", "H136.SEQ", "H137.SEQ", "H138.SEQ", "H139.SEQ", "H140.SEQ", "H141.SEQ", "H142.SEQ", "H143.SEQ",
    "H144.SEQ", "H145.SEQ", "H146.SEQ", "H147.SEQ", "H148.SEQ", "H149.SEQ", "H150.SEQ", "H151.SEQ", "H152.SEQ",
    "H153.SEQ", "H154.SEQ", "H155.SEQ", "H156.SEQ", "H157.SEQ", "H158.SEQ", "H159.SEQ", "H160.SEQ", "H161.SEQ",
    "H162.SEQ", "H163.SEQ",
};
// -----------------------------------------------------------------------------------------------

namespace {

// An inclusive range of rows that share one volume; a single row has first equal to last.
struct RowVolumes
{
    s32 first;
    s32 last;
    s8 volume;
};

// Must stay in ascending order without gaps or overlaps, or the static_assert below stops the
// build. To give one row its own volume, split the range around it.
constexpr RowVolumes kHeskRowVolumes[] = {
    {0, 1, 100},    {2, 5, 60},    {6, 6, 100},   {7, 7, 60},    {8, 8, 70},     {9, 9, 100},
    {10, 10, 40},   {11, 12, 80},  {13, 13, 127}, {14, 14, 85},  {15, 15, 45},   {16, 16, 55},
    {17, 17, 45},   {18, 18, 55},  {19, 22, 127}, {23, 24, 40},  {25, 25, 90},   {26, 29, 60},
    {30, 31, 35},   {32, 32, 90},  {33, 40, 127}, {41, 72, 60},  {73, 75, 90},   {76, 83, 60},
    {84, 147, 90},  {148, 155, 60}, {156, 163, 90},
};

constexpr bool CoversEveryRowOnce()
{
    s32 next = 0;
    for (const RowVolumes& range : kHeskRowVolumes)
    {
        // next is the row this range has to start at: after {2, 5} it is 6, which {6, 6} meets.
        // The second test refuses a reversed range such as {6, 5}, which would leave next at 6 and
        // pass unseen.
        if (range.first != next || range.last < range.first)
        {
            return false;
        }
        next = range.last + 1;
    }
    // The last range ends at 163, so next is 164 here; a row count raised without a new range
    // fails.
    return next == kHeskSeqTableRows;
}
static_assert(CoversEveryRowOnce());

constexpr s8 VolumeOfRow(s32 row)
{
    for (const RowVolumes& range : kHeskRowVolumes)
    {
        if (row >= range.first && row <= range.last)
        {
            return range.volume;
        }
    }
    // Not reached for a row of the table, since the ranges cover 0 to 163.
    return 0;
}

std::array<OpenSeqHandleMivo, kHeskSeqTableRows> BuildHeskSeqTable()
{
    std::array<OpenSeqHandleMivo, kHeskSeqTableRows> table{};
    for (s32 row = 0; row < kHeskSeqTableRows; ++row)
    {
        // Rows differ only in name and volume; row 30, for example, gets H030.SEQ at 35.
        table[row] = OpenSeqHandleMivo{kHeskSeqTableNames[row], 0, 0, VolumeOfRow(row), -1, nullptr};
    }
    return table;
}

} // namespace

std::array<OpenSeqHandleMivo, kHeskSeqTableRows> sHeskSeqTable = BuildHeskSeqTable();

} // namespace Hesk
