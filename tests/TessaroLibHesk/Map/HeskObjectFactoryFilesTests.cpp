/*
 * Checks, per object type, level and record bits, which files the object factory asks for and
 * which resource ids it insists on before constructing. Table rows from WorkingCases and IdleCases
 * drive two helpers: ExpectRequests runs both loading modes against an archive built from the
 * factory's own file table, and ExpectChecks fills the heap one id at a time to see which check
 * fails first. TestRecord turns a row's fields into the raw record bytes the factory reads. The
 * current level, the loading lists and the resource heap are globals, so the helpers set the level
 * first and empty the heap before the next step. Two further tests need no archive and examine the
 * tables alone.
 */
#include "Map/HeskObjectFactoryFiles.hpp"

#include "Core/HeskGameLists.hpp"
#include "Map/HeskFactoryFileNames.hpp"
#include "Map/HeskFactoryRecord.hpp"
#include "Map/HeskMap.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/HeskLoadingFile.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace HeskObjectFactoryFilesTests {

namespace {

using Hesk::FactoryFile;
using Hesk::ResourceManager;

// Short names for the three resource types used here. FinishLoads frees these three and
// LoadedResources counts these three, so a file holding a fourth type would need both extended.
constexpr u32 kAnim = Hesk::kFactoryAnim;
constexpr u32 kPalt = Hesk::kFactoryPalt;
constexpr u32 kFont = Hesk::kFactoryFont;

using Pair = std::pair<u32, u32>;

// Shows a type as the four characters its bytes hold in memory order, so a failed comparison
// prints a readable tag instead of a large number.
std::string TypeText(u32 type)
{
    return std::string(reinterpret_cast<const char*>(&type), 4);
}

// One queued file of a loading-mode request: its name and the resources asked of it.
struct Queued
{
    // Compared as text with the name the loader put in its file record, so two variants holding
    // the same ids still count as different.
    std::string file;
    std::vector<Pair> parts;

