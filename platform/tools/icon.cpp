/*
 * Looks up an icon's bytes and decodes them; without a manager or data the bitmap stays default.
 */
#include "platform/tools/icon.h"

#include "platform/tools/resmgr.h"

Icon::Icon(const ResId& id) {
    ResMgr* mgr = Resource::GetResManager();
    if (!mgr) return;
    size_t size = 0;
    const void* data = mgr->GetResource(RSC_ICON, id.GetId(), size);
    if (data && size > 0) bitmap_ = Bitmap::Decode(data, size);
}
