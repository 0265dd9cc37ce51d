// Internal consistency stop: reports the failed condition with its source and
// line on standard error and ends the program.
#pragma once

[[noreturn]] void ConsistencyStop(const char* condition, const char* source, int line);

#define ZUB_CHECK(cond, source, line) \
    do { if (!(cond)) ConsistencyStop(#cond, source, line); } while (0)
