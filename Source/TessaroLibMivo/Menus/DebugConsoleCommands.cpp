/*
 * Holds the console's command table, the handlers behind it and the code that runs one typed line.
 * DebugConsole_ExecuteLine splits the line, looks up the first word in sDebugConsoleCommands,
 * checks the number of arguments and calls the handler, which answers through the message list.
 * Handlers with a fixed count index their arguments without testing the size, so they rely on that
 * check. Typed numbers and names are vetted by shared helpers before they reach game calls. Some
 * commands only flip a flag or store data for other code, as "teleport" does with the pending flag
 * that DebugConsole_PlaceHeroAfterTeleport consumes.
 */
#include "Menus/DebugConsoleCommands.hpp"

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/ObjectIds.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "Core/StringUtils.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/AbilityRing.hpp"
#include "Events/Events.hpp"
#include "Game/GameMain.hpp"
#include "Game/GameRun.hpp"
#include "Hazards/BaseBomb.hpp"
#include "Hero/Jex.hpp"
#include "Input/SoundSettings.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/ObjectFactory.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Menus/DebugMsg.hpp"
#include "Menus/PauseMenu.hpp"
#include "Menus/Quicksave.hpp"
#include "Menus/SaveFileList.hpp"
#include "Resources/LvlArchive.hpp"
#include "Screen/FullScreenMessage.hpp"
#include "Sound/Movie.hpp"
#include "Sound/GameSound.hpp"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <optional>

