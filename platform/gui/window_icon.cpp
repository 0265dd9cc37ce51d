#include "platform/gui/window_icon.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include "platform/gui/painter_ops.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/window.h"

void ChangeIcon(WorkWindow& window, const Icon& icon) {
    QWidget* frame = GetFrameWidget(&window);
    if (!frame) return;
    frame->setWindowIcon(icon.IsEmpty() ? QIcon() : QIcon(QPixmap::fromImage(BitmapToQImage(icon.GetBitmap()))));
}
