#pragma once

namespace MivoTest {

// Start-up check of the ordering-table clear. Written with googletest assertions; the start-up
// code sets throw-on-failure, so a failure ends the program. The table it clears is walked
// afterwards without a renderer, so that its registration does not outlive the check.
void OrderingTableSelfCheck();

} // namespace MivoTest
