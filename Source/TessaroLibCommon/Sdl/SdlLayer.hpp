#pragma once

// The engine's only door to SDL. Everything above speaks in these terms, so the SDL version
// underneath can change without touching game code.

#include "Core/Types.hpp"

#include <cstddef>
#include <string>

struct SDL_Window;
struct SDL_RWops;
struct _SDL_GameController;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace Sdl {

// ---- system ----
struct Version
{
    s32 major;
    s32 minor;
    s32 micro;
};
Version CompiledVersion();
// Run-time version as one number: major * 1000000 + minor * 1000 + micro.
s32 RuntimeVersionNumber();

enum InitFlags : u32
{
    kInitVideo = 0x20,
    kInitJoystick = 0x200,
    kInitHaptic = 0x1000,
    kInitGamepad = 0x2000,
    kInitEvents = 0x4000,
};
// Flag values are the engine's own; the layer maps them. Returns false on failure (see LastError).
bool Init(u32 flags);
void Quit();
std::string LastError();

// ---- clock ----
u64 PerformanceCounter();
u64 PerformanceFrequency();
void Delay(u32 milliseconds);

// ---- window ----
SDL_Window* CreateWindow(const char* title, s32 width, s32 height);
void SetWindowPosition(SDL_Window* window, s32 x, s32 y);
void RaiseWindow(SDL_Window* window);
void ShowCursor(bool show);
bool IsFullscreen(SDL_Window* window);
void SetFullscreen(SDL_Window* window, bool on);
void SetWindowTitle(SDL_Window* window, const char* title);
// Tests and tools make windows of their own and close them again.
SDL_Window* CreateHiddenWindow(s32 width, s32 height);
void DestroyWindow(SDL_Window* window);
void SetWindowSize(SDL_Window* window, s32 width, s32 height);

// ---- surfaces ----
// Rectangles are SDL's plain x, y, w, h record; a null rectangle means the whole surface.

// A surface of the given depth and colour masks, without alpha. Null when SDL knows no pixel
// format for them or cannot make the surface (see LastError).
SDL_Surface* CreateSurface(s32 width, s32 height, s32 bitsPerPixel, u32 redMask, u32 greenMask, u32 blueMask);
// 15-bit colour in 16-bit pixels (the top bit unused), the window surface's format.
SDL_Surface* CreateXrgb1555Surface(s32 width, s32 height);
// Decodes a Windows BMP file held in memory; null when it is not one (see LastError).
SDL_Surface* LoadBmpFromMemory(const void* data, std::size_t size);
// Null is ignored.
void FreeSurface(SDL_Surface* surface);
bool LockSurface(SDL_Surface* surface);
void UnlockSurface(SDL_Surface* surface);
void* SurfacePixels(SDL_Surface* surface);
s32 SurfacePitch(SDL_Surface* surface);
// Bits of colour: 15 for the XRGB1555 format although its pixels take 16.
s32 SurfaceBitsPerPixel(SDL_Surface* surface);
// SDL's own pixel-format value, handed on unchanged to texture creation.
u32 SurfacePixelFormat(SDL_Surface* surface);
// Copies the source rectangle so that its top-left lands at (x, y) of the destination, converting
// the pixels; the part outside either surface is left out. False on failure, for instance when a
// surface is locked (see LastError).
bool BlitSurface(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* destination, s32 x, s32 y);
// The colour is a pixel value of the surface's format.
bool FillSurfaceRect(SDL_Surface* surface, const SDL_Rect* rect, u32 colour);

// ---- renderer with streaming texture ----
// The renderer for the window with SDL's default driver choice; null on failure (see LastError).
SDL_Renderer* CreateRenderer(SDL_Window* window);
// Null is ignored; the renderer's textures go with it.
void DestroyRenderer(SDL_Renderer* renderer);
// The window's renderer, or null.
SDL_Renderer* RendererOfWindow(SDL_Window* window);
// Fills the whole target with the opaque colour.
bool ClearRenderer(SDL_Renderer* renderer, u8 r, u8 g, u8 b);
void PresentRenderer(SDL_Renderer* renderer);
bool RendererOutputSize(SDL_Renderer* renderer, s32* width, s32* height);
// Renders the texture's source rectangle into the destination rectangle, which is taken in
// floating point; null is the whole texture or the whole target.
bool RenderTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* sourceRect,
                   const SDL_Rect* destinationRect);
// Reads the target's rectangle (null: all of it) as 32-bit 0x00RRGGBB pixels.
bool ReadRendererPixels(SDL_Renderer* renderer, const SDL_Rect* rect, u32* pixels, s32 pitch);
// A texture that is rewritten from memory every frame; null on failure (see LastError).
SDL_Texture* CreateStreamingTexture(SDL_Renderer* renderer, u32 pixelFormat, s32 width, s32 height);
// Null is ignored.
void DestroyTexture(SDL_Texture* texture);
// Linear filtering when scaled, else nearest pixel.
bool SetTextureLinearFiltering(SDL_Texture* texture, bool linear);
// Replaces every pixel of the texture; the memory holds the texture's height in rows of pitch bytes.
bool UpdateTexture(SDL_Texture* texture, const void* pixels, s32 pitch);

// ---- keyboard ----
enum KeyMod : u32
{
    kModLeftShift = 0x1,
    kModRightShift = 0x2,
    kModCapsLock = 0x2000,
};
u32 KeyModState();
// Replaces the modifier state (tests use it to hold shift or caps lock without a keyboard).
void SetKeyModState(u32 mods);