namespace {

// Console messages stay up for 6 seconds, in white, unless a command says otherwise.
constexpr float kMessageSeconds = 6.0f;
constexpr s32 kMessageWhite = 255;

using Arguments = std::vector<std::string>;

constexpr s32 kAny = kDebugConsoleAnyArguments;

// Typed names of saves and movies: the save menu's own rule, so no path leaves the working folder.
constexpr std::size_t kMaxTypedNameLength = 20;

// The ring, camera and spawn limits are inclusive: NumberArgument accepts a value equal to its
// upper bound, so 14 is still a valid ring type and 99 a valid camera.
constexpr s32 kHighestRingType = 14;
constexpr s32 kHighestCamera = 99;
constexpr s32 kSpawnOffsetX = 50;
constexpr s32 kSpawnRayLength = 1000;
// Used both for the ray that finds ground under a spawned object and for the first, full-scale ray
// of the hero's placement after a teleport.
constexpr u32 kFloorMask = 1;
constexpr u16 kRingSoundId = 17;
constexpr s16 kRingSoundVolume = 25;
constexpr s32 kRingSoundPitch = 2650;

void PushYellow(const std::string& text, float seconds)
{
    DebugMsg_Push(text, seconds, 127, 127, 0);
}

// The red argument is the strength of the one lit channel: 255 for most errors here, 127 for a bad
// event id.
void PushRed(const std::string& text, float seconds, s32 red)
{
    DebugMsg_Push(text, seconds, red, 0, 0);
}

// The format must hold exactly one %s, since value is the only argument passed. snprintf cuts
// longer results to 319 characters and always ends them with a zero, so a long name shortens the
// message but cannot overrun the buffer.
std::string Formatted(const char* format, const std::string& value)
{
    char text[320] = {};
    std::snprintf(text, sizeof(text), format, value.c_str());
    return text;
}

// Chosen by overload when the value is a number; the format must then hold one integer conversion
// such as %i.
std::string Formatted(const char* format, s32 value)
{
    char text[160] = {};
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// A base-10 argument within [low, high]; anything else is reported and refused.
std::optional<s32> NumberArgument(const std::string& text, s32 low, s32 high)
{
    // The sign is taken off first so that the digit check and the length check see digits alone:
    // "-5" becomes "5" and is negated again after conversion.
    bool negative = false;
    std::string digits = text;
    if (!digits.empty() && digits[0] == '-')
    {
        negative = true;
        digits.erase(0, 1);
    }
    s64 value = 0;
    // Ten digits at most keeps std::stoll from throwing on overflow: 9999999999 does not fit an
    // s32 but fits an s64, so it is converted and then refused by the range test. An empty text or
    // a lone minus sign leaves no digits to convert.
    bool fits = String_IsNumber(digits) && digits.size() <= 10;
    if (fits)
    {
        value = std::stoll(digits);
        if (negative)
        {
            value = -value;
        }
        // Compared while still 64 bits wide, so the narrowing cast at the end cannot change the
        // value.
        fits = value >= low && value <= high;
    }
    if (!fits)
    {
        PushRed("Invalid number: " + String_Escape(text), kMessageSeconds, 255);
        return std::nullopt;
    }
    return static_cast<s32>(value);
}

// An allow-list, so whatever is not named is refused, including dots, slashes, backslashes and
// bytes outside ASCII. The explicit ranges do not depend on the locale. A blank is permitted by
// the rule, although an argument that comes from DebugConsole_ExecuteLine has already been split
// at blanks and cannot contain one.
bool TypedNameAllowed(const std::string& name)
{
    if (name.empty() || name.size() > kMaxTypedNameLength)
    {
        return false;
    }
    for (const char c : name)
    {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == ' ' || c == '!' || c == '-';
        if (!allowed)
        {
            return false;
        }
    }
    return true;
}

// Any non-zero value counts as on and goes to 0; zero goes to 1. The overloads differ only in the
// flag's type, so a handler passes its flag and the compiler picks the match.
void Toggle(u8& flag, const char* label)
{
    flag = flag ? 0 : 1;
    DebugMsg_PushWhite(std::string(label) + " is now " + (flag ? "On" : "Off"), kMessageSeconds);
}

void Toggle(std::atomic<bool>& flag, const char* label)
{
    // The new value is kept in a local so the message names what was stored here, whatever another
    // thread does to the flag afterwards.
    const bool on = !flag.load();
    flag.store(on);
    DebugMsg_PushWhite(std::string(label) + " is now " + (on ? "On" : "Off"), kMessageSeconds);
}

void Toggle(s32& flag, const char* label)
{
    flag = flag ? 0 : 1;
    DebugMsg_PushWhite(std::string(label) + " is now " + (flag ? "On" : "Off"), kMessageSeconds);
}

// Null when nothing is controlled or when the controlled object lacks the animated flag. The flag
// must be tested first because static_cast checks nothing at run time, and callers read the
// position and the scale through the result.
BaseAnimatedWithPhysicsGameObject* ControlledCharacter()
{
    BaseGameObject* controlled = sControlledCharacter_5C1B8C;
    if (!controlled || !controlled->mFlags.Get(BaseGameObject::kIsAnimatedObject))
    {
        return nullptr;
    }
    return static_cast<BaseAnimatedWithPhysicsGameObject*>(controlled);
}

// The hero, or null while only the placeholder stands in for him.
Jex* Hero()
{
    return sActiveHero_5C1B68 == spJex_554D5C ? nullptr : sActiveHero_5C1B68;
}

// Allocation and construction are separate steps here: mivo_new supplies the object and
// ctor_423E70 sets it up. If the allocation yields null, no blast appears and the caller is not
// told.
void BlastAt(FixedPoint x, FixedPoint y, FixedPoint scale)
{
    if (BaseBomb* blast = mivo_new<BaseBomb>())
    {
        blast->ctor_423E70(x, y, 0, scale);
    }
}

// The level typed as its number or as its prefix in any case; an unknown prefix says so and means
// level 0. Empty when a number names no level.
std::optional<s16> TypedLevel(const std::string& text)
{
    // A numeric text never falls through to the prefix search, so an out-of-range number is an
    // error, while an unknown word still gives level 0 and lets the caller go on.
    if (String_IsNumber(text))
    {
        const std::optional<s32> level = NumberArgument(text, 0, kLevelCount - 1);
        if (!level)
        {
            return std::nullopt;
        }
        return static_cast<s16>(*level);
    }
    const std::string wanted = String_ToLower(text);
    for (s16 level = 0; level < kLevelCount; ++level)
    {
        const char* prefix = sLevelRecords[level].prefix;
        // Some records may have no prefix; the null test keeps them out of String_ToLower. Both
        // sides are lowered, so the typed case does not matter, and the lowest matching level
        // wins.
        if (prefix && String_ToLower(prefix) == wanted)
        {
            return level;
        }
    }
    DebugMsg_PushWhite("Cannot find level specified!", kMessageSeconds);
    return static_cast<s16>(0);
}

// Ties the word typed after "spawn" to the factory that builds the object and to the kind number
// written into the record given to that factory. The kind and the factory must belong together.
struct SpawnEntry
{
    const char* mName;
    TPathFunctionFn mFactory;
    TlvTypes mKind;
};

// Names are compared exactly, case included. They must stay distinct, because the search in
// DebugCommand_Spawn runs to the end and would take the last of two equal names.
const std::array<SpawnEntry, 12> kSpawnEntries = {{
    {"qel", Factory_Tallek_4D8EC0, TlvTypes::Tallek_49},
    {"grox", Factory_Grox_4D7BC0, TlvTypes::Grox_15},
    {"ngrox", Factory_NakedGrox_4D95A0, TlvTypes::NakedGrox_103},
    {"wurmel", Factory_Wurmel_4D8C30, TlvTypes::Wurmel_83},
    {"durg", Factory_Durg_4D8B20, TlvTypes::Durg_16},
    {"elec", Factory_ElectricWall_4DA020, TlvTypes::ElectricWall_38},
    {"spindrel", Factory_Spindrel_4D9190, TlvTypes::Spindrel_26},
    {"uxb", Factory_UXB_4D8960, TlvTypes::UXB_25},
    {"mine", Factory_Mine_4D8890, TlvTypes::Mine_24},
    {"greeter", Factory_Greeter_4DAFE0, TlvTypes::Greeter_106},
    {"vorn", Factory_Vorn_4D9200, TlvTypes::Vorn_41},
    {"fgrox", Factory_FlyingGrox_4D92E0, TlvTypes::FlyingGrox_82},
}};

// Stores the low byte first whatever the host's byte order: 512 is 0x0200 and becomes the bytes 00
// 02. The caller must keep offset + 1 inside the record.
void PutU16(std::array<u8, kDebugConsoleSpawnRecordBytes>& record, std::size_t offset, u16 value)
{
    record[offset] = static_cast<u8>(value & 0xFF);
    record[offset + 1] = static_cast<u8>(value >> 8);
}

// The cast keeps the two's complement bits, so a negative value survives: -600 is stored as
// 0xFDA8, bytes A8 FD.
void PutS16(std::array<u8, kDebugConsoleSpawnRecordBytes>& record, std::size_t offset, s16 value)
{
    PutU16(record, offset, static_cast<u16>(value));
}

} // namespace

u8 sDebugConsole_ObjectIdDisplay = 0;
u8 sDebugConsole_RaycastDisplay = 0;
u8 sDebugConsole_PathLines = 0;
u8 sDebugConsole_Grid = 0;
u8 sDebugConsole_MusicOff = 0;
u8 sDebugConsole_TeleportPending = 0;
std::vector<DebugConsoleBind> sDebugConsoleBinds;

// Static rather than in the unnamed namespace, so that log lines name just the function.
static void DebugCommand_Help(const Arguments&)
{
    for (const std::string& line : DebugConsole_HelpLines())
    {
        DebugMsg_Push(line, kMessageSeconds, kMessageWhite, kMessageWhite, kMessageWhite);
    }
}

static void DebugCommand_Test(const Arguments& arguments)
{
    DebugMsg_PushWhite("You called this with " + std::to_string(arguments.size()) + " arguments", 5.0f);
}

// Sets off a blast at the controlled character's own position and scale; nothing is changed on the
// character directly. Without a controlled animated character the command does nothing.
static void DebugCommand_Die(const Arguments&)
{
    if (BaseAnimatedWithPhysicsGameObject* controlled = ControlledCharacter())
    {
        BlastAt(controlled->mPosX, controlled->mPosY, controlled->mSpriteScale);
    }
}

// Works in two passes: gather the targets, then set off one blast at each target's position. The
// hero is left out by pointer comparison, and a missing object list counts as empty.
static void DebugCommand_Murder(const Arguments&)
{
    // Blasts join the list while it is walked: only the objects there now are visited.
    const s32 count = gBaseGameObject_list_BB47C4 ? gBaseGameObject_list_BB47C4->Size() : 0;
    std::vector<BaseAnimatedWithPhysicsGameObject*> targets;
    for (s32 i = 0; i < count; ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        // The null test comes first, since list slots are dereferenced right after it. The flag is
        // what justifies the static_cast below.
        if (obj && obj != sActiveHero_5C1B68 && obj->mFlags.Get(BaseGameObject::kIsZaduzObject))
        {
            targets.push_back(static_cast<BaseAnimatedWithPhysicsGameObject*>(obj));
        }
    }
    for (BaseAnimatedWithPhysicsGameObject* target : targets)
    {
        BlastAt(target->mPosX, target->mPosY, target->mSpriteScale);
    }
}

// The toggle handlers ignore their arguments, and the table lets them take any number, so "fps on"
// flips the flag just as "fps" does instead of forcing it on.
static void DebugCommand_QwCheat(const Arguments&) { Toggle(sCommandLine_QwCheatEnabled_5CA4B5, "QwCheat"); }
static void DebugCommand_ObjectId(const Arguments&) { Toggle(sDebugConsole_ObjectIdDisplay, "Object ID Debugger"); }
static void DebugCommand_NoFrameSkip(const Arguments&) { Toggle(sCommandLine_NoFrameSkip_5CA4D1, "No Frame Skip"); }
static void DebugCommand_Fps(const Arguments&) { Toggle(sCommandLine_ShowFps_5CA4D0, "FPS"); }
static void DebugCommand_Reverb(const Arguments&) { Toggle(Settings::reverb, "Reverb"); }
// The flag has the inverse sense: "Disable Music is now On" means sDebugConsole_MusicOff is 1.
static void DebugCommand_Music(const Arguments&) { Toggle(sDebugConsole_MusicOff, "Disable Music"); }
static void DebugCommand_Raycast(const Arguments&) { Toggle(sDebugConsole_RaycastDisplay, "Raycast Debug"); }
static void DebugCommand_VerboseEvents(const Arguments&) { Toggle(sVerboseEvents, "Verbose Events"); }

static void DebugCommand_OpenDoors(const Arguments&)
{
    // The counter is wider than a byte on purpose: a u8 would wrap from 255 to 0 and the loop
    // would never end. Switch ids 0 to 255 are each set to 1 once.
    for (u16 id = 0; id < 256; ++id)
    {
        SwitchStates_Set_465FF0(id, 1);
    }
    DebugMsg_PushWhite("(CHEAT) All doors opened", 4.0f);
}

// Every argument is checked before the map is touched, so a refused command leaves the current
// camera alone. NumberArgument reports its own errors, which is why those returns push no message.
// An unknown level prefix is not a refusal: the teleport goes on with level 0.
static void DebugCommand_Teleport(const Arguments& arguments)
{
    const std::optional<s16> level = TypedLevel(arguments[0]);
    if (!level)
    {
        return;
    }
    const std::optional<s32> path = NumberArgument(arguments[1], 0, kPathsPerLevel - 1);
    if (!path)
    {
        return;
    }
    const std::optional<s32> camera = NumberArgument(arguments[2], 1, kHighestCamera);
    if (!camera)
    {
        return;
    }
    // Must follow the range checks, which bound both values. A path number can be in range and
    // still not exist in the chosen level.
    if (!LevelHasPath(*level, *path))
    {
        PushRed("Level " + std::to_string(*level) + " has no path " + std::to_string(*path), kMessageSeconds, 255);
        return;
    }
    gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(*level), static_cast<s16>(*path), static_cast<s16>(*camera),
                                    CameraSwapEffects::ePlay1FMV_5, 0, 0);
    // Marks the placement as due. DebugConsole_PlaceHeroAfterTeleport does nothing unless this is
    // set, and clears it when it runs.
    sDebugConsole_TeleportPending = 1;
    DebugMsg_PushWhite("Teleported", kMessageSeconds);
}

