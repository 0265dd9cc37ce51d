#include "platform/gui/window_icon.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include "platform/gui/painter_ops.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/window.h"

namespace {

// The frame carries the icon: the top-level widget or the MDI sub-window.
void ChangeFrameIcon(const Window& window, const Icon& icon) {
    QWidget* frame = GetFrameWidget(&window);
    if (!frame) return;
    frame->setWindowIcon(icon.IsEmpty() ? QIcon() : QIcon(QPixmap::fromImage(BitmapToQImage(icon.GetBitmap()))));
}

}  // namespace

void ChangeIcon(WorkWindow& window, const Icon& icon) { ChangeFrameIcon(window, icon); }

void ChangeIcon(MDIWindow& window, const Icon& icon) { ChangeFrameIcon(window, icon); }
