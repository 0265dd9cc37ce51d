/*
 * Connects Qt's drag and drop with the windows' QueryDrop and Drop, for targets, sources and
 * scripted tests. RouteDropEvent turns Qt's events into DropEvents and remembers in g_accepted
 * what the window accepted last, which decides the later drop. ExecuteDrag runs a QDrag over the
 * DragServer's contents between BeginOwnDrag and EndOwnDrag. While the scripted responder is
 * active it starts no Qt drag but takes a prepared answer, which may call SimulateDrop;
 * g_simulated then tells whether a drop was tried and how it ended.
 */
#include "platform/gui/dragdrop.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>

#include <memory>

#include "platform/gui/dragdrop_impl.h"
#include "platform/gui/exchange_mime.h"
#include "platform/gui/window_impl.h"
#include "platform/tools/keycode.h"
#include "platform/tools/scripted_responder.h"

namespace {

// The data of the drag this program runs, while it runs.
QPointer<QMimeData> g_ownDrag;
// The action the window under a drag accepted last (cleared when it refuses).
struct Accepted {
    // Turns null when the object is destroyed, so an old acceptance cannot match a new object at
    // the same address.
    QPointer<QObject> client;
    uint16_t action = DROP_NONE;
} g_accepted;
// Drops made by SimulateDrop, so that a scripted drag can tell whether it dropped.
struct Simulated {
    // Counts refused drops as well. The result alone would not do, since DROP_NONE is also what a
    // refused drop leaves.
    uint64_t count = 0;
    uint16_t last = DROP_NONE;
} g_simulated;

uint16_t FromQtAction(Qt::DropAction a) {
    switch (a) {
    case Qt::MoveAction: return DROP_MOVE;
    case Qt::CopyAction: return DROP_COPY;
    case Qt::LinkAction: return DROP_LINK;
    default: return DROP_NONE;
    }
}

Qt::DropAction ToQtAction(uint16_t a) {
    switch (a) {
    case DROP_MOVE: return Qt::MoveAction;
    case DROP_COPY: return Qt::CopyAction;
    case DROP_LINK: return Qt::LinkAction;
    default: return Qt::IgnoreAction;
    }
}

// Without any of the three options the set is empty, and ExecuteDrag returns DROP_NONE without
// starting a drag.
Qt::DropActions AllowedActions(uint16_t options) {
    Qt::DropActions allowed;
    if (options & DRAG_MOVEABLE) allowed |= Qt::MoveAction;
    if (options & DRAG_COPYABLE) allowed |= Qt::CopyAction;
    if (options & DRAG_LINKABLE) allowed |= Qt::LinkAction;
    return allowed;
}

// Alt does not choose an action. The negated result becomes the default-action flag of a
// DropEvent.
bool ModifierChoosesAction(uint16_t modifier) { return modifier & (KEY_SHIFT | KEY_MOD1); }

// The action of a drop: Ctrl copies, Shift moves, both link, else the proposed one;
// an action the drag does not allow leaves the proposed one.
uint16_t ResolveAction(uint16_t proposed, uint16_t modifier, uint16_t allowed) {
    const bool ctrl = modifier & KEY_MOD1;
    const bool shift = modifier & KEY_SHIFT;
    // With Ctrl and Shift held in a drag that allows move and copy, DROP_LINK is chosen, fails the
    // test below, and the proposed action is returned. The proposed action itself is not checked
    // against the allowed ones.
    const uint16_t chosen = ctrl && shift ? DROP_LINK : ctrl ? DROP_COPY : shift ? DROP_MOVE : proposed;
    return (chosen & allowed) ? chosen : proposed;
}

uint16_t Modifiers(Qt::KeyboardModifiers m) {
    uint16_t r = 0;
    if (m & Qt::ShiftModifier) r |= KEY_SHIFT;
    if (m & Qt::ControlModifier) r |= KEY_MOD1;
    if (m & Qt::AltModifier) r |= KEY_MOD2;
    return r;
}

uint16_t AllowedOf(Qt::DropActions possible) {
    uint16_t r = 0;
    if (possible & Qt::MoveAction) r |= DROP_MOVE;
    if (possible & Qt::CopyAction) r |= DROP_COPY;
    if (possible & Qt::LinkAction) r |= DROP_LINK;
    return r;
}

DropEvent EventOf(const QDropEvent* de, Qt::DropAction proposed) {
    const uint16_t mod = Modifiers(de->modifiers());
    uint16_t base = FromQtAction(proposed);
    // Where Qt proposes nothing usable, a move is the starting point; Ctrl can still turn it into
    // a copy if the drag allows one.
    if (base == DROP_NONE) base = DROP_MOVE;
    const uint16_t action = ResolveAction(base, mod, AllowedOf(de->possibleActions()));
    return DropEvent(FromQPoint(de->position().toPoint()), action, !ModifierChoosesAction(mod));
}

// A drag from another program fills the DragServer; our own drag is read as it is.
void TakeOutsideData(const QMimeData* mime) {
    if (mime && mime != g_ownDrag.data()) FillDragServerFromMime(*mime);
}

uint16_t ScriptedDrag(Window* source, uint16_t options) {
    AskedDialog asked;
    asked.kind = DialogKind::Drag;
    asked.title = source->GetText();
    asked.style = options;
    std::optional<ScriptedAnswer> answer = ScriptedResponder::Take(asked);
    if (!answer) return DROP_NONE;
    // Read before the answer's action runs, because that action may make the drop.
    const uint64_t before = g_simulated.count;
    if (answer->action) answer->action(source);
    // A simulated drop outranks the code of the answer, even when the drop was refused.
    const uint16_t result = g_simulated.count != before ? g_simulated.last : static_cast<uint16_t>(answer->code);
    // The test relies on the DROP_ and DRAG_ constants having the same bit for the same action. A
    // disallowed result is reported but still returned.
    if (result != DROP_NONE && !(result & options & DRAG_ALL))
        ScriptedResponder::ReportFailure("the drag ended with action " + std::to_string(result) +
                                         ", which its options " + std::to_string(options) + " do not allow");
    return result;
}

}  // namespace

