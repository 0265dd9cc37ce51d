// Lists the dialog resources compiled into the program, control by control, and
// draws them offscreen into PNG files, to check them without running the program.
//
//   dump-dialogs [<number>...]                      title, help id and every control
//   dump-dialogs --render <directory> [<number>...] the same, and <directory>/<number>.png
//
// Without numbers every dialog resource is taken. One line per dialog:
//   <number> <form name> title="..." helpId=<n> [layout=<class> <kind>]
// then one line per control, in the order of the form:
//   <kind> <id> text="..." help="..." [flags]
// (a label's flag leads-to names the control its mnemonic moves to).
// The kind of a control that a layout class takes is the class of its member
// there (ObjectListBox over a list box, EditorButton over a push button); the
// kind of any other control is its object name's prefix or its zubKind property.
// Texts are shown as the resource has them ("~" marks the mnemonic; a line break is
// \n); standard buttons without a text show their standard caption.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/dialog_layout.h"
#include "gui/layouts/dialog_layout_builders.h"
#include "platform/gui/application.h"
#include "platform/gui/dialog.h"
#include "platform/gui/dialog_resource.h"
#include "platform/gui/qt_bridge.h"
#include "platform/tools/resmgr.h"

namespace {

class DumpApp : public Application {
public:
    bool failed = false;
    void Exception(short) override { failed = true; }
} app;

// Qt's "&x" back to the resource's "~x", "&&" back to "&".
QString ResourceText(const QString& text) {
    QString r;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            r += text[i + 1] == QLatin1Char('&') ? QLatin1Char('&') : QLatin1Char('~');
            if (text[i + 1] == QLatin1Char('&')) ++i;
            continue;
        }
        r += text[i];
    }
    return r;
}

std::string Quoted(const QString& text) {
    QString r = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == QLatin1Char('\n'))
            r += QLatin1String("\\n");
        else if (c == QLatin1Char('"'))
            r += QLatin1String("\\\"");
        else if (c == QLatin1Char('\\'))
            r += QLatin1String("\\\\");
        else
            r += c;
    }
    r += QLatin1Char('"');
    return r.toStdString();
}

const char* LayoutKindName(DialogLayoutKind kind) {
    switch (kind) {
    case DialogLayoutKind::Modal: return "modal";
    case DialogLayoutKind::Modeless: return "modeless";
    case DialogLayoutKind::PlainModal: return "modal (plain)";
    }
    return "";
}

const QRegularExpression& ControlName() {
    static const QRegularExpression name(QStringLiteral("^([A-Za-z]+)_([0-9]+)$"));
    return name;
}

// The kind of a control outside a layout: the object name's prefix, or the
// program's own class that a plain control or push button stands for.
QString FormControlKind(const QWidget* w, const QString& prefix) {
    const QString own = w->property("zubKind").toString();
    return own.isEmpty() ? prefix : own;
}

// The kinds of the members of the resource's layout class by control name,
// from the layout built as its class declares it. False when a member found
// no control of its kind and id, or the index names a class without builder.
bool LayoutMemberKinds(uint16_t number, std::map<QString, QString>& kinds) {
    if (!FindDialogLayout(number)) return true;
    app.failed = false;
    std::unique_ptr<Window> layout = BuildDialogLayout(number);
    if (!layout) {
        std::fprintf(stderr, "dump-dialogs: no layout class builds dialog resource %u\n", number);
        return false;
    }
    if (app.failed) std::fprintf(stderr, "dump-dialogs: a member of the layout of %u found no control\n", number);
    QWidget* root = GetFrameWidget(layout.get());
    for (QWidget* w : root ? root->findChildren<QWidget*>() : QList<QWidget*>()) {
        Window* member = GetWindow(w);
        if (member && ControlName().match(w->objectName()).hasMatch())
            kinds[w->objectName()] = QString::fromLatin1(GetControlKindName(member));
    }
    return !app.failed;
}

QString ControlText(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return ResourceText(b->text());
    if (auto* l = qobject_cast<const QLabel*>(w)) return ResourceText(l->text());
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return ResourceText(g->title());
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    return w->windowTitle();   // a list box keeps its text there
}

