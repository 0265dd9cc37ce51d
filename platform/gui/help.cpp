/*
 * Builds help topics out of what the program already has and shows them in one viewer window.
 * HelpViewer::MakeTopic turns a help id into a topic from an open window, a dialog resource or a
 * menu command; Html renders it, and ViewerWindow displays it and keeps the history behind the
 * Back button. Links carry help ids, so a click in the text, the Index button and Back lead
 * through HelpViewer::ShowTopic again. Help::Start is the application's way in.
 */
#include "platform/gui/help.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "platform/gui/application.h"
#include "platform/gui/dialog_resource.h"
#include "platform/gui/menu.h"
#include "platform/gui/menu_impl.h"
#include "platform/gui/window_impl.h"

namespace {

// A Qt control text without its mnemonic mark ("&&" is a literal "&").
String WithoutMnemonic(const QString& text) {
    QString r;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            // "&File" becomes "File" and "A && B" becomes "A & B"; a single mark at the end is
            // dropped.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                r += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        r += text[i];
    }
    return FromQString(r);
}

// Covers the widgets that carry their own caption. For others, such as edit fields, the empty
// result makes Describe look for a label that names them.
QString OwnLabel(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return QString();
}

// A control of the dialog: a resource control ("Edit_508") or a program window.
bool IsControl(const QWidget* w) {
    static const QRegularExpression resourceName(QStringLiteral("^[A-Za-z]+_\\d+$"));
    return resourceName.match(w->objectName()).hasMatch() || GetWindow(w) != nullptr;
}

// Walks depth first and puts a parent before its children. It also descends into widgets that are
// not controls themselves, so controls inside plain containers are found; child widgets that are
// windows of their own are left out with their contents.
void CollectControls(const QWidget* parent, std::vector<const QWidget*>& out) {
    for (const QObject* o : parent->children()) {
        auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->isWindow()) continue;
        if (IsControl(w)) out.push_back(w);
        CollectControls(w, out);
    }
}

// The title and the controls of a dialog or window, in the order of the form.
void Describe(const QWidget* root, const String& title, HelpViewerTopic& topic) {
    topic.title = title;
    std::vector<const QWidget*> controls;
    CollectControls(root, controls);
    // True while the last entry added is a label without help text, which may turn out to be the
    // caption of the next field.
    bool lastWasBareLabel = false;
    for (const QWidget* c : controls) {
        // A label that names another control is shown with that control.
        if (auto* l = qobject_cast<const QLabel*>(c); l && l->buddy() && l->buddy() != l &&
                                                      std::find(controls.begin(), controls.end(), l->buddy()) != controls.end())
            continue;
        QString label = OwnLabel(c);
        if (label.isEmpty())
            for (const QWidget* other : controls)
                if (auto* l = qobject_cast<const QLabel*>(other); l && l->buddy() == c) label = l->text();
        HelpViewerEntry e;
        e.label = WithoutMnemonic(label);
        e.text = FromQString(c->toolTip());
        // Skipped before the flag is touched, so a control with neither label nor help text does
        // not separate a bare label from its field.
        if (e.label.Len() == 0 && e.text.Len() == 0) continue;
        // A field without a label of its own after a label without a help text (a
        // dialog made in code): the label names the field.
        if (e.label.Len() == 0 && lastWasBareLabel) {
            // A label "Name" followed by an unnamed field with the tip "Full name" becomes one
            // entry, "Name" with "Full name". The flag is set only together with a push, so back()
            // exists and is that label.
            topic.entries.back().text = e.text;
            lastWasBareLabel = false;
            continue;
        }
        lastWasBareLabel = qobject_cast<const QLabel*>(c) && e.text.Len() == 0;
        topic.entries.push_back(e);
    }
    topic.found = true;
}

bool HasHelpId(const Window* w, uint32_t id) { return w && w->GetHelpId() == id; }

// A window that exists with this help id: the focused window and the windows above
// it first, then every top-level window and MDI child.
Window* FindWindowWithHelpId(uint32_t id) {
    for (Window* w = GetFocusWindow(); w; w = w->GetParent())
        if (HasHelpId(w, id)) return w;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        Window* w = GetWindow(top);
        // Hidden top-level windows are passed over, so the id can still be answered from a dialog
        // resource.
        if (w && !top->isHidden() && HasHelpId(w, id)) return w;
    }
    if (QMdiArea* area = GetAppMdiArea(false))
        for (QMdiSubWindow* s : area->subWindowList())
            if (MDIWindow* w = GetMdiWindow(s); w && HasHelpId(w, id)) return w;
    return nullptr;
}

