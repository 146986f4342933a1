// The logging library ships as a single source file; it is compiled here, once.
#include <easylogging++.cc>