static void DebugCommand_Event(const Arguments& arguments)
{
    const std::string& text = arguments[0];
    // Starting from -1 lets text that is not a number, or is longer than ten digits, fall into the
    // same refusal as an id outside the table.
    s64 id = -1;
    if (String_IsNumber(text) && text.size() <= 10)
    {
        id = std::stoll(text);
    }
    if (id < 0 || id >= kEventKindCount)
    {
        PushRed("Invalid event id", kMessageSeconds, 127);
        return;
    }
    // The controlled character is passed as the object the event comes from. The cast is lossless
    // because id is below kEventKindCount by now.
    Event_Broadcast_422BC0(static_cast<s32>(id), sControlledCharacter_5C1B8C);
}

static void DebugCommand_Motion(const Arguments& arguments)
{
    BaseGameObject* controlled = sControlledCharacter_5C1B8C;
    // The type is tested before the cast to Jex further down, since the motion field and the
    // resource lookup belong to that class.
    if (!controlled || controlled->Type() != MivoTypes::eJex_69)
    {
        PushRed("Setting motion not supported on this object (only allowed for jex)!", kMessageSeconds, 255);
        return;
    }
    // The upper bound is the s16 maximum, 32767, so the later casts to s16 keep the value. Whether
    // the motion is usable is decided by the resource lookup, not by this range.
    const std::optional<s32> motion = NumberArgument(arguments[0], 0, std::numeric_limits<s16>::max());
    if (!motion)
    {
        return;
    }
    Jex* hero = static_cast<Jex*>(controlled);
    // The motion is changed only if an animation resource is found for it; otherwise the hero
    // keeps his present motion and the message says why.
    if (hero->MotionToAnimResource_44AAB0(static_cast<s16>(*motion)))
    {
        hero->mCurrentMotion = static_cast<s16>(*motion);
        PushYellow(Formatted("Set motion to %i", *motion), 5.0f);
    }
    else
    {
        PushYellow(Formatted("Cannot set motion to %i! Resource NULL", *motion), 5.0f);
    }
}

