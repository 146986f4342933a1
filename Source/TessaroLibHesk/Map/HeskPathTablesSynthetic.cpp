// The separated block of the level table that the game's own files would fill: the movie lists and
// the CD file table's names and positions. They name the game's data files, which are not here; ours
// are of our own making and the sample folder has no movie or overlay files. Putting in the real
// ones is a change in this file alone. The level table's prefixes and file names are in
// HeskLevelNames.hpp.

#include "Map/HeskPathTables.hpp"

namespace Hesk {

// Name, length value, flag, stop music, mode, volume, reserved.
const FmvInfo kMenuMovies[kMenuMovieCount] = {
    {"", 0, 0, 0, 0, 0, 0},
    {"HM01.STR", 120, 0, 1, 1, 127, 0},
    {"HM02.STR", 140, 0, 1, 2, 127, 0},
    {"HM03.STR", 160, 1, 0, 1, 127, 0},
    {"HM04.STR", 180, 1, 1, 2, 127, 0},
};

const FmvInfo kLevelMovies[kLevelMovieTableSize] = {
    {"", 0, 0, 0, 0, 0, 0}, // level 1
    {"HA01.STR", 121, 0, 1, 1, 127, 0},
    {"HA02.STR", 141, 0, 0, 2, 127, 0},
    {"HA03.STR", 161, 0, 0, 1, 127, 0},
    {"HA04.STR", 181, 1, 0, 2, 127, 0},
    {"", 0, 0, 0, 0, 0, 0}, // level 2
    {"HB01.STR", 122, 0, 1, 1, 127, 0},
    {"HB02.STR", 142, 0, 0, 2, 127, 0},
    {"HB03.STR", 162, 1, 0, 1, 127, 0},
    {"", 0, 0, 0, 0, 0, 0}, // level 3
    {"HC01.STR", 123, 0, 1, 1, 127, 0},
    {"HC02.STR", 143, 1, 0, 2, 127, 0},
    {"", 0, 0, 0, 0, 0, 0}, // level 4 (and 14)
    {"HD01.STR", 124, 0, 1, 1, 127, 0},
    {"HD02.STR", 144, 0, 0, 2, 127, 0},
    {"HD03.STR", 164, 1, 0, 1, 127, 0},
    {"", 0, 0, 0, 0, 0, 0}, // level 5
    {"HE01.STR", 125, 0, 1, 1, 127, 0},
    {"HE02.STR", 145, 0, 0, 2, 127, 0},
    {"HE03.STR", 165, 1, 0, 1, 127, 0},
    {"", 0, 0, 0, 0, 0, 0}, // level 6
    {"HF01.STR", 126, 0, 1, 1, 127, 0},
    {"HF02.STR", 146, 1, 0, 2, 127, 0},
    {"", 0, 0, 0, 0, 0, 0}, // level 8
    {"HG01.STR", 128, 0, 1, 1, 127, 0},
    {"HG02.STR", 148, 0, 0, 2, 127, 0},
    {"HG03.STR", 168, 1, 0, 1, 127, 0},
    {"", 0, 0, 0, 0, 0, 0}, // level 9 (and 15)
    {"HJ01.STR", 129, 0, 1, 1, 127, 0},
    {"HJ02.STR", 149, 0, 0, 2, 127, 0},
    {"HJ03.STR", 169, 1, 0, 1, 127, 0},
    {"", 0, 0, 0, 0, 0, 0}, // level 10
    {"HK01.STR", 130, 1, 1, 1, 127, 0},
    {"", 0, 0, 0, 0, 0, 0}, // level 12 (and 13)
    {"HL01.STR", 132, 0, 1, 1, 127, 0},
    {"HL02.STR", 152, 0, 0, 2, 127, 0},
    {"HL03.STR", 172, 0, 0, 1, 127, 0},
    {"HL04.STR", 192, 0, 0, 2, 127, 0},
    {"HL05.STR", 212, 0, 0, 1, 127, 0},
    {"HL06.STR", 232, 1, 0, 2, 127, 0},
};

// Levels 12 and 13 share a list, 14 has level 4's and 15 level 9's.
const s32 kLevelMovieListStart[kLevelRecordCount] = {-1, 0, 5, 9, 12, 16, 20, -1, 23, 27, 31, -1, 33, 33, 12, 27};

// A backslash, a two-character code, the extension and ";1"; grouped by level. The archives' codes
// are their levels' prefixes.
OverlayRecord sOverlayTable_4C5AA8[kOverlayTableRows] = {
    {"\\M1.OVL;1", 24}, // 0: level 0
    {"\\HM.LVL;1", 224}, // 1: level 0
    {"\\MV.MOV;1", 8224}, // 2: level 0
    {"\\A1.OVL;1", 28224}, // 3: level 1
    {"\\HA.LVL;1", 28424}, // 4: level 1
    {"\\AV.MOV;1", 36424}, // 5: level 1
    {"\\E1.OVL;1", 56424}, // 6: level 5
    {"\\HE.LVL;1", 56624}, // 7: level 5
    {"\\E2.OVL;1", 64624}, // 8: level 5
    {"\\E3.OVL;1", 64824}, // 9: level 5
    {"\\EV.MOV;1", 65024}, // 10: level 5
    {"\\B1.OVL;1", 85024}, // 11: level 2
    {"\\HB.LVL;1", 85224}, // 12: level 2
    {"\\B2.OVL;1", 93224}, // 13: level 2
    {"\\BV.MOV;1", 93424}, // 14: level 2
    {"\\C1.OVL;1", 113424}, // 15: level 3
    {"\\HC.LVL;1", 113624}, // 16: level 3
    {"\\CV.MOV;1", 121624}, // 17: level 3
    {"\\D1.OVL;1", 141624}, // 18: level 4
    {"\\HD.LVL;1", 141824}, // 19: level 4
    {"\\D2.OVL;1", 149824}, // 20: level 4
    {"\\DV.MOV;1", 150024}, // 21: level 4
    {"\\P1.OVL;1", 170024}, // 22: level 14
    {"\\HP.LVL;1", 170224}, // 23: level 14
    {"\\G1.OVL;1", 178224}, // 24: level 8
    {"\\HG.LVL;1", 178424}, // 25: level 8
    {"\\G2.OVL;1", 186424}, // 26: level 8
    {"\\J1.OVL;1", 186624}, // 27: level 9
    {"\\J2.OVL;1", 186824}, // 28: level 9
    {"\\J3.OVL;1", 187024}, // 29: level 9
    {"\\J4.OVL;1", 187224}, // 30: level 9
    {"\\HJ.LVL;1", 187424}, // 31: level 9
    {"\\J5.OVL;1", 195424}, // 32: level 9
    {"\\JV.MOV;1", 195624}, // 33: level 9
    {"\\R1.OVL;1", 215624}, // 34: level 15
    {"\\HR.LVL;1", 215824}, // 35: level 15
    {"\\F1.OVL;1", 223824}, // 36: level 6
    {"\\HF.LVL;1", 224024}, // 37: level 6
    {"\\FV.MOV;1", 232024}, // 38: level 6
    {"\\N1.OVL;1", 252024}, // 39: level 13
    {"\\HN.LVL;1", 252224}, // 40: level 13
    {"\\N2.OVL;1", 260224}, // 41: level 13
    {"\\N3.OVL;1", 260424}, // 42: level 13
    {"\\N4.OVL;1", 260624}, // 43: level 13
    {"\\N5.OVL;1", 260824}, // 44: level 13
    {"\\N6.OVL;1", 261024}, // 45: level 13
    {"\\N7.OVL;1", 261224}, // 46: level 13
    {"\\N8.OVL;1", 261424}, // 47: level 13
    {"\\NV.MOV;1", 261624}, // 48: level 13
    {"\\L1.OVL;1", 281624}, // 49: level 12
    {"\\HL.LVL;1", 281824}, // 50: level 12
    {"\\LV.MOV;1", 289824}, // 51: level 12
    {"\\HK.LVL;1", 309824}, // 52: level 10
    {"\\KV.MOV;1", 317824}, // 53: level 10
};

} // namespace Hesk
