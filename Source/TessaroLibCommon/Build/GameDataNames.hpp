#pragma once

// Names the engine chooses for itself: the marker archives that identify each game's data
// folder, the build-origin label and the two games' display names. The test fixture writer
// reads the same table, so tests and the engine cannot drift apart.

namespace GameDataNames {

// Game choice values used by the launcher.
inline constexpr int kHeskGame = 0;
inline constexpr int kMivoGame = 1;

// Marker archives: both of a game's pair must be in the working directory. They are level
// archives of the game's own level table (the second game's levels 1 and 2), so a real data
// folder always holds them; level 0's archive is not a marker, so a folder without it still starts.
inline constexpr char kMivoMarkerArchive1[] = "vb.lvl";
inline constexpr char kMivoMarkerArchive2[] = "vc.lvl";
inline constexpr char kHeskMarkerArchive1[] = "ha.lvl";
inline constexpr char kHeskMarkerArchive2[] = "hb.lvl";

// Indexed by game choice, then by archive (the first is tested first).
inline constexpr const char* kMarkerArchives[2][2] = {
    {kHeskMarkerArchive1, kHeskMarkerArchive2},
    {kMivoMarkerArchive1, kMivoMarkerArchive2},
};

inline constexpr char kBuildOriginLabel[] = "Tessaro";

inline constexpr char kMivoGameName[] = "Jexs Kelvane";
inline constexpr char kHeskGameName[] = "Jexs Vexmoor";

} // namespace GameDataNames