static void DebugCommand_Qwv(const Arguments& arguments)
{
    const std::string& name = arguments[0];
    // The name becomes part of a file name, so it is vetted before the sounds are stopped; a
    // refused name has no side effects. As no dot is allowed, the added ".STR" is the only
    // extension.
    if (!TypedNameAllowed(name))
    {
        PushRed("Invalid movie name: " + String_Escape(name), kMessageSeconds, 255);
        return;
    }
    SND_StopAll_4CB060();
    const std::string file = name + ".STR";
    // The level is checked against the table's bounds before it is used as an index; outside them
    // the disc number falls back to 0.
    const s32 disc = gMap_5C3030.currentLevel >= 0 && gMap_5C3030.currentLevel < kLevelCount
                         ? sLevelRecords[gMap_5C3030.currentLevel].discNumber
                         : 0;
    // Retries until the movie plays, the attract flag is set or the full-screen message returns
    // false. The handler does not return before then, so the frame that ran the command waits for
    // it.
    while (!QwV_Play_493210(file.c_str()) && !gAttract_5C1BA0)
    {
        if (!Display_Full_Screen_Message_Blocking_465820(disc, MessageType::eSkipMovie_1))
        {
            break;
        }
    }
}

static void DebugCommand_Spawn(const Arguments& arguments)
{
    const std::string& name = arguments[0];
    const SpawnEntry* entry = nullptr;
    for (const SpawnEntry& candidate : kSpawnEntries)
    {
        if (name == candidate.mName)
        {
            entry = &candidate;
        }
    }
    BaseAnimatedWithPhysicsGameObject* controlled = ControlledCharacter();
    // An unknown name and a missing controlled character share one message. The character is
    // needed because the spawn point is measured from him.
    if (!entry || !controlled)
    {
        PushYellow(Formatted("Unsupported object: %s\n", String_Escape(name)), 5.0f);
        return;
    }

    // The starting point is 50 pixels to the right of the character at his own height. A ray then
    // looks for a floor up to 1000 pixels below it; if none is hit, the object is placed at the
    // starting point itself.
    FixedPoint x = FP_Add(controlled->mPosX, FP_FromInteger(kSpawnOffsetX));
    FixedPoint y = controlled->mPosY;
    if (sCollisions_DArray_5C1128)
    {
        PathLine* line = nullptr;
        FixedPoint hitX{};
        FixedPoint hitY{};
        if (sCollisions_DArray_5C1128->Raycast_417A60(x, y, x, FP_Add(y, FP_FromInteger(kSpawnRayLength)), &line, &hitX,
                                                     &hitY, kFloorMask))
        {
            x = hitX;
            y = hitY;
        }
    }
    const s32 px = FP_GetExponent(x);
    const s32 py = FP_GetExponent(y);

    // rand() is called only for the kind that uses the draw, so spawning the others does not
    // advance the shared random sequence.
    s32 draw = 0;
    if (entry->mKind == TlvTypes::Tallek_49)
    {
        draw = rand();
    }
    // Kept for the rest of the run: an object may hold on to the record it was built from.
    static std::deque<std::array<u8, kDebugConsoleSpawnRecordBytes>> sSpawnRecords;
    // A deque never moves its elements when one is added at the end, so pointers to earlier
    // records stay valid. A std::vector would move them when it grows.
    sSpawnRecords.push_back(DebugConsole_MakeSpawnRecord(static_cast<s16>(entry->mKind), px, py, draw));
    Path_TLV* tlv = reinterpret_cast<Path_TLV*>(sSpawnRecords.back().data());
    // The factory runs twice on the same record: first to load the resources, then to construct
    // the object that needs them. The order matters.
    entry->mFactory(tlv, nullptr, TlvItemInfoUnion{}, LoadMode::LoadResource_2);
    entry->mFactory(tlv, nullptr, TlvItemInfoUnion{}, LoadMode::ConstructObject_0);
}