// Builds the forms one after another just to read them; they are not shown and are destroyed at
// the end of each round, after Describe has copied their texts. An onlyResource of 0 admits every
// resource. A form without a help id reads as 0, so id must not be 0.
bool FromDialogResource(uint32_t id, HelpViewerTopic& topic, uint16_t onlyResource = 0) {
    for (uint16_t resId : GetDialogResourceIds()) {
        if (onlyResource && resId != onlyResource) continue;
        QDialog form;
        if (!BuildDialogResource(resId, &form) || form.property("helpId").toUInt() != id) continue;
        Describe(&form, FromQString(form.windowTitle()), topic);
        return true;
    }
    return false;
}

HelpViewerTopic IndexTopic() {
    HelpViewerTopic topic;
    topic.id = HELP_INDEX;
    topic.found = true;
    topic.title = "Help index";
    std::vector<HelpViewerEntry> dialogs;
    for (uint16_t resId : GetDialogResourceIds()) {
        QDialog form;
        if (!BuildDialogResource(resId, &form)) continue;
        const uint32_t helpId = form.property("helpId").toUInt();
        if (!helpId || form.windowTitle().isEmpty()) continue;
        HelpViewerEntry e;
        e.label = FromQString(form.windowTitle());
        e.link = helpId;
        dialogs.push_back(e);
    }
    // Only the dialogs are sorted, ignoring case; the menu commands added below keep the order in
    // which they are delivered.
    std::stable_sort(dialogs.begin(), dialogs.end(), [](const HelpViewerEntry& a, const HelpViewerEntry& b) {
        return a.label.CompareIgnoreCase(b.label) < 0;
    });
    topic.entries = dialogs;
    for (const MenuCommandHelp& c : GetAppMenuCommands()) {
        // Each help id is listed once. A dialog wins over a menu command with the same id, which
        // fits MakeTopic, where windows and forms are tried before commands.
        if (std::any_of(topic.entries.begin(), topic.entries.end(),
                        [&](const HelpViewerEntry& e) { return e.link == c.helpId; }))
            continue;
        HelpViewerEntry e;
        e.label = WithoutMnemonic(ToQtMnemonic(c.text));
        e.text = c.helpText;
        e.link = c.helpId;
        topic.entries.push_back(e);
    }
    return topic;
}

HelpViewerTopic HelpOnHelpTopic() {
    HelpViewerTopic topic;
    topic.id = HELP_HELPONHELP;
    topic.found = true;
    topic.title = "Using help";
    topic.entries = {
        {"F1", "Shows help on the dialog or window you are working in, or on the menu command under the pointer.", 0},
        {"Help buttons", "Show help on their dialog.", 0},
        {"Help index", "Lists the dialogs and the commands of the menu bar; click one to read about it.", HELP_INDEX},
        {"Back", "Returns to the topic shown before.", 0},
    };
    return topic;
}

// ---- the viewer window -------------------------------------------------------------

QString Escape(const String& s) { return ToQString(s).toHtmlEscaped(); }

QString Html(const HelpViewerTopic& topic) {
    QString html = QStringLiteral("<h2>%1</h2>").arg(Escape(topic.title));
    if (!topic.found)
        html += QStringLiteral("<p>There is no help for this topic (help id %1).</p>").arg(topic.id);
    html += QStringLiteral("<table cellspacing=\"4\">");
    for (const HelpViewerEntry& e : topic.entries) {
        QString label = Escape(e.label);
        // The number after "zubhelp:" is what the viewer's link handler reads back as the help id.
        // Entries with link 0 stay plain text.
        if (e.link) label = QStringLiteral("<a href=\"zubhelp:%1\">%2</a>").arg(e.link).arg(label);
        // Both texts go into one arg call, which fills the places in a single pass; a "%2" inside
        // a label is therefore not taken for a place to fill.
        html += QStringLiteral("<tr><td valign=\"top\"><b>%1</b></td><td>%2</td></tr>").arg(label, Escape(e.text));
    }
    html += QStringLiteral("</table>");
    return html;
}

