#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>
#include <vector>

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

// The rectangle moved, and cut where it is larger, to lie in a room at (0, 0).
QRect FitInto(QRect r, const QSize& room) {
    r.setSize(r.size().boundedTo(room));
    r.moveLeft(std::clamp(r.left(), 0, room.width() - r.width()));
    r.moveTop(std::clamp(r.top(), 0, room.height() - r.height()));
    return r;
}

// A shown document window in its normal state, in an area whose visible part has a size.
bool TakesPlaceInArea(const QMdiSubWindow* sub) {
    const QMdiArea* area = sub->mdiArea();
    return area && sub->isVisible() && !sub->isMaximized() && !sub->isMinimized() &&
           !area->viewport()->size().isEmpty();
}

// The document windows the program placed, each with the place it gave and where the
// window was last put; they are put again whenever the visible part of their area
// changes its size, until the user presses a key or a mouse button.
class PlacedDocumentWindows : public QObject {
public:
    static PlacedDocumentWindows& Get() {
        static QPointer<PlacedDocumentWindows> instance;
        if (!instance) instance = new PlacedDocumentWindows(qApp);
        return *instance;
    }

    void Place(QMdiSubWindow* sub, const QPoint* pos, const QSize* size) {
        Entry* entry = Find(sub);
        if (!entry && !pos) {
            sub->resize(*size);
            return;
        }
        if (!entry) {
            std::erase_if(entries_, [](const Entry& e) { return !e.sub; });
            entries_.push_back(Entry{sub, sub->geometry(), QRect()});
            entry = &entries_.back();
            qApp->installEventFilter(this);   // once: a filter installed again is moved
        }
        if (pos) entry->wanted.moveTopLeft(*pos);
        if (size) entry->wanted.setSize(*size);
        entry->put = QRect();
        if (TakesPlaceInArea(sub))
            Put(*entry);
        else
            sub->setGeometry(entry->wanted);
    }

    // Puts a window the program placed where it was placed, inside the area; false
    // for any other window.
    bool PutIfPlaced(QMdiSubWindow* sub) {
        Entry* entry = Find(sub);
        if (!entry) return false;
        Put(*entry);
        return true;
    }

    bool eventFilter(QObject* obj, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            // The user works in the program: the windows stay where they are.
            entries_.clear();
            qApp->removeEventFilter(this);
            break;
        case QEvent::Resize:
            if (auto* area = qobject_cast<QMdiArea*>(obj->parent()); area && area->viewport() == obj && !putting_)
                PutAgain(area);
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Entry {
        QPointer<QMdiSubWindow> sub;
        QRect wanted;   // the place and size the program gave
        QRect put;      // where it was last put in the area; null: not put yet
    };

    using QObject::QObject;

    Entry* Find(const QMdiSubWindow* sub) {
        for (Entry& entry : entries_)
            if (entry.sub == sub) return &entry;
        return nullptr;
    }

    void Put(Entry& entry) {
        QMdiSubWindow* sub = entry.sub;
        entry.put = FitInto(entry.wanted, sub->mdiArea()->viewport()->size());
        if (sub->geometry() != entry.put) sub->setGeometry(entry.put);
    }

    // A window someone else moved since it was put is no longer kept. Putting the
    // windows may show or hide the area's scroll bars, which changes the visible part
    // once more.
    void PutAgain(QMdiArea* area) {
        putting_ = true;
        for (int pass = 0; pass < 2; ++pass) {
            const QSize room = area->viewport()->size();
            std::erase_if(entries_, [](const Entry& entry) {
                return !entry.sub || (!entry.put.isNull() && entry.sub->geometry() != entry.put);
            });
            for (Entry& entry : entries_)
                if (entry.sub->mdiArea() == area && TakesPlaceInArea(entry.sub)) Put(entry);
            if (area->viewport()->size() == room) break;
        }
        putting_ = false;
        if (entries_.empty()) qApp->removeEventFilter(this);
    }

    std::vector<Entry> entries_;
    bool putting_ = false;
};

}  // namespace

void PlaceDocumentWindow(QMdiSubWindow* sub, const QPoint* pos, const QSize* size) {
    PlacedDocumentWindows::Get().Place(sub, pos, size);
}

void FitAppearingDocumentWindow(QMdiSubWindow* sub) {
    if (!TakesPlaceInArea(sub) || PlacedDocumentWindows::Get().PutIfPlaced(sub)) return;
    const QRect r = FitInto(sub->geometry(), sub->mdiArea()->viewport()->size());
    if (r != sub->geometry()) sub->setGeometry(r);
}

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