static void DebugCommand_LoadSave(const Arguments& arguments)
{
    const std::string& name = arguments[0];
    // Read and checked before anything is made: the reader takes only a name the save page would,
    // so no path leaves the save folder, and only a whole image its check passes.
    if (!Quicksave_ReadSaveFile(name, sActiveQuicksaveData_BAF7F8))
    {
        PushYellow(Formatted("Failed to load save %s", String_Escape(name)), 5.0f);
        return;
    }
    // A menu is created only if none exists, and the global is set after construction, so it never
    // points at a half-built menu. If allocation fails, the load still goes ahead.
    if (!pPauseMenu_5C9300)
    {
        if (PauseMenu* menu = mivo_new<PauseMenu>())
        {
            menu->ctor_48FB80();
            menu->SetUpdateDelay(0);
            pPauseMenu_5C9300 = menu;
        }
    }
    // Takes no argument, so sActiveQuicksaveData_BAF7F8 must have been filled by the successful
    // read above.
    Quicksave_LoadActive_4C9170();
    PushYellow(Formatted("Loaded Save %s", name), 5.0f);
}

static void DebugCommand_Bind(const Arguments& arguments)
{
    // The table lets "bind" take any number of arguments, so the handler has to test for none
    // itself before it reads arguments[0].
    if (arguments.empty())
    {
        PushRed("bind needs a key and a command", kMessageSeconds, 255);
        return;
    }
    std::string command;
    // Rebuilds the command from the words after the key with single blanks: "bind k teleport  1 2
    // 3" stores the key "k" and the command "teleport 1 2 3". Extra blanks were lost when the line
    // was split.
    for (std::size_t i = 1; i < arguments.size(); ++i)
    {
        if (i > 1)
        {
            command += ' ';
        }
        command += arguments[i];
    }
    // Appended without a search, so binding the same key again adds a second entry and keeps the
    // first.
    sDebugConsoleBinds.push_back(DebugConsoleBind{arguments[0], command});
    char text[640] = {};
    std::snprintf(text, sizeof(text), "Added bind for key %s for command: '%s'", String_Escape(arguments[0]).c_str(),
                  String_Escape(command).c_str());
    PushYellow(text, 5.0f);
}

