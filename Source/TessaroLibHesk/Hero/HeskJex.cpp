#include "Hero/HeskJex.hpp"
