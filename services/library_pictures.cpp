/*
 * Loads pictures on first request and keeps them by number in a static map that owns them, so
 * callers must not delete the result.
 */
#include "services/library_pictures.h"

#include <map>
#include <memory>

#include "platform/tools/bitmap.h"
#include "platform/tools/resmgr.h"
#include "services/zub_app_services.h"

const Bitmap* LibraryPicture(uint16_t id) {
    static std::map<uint16_t, std::unique_ptr<Bitmap>> pictures;
    auto found = pictures.find(id);
    if (found == pictures.end()) {
        std::unique_ptr<Bitmap> picture;
        const ZubAppServices* app = GetZubApp();
        if (ResMgr* library = app ? app->GetResMgr1() : nullptr) {
            ResMgr* previous = Resource::GetResManager();
            // The library is made current for this load alone, then the former manager is put
            // back.
            Resource::SetResManager(library);
            picture = std::make_unique<Bitmap>(ResId(id, RSC_BITMAP));
            Resource::SetResManager(previous);
        }
        // An empty picture is stored as null, so asking again does not reload it.
        if (picture && picture->IsEmpty()) picture.reset();
        found = pictures.emplace(id, std::move(picture)).first;
    }
    return found->second.get();
}