static void DebugCommand_Ring(const Arguments& arguments)
{
    const std::optional<s32> kind = NumberArgument(arguments[0], 0, kHighestRingType);
    Jex* hero = Hero();
    // A bad number has already been reported by NumberArgument; a missing hero ends the command
    // without a message.
    if (!kind || !hero)
    {
        return;
    }
    PSX_RECT rect{};
    hero->vGetBoundingRect(&rect, 1);
    // The midpoint is half the sum, which takes w and h as the right and bottom edges and not as
    // sizes: with x 100 and w 140 the ring is centred at 120.
    const FixedPoint x = FP_FromInteger((rect.x + rect.w) / 2);
    const FixedPoint y = FP_FromInteger((rect.y + rect.h) / 2);
    AbilityRing::Factory_482F80(x, y, static_cast<RingTypes>(*kind), hero->mSpriteScale);
    SFX_Play_46FBA0(static_cast<SoundEffect>(kRingSoundId), kRingSoundVolume, kRingSoundPitch, FP_FromInteger(1));
}

static void DebugCommand_Midi1(const Arguments& arguments)
{
    // The upper bound is one below the count, so the cast yields an index within the sound
    // effects.
    const std::optional<s32> id = NumberArgument(arguments[0], 0, kSoundEffectCount - 1);
    if (!id)
    {
        return;
    }
    SFX_Play_46FA90(static_cast<SoundEffect>(*id), 0, FP_FromInteger(1));
    DebugMsg_PushWhite("Played Midi1", kMessageSeconds);
}

static void DebugCommand_PathLines(const Arguments&) { Toggle(sDebugConsole_PathLines, "Path Lines"); }
static void DebugCommand_Grid(const Arguments&) { Toggle(sDebugConsole_Grid, "Grid"); }
static void DebugCommand_PcOpen(const Arguments&) { Toggle(sbEnable_PCOpen_5CA4B0, "PCOpen"); }