// ---- drop targets ------------------------------------------------------------------

bool RouteDropEvent(Window* w, QObject* client, QEvent* event) {
    // A shared copy, readable even after a handler has destroyed the window; it then holds null
    // and `w` must not be touched.
    std::shared_ptr<Window*> alive = WindowAccess::Impl(w).alive;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* de = static_cast<QDragMoveEvent*>(event);
        // The DragServer is filled once per entering; the moves that follow read the same
        // contents.
        if (event->type() == QEvent::DragEnter) TakeOutsideData(de->mimeData());
        DropEvent drop = EventOf(de, de->proposedAction());
        bool ok;
        {
            CallbackScope scope;
            ok = w->QueryDrop(drop);
        }
        if (!*alive) return true;
        // QueryDrop may have changed the action, so it is read back from the event.
        const Qt::DropAction chosen = ToQtAction(drop.GetAction());
        if (ok) {
            // An action the source does not offer falls back to the proposed one. If the window
            // sets DROP_LINK in a move-or-copy drag that proposes a move, Qt is told MoveAction
            // and DROP_MOVE is remembered.
            de->setDropAction(chosen != Qt::IgnoreAction && (de->possibleActions() & chosen) ? chosen
                                                                                            : de->proposedAction());
            de->accept();
            g_accepted = {client, FromQtAction(de->dropAction())};
        } else {
            g_accepted = {};
            // Qt asks a window again only when it took the drag's entering, so a
            // refused entering is taken with no action, and a drop there is refused.
            if (event->type() == QEvent::DragEnter) {
                de->setDropAction(Qt::IgnoreAction);
                de->accept();
            } else {
                de->ignore();
            }
        }
        return true;
    }
    case QEvent::DragLeave: {
        g_accepted = {};
        DropEvent leave = DropEvent::Leaving();
        CallbackScope scope;
        w->QueryDrop(leave);
        return true;
    }
    case QEvent::Drop: {
        auto* de = static_cast<QDropEvent*>(event);
        // The drop has the action the window accepted while the drag moved over it;
        // where it refused, there is no drop.
        const bool accepted = g_accepted.client == client && g_accepted.action != DROP_NONE;
        // Copied and cleared before the window's Drop runs, so that one acceptance serves for one
        // drop.
        const uint16_t action = g_accepted.action;
        g_accepted = {};
        if (!accepted) {
            de->ignore();
            return true;
        }
        const DropEvent drop(FromQPoint(de->position().toPoint()), action,
                             !ModifierChoosesAction(Modifiers(de->modifiers())));
        bool ok;
        {
            CallbackScope scope;
            ok = w->Drop(drop);
        }
        if (!*alive) return true;
        if (ok) {
            // The source learns from this action what was done, so it is set just when the source
            // offers it.
            const Qt::DropAction taken = ToQtAction(action);
            if (de->possibleActions() & taken) de->setDropAction(taken);
            de->accept();
        } else {
            de->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}

// ---- drag sources ------------------------------------------------------------------

QMimeData* BeginOwnDrag() {
    // The guarded pointer lets TakeOutsideData recognise this data by identity when the drag comes
    // back to a window of this program.
    QMimeData* mime = MimeFromDragServer();
    g_ownDrag = mime;
    return mime;
}

void EndOwnDrag() { g_ownDrag = nullptr; }

QPixmap DragPointerPixmap(PointerStyle style) {
    const bool copy = style == POINTER_COPYDATA || style == POINTER_COPYFILES;
    const bool several = style == POINTER_MOVEFILES || style == POINTER_COPYFILES;
    // The hot spot is the centre, so the arrow's tip sits there.
    constexpr int kSize = 48;
    constexpr int kTip = kSize / 2;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Moves the origin to the centre, so the coordinates below are relative to the arrow's tip.
    p.translate(kTip, kTip);
    QPainterPath arrow;
    arrow.moveTo(0, 0);
    arrow.lineTo(0, 14);
    arrow.lineTo(3, 11);
    arrow.lineTo(6, 17);
    arrow.lineTo(8, 16);
    arrow.lineTo(5, 10);
    arrow.lineTo(9, 10);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // The dragged data: one sheet, or a stack of them.
    const QRect sheet(9, 12, 9, 10);
    // The rear sheet lies three pixels right and up and is drawn first, so that the front one
    // covers it; the arrow comes after both to stay on top.
    if (several) p.drawRect(sheet.translated(3, -3));
    p.drawRect(sheet);
    p.drawPath(arrow);
    if (copy) {
        const QRect box(14, 17, 9, 9);
        p.setBrush(Qt::white);
        p.drawRect(box);
        // QRect's right() is left + width - 1, here 22, so the horizontal stroke of the plus runs
        // from 16 to 20, two pixels inside the box.
        p.drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
        p.drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
    }
    return pixmap;
}

// Blocks in QDrag::exec until the drag ends and returns the action taken, or DROP_NONE when it was
// cancelled or could not start. The scripted case is decided first, so it needs no widget.
uint16_t Window::ExecuteDrag(const Pointer& movePointer, const Pointer& copyPointer, uint16_t options) {
    if (ScriptedResponder::IsActive()) return ScriptedDrag(this, options);
    QWidget* source = GetQWidget(this);
    Qt::DropActions allowed = AllowedActions(options);
    if (!source || !allowed) return DROP_NONE;
    QMimeData* mime = BeginOwnDrag();
    // The drag is a child of the source widget. If that widget is destroyed while exec runs its
    // event loop, the drag goes with it and the pointer turns null.
    QPointer<QDrag> drag = new QDrag(source);
    // Hands the data over to the drag, which deletes it.
    drag->setMimeData(mime);
    drag->setDragCursor(DragPointerPixmap(movePointer.GetStyle()), Qt::MoveAction);
    drag->setDragCursor(DragPointerPixmap(copyPointer.GetStyle()), Qt::CopyAction);
    const Qt::DropAction preferred = (allowed & Qt::MoveAction) ? Qt::MoveAction : Qt::CopyAction;
    const Qt::DropAction result = drag->exec(allowed, preferred);
    if (drag) drag->deleteLater();
    // Has to wait for the end of exec, because drops on this program's own windows are delivered
    // while it runs.
    EndOwnDrag();
    return FromQtAction(result);
}

uint16_t Window::ExecuteDrag(uint16_t options) {
    return ExecuteDrag(Pointer(POINTER_MOVEDATA), Pointer(POINTER_COPYDATA), options);
}

// ---- test seams ----------------------------------------------------------------------

uint16_t SimulateDrop(Window* target, const Point& pos, uint16_t action, uint16_t modifier) {
    uint16_t result = DROP_NONE;
    if (target && target->IsDropEnabled()) {
        std::shared_ptr<Window*> alive = WindowAccess::Impl(target).alive;
        // All three actions count as allowed here, so a modifier that chooses an action always
        // gets it.
        const uint16_t resolved = ResolveAction(action, modifier, DROP_MOVE | DROP_COPY | DROP_LINK);
        DropEvent query(pos, resolved, !ModifierChoosesAction(modifier));
        bool ok;
        {
            CallbackScope scope;
            ok = target->QueryDrop(query);
        }
        // After a refusal the window is told that the drag leaves, so that it can undo any marking
        // it made while being asked.
        if (*alive && !ok) {
            DropEvent leave = DropEvent::Leaving();
            CallbackScope scope;
            target->QueryDrop(leave);
        } else if (*alive) {
            // Takes the action as QueryDrop left it, which may differ from the one resolved above.
            const DropEvent drop(pos, query.GetAction(), query.IsDefaultAction());
            {
                CallbackScope scope;
                ok = target->Drop(drop);
            }
            if (ok) result = drop.GetAction();
        }
    }
    // Counted even when no drop took place, so that ScriptedDrag reports the refusal and not the
    // code of its answer.
    ++g_simulated.count;
    g_simulated.last = result;
    return result;
}

// Takes the same way through MIME data as a drop from another program, so both fill the DragServer
// alike.
void FillDragServerFromFiles(const std::vector<String>& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const String& path : paths) urls << QUrl::fromLocalFile(LocalFileToQString(path));
    mime.setUrls(urls);
    FillDragServerFromMime(mime);
}

void PushDragResult(uint16_t action) {
    ScriptedAnswer answer;
    answer.kind = DialogKind::Drag;
    // With no action set in the answer, ScriptedDrag returns this code.
    answer.code = action;
    ScriptedResponder::Push(std::move(answer));
}

void PushDragDrop(Window* target, const Point& pos, uint16_t action, uint16_t modifier) {
    ScriptedAnswer answer;
    answer.kind = DialogKind::Drag;
    answer.code = DROP_NONE;
    // The shared flag is kept instead of the window pointer, because the window may be destroyed
    // between this call and the drag. A null target leaves it empty and is reported when the drag
    // runs.
    std::shared_ptr<Window*> alive = target ? WindowAccess::Impl(target).alive : nullptr;
    answer.action = [alive, pos, action, modifier](void*) {
        if (!alive || !*alive) {
            ScriptedResponder::ReportFailure("the window a scripted drag drops on is gone");
            return;
        }
        SimulateDrop(*alive, pos, action, modifier);
    };
    ScriptedResponder::Push(std::move(answer));
}
