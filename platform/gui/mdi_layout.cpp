#include <QEvent>
#include <QMdiArea>
#include <QPointer>

#include <algorithm>

#include "platform/gui/shell_impl.h"
#include "platform/gui/window_impl.h"

namespace {

class MdiClientWatcher : public QObject {
public:
    MdiClientWatcher(std::shared_ptr<Window*> frame, QObject* parent) : QObject(parent), frame_(std::move(frame)) {}

    void Watch(QObject* child) {
        if (!child->isWidgetType() || qobject_cast<QMdiArea*>(child)) return;
        child->removeEventFilter(this);
        child->installEventFilter(this);
    }

    bool eventFilter(QObject* obj, QEvent* e) override {
        switch (e->type()) {
        case QEvent::ChildAdded:
            if (obj == parent()) Watch(static_cast<QChildEvent*>(e)->child());
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            if (obj != parent() && *frame_) PlaceMdiArea(*frame_);
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::shared_ptr<Window*> frame_;
};

}  // namespace

void PlaceMdiArea(Window* frameWindow) {
    if (!frameWindow) return;
    WindowImpl& d = WindowAccess::Impl(frameWindow);
    QMdiArea* area = d.mdiArea;
    QWidget* client = d.client;
    if (!area || !client) return;
    const int w = client->width();
    const int h = client->height();
    int top = 0;
    int bottom = h;
    for (QObject* o : client->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c == area || c->isHidden() || c->isWindow()) continue;
        const QRect g = c->geometry();
        if (g.isEmpty() || g.width() * 2 < w) continue;
        if (g.center().y() < h / 2)
            top = std::max(top, g.bottom() + 1);
        else
            bottom = std::min(bottom, g.top());
    }
    const QRect place(0, top, w, std::max(0, bottom - top));
    if (area->geometry() != place) area->setGeometry(place);
}

void WatchMdiClient(Window* frameWindow) {
    WindowImpl& d = WindowAccess::Impl(frameWindow);
    QWidget* client = d.client;
    const QString name = QStringLiteral("zubMdiClientWatcher");
    if (!client || client->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* watcher = new MdiClientWatcher(d.alive, client);
    watcher->setObjectName(name);
    client->installEventFilter(watcher);
    for (QObject* o : client->children()) watcher->Watch(o);
    PlaceMdiArea(frameWindow);
}
