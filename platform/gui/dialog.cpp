/*
 * Makes or fills the Qt frame of a dialog, handles the dialog keys, and executes modal dialogs in
 * a nested event loop or from a scripted answer. RunModalLoop and Execute mark a shared state as
 * executing; EndDialog stores the result there and makes a running loop return. Handlers may
 * destroy the dialog in the middle of this, so the running method holds its own reference to that
 * state and tests the alive cell before it touches the object again.
 */
#include "platform/gui/dialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QSpinBox>
#include <QTextEdit>

#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/button.h"
#include "platform/gui/dialog_resource.h"
#include "platform/gui/window_impl.h"
#include "platform/gui/qt_bridge.h"
#include "platform/tools/resmgr.h"

struct DialogData {
    uint64_t accelBase = 0;          // accelerators inserted before the dialog was made
    // modal execution
    struct State {
        QEventLoop* loop = nullptr;
        short result = 0;
        bool executing = false;
        bool ended = false;
    };
    // Shared, so that RunModalLoop and Execute can still read the result after the dialog, and
    // this structure with it, has been destroyed during their run.
    std::shared_ptr<State> state = std::make_shared<State>();
    DialogKind responderKind = DialogKind::Modal;
    String responderText;
};

// Dialog keeps dd_ private even from its derived classes; this friend opens it to ModalDialog and
// to the free functions here.
struct DialogAccess {
    static DialogData& Data(Dialog* d) { return *d->dd_; }
};

namespace {

// The frames of the modal dialogs whose loops run, the innermost last.
std::vector<QPointer<QWidget>>& RunningModalFrames() {
    static std::vector<QPointer<QWidget>> frames;
    return frames;
}

// A dialog's frame among the running ones for the lifetime of its loop.
class RunningModalFrame {
public:
    explicit RunningModalFrame(QWidget* frame) { RunningModalFrames().push_back(frame); }
    // Removing the last entry is right because nested loops return in the reverse order of their
    // start. The object must therefore stay a local around exec.
    ~RunningModalFrame() { RunningModalFrames().pop_back(); }
    RunningModalFrame(const RunningModalFrame&) = delete;
    RunningModalFrame& operator=(const RunningModalFrame&) = delete;
};

// The widget of a dialog built in code.
QDialog* MakeDialogWidget() {
    auto* w = new QDialog(nullptr);
    // Without this, closing a dialog that happens to be the last visible window could make Qt quit
    // the application.
    w->setAttribute(Qt::WA_QuitOnClose, false);
    w->setSizeGripEnabled(false);
    return w;
}

// Standard buttons of a form that no program object took: their own default action.
void ConnectStandardButtons(Dialog* dialog, QWidget* root) {
    std::shared_ptr<Window*> alive = WindowAccess::Impl(dialog).alive;
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        const QString name = b->objectName();
        int kind = 0;
        if (name.startsWith(QLatin1String("OKButton_")))
            kind = 1;
        else if (name.startsWith(QLatin1String("CancelButton_")))
            kind = 2;
        else if (name.startsWith(QLatin1String("HelpButton_")))
            kind = 3;
        // The kind comes from the object name's prefix alone, so "OKButton_1" gives 1; a button
        // with none of the three prefixes gets no default action.
        if (!kind) continue;
        QObject::connect(b, &QAbstractButton::clicked, b, [alive, b, kind] {
            // Tested at click time, not when connecting: the form is wired inside the Dialog
            // constructor, before the button members of a derived class exist and can take their
            // widgets.
            if (!*alive || GetWindow(b)) return;   // a program object handles its clicks
            Window* w = *alive;
            CallbackScope scope;
            if (kind == 1) {
                if (auto* m = dynamic_cast<ModalDialog*>(w); m && m->IsInExecute())
                    m->EndDialog(1);
                else if (auto* s = dynamic_cast<SysWin*>(w))
                    s->Close();
            } else if (kind == 2) {
                if (auto* s = dynamic_cast<SysWin*>(w)) s->Close();
            } else if (Application* app = GetpApp()) {
                if (Help* help = app->GetHelp()) help->Start(w->GetHelpId());
            }
        });
    }
}

// Visibility is asked relative to root, so a control also counts as usable while the dialog itself
// is not shown.
bool Usable(const QWidget* w, const QWidget* root) {
    return w && w->isEnabled() && w->isVisibleTo(const_cast<QWidget*>(root)) && !w->isHidden();
}