    // Memberwise comparison: the name must match and the parts must match in order. The same ids
    // asked for in another sequence are a mismatch.
    bool operator==(const Queued&) const = default;
};

// Found by GoogleTest when a comparison of Queued lists fails; without it the report would show
// raw bytes. A palette request prints its type tag, a space and its id between the braces.
std::ostream& operator<<(std::ostream& out, const Queued& q)
{
    out << q.file << " {";
    for (const Pair& p : q.parts)
    {
        out << " " << TypeText(p.first) << " " << p.second;
    }
    return out << " }";
}

// For files that mix types, such as the menu's animations plus a palette, where each part has to
// spell out its type.
Queued Of(const FactoryFile& file, std::initializer_list<Pair> parts)
{
    return Queued{file.mName, parts};
}

// For the common case where all parts are animations: the ids keep their given order, which the
// queue comparison depends on.
Queued Anims(const FactoryFile& file, std::initializer_list<u32> ids)
{
    Queued q{file.mName, {}};
    for (const u32 id : ids)
    {
        q.parts.emplace_back(kAnim, id);
    }
    return q;
}

// One palette from a file. Palettes often share the id of the animation they recolour, as with 25
// and 576 below, so the type is what tells the two requests apart.
Queued Palt(const FactoryFile& file, u32 id)
{
    return Queued{file.mName, {{kPalt, id}}};
}

// Concatenates request lists in argument order. An empty list adds nothing, so optional groups can
// be dropped in without special handling.
std::vector<Queued> Join(std::initializer_list<std::vector<Queued>> parts)
{
    std::vector<Queued> all;
    for (const std::vector<Queued>& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The same concatenation for check ids. Repeated ids are kept, since the factory's list of checks
// is compared entry by entry.
std::vector<u32> JoinIds(std::initializer_list<std::vector<u32>> parts)
{
    std::vector<u32> all;
    for (const std::vector<u32>& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A field of the record past its head: offset from the record's start, value, width in bytes.
struct Field
{
    s32 offset;
    // The low-order bytes are what get written, so with the default width 0xFFFF becomes a
    // two-byte -1 for a signed reader.
    u32 value;
    // Two bytes unless a row says otherwise; the unexploded bomb's rows give 4 because its bits
    // sit in a field ending at 36 rather than 34.
    s32 width = 2;
};

// One row of the expectation table: the input (type, level, record fields) and the two ordered
// results. Requests and checks are listed separately because they do not coincide: the honey sack
// asks for one file but checks four ids, and the hoist asks for files yet checks nothing.
struct Case
{
    std::string what;
    s16 type;
    s16 level;
    // Left empty, the record is all zeros past its head, which for a type with disable bits means
    // nothing is disabled.
    std::vector<Field> fields;
    std::vector<Queued> requests;
    // Animation ids in the order the factory must check them. Rows used by the level-variant test
    // leave this empty, as that test passes them to ExpectRequests, which does not look at it.
    std::vector<u32> checks;
};

// A record of the type, exactly as long as the type's resource rules read, zero past its head but
// for the fields.
class TestRecord
{
public:
    TestRecord(s16 type, const std::vector<Field>& fields)
    {
        // The length is the end of the last field the type reads, but never shorter than the
        // record head. For type 24 the end is 82, so a two-byte field at 80 just fits; for type
        // 106 it is 26, which fits its kind at 24.
        mLength = std::max<s32>(static_cast<s32>(sizeof(Hesk::Path_TLV)), Hesk::Factory_ResourceFieldsEnd(type));
        Hesk::Path_TLV* tlv = Tlv();
        tlv->mLength = static_cast<u16>(mLength);
        tlv->mTlvType = type;
        for (const Field& f : fields)
        {
            // Catches a mistake in a row: a field beyond the type's end would be out of the
            // factory's reach, and the case would pass or fail for the wrong reason.
            EXPECT_LE(f.offset + f.width, mLength) << "a field past the bytes the type reads";
            // Copies the value's first bytes as they lie in memory, which are the low-order ones
            // on a little-endian machine. Offsets need no alignment because this is a byte copy.
            std::memcpy(reinterpret_cast<u8*>(mStorage.data()) + f.offset, &f.value, static_cast<std::size_t>(f.width));
        }
    }

    Hesk::Path_TLV* Tlv() { return reinterpret_cast<Hesk::Path_TLV*>(mStorage.data()); }

    // Builds a fresh reader over the same bytes on each call, bounded by mLength. It is made from
    // a pointer into mStorage, so the TestRecord has to outlive the call that uses the reader.
    Hesk::FactoryRecord Reader()
    {
        return Hesk::FactoryRecord(Tlv(), TlvItemInfoUnion::Make(0x40, 1, 1), mLength);
    }

private:
    // Words rather than bytes, so the record head laid over them is aligned to four. The 256
    // zeroed bytes cover the longest record in use, 82 bytes.
    std::array<u32, 64> mStorage{};
    s32 mLength = 0;
};

// Copies the first mCount entries, in order, into a vector that can be compared with a row's
// checks and printed on failure.
std::vector<u32> Ids(const Hesk::FactoryChecks& checks)
{
    return std::vector<u32>(checks.mIds, checks.mIds + checks.mCount);
}

// ---- The expected requests and checks --------------------------------------------------------------

using namespace Hesk; // the file table's constants

// Requests that recur across many types. Bombs, orbs and grenade machines combine them in
// different orders, so each row still states its own sequence.
const Queued kJexBlowQ = Anims(kFileJexBlow, {25});
const Queued kDurgBlowQ = Anims(kFileDurgBlow, {576});
const Queued kYarbBlowQ = Anims(kFileYarbBlow, {217});
const Queued kExplosionQ = Anims(kFileExplosion, {13, 1105, 300});
const Queued kMetalQ = Anims(kFileMetalDebris, {365});
const Queued kBlast2Q = Anims(kFileSecondExplosion, {301});
const Queued kSplineQ = Anims(kFileSpline, {355});
const Queued kShadowQ = Anims(kFileShadow, {2035});
const Queued kDurgQ = Anims(kFileDurg, {570, 571, 572, 574});
// The two explosion palettes queued on levels 5 and 6. They do not depend on the disable bits: the
// timed mine with bits 0x7 on level 6 asks for neither explosion yet still for both palettes.
const Queued kBlowPalettesQ[] = {Palt(kFileJexBlowPalette, 25), Palt(kFileDurgBlowPalette, 576)};

// The guard's files and checks, each optional set with the bit that disables it.
struct GroxPart
{
    // A set bit removes the part; a clear bit keeps it. Bits of 0 therefore give the longest
    // lists.
    u16 bit;
    Queued request;
    std::vector<u32> checks;
};

// The optional parts in request order, with 0x4 last. The eight bits add up to 0x7C7, the value
// used in the rows that disable everything. The list is built once, on first call, and shared by
// both functions below.
const std::vector<GroxPart>& GroxRequestParts()
{
    static const std::vector<GroxPart> parts = {
        {0x1, Anims(kFileGroxLever, {419}), {419}},
        {0x2, Anims(kFileGroxLift, {420}), {420}},
        {0x40, Anims(kFileGroxSleep, {413}), {413}},
        {0x100, Anims(kFileGroxEdge, {415}), {415}},
        {0x200, Anims(kFileGroxSmash, {416}), {416}},
        {0x400, Anims(kFileGroxBeat, {426}), {426}},
        {0x80, Anims(kFileGroxKnockForward, {418}), {418}},
        {0x4, Anims(kFileGroxExtra, {417, 344, 28}), {417, 344, 28}},
    };
    return parts;
}

// The check order differs from the request order: 0x4 comes third here but last in the requests.
// Any bit added to the parts has to be added here too, or its checks would be missing from the
// expectation.
constexpr u16 kGroxCheckOrder[] = {0x1, 0x2, 0x4, 0x40, 0x100, 0x200, 0x400, 0x80};

// Builds the guard's expected queue: the parts whose bit is clear, then three files that no bit
// removes, then the palette on levels that use one. With bits 0x41 the lever and sleep files drop
// out and the queue starts with 420, 415, 416, 426, 418.
std::vector<Queued> GroxRequests(u16 bits, bool paletteLevel)
{
    std::vector<Queued> requests;
    for (const GroxPart& part : GroxRequestParts())
    {
        if (!(bits & part.bit))
        {
            requests.push_back(part.request);
        }
    }
    requests.push_back(Anims(kFileGrox, {412, 414, 319, 360}));
    requests.push_back(Anims(kFileGroxBlow, {423}));
    requests.push_back(kShadowQ);
    if (paletteLevel)
    {
        requests.push_back(Palt(kFileGroxPalette, 412));
    }
    return requests;
}

// Walks the bits in check order and looks up each part's ids. For bits 0x41 this gives 420, then
// 417, 344, 28, then 415, 416, 426, 418, followed by the fixed tail.
std::vector<u32> GroxChecks(u16 bits)
{
    std::vector<u32> checks;
    for (const u16 bit : kGroxCheckOrder)
    {
        if (!(bits & bit))
        {
            for (const GroxPart& part : GroxRequestParts())
            {
                if (part.bit == bit)
                {
                    checks.insert(checks.end(), part.checks.begin(), part.checks.end());
                }
            }
        }
    }
    // The ids no bit removes, again in an order of their own: the requests ask for 412 and 414
    // before 319 and 360, the checks run the other way round.
    checks.insert(checks.end(), {319, 360, 2035, 423, 412, 414});
    return checks;
}

// Every type that requests or checks something, by level and by bits; the types not named here
// request and check nothing.
std::vector<Case> WorkingCases()
{
    // Each list here is the part of a row that stays the same whatever the bits and the level. On
    // the palette levels the type's own palette and the two explosion palettes go between the
    // explosions and this list.
    const std::vector<Queued> timedMine = {Anims(kFileTimedMine, {1005, 1011}), kExplosionQ};
    const std::vector<Queued> mine = {Anims(kFileMine, {1036, 1040}), kExplosionQ};
    const std::vector<Queued> uxb = {Of(kFileUxb, {{kAnim, 1037}, {kAnim, 1011}, {kPalt, 1006}}), kExplosionQ};
    const std::vector<Queued> allBlows = {kJexBlowQ, kDurgBlowQ, kYarbBlowQ};
    const std::vector<Queued> blowPalettes(std::begin(kBlowPalettesQ), std::end(kBlowPalettesQ));
    const std::vector<Queued> tallek = {Anims(kFileJexBasic1, {55}), Anims(kFileJexBasic, {10}),
                                        Anims(kFileJexKnockForward, {27}), Anims(kFileJexKnockBack, {26}),
                                        Anims(kFileJexEdge, {43}), kShadowQ};
    // Includes 510, 514 and 517 for any job, although a worker of job 3 or -1 queues no file that
    // holds them. The shadow, 2035, is the reverse: queued but not checked.
    const std::vector<u32> tallekChecks = {55, 10, 27, 26, 43, 510, 514, 517};
    const std::vector<Queued> securityOrb = {Anims(kFileSecurityOrb, {2006}), kSplineQ};
    const std::vector<Queued> claw = {Anims(kFileSecurityClawOrb, {2008}), kSplineQ};

    // Columns are name, type, level, record fields, requests, checks. For example {{32, 0x1}} on a
    // timed mine writes 01 00 at offset 32, which removes file 25 from the queue and id 25 from
    // the checks. Where a type branches on a kind, the rows cover each branch and a value outside
    // the range, such as light kinds 6 and -1, which ask for nothing.
    std::vector<Case> cases = {
        {"hoist on level 1", 3, 1, {}, {Anims(kFileJexHoist, {42}), Anims(kFileHoistSparks, {357})}, {}},
        {"hoist on level 3", 3, 3, {},
         {Anims(kFileJexHoist, {42}), Anims(kFileJexYarbEdge, {108}), Anims(kFileHoistRocks, {357})}, {}},
        {"hoist on level 2", 3, 2, {}, {Anims(kFileJexHoist, {42}), Anims(kFileHoistRocks, {357})}, {}},
        {"edge on level 8", 4, 8, {}, {Anims(kFileJexHoist, {42}), Anims(kFileJexYarbEdge, {108})}, {}},
        {"edge on level 1", 4, 1, {}, {Anims(kFileJexHoist, {42})}, {}},
        {"door", 6, 1, {}, {Anims(kFileJexDoor, {45}), Anims(kFileDoorA, {2012, 2019, 2018})}, {45, 2012, 2019, 2018}},
        {"lift point", 8, 1, {}, {Anims(kFileRopeA, {1000}), Anims(kFileLiftA, {53, 1001, 1032})},
         {1032, 53, 1000, 1000}},
        {"local well", 11, 2, {}, {Anims(kFileJexWell, {47}), Anims(kFileWellLeaves, {341})}, {47, 341}},
        {"express well", 45, 2, {}, {Anims(kFileJexWell, {47}), Anims(kFileWellLeaves, {341})}, {47, 341}},
        {"doves", 12, 1, {}, {}, {60}},
        {"rock sack", 13, 1, {}, {Anims(kFileRockThrow, {12, 14, 350})}, {1002}},
        {"rock sack on level 5", 13, 5, {},
         {Anims(kFileRockThrow, {12, 14, 350}), Palt(kFileSackPalette, 1002), Palt(kFileRockPalette, 350)}, {1002}},
        {"swinging ball on level 4", 14, 4, {}, {Anims(kFileZBall, {2001}), Anims(kFileJexZBall, {28})}, {}},
        {"swinging ball on level 3", 14, 3, {}, {}, {}},
        {"swinging ball on level 0", 14, 0, {}, {}, {}},
        {"swinging ball on level 14", 14, 14, {}, {}, {}},
        {"falling item on level 1", 15, 1, {},
         {Anims(kFileFallingBarrel, {2007}), Anims(kFileFallingStick, {358}), kShadowQ,
          Anims(kFileFallingMeat, {6014})},
         {6014, 2007, 358, 2035}},
        {"falling item on level 2", 15, 2, {},
         {Anims(kFileFallingRock, {2007}), Anims(kFileFallingStick, {358}), kShadowQ, Anims(kFileDebris, {1105})},
         {1105, 2007, 358, 2035}},
        {"pull-ring rope", 18, 1, {}, {Anims(kFileRopeA, {1000}), Anims(kFilePullRingA, {1014})}, {1014, 1000}},
        {"honey", 20, 3, {},
         {Anims(kFileYarbHoney, {203}), Anims(kFileYarbStung, {204}), Anims(kFileHoney, {337})}, {203, 204}},

        {"timed mine", 22, 1, {}, Join({allBlows, timedMine}), {13, 1005, 1011, 300, 25, 576}},
        {"timed mine on level 5", 22, 5, {},
         Join({allBlows, {Palt(kFileTimedMinePalette, 1005)}, blowPalettes, timedMine}),
         {13, 1005, 1011, 300, 25, 576}},
        {"timed mine without the hero's explosion", 22, 1, {{32, 0x1}}, Join({{kDurgBlowQ, kYarbBlowQ}, timedMine}),
         {13, 1005, 1011, 300, 576}},
        {"timed mine without the dog's explosion", 22, 1, {{32, 0x2}}, Join({{kJexBlowQ, kYarbBlowQ}, timedMine}),
         {13, 1005, 1011, 300, 25}},
        {"timed mine without the mount's explosion", 22, 1, {{32, 0x4}}, Join({{kJexBlowQ, kDurgBlowQ}, timedMine}),
         {13, 1005, 1011, 300, 25, 576}},
        {"timed mine with all three bits", 22, 1, {{32, 0x7}}, timedMine, {13, 1005, 1011, 300}},
        {"timed mine with all three bits on level 6", 22, 6, {{32, 0x7}},
         Join({{Palt(kFileTimedMinePalette, 1005)}, blowPalettes, timedMine}), {13, 1005, 1011, 300}},

        {"guard dog", 25, 1, {}, {kDurgQ, Anims(kFileDurgKnockForward, {573})}, {570, 571, 572, 573, 574}},
        {"lever", 26, 1, {}, {Anims(kFileLeverA, {1009}), Anims(kFileJexPull, {11})}, {}},
        {"bell hammer", 27, 1, {}, {}, {1019}},
        {"security orb", 29, 1, {}, Join({securityOrb, allBlows, {kMetalQ, kBlast2Q}}),
         {2006, 355, 25, 576, 365, 301}},
        {"security orb without the hero's explosion and the metal", 29, 1, {{26, 0x11}},
         Join({securityOrb, {kDurgBlowQ, kYarbBlowQ, kBlast2Q}}), {2006, 355, 576, 301}},
        {"security orb without the dog's, the mount's and the second explosion", 29, 1, {{26, 0x26}},
         Join({securityOrb, {kJexBlowQ, kMetalQ}}), {2006, 355, 25, 365}},
        {"lift worker", 32, 1, {}, {Anims(kFileJexBasic1, {55}), Anims(kFileJexLift, {53})}, {55, 53}},
        {"bee swarm hole", 34, 1, {}, {Anims(kFileJexStung, {16}), Anims(kFileWasps, {61})}, {}},
        {"bee swarm hole on level 3", 34, 3, {},
         {Anims(kFileJexStung, {16}), Anims(kFileWasps, {61}), Anims(kFileYarbStung, {204})}, {}},
        {"bee swarm hole on level 8", 34, 8, {},
         {Anims(kFileJexStung, {16}), Anims(kFileWasps, {61}), Anims(kFileYarbStung, {204})}, {}},
        // The wasps' animations are checked though only the honey is asked for.
        {"honey sack", 36, 1, {}, {Anims(kFileHoney, {337})}, {1013, 61, 16, 337}},
        {"mount wall", 40, 3, {}, {Anims(kFileYarbKnockBack, {215}), Anims(kFileJexYarbKnockBack, {106})}, {}},
        {"password worker", 41, 1, {}, {}, {508, 314}},
        {"bees", 43, 1, {}, {Anims(kFileSwarmHole, {61, 16}), Anims(kFileYarbStung, {204})}, {}},

        {"mine", 46, 1, {}, Join({allBlows, mine}), {13, 1105, 1036, 1040, 300, 25, 576}},
        {"mine on level 6", 46, 6, {}, Join({allBlows, {Palt(kFileMinePalette, 1036)}, blowPalettes, mine}),
         {13, 1105, 1036, 1040, 300, 25, 576}},
        {"mine without the dog's explosion", 46, 1, {{30, 0x2}}, Join({{kJexBlowQ, kYarbBlowQ}, mine}),
         {13, 1105, 1036, 1040, 300, 25}},
        {"mine with all three bits", 46, 1, {{30, 0x7}}, mine, {13, 1105, 1036, 1040, 300}},
        {"unexploded bomb", 47, 1, {}, Join({allBlows, uxb}), {13, 1037, 1011, 300, 25, 576}},
        {"unexploded bomb on level 5", 47, 5, {},
         Join({allBlows, {Palt(kFileUxbPalette, 1037)}, blowPalettes, uxb}), {13, 1037, 1011, 300, 25, 576}},
        {"unexploded bomb without the hero's explosion", 47, 1, {{32, 0x1, 4}}, Join({{kDurgBlowQ, kYarbBlowQ}, uxb}),
         {13, 1037, 1011, 300, 576}},
        {"unexploded bomb with all three bits", 47, 1, {{32, 0x7, 4}}, uxb, {13, 1037, 1011, 300}},

        {"web spinner", 48, 1, {}, {Anims(kFileSpindrel, {600, 605, 614, 604, 609, 601, 615, 610, 2034})},
         {600, 605, 614, 604, 609, 601, 615, 610, 2034}},
        {"bat", 49, 1, {}, {Anims(kFileBat, {63})}, {63}},
        {"ring worker", 50, 1, {},
         {Anims(kFileJexBasic1, {55}), Anims(kFileJexPull, {11}), Anims(kFileJexChant, {48})}, {55, 11}},
        {"bird portal", 52, 1, {}, {Anims(kFileBirdPortal, {313, 351, 353})}, {313, 60}},
        {"bird portal of kind 1", 52, 1, {{36, 1}}, {Anims(kFileBirdPortal, {313, 351, 353})}, {313, 60}},
        {"destroyer-form portal", 52, 1, {{36, 2}},
         {Anims(kFileBirdPortal, {313, 351, 353}), Anims(kFileDestroyerPortal, {117, 121}), kSplineQ},
         {313, 60, 117, 121, 355}},
        {"trap door", 55, 1, {}, {Anims(kFileTrapDoorA, {1004})}, {1004}},
        {"rolling ball", 56, 1, {}, {Anims(kFileRollingBall, {2002}), Anims(kFileDebris, {1105})}, {2002, 1105}},
        {"rolling-ball stopper", 59, 1, {}, {Anims(kFileRollingBallStopper, {2003})}, {2003}},
        {"foot switch", 60, 1, {}, {Anims(kFileFootSwitch, {2010})}, {2010}},
        {"security claw", 61, 1, {}, Join({claw, allBlows, {kMetalQ, kBlast2Q}}), {2008, 355, 25, 576, 365, 301}},
        {"security claw with every bit", 61, 1, {{30, 0x3F}}, claw, {2008, 355}},
        {"security claw without the dog's explosion and the metal", 61, 1, {{30, 0x12}},
         Join({claw, {kJexBlowQ, kYarbBlowQ, kBlast2Q}}), {2008, 355, 25, 301}},
        {"motion detector", 62, 1, {}, {}, {349}},
        {"electric wall", 67, 1, {}, {}, {6000}},
        {"chime lock", 69, 1, {}, {}, {2005, 2024}},
        {"mount", 70, 3, {}, {Anims(kFileYarbStart, {200, 230, 216})}, {}},
        {"meat sack", 71, 1, {}, {Anims(kFileMeatThrow, {12, 14, 2023})}, {4002}},
        {"meat sack on level 6", 71, 6, {}, {Anims(kFileMeatThrow, {12, 14, 2023}), Palt(kFileSackPalette, 1002)},
         {4002}},
        // The checks run in an order of their own, not the bundle's.
        {"territorial beast", 72, 1, {},
         {Anims(kFileVorn, {700, 706, 708, 710, 705, 709, 704, 711, 701, 702, 703, 713})},
         {710, 708, 706, 700, 705, 709, 704, 711, 701, 702, 703, 713}},
        {"flint-lock fire", 73, 1, {}, {Anims(kFileFire, {304})}, {2017, 2028, 304}},
        {"chiselling worker", 82, 1, {{26, 0}},
         Join({tallek, {Anims(kFileTallekChisel, {511}), Anims(kFileTallekWork, {514, 510, 517})}}),
         JoinIds({tallekChecks, {511}})},
        {"working worker", 82, 1, {{26, 1}}, Join({tallek, {Anims(kFileTallekWork, {514, 510, 517})}}), tallekChecks},
        {"lotus worker", 82, 1, {{26, 2}}, Join({tallek, {Anims(kFileTallekLotus, {516, 514, 510, 517})}}),
         JoinIds({tallekChecks, {516}})},
        {"worker of another job", 82, 1, {{26, 3}}, tallek, tallekChecks},
        {"worker of job -1", 82, 1, {{26, 0xFFFF}}, tallek, tallekChecks},
        {"door flame", 84, 1, {}, {Anims(kFileFire, {304}), Anims(kFileGlow, {361})}, {304, 361}},
        {"moving bomb", 86, 1, {},
         {Anims(kFileMovingBomb, {3006}), kBlast2Q, kMetalQ, kJexBlowQ, kYarbBlowQ}, {3006, 301, 365, 25}},
        // The dog's palette, never its explosion.
        {"moving bomb on level 5", 86, 5, {},
         Join({{Anims(kFileMovingBomb, {3006}), kBlast2Q, kMetalQ, kJexBlowQ, kYarbBlowQ}, blowPalettes}),
         {3006, 301, 365, 25}},
        {"moving bomb without the hero's and the mount's explosion", 86, 1, {{34, 0x5}},
         {Anims(kFileMovingBomb, {3006}), kBlast2Q, kMetalQ}, {3006, 301, 365}},
        {"moving bomb with the dog's bit", 86, 1, {{34, 0x2}},
         {Anims(kFileMovingBomb, {3006}), kBlast2Q, kMetalQ, kJexBlowQ, kYarbBlowQ}, {3006, 301, 365, 25}},
        {"meat saw", 88, 1, {}, {Anims(kFileMeatSaw, {6003}), kJexBlowQ}, {6003, 25}},
        {"front-end menu", 90, 0, {}, {Of(kFileMenu, {{kAnim, 132}, {kAnim, 8002}, {kAnim, 367}, {kPalt, 8003}})},
         {132, 8002, 367}},
        {"security door", 95, 1, {}, {Anims(kFileSecurityDoor, {6027})}, {6027}},
        {"grenade machine", 97, 1, {},
         {Anims(kFileGrenadeThrow, {14, 12, 6005}), kBlast2Q, kJexBlowQ, kMetalQ, kDurgBlowQ},
         {6008, 6009, 21, 14, 12, 6005, 301, 25, 365, 576}},
        {"grenade machine without the dog's explosion", 97, 1, {{28, 0x2}},
         {Anims(kFileGrenadeThrow, {14, 12, 6005}), kBlast2Q, kJexBlowQ, kMetalQ},
         {6008, 6009, 21, 14, 12, 6005, 301, 25, 365}},
        {"grenade machine with the hero's bit", 97, 1, {{28, 0x1}},
         {Anims(kFileGrenadeThrow, {14, 12, 6005}), kBlast2Q, kJexBlowQ, kMetalQ, kDurgBlowQ},
         {6008, 6009, 21, 14, 12, 6005, 301, 25, 365, 576}},
        {"message screen", 98, 1, {}, {Of(kFileMessageFont, {{kFont, 2}})}, {}},
        {"hand stone", 100, 1, {}, {Anims(kFileJexHandStone, {21}), Anims(kFileSpotlight, {316})}, {}},
        {"status board", 103, 1, {}, {Of(kFileMessageFont, {{kFont, 2}})}, {}},
        {"star light", 106, 1, {{24, 0}}, {Anims(kFileLightStar, {1039})}, {1039}},
        {"gold glow", 106, 1, {{24, 1}}, {Anims(kFileLightGoldGlow, {6011})}, {6011}},
        {"green glow", 106, 1, {{24, 2}}, {Anims(kFileLightGreenGlow, {6010})}, {6010}},
        {"flint glow", 106, 1, {{24, 3}}, {Anims(kFileLightFlintGlow, {6028})}, {6028}},
        {"hub light", 106, 1, {{24, 4}}, {Anims(kFileHubLight, {6031}), Anims(kFileHubRedLight, {6032})},
         {6031, 6032}},
        {"hub light of kind 5", 106, 1, {{24, 5}}, {Anims(kFileHubLight, {6031}), Anims(kFileHubRedLight, {6032})},
         {6031, 6032}},
        {"light of kind 6", 106, 1, {{24, 6}}, {}, {}},
        {"light of kind -1", 106, 1, {{24, 0xFFFF}}, {}, {}},
        // Its checks run in an order of their own, not the guard dog's.
        {"guard-dog spawner", 107, 1, {}, {kDurgQ, Anims(kFileDurgKnockForward, {573})}, {570, 572, 573, 574, 571}},
        {"gas countdown", 108, 1, {}, {Of(kFileMessageFont, {{kFont, 2}}), Anims(kFileJexGassed, {118})}, {}},
        {"background executive", 112, 1, {},
         {Of(kFileBackgroundBostrel, {{kAnim, 800}, {kPalt, 825}, {kPalt, 826}, {kPalt, 827}, {kPalt, 828}}),
          kDurgBlowQ, kBlast2Q},
         {}},

        // The guard, its spawner and its bounds: the bits from their own fields.
        {"guard", 24, 1, {}, GroxRequests(0, false), GroxChecks(0)},
        {"guard on level 5", 24, 5, {}, GroxRequests(0, true), GroxChecks(0)},
        {"guard on level 6 with every bit", 24, 6, {{80, 0x7C7}}, GroxRequests(0x7C7, true), GroxChecks(0x7C7)},
        {"guard reads its bits at 80, not 26", 24, 1, {{26, 0x7C7}, {80, 0x4}}, GroxRequests(0x4, false),
         GroxChecks(0x4)},
        {"guard spawner", 66, 2, {{80, 0x103}}, GroxRequests(0x103, false), GroxChecks(0x103)},
        {"left guard bound", 57, 1, {{26, 0x2C0}}, GroxRequests(0x2C0, false), GroxChecks(0x2C0)},
        {"right guard bound", 76, 5, {{26, 0x404}}, GroxRequests(0x404, true), GroxChecks(0x404)},
    };
    // Adds eight guard rows, each with a single part disabled, so that swapping two bits in the
    // factory would show up. The bit appears in decimal in the row name: 0x40 reads as "guard
    // without bit 64".
    for (const u16 bit : kGroxCheckOrder)
    {
        cases.push_back({"guard without bit " + std::to_string(bit), 24, 1, {{80, bit}}, GroxRequests(bit, false),
                         GroxChecks(bit)});
    }
    return cases;
}

// The types that request and check nothing on any level, and numbers outside the table.
std::vector<Case> IdleCases()
{
    // Derived from the rows above, so a type that gains a row leaves the idle list by itself. A
    // type counts as working even if some of its rows expect nothing, like the swinging ball away
    // from level 4.
    std::set<s16> working;
    for (const Case& c : WorkingCases())
    {
        working.insert(c.type);
    }
    // Numbers on both sides of the table, whose types run from 0 to 115. They must be ignored
    // quietly rather than index past its ends.
    std::vector<s16> types = {-1, -100, 116, 200, 255, 1000};
    for (s16 type = 0; type < 116; ++type)
    {
        if (!working.count(type))
        {
            types.push_back(type);
        }
    }
    std::vector<Case> cases;
    for (const s16 type : types)
    {
        // Levels at which some working type changes its files: 1 for the barrel variants, 4 for
        // the swinging ball, 5 for palettes, 8 for the mount's edge, and 0 as a plain one. An idle
        // type must stay idle on each.
        for (const s16 level : {0, 1, 4, 5, 8})
        {
            cases.push_back({"idle", type, level, {}, {}, {}});
        }
    }
    return cases;
}

// ---- The fixture ---------------------------------------------------------------------------------

// An open level archive holding every file of the table with what the table says it holds, the
// resource heap, and the lists a request uses.
class HeskObjectFactoryFilesTest : public ::testing::Test
{
protected:
    HeskObjectFactoryFilesTest()
        : mCwd(mDir.path())
    {
    }

    // Runs before each test. Globals are reset first, then the lists are created, and the archive
    // is written before it is opened. A failed assertion here makes GoogleTest skip the test body
    // but still run TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
        ResourceManager::Init_454DA0();
        Hesk::gFilesPending_507714 = 0;
        Hesk::bLoadingAFile_50768C = 0;
        Hesk::gLoadingFiles = Hesk::NewObjectList<Hesk::LoadingFile>(20);
        Hesk::ObjList_5009E0 = Hesk::NewObjectList<ResourceManager::ResourceManager_FileRecord>(10);
        Hesk::sCameraBeingLoaded_507C98 = nullptr;
        // Remembered before any test overwrites it, so TearDown can put the global back for tests
        // elsewhere in the same program.
        mSavedLevel = Hesk::gMap_507BA8.mCurrentLevel;

        std::vector<Fixtures::ArchiveFile> files;
        for (const FactoryFile* file : Hesk::kFactoryFiles)
        {
            std::vector<Fixtures::ChainResource> resources;
            // A table entry describes its contents in one of two ways: a filled mBundle lists
            // several resources, an empty one means the single resource in mSingle. With an empty
            // bundle the loop below adds nothing, so the two paths never mix.
            if (file->mBundle.empty())
            {
                resources.push_back({file->mSingle.mResourceType, file->mSingle.mResourceId, std::vector<u8>(8, 1)});
            }
            for (const ResourcePair& pair : file->mBundle)
            {
                resources.push_back({pair.mResourceType, pair.mResourceId, std::vector<u8>(8, 2)});
            }
            files.push_back({file->mName, Fixtures::WriteResourceChain(resources)});
        }
        // The archive is built from the same table the factory uses, so a request for a file or id
        // the table does not pair up would find nothing to load. It is written under a lower-case
        // name and opened below by a CD-style path with a ;1 version suffix.
        Fixtures::WriteFile(mDir.path() / "hx.lvl", Fixtures::WriteLevelArchive(files, 10));
        // Starts the global archive without a header, whatever an earlier test left in it.
        Hesk::sLvlArchive_4FFD60.mHeaderHandle = nullptr;
        ASSERT_TRUE(Hesk::sLvlArchive_4FFD60.OpenArchive("\\HX.LVL;1", 0));
    }

    // Order matters: pending loads are finished while their lists and the archive still exist,
    // then the lists are deleted, and the archive and the CD file are closed last.
    void TearDown() override
    {
        FinishLoads();
        Hesk::DeleteObjectList(Hesk::gLoadingFiles);
        Hesk::DeleteObjectList(Hesk::ObjList_5009E0);
        Hesk::sLvlArchive_4FFD60.Free_41BEB0();
        PSX_CD_CloseFile();
        Hesk::gFilesPending_507714 = 0;
        Hesk::bLoadingAFile_50768C = 0;
        Hesk::gMap_507BA8.mCurrentLevel = mSavedLevel;
    }

    // Runs every queued load to its end, which hands its record back, and empties the heap of what
    // the requests brought.
    static void FinishLoads()
    {
        // Takes the first entry each time and relies on its destructor call to remove it from the
        // list; that is what ends the loop.
        while (!Hesk::gLoadingFiles->IsEmpty())
        {
            Hesk::LoadingFile* file = Hesk::gLoadingFiles->ItemAt(0);
            // Loading is a state machine advanced one step per update. The limit of 100 turns a
            // load that is stuck into a failure instead of an endless loop.
            for (s32 step = 0; step < 100 && !file->IsDead(); ++step)
            {
                file->VUpdate();
            }
            ASSERT_TRUE(file->IsDead()) << "a load that does not finish";
            file->Vdtor_41EBB0(1);
        }
        // Each finished load should have given back its file record; one left over would appear at
        // the front of the next case's queue.
        EXPECT_EQ(Hesk::ObjList_5009E0->Size(), 0);
        // Empties the heap of the three types, so the next LoadedResources sees just what its own
        // request brought.
        for (const u32 type : {kAnim, kPalt, kFont})
        {
            ResourceManager::Free_Resource_Of_Type_455810(type);
        }
    }

    // The files a mode-1 request queues, in order, with what is asked of each.
    static std::vector<Queued> QueuedFiles()
    {
        // Reads the pending records without consuming them. It has to run before FinishLoads,
        // which drains the same list.
        std::vector<Queued> queued;
        for (s32 i = 0; i < Hesk::ObjList_5009E0->Size(); ++i)
        {
            ResourceManager::ResourceManager_FileRecord* record = Hesk::ObjList_5009E0->ItemAt(i);
            Queued q{record->mFileName, {}};
            for (s32 j = 0; j < record->mParts.Size(); ++j)
            {
                const ResourceManager::ResourceManager_FilePartRecord* part = record->mParts.ItemAt(j);
                q.parts.emplace_back(part->mResourceType, part->mResourceId);
            }
            queued.push_back(q);
        }
        return queued;
    }

    // The factory resources in the heap, sorted.
    static std::vector<Pair> LoadedResources()
    {
        // Kept as a sorted vector rather than a set: heap order need not follow request order, but
        // a resource loaded twice must still show as two entries. Animation 25 and palette 25 are
        // distinct, since the type is part of the pair.
        std::vector<Pair> loaded;
        for (const ResourceHeapBlock& block : Hesk::HeskResourceHeapBlocks())
        {
            if (block.mType == kAnim || block.mType == kPalt || block.mType == kFont)
            {
                loaded.emplace_back(block.mType, block.mId);
            }
        }
        std::sort(loaded.begin(), loaded.end());
        return loaded;
    }

    // Both loading modes: mode 1 queues exactly the expected files in order; mode 2 reads them at
    // once, leaving exactly their resources in the heap and nothing queued.
    void ExpectRequests(const Case& c)
    {
        SCOPED_TRACE(c.what + ", type " + std::to_string(c.type) + ", level " + std::to_string(c.level));
        // The factory picks file variants from this global, so it has to be set before either
        // request.
        Hesk::gMap_507BA8.mCurrentLevel = c.level;
        TestRecord record(c.type, c.fields);

        Hesk::Factory_RequestResources(c.type, record.Reader(), static_cast<s16>(Hesk::LoadMode::QueueResources_1));
        EXPECT_EQ(QueuedFiles(), c.requests);
        // Completes the queued loads and frees what they brought. Without this, the mode-2
        // comparison below would also find the resources from mode 1.
        FinishLoads();

        Hesk::Factory_RequestResources(c.type, record.Reader(), static_cast<s16>(Hesk::LoadMode::LoadResourcesNow_2));
        // The immediate mode has to bypass the queue entirely; a record here would mean part of
        // the work was merely postponed.
        EXPECT_EQ(Hesk::ObjList_5009E0->Size(), 0);
        // Flattens the expected files into their resources. File names are lost at this point, so
        // variants with equal ids can be told apart by the mode-1 comparison alone.
        std::vector<Pair> expected;
        for (const Queued& q : c.requests)
        {
            expected.insert(expected.end(), q.parts.begin(), q.parts.end());
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(LoadedResources(), expected);
        FinishLoads();
    }

    // The construct mode checks exactly the expected ids in order: with the ids before one of them
    // in the heap, the check of that one is the fatal one; with all of them, none is.
    void ExpectChecks(const Case& c)
    {
        SCOPED_TRACE(c.what + ", type " + std::to_string(c.type) + ", level " + std::to_string(c.level));
        Hesk::gMap_507BA8.mCurrentLevel = c.level;
        TestRecord record(c.type, c.fields);
        // Compares the list itself first; the loop below then proves that the checking routine
        // acts on that list in that order.
        EXPECT_EQ(Ids(Hesk::Factory_CheckedResources(c.type, record.Reader())), c.checks);

        // Runs one round more than there are ids, the last with all of them loaded. A row without
        // checks gets a single round, which must not be fatal.
        for (std::size_t loaded = 0; loaded <= c.checks.size(); ++loaded)
        {
            // A set, because an id may be checked twice and should be allocated once. The lift
            // point checks 1032, 53, 1000, 1000: with the first three loaded, the fourth is
            // already present.
            std::set<u32> present(c.checks.begin(), c.checks.begin() + static_cast<std::ptrdiff_t>(loaded));
            for (const u32 id : present)
            {
                ASSERT_NE(ResourceManager::Alloc_New_Resource_454F20(kAnim, id, 16), nullptr);
            }
            // The first id from position loaded onward that is not in the heap, not simply the
            // next one. In the lift-point example the search from the fourth entry finds 1000
            // present and reaches the end, so no fatal error is expected one round early.
            const auto missing = std::find_if(c.checks.begin() + static_cast<std::ptrdiff_t>(loaded), c.checks.end(),
                                              [&](u32 id) { return !present.count(id); });

            // Created before the check runs, so that the message naming the missing id is
            // captured.
            Fixtures::LogCapture log;
            const std::string fatal = Fixtures::FatalOf([&] { Hesk::Factory_CheckResources(c.type, record.Reader()); });
            if (missing == c.checks.end())
            {
                EXPECT_EQ(fatal, "") << "with the first " << loaded << " loaded";
            }
            else
            {
                EXPECT_EQ(fatal, "Resource not loaded") << "with the first " << loaded << " loaded";
                // The fatal text is the same for any id, so the log line is what proves which
                // check stopped first.
                EXPECT_TRUE(log.Contains("Resource not loaded type " + std::to_string(kAnim) + " resource Id " +
                                         std::to_string(*missing)))
                    << "expected the check of " << *missing << " first, with the first " << loaded << " loaded";
            }
            // Each round starts from an empty heap; otherwise ids from earlier rounds would hide a
            // missing one.
            ResourceManager::Free_Resource_Of_Type_455810(kAnim);
        }
    }

    // Declared before mCwd because the constructor passes its path to mCwd, and members are built
    // in declaration order. They are destroyed in reverse, so the working directory is released
    // before the directory object.
    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd;
    s16 mSavedLevel = -1;
};

// ---- The table -----------------------------------------------------------------------------------

TEST_F(HeskObjectFactoryFilesTest, EachTypeRequestsItsFilesInOrderInBothLoadingModes)
{
    // Working rows show that the right files come in the right order; the idle ones show that the
    // remaining types, and numbers outside the table, ask for nothing.
    for (const Case& c : WorkingCases())
    {
        ExpectRequests(c);
    }
    for (const Case& c : IdleCases())
    {
        ExpectRequests(c);
    }
}

TEST_F(HeskObjectFactoryFilesTest, EachTypeChecksItsResourcesInOrderBeforeConstructing)
{
    // Same rows, construct side. Here the idle types must pass with an empty heap, since there is
    // nothing for them to miss.
    for (const Case& c : WorkingCases())
    {
        ExpectChecks(c);
    }
    for (const Case& c : IdleCases())
    {
        ExpectChecks(c);
    }
}

TEST_F(HeskObjectFactoryFilesTest, TheGuardsRoutineRequestsInLoadingModesAndChecksOtherwise)
{
    // Calls the guard's routine directly, without a record: the bits are an argument. 0x41
    // disables the lever (0x1) and sleep (0x40) parts, and level 6 adds the palette.
    Hesk::gMap_507BA8.mCurrentLevel = 6;
    Hesk::Factory_GroxResources(1, 0x41);
    EXPECT_EQ(QueuedFiles(), GroxRequests(0x41, true));
    FinishLoads();

    // Any mode but 1 and 2 checks.
    for (const s16 mode : {0, 3, -1})
    {
        // Loads exactly the ids that remain with bits 0x41, so a check of a disabled part's id,
        // 419 or 413, would be fatal here.
        for (const u32 id : GroxChecks(0x41))
        {
            ASSERT_NE(ResourceManager::Alloc_New_Resource_454F20(kAnim, id, 16), nullptr);
        }
        EXPECT_EQ(Fixtures::FatalOf([&] { Hesk::Factory_GroxResources(mode, 0x41); }), "") << mode;
        ResourceManager::Free_Resource_Of_Type_455810(kAnim);
        Fixtures::LogCapture log;
        EXPECT_EQ(Fixtures::FatalOf([&] { Hesk::Factory_GroxResources(mode, 0x41); }), "Resource not loaded") << mode;
        // With the heap emptied the first check fails. Bit 0x1 is set, so 419 is skipped and 420
        // is the first id looked for.
        EXPECT_TRUE(log.Contains("resource Id 420")) << mode;
        // In checking mode nothing may be queued, not even when the check fails.
        EXPECT_EQ(Hesk::ObjList_5009E0->Size(), 0);
    }
}

// A level not named takes the row's last variant.
TEST_F(HeskObjectFactoryFilesTest, LevelVariantsPickTheirFileByLevel)
{
    // One row per level, with the file expected for each level-dependent object. The two rope
    // columns are separate because they differ on level 15, where the lift uses rope C and the
    // pull-ring rope D.
    struct Variants
    {
        s16 level;
        const FactoryFile* door;
        const FactoryFile* liftRope;
        const FactoryFile* lift;
        const FactoryFile* ringRope;
        const FactoryFile* ring;
        const FactoryFile* lever;
        const FactoryFile* trapDoor;
    };
    // Levels -1 and 300 stand for numbers no variant names; they get the same files as other
    // unnamed levels such as 7. The columns do not move together: levels 5 and 6 use lever A while
    // the rest of their row is the last variant.
    const Variants rows[] = {
        {-1, &kFileDoorD, &kFileRopeD, &kFileLiftD, &kFileRopeD, &kFilePullRingD, &kFileLeverD, &kFileTrapDoorD},
        {0, &kFileDoorD, &kFileRopeD, &kFileLiftD, &kFileRopeD, &kFilePullRingD, &kFileLeverD, &kFileTrapDoorD},
        {1, &kFileDoorA, &kFileRopeA, &kFileLiftA, &kFileRopeA, &kFilePullRingA, &kFileLeverA, &kFileTrapDoorA},
        {2, &kFileDoorB, &kFileRopeD, &kFileLiftB, &kFileRopeD, &kFilePullRingD, &kFileLeverB, &kFileTrapDoorD},
        {3, &kFileDoorD, &kFileRopeD, &kFileLiftD, &kFileRopeD, &kFilePullRingD, &kFileLeverD, &kFileTrapDoorD},
        {4, &kFileDoorD, &kFileRopeD, &kFileLiftD, &kFileRopeD, &kFilePullRingD, &kFileLeverD, &kFileTrapDoorD},
        {5, &kFileDoorD, &kFileRopeD, &kFileLiftD, &kFileRopeD, &kFilePullRingD, &kFileLeverA, &kFileTrapDoorD},
        {6, &kFileDoorD, &kFileRopeD, &kFileLiftD, &kFileRopeD, &kFilePullRingD, &kFileLeverA, &kFileTrapDoorD},
        {7, &kFileDoorD, &kFileRopeD, &kFileLiftD, &kFileRopeD, &kFilePullRingD, &kFileLeverD, &kFileTrapDoorD},
        {8, &kFileDoorC, &kFileRopeC, &kFileLiftC, &kFileRopeC, &kFilePullRingD, &kFileLeverD, &kFileTrapDoorC},
        {9, &kFileDoorC, &kFileRopeC, &kFileLiftE, &kFileRopeC, &kFilePullRingD, &kFileLeverD, &kFileTrapDoorC},
        {10, &kFileDoorD, &kFileRopeD, &kFileLiftD, &kFileRopeD, &kFilePullRingD, &kFileLeverD, &kFileTrapDoorD},
        {11, &kFileDoorD, &kFileRopeD, &kFileLiftD, &kFileRopeD, &kFilePullRingD, &kFileLeverD, &kFileTrapDoorD},
        {12, &kFileDoorA, &kFileRopeA, &kFileLiftA, &kFileRopeA, &kFilePullRingA, &kFileLeverA, &kFileTrapDoorA},
        {13, &kFileDoorA, &kFileRopeA, &kFileLiftA, &kFileRopeA, &kFilePullRingA, &kFileLeverA, &kFileTrapDoorA},
        {14, &kFileDoorD, &kFileRopeD, &kFileLiftD, &kFileRopeD, &kFilePullRingD, &kFileLeverD, &kFileTrapDoorD},
        {15, &kFileDoorC, &kFileRopeC, &kFileLiftE, &kFileRopeD, &kFilePullRingD, &kFileLeverD, &kFileTrapDoorC},
        {16, &kFileDoorD, &kFileRopeD, &kFileLiftD, &kFileRopeD, &kFilePullRingD, &kFileLeverD, &kFileTrapDoorD},
        {300, &kFileDoorD, &kFileRopeD, &kFileLiftD, &kFileRopeD, &kFilePullRingD, &kFileLeverD, &kFileTrapDoorD},
    };
    for (const Variants& v : rows)
    {
        // Levels 1 and 13 alone have the barrel set. Level 12 shares their A variants in the table
        // above but gets rocks and debris here, so the flag cannot be read from those columns.
        const bool barrels = v.level == 1 || v.level == 13;
        // The hoist adds the mount's edge file on these two levels, between the hero's file and
        // the sparks or rocks.
        const bool mounted = v.level == 3 || v.level == 8;
        std::vector<Queued> hoist = {Anims(kFileJexHoist, {42})};
        if (mounted)
        {
            hoist.push_back(Anims(kFileJexYarbEdge, {108}));
        }
        // Sparks and rocks both hold animation 357, so the loaded ids look the same; the file name
        // in the queue is what shows the right variant was chosen.
        hoist.push_back(barrels ? Anims(kFileHoistSparks, {357}) : Anims(kFileHoistRocks, {357}));
        const std::vector<Queued> falling =
            barrels ? std::vector<Queued>{Anims(kFileFallingBarrel, {2007}), Anims(kFileFallingStick, {358}), kShadowQ,
                                          Anims(kFileFallingMeat, {6014})}
                    : std::vector<Queued>{Anims(kFileFallingRock, {2007}), Anims(kFileFallingStick, {358}), kShadowQ,
                                          Anims(kFileDebris, {1105})};
        const std::string at = " on level " + std::to_string(v.level);
        // Checks are left empty because these rows go to ExpectRequests alone. On level 2, for
        // instance, the door row expects door B and the lift row expects rope D with lift B.
        const std::vector<Case> cases = {
            {"door" + at, 6, v.level, {}, {Anims(kFileJexDoor, {45}), Anims(*v.door, {2012, 2019, 2018})}, {}},
            {"lift point" + at, 8, v.level, {}, {Anims(*v.liftRope, {1000}), Anims(*v.lift, {53, 1001, 1032})}, {}},
            {"pull-ring rope" + at, 18, v.level, {}, {Anims(*v.ringRope, {1000}), Anims(*v.ring, {1014})}, {}},
            {"lever" + at, 26, v.level, {}, {Anims(*v.lever, {1009}), Anims(kFileJexPull, {11})}, {}},
            {"trap door" + at, 55, v.level, {}, {Anims(*v.trapDoor, {1004})}, {}},
            {"hoist" + at, 3, v.level, {}, hoist, {}},
            {"falling item" + at, 15, v.level, {}, falling, {}},
        };
        for (const Case& c : cases)
        {
            ExpectRequests(c);
        }
        // The falling item's first check also follows the level: 6014 with barrels, 1105 with
        // rocks. The level is set again right before the call, so this step does not depend on
        // what the helper left behind.
        TestRecord fallingItem(15, {});
        gMap_507BA8.mCurrentLevel = v.level;
        EXPECT_EQ(Ids(Factory_CheckedResources(15, fallingItem.Reader()))[0], barrels ? 6014u : 1105u) << at;
    }
}

TEST(HeskObjectFactoryFilesTable, TheTypesReadTheirBitsKindAndJobWithinTheBytesTheyName)
{
    // Offsets just past the last byte each type reads, which also set TestRecord's length. The
    // timed mine's two-byte bits at 32 end at 34, the unexploded bomb's four-byte bits at 32 end
    // at 36, and the guard's bits at 80 end at 82.
    const std::map<s16, s32> ends = {{22, 34}, {24, 82}, {29, 28}, {46, 32}, {47, 36}, {52, 38}, {57, 28},
                                     {61, 32}, {66, 82}, {76, 28}, {82, 28}, {86, 36}, {97, 30}, {106, 26}};
    // Runs past both ends of the table. Types not listed, including negative ones and those from
    // 116 up, must answer 24.
    for (s32 type = -2; type < 260; ++type)
    {
        const auto it = ends.find(static_cast<s16>(type));
        EXPECT_EQ(Hesk::Factory_ResourceFieldsEnd(static_cast<s16>(type)), it == ends.end() ? 24 : it->second) << type;
    }
}

TEST(HeskObjectFactoryFilesTable, EveryFileHasAShortUpperCaseNameOfItsOwnAndIsAskedFor)
{
    // Names some row or variant expects to be requested. Other tests prove those requests really
    // happen, so this set stands in for "used by the factory".
    std::set<std::string> asked;
    for (const Case& c : WorkingCases())
    {
        for (const Queued& q : c.requests)
        {
            asked.insert(q.file);
        }
    }
    // The variants the level test names beyond the table's.
    for (const FactoryFile* file : {&kFileDoorB, &kFileDoorC, &kFileDoorD, &kFileLiftB, &kFileLiftC, &kFileLiftD,
                                    &kFileLiftE, &kFileRopeC, &kFileRopeD, &kFilePullRingD, &kFileLeverB,
                                    &kFileLeverD, &kFileTrapDoorC, &kFileTrapDoorD})
    {
        // The WorkingCases rows bring in the variants for the levels they use, such as the A files
        // of level 1; the rest are named by hand. A new variant has to be added to this list, or
        // the check below reports it as asked for by no type.
        asked.insert(file->mName);
    }

    std::set<std::string> names;
    for (const FactoryFile* file : Hesk::kFactoryFiles)
    {
        const std::string name = file->mName;
        // Names must be unique, since requests are compared by name and the archive built in SetUp
        // stores its files under them.
        EXPECT_TRUE(names.insert(name).second) << "two files named " << name;
        EXPECT_TRUE(asked.count(name)) << name << " is asked for by no type";
        // The checks that follow pin an 8.3 name: a stem of one to eight characters, then a dot
        // and three more. A name of eight letters plus ".BAN" has its dot at 8 and a total size of
        // 12, so 12 - 8 = 4.
        const std::size_t dot = name.find('.');
        ASSERT_NE(dot, std::string::npos) << name;
        EXPECT_GE(dot, 1u) << name;
        EXPECT_LE(dot, 8u) << name;
        EXPECT_EQ(name.size() - dot, 4u) << name;
        EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; })) << name;
        // Includes the dot. Bundles must end in .BND and single animations in .BAN; a single
        // palette or font is not held to a particular extension.
        const std::string extension = name.substr(dot);
        if (!file->mBundle.empty())
        {
            EXPECT_EQ(extension, ".BND") << name;
        }
        else if (file->mSingle.mResourceType == kAnim)
        {
            EXPECT_EQ(extension, ".BAN") << name;
        }
    }
    // Closes the circle. Each table name was found among the asked ones above, so equal sizes mean
    // the sets are the same and no row expects a file the table lacks.
    EXPECT_EQ(names.size(), asked.size());
}

} // namespace

} // namespace HeskObjectFactoryFilesTests
