#pragma once

// The collision lines of the current path. Not built yet: a path has no lines.
class Collisions
{
public:
    void dtor_4189F0();
};

extern Collisions* sCollisions_DArray_5C1128;