// An unchecked radio button whose group has a checked one is skipped by Tab.
bool SkippedRadio(QWidget* w) {
    auto* r = qobject_cast<QRadioButton*>(w);
    if (!r || r->isChecked()) return false;
    // Inside a button group the group decides. Without one, auto-exclusive radio buttons with the
    // same parent exclude each other, so the search below looks at direct siblings that have no
    // group.
    if (QButtonGroup* g = r->group()) return g->checkedButton() != nullptr;
    if (!r->autoExclusive() || !r->parentWidget()) return false;
    for (QRadioButton* o : r->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (o != r && o->isChecked() && !o->group()) return true;
    return false;
}

// Walks Qt's circular focus chain from the focused widget, or from root when the focus is outside
// the dialog, to the next control that Tab may enter. Coming back to the start means there is no
// other candidate: the focus stays and the result is false. The counter bounds the walk should the
// chain never return to its start.
bool MoveFocus(QWidget* root, QWidget* focus, bool forward) {
    QWidget* start = focus && root->isAncestorOf(focus) ? focus : root;
    QWidget* w = start;
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start) break;
        if (w->window() != root) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !Usable(w, root)) continue;
        // Setting the focus on such a widget would pass it on to its proxy, so the widget is no
        // stop of its own.
        if (w->focusProxy()) continue;
        if (SkippedRadio(w)) continue;
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

QPushButton* DefaultButton(QWidget* root) {
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (b->isDefault() && b->window() == root) return b;
    return nullptr;
}

// Tries the program's button objects first, then form buttons by name, whose click reaches the
// default action from ConnectStandardButtons. False tells HandleDialogKey to close the dialog
// itself.
bool PressCancel(Dialog* dialog, QWidget* root) {
    // The first visible Cancel button, by program object or by name.
    for (Window* c : WindowAccess::Impl(dialog).children)
        if (c->GetType() == WindowType::CancelButton && c->IsVisible() && c->IsEnabled()) {
            // Click may change the list of children or destroy the dialog, so the loop must be
            // left at once.
            static_cast<CancelButton*>(c)->Click();
            return true;
        }
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->objectName().startsWith(QLatin1String("CancelButton_")) && Usable(b, root)) {
            b->click();
            return true;
        }
    return false;
}

// Gathers the dialog's widgets in focus order and acts on the first usable one whose text carries
// the letter. A button is focused and clicked; a label hands the focus to its buddy.
bool HandleMnemonic(QWidget* root, QWidget* focus, QChar letter) {
    // Candidates in focus-chain order, starting after the focused widget.
    std::vector<QWidget*> chain;
    QWidget* start = focus && root->isAncestorOf(focus) ? focus : root;
    QWidget* w = start;
    for (int guard = 0; guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        if (!w) break;
        if (w->window() == root) chain.push_back(w);
        // The start is added before the walk stops, so the focused widget is tried last. With A
        // focused in the chain A, B, C the order is B, C, A, and two controls sharing a letter
        // take turns.
        if (w == start) break;
    }
    for (QWidget* c : chain) {
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(c))
            text = l->text();
        else
            continue;
        if (QtMnemonicChar(text) != letter || !Usable(c, root)) continue;
        if (auto* l = qobject_cast<QLabel*>(c)) {
            QWidget* buddy = l->buddy();
            if (buddy == l) {   // a label made in code: the control after it
                buddy = nullptr;
                for (QWidget* n = l->nextInFocusChain(); n && n != l; n = n->nextInFocusChain())
                    if (n->window() == root && (n->focusPolicy() & Qt::TabFocus) && !qobject_cast<QLabel*>(n)) {
                        buddy = n;
                        break;
                    }
            }
            // A label without a usable target does not use up the key; a later control with the
            // same letter can still take it.
            if (!buddy || !Usable(buddy, root)) continue;
            buddy->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        auto* b = static_cast<QAbstractButton*>(c);
        b->setFocus(Qt::ShortcutFocusReason);
        QPointer<QAbstractButton> guard(b);
        if (guard) b->click();
        return true;
    }
    return false;
}

}  // namespace

Dialog* FindDialog(const QWidget* widget) {
    if (!widget) return nullptr;
    return dynamic_cast<Dialog*>(GetWindow(widget->window()));
}

