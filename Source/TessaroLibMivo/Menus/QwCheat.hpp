#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/Types.hpp"

enum class LevelIds : s16;

// How a property's global is to be read; the list is registered but nothing displays it.
enum class QwCheatValueType : s16
{
    eNone_0 = 0,
    eFlag_1 = 1,
    eCount_4 = 4,
    eOffset_6 = 6,
};

// The address of the global a property names.
using QwCheatValue = void*;

struct QwCheatProperty
{
    const char* mName;
    QwCheatValueType mType;
    QwCheatValue mValue;
};

inline constexpr s32 kQwCheatPropertyCount = 10;
extern QwCheatProperty QwCheatProperties_5BBF78[kQwCheatPropertyCount];

// The developers' overlay: on the second controller a teleport menu (any level, path and camera)
// and a movie menu (any movie of the level); on the playing controller the fly mode, the creatures'
// brain display and the position display. All text goes through the debug font.
class QwCheat : public BaseGameObject
{
public:
    enum DebugFlags : u16
    {
        eMenuShown = 0x1,
        eTeleportPending = 0x4,
    };

    // Raw pad words the overlay reacts to.
    static constexpr u32 kPadUp = 0x1;
    static constexpr u32 kPadDown = 0x2;
    static constexpr u32 kPadLeft = 0x4;
    static constexpr u32 kPadRight = 0x8;
    static constexpr u32 kPadToggleBrains = 0x20;
    static constexpr u32 kPadCopyWhereAmI = 0x40;
    static constexpr u32 kPadMenuChoice = 0x100;
    static constexpr u32 kPadLevelDown = 0x400;
    static constexpr u32 kPadLevelUp = 0x800;
    static constexpr u32 kPadToggleMenu = 0x80000;
    static constexpr u32 kPadTeleport = 0x100000;
    static constexpr u32 kPadFly = 0x400000;

    // A held word repeats after this many frames, then every kRepeatDelay frames.
    static constexpr s32 kFirstRepeatDelay = 10;
    static constexpr s32 kRepeatDelay = 2;
    // Where a teleport puts the hero, from the new camera's top-left corner.
    static constexpr s16 kTeleportOffsetX = 184;
    static constexpr s16 kTeleportOffsetY = 60;
    static constexpr s16 kHighestLevel = 16;
    static constexpr s16 kHighestCamera = 99;

    ~QwCheat() override { vdtor_415500(); }

    void ctor_4153C0();
    // Nothing of its own to release: the base leaves the object list.
    void dtor_415530();
    void vdtor_415500();

    void vUpdate() override { Update_415780(); }
    // Never dies on a level change.
    void vScreenChanged() override {}

    void Update_415780();
    void Menu_Teleport_415E20();
    void Menu_Movies_416000();

    // Formats into a 1024-byte buffer and prints it into debug text box 0.
    static void DebugStr_4F5560(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // The property list outlives the overlay object.
    static void ClearProperties_415390();
    // Fills the first free entry; nothing when all are used.
    static void AddPropertyEntry(const char* name, QwCheatValueType type, QwCheatValue value);

    s32 mTextLines = 0;
    s16 mMenuIndex = 0;
    s16 mMenuSelection = 0;
    u32 mInput = 0;
    u16 mDebugFlags = 0;
};

using QwCheatMenuFn = void (QwCheat::*)();
extern QwCheatMenuFn sQwCheat_FnTable_550F50[2];

// Shown by the teleport menu, indexed by level id.
inline constexpr s32 kTeleportLevelNameCount = 17;
extern const char* const sTeleportLevelNameTable_550F64[kTeleportLevelNameCount];

// True when the map can be asked for this place: a level of the tables, a path the level has and a
// camera of 1 to 99. A teleport anywhere else is refused before it reaches the map.
bool QwCheat_TeleportTargetValid(s16 level, s16 path, s16 camera);

void QwCheat_SaveScreenshot_415550();

// Debug fly mode for the hero, and throwables that never run out.
extern s16 sQwCheat_FlyingEnabled_5C2C08;
extern s16 gInfiniteGrenades_5C1BDE;
// Creatures print their brain state while set.
extern u8 sQwCheat_ShowAI_Info_5C1BD8;
// Keeps the position display on after fly mode ends.
extern u8 sQwCheat_AlwaysShow_5BC000;
extern s16 sTeleport_Level_550F5C;
extern s16 sTeleport_Path_550F5E;
extern s16 sTeleport_Cam_550F60;
extern s16 sQwCheat_MovieSelectIdx_5BBFF0;
// The second controller's auto-repeat state.
extern u32 sQwCheat_PrevDebugInput_5BBFF4;
extern s32 sQwCheat_DebugInputDelay_550FA8;
// Nothing sets it; its handler is not built.
extern u8 sScreenshotOnNextFrame_5BC008;
extern s16 sDoorsOpen_5C1BE6;
// Offsets in whole pixels that the overlay's properties may add to some drawing positions; 0
// until changed there.
extern s16 sTweakX_5C1BD0;
extern s16 sTweakY_5C1BD4;

// Built on memory that is not zero-filled.
template <>
struct MivoNewZeroFills<QwCheat> : std::false_type
{
};
