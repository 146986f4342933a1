#pragma once

// Modal error box without parent, titled "V.A.N.T.I.R. " + the build text. Used before any game
// window exists: missing data files and crash reports.
void ShowStartupError(const char* message);
