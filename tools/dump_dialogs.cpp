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
#include <string>
#include <vector>

#include "gui/dialog_layout.h"
#include "platform/gui/application.h"
#include "platform/gui/dialog.h"
#include "platform/gui/dialog_resource.h"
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

// The kind of a control: the object name's prefix, or the program's own class that
// a plain control or push button stands for.
QString ControlKind(const QWidget* w, const QString& prefix) {
    const QString own = w->property("zubKind").toString();
    return own.isEmpty() ? prefix : own;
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
    std::printf("%u %s title=%s helpId=%u", number, GetDialogResourceName(number),
                Quoted(form.windowTitle()).c_str(), form.property("helpId").toUInt());
    if (const DialogLayoutInfo* info = FindDialogLayout(number))
        std::printf(" layout=%s %s%s", info->className, LayoutKindName(info->kind),
                    info->showsItself ? " shows-itself" : "");
    std::printf("\n");
    static const QRegularExpression control(QStringLiteral("^([A-Za-z]+)_([0-9]+)$"));
    for (QWidget* w : form.findChildren<QWidget*>()) {
        const QRegularExpressionMatch m = control.match(w->objectName());
        if (!m.hasMatch()) continue;
        const QString flags = ControlFlags(w).join(QLatin1Char(' '));
        std::printf("  %s %s text=%s help=%s%s%s\n", ControlKind(w, m.captured(1)).toStdString().c_str(),
                    m.captured(2).toStdString().c_str(), Quoted(ControlText(w)).c_str(),
                    Quoted(w->toolTip()).c_str(), flags.isEmpty() ? "" : " ", flags.toStdString().c_str());
    }
    return true;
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

int Usage() {
    std::fprintf(stderr,
                 "usage: dump-dialogs [<number>...]\n"
                 "       dump-dialogs --render <directory> [<number>...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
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
