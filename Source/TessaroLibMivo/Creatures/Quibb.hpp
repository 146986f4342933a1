#pragma once

// The small critter. Not built yet: there are no step-watch points to flip or clear.
class Quibb
{
public:
    static void Clear_Quibb_Step_Watch_Points_449A90();
};