QStringList ControlFlags(const QWidget* w) {
    QStringList flags;
    if (w->property("sorted").toBool()) flags << QStringLiteral("sorted");
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (b->isCheckable() && b->isChecked()) flags << QStringLiteral("checked");
        if (auto* r = qobject_cast<const QRadioButton*>(w); r && r->group())
            flags << QStringLiteral("group=") + r->group()->objectName();
        if (auto* c = qobject_cast<const QCheckBox*>(w); c && c->isTristate()) flags << QStringLiteral("tristate");
        if (auto* p = qobject_cast<const QPushButton*>(w); p && p->isDefault()) flags << QStringLiteral("default");
    }
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        if (e->isReadOnly()) flags << QStringLiteral("read-only");
        if (e->property("password").toBool() || e->echoMode() == QLineEdit::Password)
            flags << QStringLiteral("password");
        if (e->maxLength() < 32767) flags << QStringLiteral("maxLength=%1").arg(e->maxLength());
    }
    if (auto* s = qobject_cast<const QSpinBox*>(w))
        flags << QStringLiteral("range=%1..%2").arg(s->minimum()).arg(s->maximum());
    if (auto* c = qobject_cast<const QComboBox*>(w); c && c->isEditable()) flags << QStringLiteral("editable");
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (!l->pixmap().isNull())
            flags << QStringLiteral("bitmap=%1x%2").arg(l->pixmap().width()).arg(l->pixmap().height());
        if (l->buddy()) flags << QStringLiteral("leads-to=") + l->buddy()->objectName();
    }
    const QString popup = w->property("popupItems").toString();
    if (!popup.isEmpty()) flags << QStringLiteral("popup=") + QString::fromStdString(Quoted(popup));
    if (!w->isEnabled()) flags << QStringLiteral("disabled");
    return flags;
}

bool Dump(uint16_t number) {
    QDialog form;
    app.failed = false;
    if (!BuildDialogResource(number, &form)) {
        std::fprintf(stderr, "dump-dialogs: no dialog resource %u\n", number);
        return false;
    }
    std::map<QString, QString> memberKinds;
    const bool layoutOk = LayoutMemberKinds(number, memberKinds);
    std::printf("%u %s title=%s helpId=%u", number, GetDialogResourceName(number),
                Quoted(form.windowTitle()).c_str(), form.property("helpId").toUInt());
    if (const DialogLayoutInfo* info = FindDialogLayout(number))
        std::printf(" layout=%s %s%s", info->className, LayoutKindName(info->kind),
                    info->showsItself ? " shows-itself" : "");
    std::printf("\n");
    for (QWidget* w : form.findChildren<QWidget*>()) {
        const QRegularExpressionMatch m = ControlName().match(w->objectName());
        if (!m.hasMatch()) continue;
        const auto member = memberKinds.find(w->objectName());
        const QString kind = member != memberKinds.end() ? member->second : FormControlKind(w, m.captured(1));
        const QString flags = ControlFlags(w).join(QLatin1Char(' '));
        std::printf("  %s %s text=%s help=%s%s%s\n", kind.toStdString().c_str(),
                    m.captured(2).toStdString().c_str(), Quoted(ControlText(w)).c_str(),
                    Quoted(w->toolTip()).c_str(), flags.isEmpty() ? "" : " ", flags.toStdString().c_str());
    }
    return layoutOk;
}

bool Render(uint16_t number, const std::string& path) {
    app.failed = false;
    ModelessDialog dialog(nullptr, ResId(number, RSC_MODELESSDIALOG));
    if (app.failed || !dialog.SaveScreenshot(String(path))) {
        std::fprintf(stderr, "dump-dialogs: cannot render %u into %s\n", number, path.c_str());
        return false;
    }
    std::printf("  -> %s\n", path.c_str());
    return true;
}

// The offscreen platform's notes on what it cannot do (raise, size hints) say
// nothing about the dialogs; every other message goes through.
QtMessageHandler g_qtMessages = nullptr;
void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (g_qtMessages) g_qtMessages(type, context, message);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: dump-dialogs [<number>...]\n"
                 "       dump-dialogs --render <directory> [<number>...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    g_qtMessages = qInstallMessageHandler(FilterQtMessages);
    Application::InitToolkit();
    int arg = 1;
    std::string renderDir;
    if (arg < argc && std::strcmp(argv[arg], "--render") == 0) {
        if (arg + 1 >= argc) return Usage();
        renderDir = argv[arg + 1];
        arg += 2;
        QDir().mkpath(QString::fromLocal8Bit(renderDir.c_str()));
    }
    std::vector<uint16_t> numbers;
    for (; arg < argc; ++arg) {
        char* end = nullptr;
        const unsigned long n = std::strtoul(argv[arg], &end, 10);
        if (!end || *end || end == argv[arg] || n > 0xFFFF) return Usage();
        numbers.push_back(static_cast<uint16_t>(n));
    }
    if (numbers.empty()) numbers = GetDialogResourceIds();
    bool ok = true;
    for (uint16_t n : numbers) {
        if (!Dump(n)) {
            ok = false;
            continue;
        }
        if (!renderDir.empty()) ok = Render(n, renderDir + "/" + std::to_string(n) + ".png") && ok;
    }
    return ok ? 0 : 1;
}