// ---- events ----
// Event type values are those the engine records and compares (the newer SDL numbering);
// the window's sub-events are translated to their own types.
enum EventType : u32
{
    kEventNone = 0,
    kEventQuit = 0x100,
    kEventWindowExposed = 0x204,
    kEventWindowFocusGained = 0x20E,
    kEventWindowFocusLost = 0x20F,
    kEventKeyDown = 0x300,
    kEventKeyUp = 0x301,
    kEventJoystickAdded = 0x605,
    kEventJoystickRemoved = 0x606,
};

struct Event
{
    u32 type = kEventNone;
    // Scancode for key events, device index or instance id for joystick events.
    s32 value = 0;
    // Key events: the KeyMod bits held when the key went down or up. The current state may
    // already be past them when a batch of events is handled.
    u32 modifiers = 0;
};

// Takes the next pending event; false when none is left. Events the engine ignores come back
// as kEventNone.
bool PollEvent(Event& event);
// Queues an event as if it came from the system (used by tests and by nothing else).
bool PushEvent(const Event& event);

// ---- message boxes ----
enum class MessageBoxKind
{
    eError,
    eWarning,
    eInformation,
};
struct MessageBoxButton
{
    s32 id;
    const char* text;
    bool returnKeyDefault;
};
// Shows a modal box; returns the id of the chosen button, or -1 when the box could not be shown
// or was closed without a choice. Headless (no video device), the box is not shown, its text is
// logged, and -1 is returned.
// True when the video driver in use (or, before video starts, the one asked for) shows nothing:
// "dummy" or "offscreen".
bool IsHeadlessVideo();
s32 ShowMessageBox(SDL_Window* parent, MessageBoxKind kind, const char* title, const char* message,
                   const MessageBoxButton* buttons, s32 buttonCount);

// ---- file streams ----
using FileStream = SDL_RWops;

// The mode is a C file mode ("rb", "wb", "r+b"...). Returns null when the file cannot be opened.
FileStream* OpenFile(const char* name, const char* mode);
// Byte counts in and out; a null stream moves nothing.
std::size_t ReadFile(FileStream* stream, void* buffer, std::size_t bytes);
std::size_t WriteFile(FileStream* stream, const void* buffer, std::size_t bytes);
// Origin 0 from the start, 1 from the current position, 2 from the end. Returns the resulting
// position, or -1 on failure (null stream, unknown origin, position before the start).
s64 SeekFile(FileStream* stream, s64 offset, s32 origin);
// Closes and releases the stream: 0 on success, -1 on failure (a null stream is a failure).
s32 CloseFile(FileStream* stream);

// ---- gamepads ----
using Gamepad = _SDL_GameController;

// Engine names for the buttons and axes of a standard gamepad (positions, not labels).
enum class GamepadButton
{
    eSouth,
    eEast,
    eWest,
    eNorth,
    eBack,
    eStart,
    eLeftShoulder,
    eRightShoulder,
    eDpadUp,
    eDpadDown,
    eDpadLeft,
    eDpadRight,
};
enum class GamepadAxis
{
    eLeftX,
    eLeftY,
    eRightX,
    eRightY,
    // Triggers read 0 (released) to 32767 (fully pressed).
    eLeftTrigger,
    eRightTrigger,
};

// Adds the gamepad mappings of a mapping file; returns how many were added or updated, or -1
// when the file cannot be opened or read (see LastError).
s32 AddGamepadMappingsFromFile(const char* path);
s32 GamepadMappingCount();
s32 NumJoysticks();
bool IsGamepad(s32 deviceIndex);
// Null on failure (see LastError).
Gamepad* OpenGamepad(s32 deviceIndex);
void CloseGamepad(Gamepad* gamepad);
// Empty when the gamepad has no name.
std::string GamepadName(Gamepad* gamepad);
bool GamepadButtonDown(Gamepad* gamepad, GamepadButton button);
s16 GamepadAxisValue(Gamepad* gamepad, GamepadAxis axis);
// Button count of the joystick underneath the gamepad.
s32 GamepadJoystickButtonCount(Gamepad* gamepad);
// Both motors, 0 to 0xFFFF each, for the given time. False when the gamepad cannot rumble.
bool RumbleGamepad(Gamepad* gamepad, u16 lowFrequency, u16 highFrequency, u32 milliseconds);

// ---- virtual joysticks (tests only) ----
// A software joystick that SDL lists like a device, so gamepad code can be driven without one.
struct VirtualJoystick;

// A standard gamepad with every button and axis of the enums above, which SDL maps as a gamepad.
VirtualJoystick* AttachVirtualGamepad(const char* name);
// A plain joystick that SDL does not take for a gamepad.
VirtualJoystick* AttachVirtualPlainJoystick(const char* name, s32 axes, s32 buttons);
// Removes it from the joystick list and frees it; null is ignored. Call it before SDL is quit.
void DetachVirtualJoystick(VirtualJoystick* joystick);
// Device index in the current joystick list, -1 when it is not listed.
s32 VirtualJoystickDeviceIndex(VirtualJoystick* joystick);
// The new state is visible to gamepad reads on return.
bool SetVirtualGamepadButton(VirtualJoystick* joystick, GamepadButton button, bool down);
bool SetVirtualGamepadAxis(VirtualJoystick* joystick, GamepadAxis axis, s16 value);
// The motor strengths of the last rumble request; false when none came yet.
bool LastVirtualRumble(VirtualJoystick* joystick, u16& lowFrequency, u16& highFrequency);

} // namespace Sdl
