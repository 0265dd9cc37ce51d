// Entry points of a text library; its data comes from the generated source.
#include "platform/tools/resmgr.h"

#define ZUBRES_EXPORT __attribute__((visibility("default")))

extern const ZubResDirectory zubresDirectory;

extern "C" ZUBRES_EXPORT const ZubResDirectory* ZubResTable()
{
    return &zubresDirectory;
}

// Load entry: nothing to set up.
extern "C" ZUBRES_EXPORT int ZubResInit()
{
    return 1;
}

extern "C" ZUBRES_EXPORT int WEP()
{
    return 1;
}
