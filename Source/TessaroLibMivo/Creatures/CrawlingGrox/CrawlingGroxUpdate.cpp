#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"

void CrawlingGrox::vUpdate_419100() {}