// Gives the accelerator sequence recorded at construction while a modal dialog executes, and 0 for
// null, for a modeless dialog and for a modal one that is not running.
uint64_t DialogAccelBase(Dialog* dialog) {
    auto* modal = dynamic_cast<ModalDialog*>(dialog);
    if (!modal || !modal->IsInExecute()) return 0;
    return DialogAccess::Data(dialog).accelBase;
}

// Returns true when the dialog has used up the key and false when it is left for other handling.
// The clicks and Close may destroy the dialog, so each branch returns right after them.
bool HandleDialogKey(Dialog* dialog, QWidget* focus, const KeyEvent& key) {
    QWidget* root = GetFrameWidget(dialog);
    if (!root) return false;
    const uint16_t code = key.GetKeyCode().GetCode();
    const uint16_t mod = key.GetKeyCode().GetModifier();

    if (code == KEY_RETURN && (mod & ~KEY_SHIFT) == 0) {
        // Multi-line editors need Return for their own text, so it must not reach the default
        // button.
        if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus)) return false;
        if (focus && focus->property("zubTakesReturn").toBool()) return false;
        if (auto* b = qobject_cast<QPushButton*>(focus); b && Usable(b, root) && b->window() == root) {
            b->click();
            return true;
        }
        QPushButton* def = DefaultButton(root);
        if (!def) return false;
        if (Usable(def, root)) def->click();   // a disabled default button is never pressed
        // The key counts as used even if the default button is disabled. Only a dialog without a
        // default button leaves Return unhandled.
        return true;
    }
    if (code == KEY_ESCAPE && mod == 0) {
        if (!PressCancel(dialog, root)) {
            CallbackScope scope;
            dialog->Close();
        }
        return true;
    }
    if (code == KEY_TAB && (mod == 0 || mod == KEY_SHIFT)) {
        // Tab is used up even when MoveFocus finds no other control.
        MoveFocus(root, focus, mod == 0);
        return true;
    }
    if (mod == KEY_MOD2 && ((code >= KEY_A && code <= KEY_Z) || (code >= KEY_0 && code <= KEY_9))) {
        // Letters are passed in lower case: KEY_A + 2 becomes 'c', and KEY_0 + 7 becomes '7'.
        const QChar letter = code >= KEY_A ? QChar('a' + (code - KEY_A)) : QChar('0' + (code - KEY_0));
        return HandleMnemonic(root, focus, letter);
    }
    return false;
}

// ---- Dialog ----------------------------------------------------------------------

Dialog::Dialog(WindowType type, Window* parent, WinBits style)
    : SysWin(type, parent, style), dd_(std::make_unique<DialogData>()) {
    dd_->accelBase = CurrentAccelSequence();
    if (type == WindowType::FileDialog) return;   // the file dialog makes its own widget
    QDialog* w = MakeDialogWidget();
    w->hide();
    WindowAccess::Attach(this, w, w, true);
    w->setFocusPolicy(Qt::NoFocus);
}

// The delegated constructor first attaches an empty frame, which the resource then fills. If the
// resource cannot be built this is reported, and the dialog stays without help id and default
// button actions.
Dialog::Dialog(WindowType type, Window* parent, const ResId& resId) : Dialog(type, parent, WinBits(0)) {
    WindowImpl& d = WindowAccess::Impl(this);
    d.resId = static_cast<uint16_t>(resId.GetId());
    QWidget* w = d.frame;
    if (!BuildDialogResource(d.resId, w)) {
        WindowAccess::ResourceMissing(type, d.resId);
        return;
    }
    w->setFocusPolicy(Qt::NoFocus);
    w->setMouseTracking(true);
    d.helpId = w->property("helpId").toUInt();
    ConnectStandardButtons(this, w);
}

Dialog::~Dialog() {
    // A dialog destroyed while it runs must still let its loop return. RunModalLoop holds the
    // state too, and returns the result stored so far, which is 0 unless EndDialog was called.
    auto& st = *dd_->state;
    if (st.loop) st.loop->exit(0);
    st.executing = false;
}

// ---- ModalDialog -----------------------------------------------------------------

ModalDialog::ModalDialog(Window* parent, WinBits style) : Dialog(WindowType::ModalDialog, parent, style) {}
ModalDialog::ModalDialog(Window* parent, const ResId& resId) : Dialog(WindowType::ModalDialog, parent, resId) {}

