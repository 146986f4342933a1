#pragma once

// Names the engine chooses for itself: the marker archives that identify each game's data
// folder, the build-origin label and the two games' display names. The test fixture writer
// reads the same table, so tests and the engine cannot drift apart.

namespace GameDataNames {

// Game choice values used by the launcher.
inline constexpr int kHeskGame = 0;
inline constexpr int kMivoGame = 1;

// Marker archives: both of a game's pair must be in the working directory.
inline constexpr char kMivoMarkerArchive1[] = "mi.lvl";
inline constexpr char kMivoMarkerArchive2[] = "st.lvl";
inline constexpr char kHeskMarkerArchive1[] = "hs.lvl";
inline constexpr char kHeskMarkerArchive2[] = "r1.lvl";

// Indexed by game choice, then by archive (the first is tested first).
inline constexpr const char* kMarkerArchives[2][2] = {
    {kHeskMarkerArchive1, kHeskMarkerArchive2},
    {kMivoMarkerArchive1, kMivoMarkerArchive2},
};

inline constexpr char kBuildOriginLabel[] = "Tessaro";

inline constexpr char kMivoGameName[] = "Jexs Kelvane";
inline constexpr char kHeskGameName[] = "Jexs Vexmoor";

} // namespace GameDataNames
