#pragma once

// The event queue in the engine's numbering, and the keyboard's modifier state the key events carry.

#include "Core/Types.hpp"

namespace Sdl {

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

} // namespace Sdl
