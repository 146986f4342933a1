/*
 * Hands the loaded demo resource to the input object on construction, then checks on each update
 * whether that input still plays. Once it does not, it requests a menu camera and marks itself
 * dead. A global pointer admits one instance.
 */
#include "Core/DemoPlayback.hpp"

#include "Events/Events.hpp"
#include "Input/InputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "Resources/ResourceManager.hpp"

DemoPlayback* sDemoObj_dword_5D1E20 = nullptr;

namespace {

constexpr u32 kResourceDemo = 0x6F6D6544; // "Demo"
constexpr s32 kDemoResourceId = 1;
constexpr s16 kMenuPath = 1;

} // namespace

DemoPlayback::DemoPlayback()
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    if (sDemoObj_dword_5D1E20)
    {
        mFlags.Set(kDead);
        return;
    }

    sDemoObj_dword_5D1E20 = this;
    mFlags.Set(kKeepOnDestroyAll);
    u8** ppDemo = Add_Resource_4DC130(kResourceDemo, kDemoResourceId);
    SetUpdateDelay(1);
    if (ppDemo)
    {
        const ResourceManager::Header* header = ResourceManager::Get_Header_49C410(ppDemo);
        // A size below the header's would wrap the unsigned subtraction, so it counts as no data.
        const u32 bytes = header->mSize > sizeof(ResourceManager::Header) ? header->mSize - sizeof(ResourceManager::Header)
                                                                          : 0;
        // Rounds down: 18 bytes give 4 words, dropping the last 2 bytes.
        const u32 words = bytes / sizeof(u32);
        Input().SetDemoResource_45F1E0(reinterpret_cast<u32**>(ppDemo), words);
    }
    else
    {
        // Without its data the demo never starts, and the first update goes back to the menu.
        LOG_ERROR("Demo resource " << kDemoResourceId << " is not loaded");
    }
    SetType(MivoTypes::eDemoPlayback_98);
}

void DemoPlayback::dtor_4978B0()
{
    // A rejected second instance also gets here and must leave the first one's pointer alone.
    if (sDemoObj_dword_5D1E20 == this)
    {
        sDemoObj_dword_5D1E20 = nullptr;
    }
}

void DemoPlayback::vUpdate_4978E0()
{
    // Comes before the playing check, so a demo stopped here can return to the menu in the same
    // update.
    if (Event_Get_422C00(kEventDeathReset))
    {
        Input().UnsetDemoPlaying_45F240();
    }

    if (Input().Is_Demo_Playing_45F220())
    {
        return;
    }

    const s16 camera = gIsDemoStartedManually_5C1B9C ? kMenuCameraDemoList : kMenuCameraAttract;
    gMap_5C3030.SetActiveCam_480D30(LevelIds::eMenu_0, kMenuPath, camera, CameraSwapEffects::eInstantChange_0, 0, 0);
    gMap_5C3030.freeAnimsOnChange = 1;
    mFlags.Set(kDead);
}