// Table order is the order of the help list. A new command needs kDebugConsoleCommandCount raised
// with it: too many entries do not compile, and too few leave blank entries that help would list.
// Give an exact count to any handler that indexes its arguments; with kAny the handler must check
// the size itself.
const std::array<DebugConsoleCommand, kDebugConsoleCommandCount> sDebugConsoleCommands = {{
    {"help", kAny, DebugCommand_Help, "Shows what you're looking at"},
    {"test", kAny, DebugCommand_Test, "Is this thing on?"},
    {"die", kAny, DebugCommand_Die, "Kills you."},
    {"murder", kAny, DebugCommand_Murder, "Kill everything around you."},
    {"qwcheat", kAny, DebugCommand_QwCheat, "Toggle QwCheat"},
    {"object_id", kAny, DebugCommand_ObjectId, "Shows object id's on screen"},
    {"no_frame_skip", kAny, DebugCommand_NoFrameSkip, "Toggle No Frame Skip"},
    {"fps", kAny, DebugCommand_Fps, "Toggle FPS"},
    {"reverb", kAny, DebugCommand_Reverb, "Toggle Reverb (New Sound Engine)"},
    {"music", kAny, DebugCommand_Music, "Disable In Game Music"},
    {"raycast", kAny, DebugCommand_Raycast, "Toggle Raycast Debug"},
    {"verbose_events", kAny, DebugCommand_VerboseEvents, "Toggle Verbose Events"},
    {"open_doors", kAny, DebugCommand_OpenDoors, "Open all doors."},
    {"teleport", 3, DebugCommand_Teleport, "Teleport to a cam. (LEVEL, PATH, CAM)"},
    {"event", 1, DebugCommand_Event, "Broadcast's an event (EVENT ID)"},
    {"motion", 1, DebugCommand_Motion, "Sets currently controlled objects motion."},
    {"qwv", 1, DebugCommand_Qwv, "Plays a qwv"},
    {"spawn", 1, DebugCommand_Spawn, "Spawns an object"},
    {"loadsave", 1, DebugCommand_LoadSave, "Loads a Save"},
    {"bind", kAny, DebugCommand_Bind, "Binds a key to a command"},
    {"ring", 1, DebugCommand_Ring, "Emits a ring"},
    {"midi1", 1, DebugCommand_Midi1, "Play sound using midi func 1"},
    {"path_lines", kAny, DebugCommand_PathLines, "Renders path lines on screen"},
    {"grid", kAny, DebugCommand_Grid, "Renders grid on screen"},
    {"pcopen", kAny, DebugCommand_PcOpen, "Toggles PCOpen"},
}};

std::vector<std::string> DebugConsole_HelpLines()
{
    std::vector<std::string> lines;
    // One more than the table for the heading, 26 lines with 25 commands.
    lines.reserve(sDebugConsoleCommands.size() + 1);
    lines.emplace_back("You can call the following: ");
    for (const DebugConsoleCommand& command : sDebugConsoleCommands)
    {
        std::string line = command.mName;
        line += " - ";
        line += command.mHelpText;
        lines.push_back(std::move(line));
    }
    return lines;
}

// Fields are written at fixed byte offsets, and everything not written stays zero. For x 300 and y
// 200 the rectangle runs from (300, 195) to (350, 230). Coordinates are stored in 16 bits, so only
// values within the s16 range come through unchanged.
std::array<u8, kDebugConsoleSpawnRecordBytes> DebugConsole_MakeSpawnRecord(s16 kind, s32 x, s32 y, s32 randomDraw)
{
    // The length covers the whole record, so the factories' bounds-checked field reads stay inside.
    std::array<u8, kDebugConsoleSpawnRecordBytes> record{};
    PutS16(record, 2, static_cast<s16>(kDebugConsoleSpawnRecordBytes));
    PutS16(record, 4, kind);
    PutS16(record, 8, static_cast<s16>(x));
    PutS16(record, 10, static_cast<s16>(y - 5));
    PutS16(record, 12, static_cast<s16>(x + 50));
    PutS16(record, 14, static_cast<s16>(y + 30));
    if (kind == static_cast<s16>(TlvTypes::Tallek_49))
    {
        PutU16(record, 16, 0);
        PutU16(record, 18, 1);
        // For a non-negative draw the remainder is 0 to 1499, so the stored value lies between
        // -600 and 899: a draw of 2000 leaves 500 and stores -100.
        PutS16(record, 22, static_cast<s16>(randomDraw % 1500 - 600));
    }
    return record;
}

