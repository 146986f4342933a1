#pragma once

#include "Core/Types.hpp"

#include <array>
#include <cstddef>
#include <initializer_list>

// Which throwable a path has, by the path's overlay id. A kind is the type id of its class, but for
// the second grenade kind, which is a grenade carrying a mark.
namespace ThrowableKind {
inline constexpr s16 kNone = 0;
inline constexpr s16 kBone = 11;
inline constexpr s16 kMarkedGrenade = 24;
inline constexpr s16 kGrenade = 65;
inline constexpr s16 kMeat = 84;
inline constexpr s16 kRock = 105;
} // namespace ThrowableKind

inline constexpr std::size_t kThrowableKindTableSize = 252;

namespace ThrowableKindDetail {

constexpr void Put(std::array<s16, kThrowableKindTableSize>& table, s16 kind, std::initializer_list<u8> overlays)
{
    for (const u8 overlay : overlays)
    {
        table[overlay] = kind;
    }
}

constexpr std::array<s16, kThrowableKindTableSize> Build()
{
    std::array<s16, kThrowableKindTableSize> table{};
    Put(table, ThrowableKind::kRock, {4, 5, 6, 18, 22, 26, 30, 36, 54});
    Put(table, ThrowableKind::kMeat, {40, 46, 50});
    Put(table, ThrowableKind::kBone, {68, 74, 78, 82, 86, 90, 116, 122, 126, 130, 134, 138, 152, 176});
    Put(table, ThrowableKind::kGrenade,
        {94, 100, 104, 108, 112, 142, 148, 156, 160, 164, 168, 180, 184, 188, 192, 196, 200, 204});
    return table;
}

} // namespace ThrowableKindDetail

// Indexed by overlay id; every overlay not listed has none. No path of the game has the marked
// grenade kind, though everything that reads the table handles it.
inline constexpr std::array<s16, kThrowableKindTableSize> kThrowableKindByOverlay = ThrowableKindDetail::Build();

// The kind of an overlay; an id past the table (an overlay id is a byte) has none.
constexpr s16 ThrowableKindOfOverlay(s32 overlayId)
{
    if (overlayId < 0 || static_cast<std::size_t>(overlayId) >= kThrowableKindTableSize)
    {
        return ThrowableKind::kNone;
    }
    return kThrowableKindByOverlay[static_cast<std::size_t>(overlayId)];
}
