/*
 * Flattens two icons, one from the text library and one from a window's Qt frame, into row-by-row
 * ARGB lists that can be compared directly.
 */
#include "tests/diagrams/window/icon_pixels.h"

#include <QIcon>
#include <QImage>
#include <QWidget>

#include "platform/gui/qt_bridge.h"
#include "platform/tools/icon.h"
#include "platform/tools/resmgr.h"
#include "services/text_loader.h"

namespace testicons {

namespace {
// 0x00FFFFFF becomes 0, while the half transparent 0x80FF0000 stays as it is.
uint32_t VisiblePixel(uint32_t argb) { return (argb >> 24) == 0 ? 0u : argb; }
}  // namespace

std::vector<uint32_t> LibraryIconPixels(uint32_t id) {
    ResMgr* previous = Resource::GetResManager();
    // The icon is looked up through the current resource manager, so the library is made current
    // just for the constructor and the previous manager is put back at once.
    Resource::SetResManager(GetTextLibrary(0));
    const Icon icon{ResId(id, RSC_ICON)};
    Resource::SetResManager(previous);
    std::vector<uint32_t> pixels;
    const Size size = icon.GetSizePixel();
    for (long y = 0; y < size.Height(); ++y)
        for (long x = 0; x < size.Width(); ++x) pixels.push_back(VisiblePixel(icon.GetBitmap().GetPixel(x, y)));
    return pixels;
}

std::vector<uint32_t> ShownIconPixels(const Window* window) {
    std::vector<uint32_t> pixels;
    QWidget* frame = GetFrameWidget(window);
    if (!frame || frame->windowIcon().isNull()) return pixels;
    const QImage image = frame->windowIcon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) pixels.push_back(VisiblePixel(image.pixel(x, y)));
    return pixels;
}

}  // namespace testicons