// First gives the hero a default position and full scale, then tries to improve on it with
// downward rays. It does nothing without a real hero or a pending teleport. The camera position is
// read from the map, so the map must already be on the new camera.
void DebugConsole_PlaceHeroAfterTeleport()
{
    Jex* hero = Hero();
    if (!hero || !sDebugConsole_TeleportPending)
    {
        return;
    }
    const FixedPoint cameraX = gMap_5C3030.cameraWorldX;
    const FixedPoint cameraY = gMap_5C3030.cameraWorldY;
    hero->mPosX = FP_Add(cameraX, FP_FromInteger(184));
    hero->mPosY = FP_Add(cameraY, FP_FromInteger(60));
    // Cleared once the hero is known to exist, so each teleport places him once; while only the
    // placeholder stands in, the request stays pending.
    sDebugConsole_TeleportPending = 0;
    hero->mCurrentMotion = 3;
    hero->mJexFlags |= Jex::eSoftLanding;
    hero->mLevelId = gMap_5C3030.currentLevel;
    hero->mPathId = gMap_5C3030.currentPath;
    if (hero->mPlatformId != -1)
    {
        // The platform must be told before the id is dropped, or it would go on counting him.
        // dynamic_cast gives null when the id finds nothing or something that is not a platform,
        // and the id is cleared in either case.
        if (auto* platform = dynamic_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(hero->mPlatformId)))
        {
            platform->vRemoveCount(hero);
        }
        hero->mPlatformId = -1;
    }
    hero->mLastLineY = hero->mPosY;
    hero->mSpriteScale = FP_FromInteger(1);
    hero->mScale = 1;

    // Columns from the middle outwards to the right, then the left ones.
    static constexpr s32 kColumns[] = {5, 6, 7, 8, 9, 0, 1, 2, 3, 4};
    static constexpr u32 kHalfScaleFloorMask = 16;
    if (sCollisions_DArray_5C1128)
    {
        bool placed = false;
        for (const s32 column : kColumns)
        {
            // 36.8 pixels a column, in 16.16.
            const FixedPoint x = FP_Add(cameraX, FP_FromRaw(static_cast<s32>(std::lround(column * 36.8 * 65536.0))));
            const FixedPoint bottom = FP_Add(cameraY, FP_FromInteger(240));
            // Both floor masks are tried in a column before the next column, full scale first, so
            // a full-scale floor wins over a half-scale one only within the same column.
            for (const u32 mask : {kFloorMask, kHalfScaleFloorMask})
            {
                PathLine* line = nullptr;
                FixedPoint hitX{};
                FixedPoint hitY{};
                if (sCollisions_DArray_5C1128->Raycast_417A60(x, cameraY, x, bottom, &line, &hitX, &hitY, mask))
                {
                    hero->mPosX = hitX;
                    hero->mPosY = hitY;
                    const bool full = mask == kFloorMask;
                    // 0x8000 is 0.5 in 16.16. The sprite scale and mScale must change together: 1
                    // and 1 on a full-scale floor, 0.5 and 0 on a half-scale one.
                    hero->mSpriteScale = full ? FP_FromInteger(1) : FP_FromRaw(0x8000);
                    hero->mScale = full ? 1 : 0;
                    placed = true;
                    break;
                }
            }
            // The inner break leaves only the mask loop; this one stops the columns, so a later
            // hit cannot replace the first.
            if (placed)
            {
                break;
            }
        }
    }
    // Done last and whether or not a floor was found, so control goes to the hero even at the
    // default drop point.
    sControlledCharacter_5C1B8C = hero;
}

void DebugTools_Init() {}

// Tabs become blanks and empty pieces are dropped, so leading, trailing and repeated blanks do not
// count as arguments: "teleport", a tab, then "1  2 3" yields the name and three arguments. Names
// are matched exactly, case included.
void DebugConsole_ExecuteLine(const std::string& line)
{
    std::string blanked = line;
    for (char& c : blanked)
    {
        if (c == '\t')
        {
            c = ' ';
        }
    }
    std::vector<std::string> words;
    for (std::string& piece : String_Split(blanked, ' '))
    {
        if (!piece.empty())
        {
            words.push_back(std::move(piece));
        }
    }
    if (words.empty())
    {
        return;
    }
    // Copied, not referenced: the erase on the next line shifts the first argument into the front
    // slot.
    const std::string name = words.front();
    words.erase(words.begin());
    for (const DebugConsoleCommand& command : sDebugConsoleCommands)
    {
        if (command.mName != name)
        {
            continue;
        }
        // The any-count marker is tested first because it is -1, which as a size_t would be a huge
        // number and match no line.
        if (command.mArgumentCount != kDebugConsoleAnyArguments &&
            static_cast<std::size_t>(command.mArgumentCount) != words.size())
        {
            PushRed(name + " takes " + std::to_string(command.mArgumentCount) + " arguments", kMessageSeconds, 255);
            return;
        }
        command.mHandler(words);
        return;
    }
    // Unknown names are escaped because they are raw input; the count message above can print the
    // name as it is, since it equals a table entry.
    PushRed("Unknown command: " + String_Escape(name), kMessageSeconds, 255);
}