bool ModalDialog::IsInExecute() const { return DialogAccess::Data(const_cast<ModalDialog*>(this)).state->executing; }

void ModalDialog::EndDialog(short result) {
    auto& st = *DialogAccess::Data(this).state;
    // Outside an execution the call has no effect. During one the last call wins: EndDialog(1)
    // followed by EndDialog(0) before the loop has returned gives 0.
    if (!st.executing) return;
    st.result = result;
    st.ended = true;
    // The loop is null in a scripted run and while RunModalLoop is still showing the dialog; there
    // the ended flag alone carries the message.
    if (st.loop) st.loop->exit(0);
}

bool ModalDialog::Close() {
    if (IsInExecute()) {
        EndDialog(0);
        return true;
    }
    Hide();
    return true;
}

QWidget* GetRunningModalFrame() {
    const auto& frames = RunningModalFrames();
    // Searches from the innermost dialog outwards and passes over frames that were destroyed while
    // their loop had not yet returned.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (*it) return *it;
    return nullptr;
}

void ModalDialog::SetResponderKind(DialogKind kind) { DialogAccess::Data(this).responderKind = kind; }
void ModalDialog::SetResponderText(const String& text) { DialogAccess::Data(this).responderText = text; }

short ModalDialog::RunModalLoop() {
    DialogData& dd = DialogAccess::Data(this);
    std::shared_ptr<DialogData::State> st = dd.state;
    // A dialog that already runs is not started a second time; the inner call returns 0 and leaves
    // the state of the outer one alone.
    if (st->executing) return 0;
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    st->executing = true;
    st->ended = false;
    st->result = 0;

    // The window the dialog belongs to takes no input while it runs; it keeps
    // its focus for when it is enabled again. (The keyboard goes back where it
    // was when the dialog ends: LoopHold.)
    QPointer<QWidget> frame = GetFrameWidget(this);
    QWidget* ownerFrame = GetParent() ? WindowAccess::TopLevelWidget(GetParent()) : nullptr;
    Window* owner = ownerFrame && ownerFrame != frame ? GetWindow(ownerFrame) : nullptr;
    std::shared_ptr<Window*> ownerAlive = owner ? WindowAccess::Impl(owner).alive : nullptr;
    bool ownerDisabled = false;
    // Only an owner that was enabled is disabled, and only then enabled again at the end. One that
    // an outer dialog had already disabled stays disabled.
    if (owner && owner->IsEnabled()) {
        owner->Disable();
        ownerDisabled = true;
    }
    Show();
    // Show can run handlers that end or destroy the dialog, so both are tested before it is
    // touched again.
    if (*alive && !st->ended) ToTop();

    QEventLoop loop;
    st->loop = &loop;
    // An exit requested before exec has no effect on a QEventLoop, so an end during Show or ToTop
    // has to be caught here, or the loop would wait for an EndDialog that has already happened.
    if (*alive && !st->ended) {
        RunningModalFrame running(frame);
        loop.exec(QEventLoop::DialogExec);
    }
    // The loop is a local of this call. The pointer is cleared so that neither EndDialog nor the
    // destructor can reach it afterwards.
    st->loop = nullptr;
    st->executing = false;
    if (ownerDisabled && *ownerAlive) owner->Enable();
    if (*alive) Hide();
    // Read from the local reference, since the dialog may be gone by now.
    return st->result;
}