class ViewerWindow : public QWidget {
public:
    ViewerWindow() {
        setAttribute(Qt::WA_QuitOnClose, false);
        setObjectName(QStringLiteral("HelpViewer"));
        auto* layout = new QVBoxLayout(this);
        auto* buttons = new QHBoxLayout;
        back_ = new QPushButton(QStringLiteral("&Back"), this);
        auto* index = new QPushButton(QStringLiteral("&Index"), this);
        buttons->addWidget(back_);
        buttons->addWidget(index);
        buttons->addStretch(1);
        layout->addLayout(buttons);
        browser_ = new QTextBrowser(this);
        // The browser must not follow links itself, since "zubhelp:" is no document it could load;
        // anchorClicked turns them into topics.
        browser_->setOpenLinks(false);
        layout->addWidget(browser_, 1);
        resize(520, 400);
        connect(browser_, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
            if (url.scheme() == QLatin1String("zubhelp")) HelpViewer::ShowTopic(url.path().toUInt());
        });
        connect(index, &QPushButton::clicked, this, [] { HelpViewer::ShowTopic(HELP_INDEX); });
        connect(back_, &QPushButton::clicked, this, [this] {
            if (history_.size() < 2) return;
            // Show appends the topic it displays, so the previous one is removed too before it is
            // shown again. With history 1, 2, 3 both 3 and 2 are taken off, and showing 2 leaves
            // 1, 2.
            history_.pop_back();
            const uint32_t previous = history_.back();
            history_.pop_back();
            HelpViewer::ShowTopic(previous);
        });
    }

    void Show(const HelpViewerTopic& topic) {
        topic_ = topic;
        // Showing the current topic again adds nothing, so Back does not lead to the same page.
        if (history_.empty() || history_.back() != topic.id) history_.push_back(topic.id);
        back_->setEnabled(history_.size() > 1);
        String title = topic.title;
        if (GetpApp() && GetpApp()->GetAppName().Len()) title = GetpApp()->GetAppName() + String(" Help - ") + title;
        setWindowTitle(ToQString(title));
        browser_->setHtml(Html(topic));
        show();
        raise();
        activateWindow();
    }

    const HelpViewerTopic& Topic() const { return topic_; }
    QString Text() const { return browser_->toPlainText(); }

private:
    QTextBrowser* browser_;
    QPushButton* back_;
    HelpViewerTopic topic_;
    std::vector<uint32_t> history_;
};

// The pointer turns null if the window is deleted, and ShowTopic then makes a new one. It is
// returned by reference so that ShowTopic can store the window in it.
QPointer<ViewerWindow>& Viewer() {
    static QPointer<ViewerWindow> viewer;
    return viewer;
}

// A static object, because GetShownTopic returns a reference even when there is no viewer.
const HelpViewerTopic& NoTopic() {
    static const HelpViewerTopic none;
    return none;
}

}  // namespace

HelpViewerTopic HelpViewer::MakeTopic(uint32_t helpId) {
    if (helpId == HELP_INDEX) return IndexTopic();
    if (helpId == HELP_HELPONHELP) return HelpOnHelpTopic();
    HelpViewerTopic topic;
    topic.id = helpId;
    // Id 0 means no help id and must not be searched for: a form without the property also reads
    // as 0 and would match.
    if (helpId) {
        if (Window* w = FindWindowWithHelpId(helpId)) {
            // A dialog built from a resource is described by its form.
            QWidget* frame = GetFrameWidget(w);
            // A window without a frame widget cannot be described, so the search goes on with the
            // forms and the menu.
            if (frame) {
                Describe(frame, w->GetText(), topic);
                return topic;
            }
        }
        if (FromDialogResource(helpId, topic)) return topic;
        MenuCommandHelp command;
        if (FindMenuCommandHelp(helpId, command)) {
            topic.found = true;
            topic.title = WithoutMnemonic(ToQtMnemonic(command.text));
            topic.entries.push_back({topic.title, command.helpText, 0});
            if (command.key.GetCode()) topic.entries.push_back({"Key", GetAccelText(command.key), 0});
            return topic;
        }
    }
    topic.title = "No help available";
    return topic;
}

void HelpViewer::ShowTopic(uint32_t helpId) {
    Application::InitToolkit();
    // Made before the viewer is shown and activated, because the search starts at the focused
    // window and activating the viewer can move the focus.
    const HelpViewerTopic topic = MakeTopic(helpId);
    if (!Viewer()) Viewer() = new ViewerWindow;
    Viewer()->Show(topic);
}

bool HelpViewer::IsVisible() { return Viewer() && Viewer()->isVisible(); }

void HelpViewer::Close() {
    // Only hidden: the history stays, and GetShownTopic and GetShownText still give the last
    // topic.
    if (Viewer()) Viewer()->hide();
}

// The reference is to the viewer's own topic, which the next ShowTopic overwrites; copy it to keep
// it.
const HelpViewerTopic& HelpViewer::GetShownTopic() { return Viewer() ? Viewer()->Topic() : NoTopic(); }

String HelpViewer::GetShownText() { return Viewer() ? FromQString(Viewer()->Text()) : String(); }

// ---- the application's help object -----------------------------------------------------

bool Help::Start(uint32_t helpId) {
    // The request is recorded before the topic is looked up, so an id without help is counted as
    // well. The result is true in that case too, since the viewer then shows its page for a
    // missing topic.
    last_ = helpId;
    ++count_;
    HelpViewer::ShowTopic(helpId);
    return true;
}