namespace {

// Sets a control from the text of a scripted answer, by its widget type, and returns false if the
// control cannot take it. QSpinBox must be tested before its base QAbstractSpinBox, or numbers
// would go in as plain text.
bool SetWidgetValue(QWidget* w, const String& value) {
    const QString text = ToQString(value);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setPlainText(text);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setPlainText(text);
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        const long v = value.ToLong();
        // "0" clears the box, "2" gives the third state, and any other number checks it.
        c->setCheckState(v == 2 ? Qt::PartiallyChecked : v ? Qt::Checked : Qt::Unchecked);
    } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
        r->setChecked(value.ToLong() != 0);
    } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        s->setValue(int(value.ToLong()));
    } else if (auto* sb = qobject_cast<QAbstractSpinBox*>(w)) {
        if (auto* le = sb->findChild<QLineEdit*>()) le->setText(text);
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        const int i = cb->findText(text, Qt::MatchExactly);
        // An editable box takes any text, and also selects the entry if one matches. A fixed list
        // accepts only the exact text of an entry.
        if (cb->isEditable()) {
            if (i >= 0) cb->setCurrentIndex(i);
            cb->setEditText(text);
        } else if (i >= 0) {
            cb->setCurrentIndex(i);
        } else {
            return false;
        }
    } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
        // One entry text, or several separated by line feeds for a multi-selection list.
        lw->clearSelection();
        bool found = false;
        for (const QString& part : text.split(QLatin1Char('\n'))) {
            for (int i = 0; i < lw->count(); ++i)
                if (lw->item(i)->text() == part) {
                    lw->item(i)->setSelected(true);
                    // With single selection the current row follows the selected entry, so code
                    // that asks for either gets the same one.
                    if (lw->selectionMode() == QAbstractItemView::SingleSelection) lw->setCurrentRow(i);
                    found = true;
                    break;
                }
        }
        return found;
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool ModalDialog::ApplyScriptedAnswer(const ScriptedAnswer& answer) {
    QWidget* root = GetFrameWidget(this);
    for (const auto& [name, value] : answer.values) {
        QWidget* w = root ? root->findChild<QWidget*>(QString::fromStdString(name)) : nullptr;
        // A script that names a missing control or gives a value the control
        // cannot take is a fault of the test, never silently skipped.
        if (!w)
            ScriptedResponder::ReportFailure("no control \"" + name + "\" in dialog \"" + GetText().ToUtf8() + "\"");
        else if (!SetWidgetValue(w, value))
            ScriptedResponder::ReportFailure("cannot set control \"" + name + "\" of dialog \"" +
                                             GetText().ToUtf8() + "\" to \"" + value.ToUtf8() + "\"");
    }
    if (answer.action) {
        // Both references are taken before the action runs, because the action may destroy the
        // dialog and members could then no longer be read.
        std::shared_ptr<DialogData::State> st = DialogAccess::Data(this).state;
        std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
        answer.action(static_cast<ModalDialog*>(this));
        return !*alive || st->ended;
    }
    return false;
}

short ModalDialog::Execute() {
    LoopHold hold;   // the program's other windows wait while it runs
    if (!ScriptedResponder::IsActive()) return RunModalLoop();

    DialogData& dd = DialogAccess::Data(this);
    std::shared_ptr<DialogData::State> st = dd.state;
    if (st->executing) return 0;
    AskedDialog asked;
    asked.kind = dd.responderKind;
    asked.title = GetText();
    asked.text = dd.responderText;
    asked.helpId = GetHelpId();
    asked.style = static_cast<int>(GetStyle());
    std::optional<ScriptedAnswer> answer = ScriptedResponder::Take(asked);
    if (!answer) return 0;

    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    // Set before the answer is applied, so that IsInExecute is true and EndDialog works for the
    // action and the click handlers as in a real run.
    st->executing = true;
    st->ended = false;
    st->result = 0;
    const bool ended = ApplyScriptedAnswer(*answer);
    // If the action destroyed the dialog, a result it gave through EndDialog counts; otherwise the
    // answer's code is returned.
    if (!*alive) return st->ended ? st->result : static_cast<short>(answer->code);
    if (!ended) {
        // The code presses the button a user would press.
        WindowType press = answer->code == 1 ? WindowType::OKButton
                           : answer->code == 0 ? WindowType::CancelButton
                                               : WindowType::Window;
        if (press != WindowType::Window) {
            // A copy, since a click handler may add or remove children.
            std::vector<Window*> children = WindowAccess::Impl(this).children;
            for (Window* c : children)
                if (c->GetType() == press && c->IsEnabled()) {
                    CallbackScope scope;
                    static_cast<PushButton*>(c)->Click();
                    break;
                }
        }
    }
    // Reached when no button was pressed or its handler left the dialog open: code 2 presses
    // nothing and ends the dialog with 2 here. If the OK handler called EndDialog(5) for code 1,
    // this is skipped and Execute returns 5.
    if (*alive && !st->ended) EndDialog(static_cast<short>(answer->code));
    st->executing = false;
    return st->result;
}

// ---- ModelessDialog --------------------------------------------------------------

ModelessDialog::ModelessDialog(Window* parent, WinBits style) : Dialog(WindowType::ModelessDialog, parent, style) {}
ModelessDialog::ModelessDialog(Window* parent, const ResId& resId)
    : Dialog(WindowType::ModelessDialog, parent, resId) {}
