#include "platform/gui/colordialog.h"

#include <QColor>
#include <QColorDialog>

#include "platform/gui/window_impl.h"

namespace {

constexpr RgbColor kNamed[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x80}, {0x00, 0x80, 0x00}, {0x00, 0x80, 0x80},
    {0x80, 0x00, 0x00}, {0x80, 0x00, 0x80}, {0x80, 0x80, 0x00}, {0x80, 0x80, 0x80},
    {0xC0, 0xC0, 0xC0}, {0x00, 0x00, 0xFF}, {0x00, 0xFF, 0x00}, {0x00, 0xFF, 0xFF},
    {0xFF, 0x00, 0x00}, {0xFF, 0x00, 0xFF}, {0xFF, 0xFF, 0x00}, {0xFF, 0xFF, 0xFF},
};

QColorDialog* ColorWidget(const Window* w) { return qobject_cast<QColorDialog*>(GetFrameWidget(w)); }

QColor ToQColor(const RgbColor& c) { return QColor(c.red, c.green, c.blue); }
RgbColor FromQColor(const QColor& c) {
    return RgbColor{uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())};
}

}  // namespace

RgbColor GetNamedColor(uint16_t name) { return name < 16 ? kNamed[name] : RgbColor{}; }

int GetColorNameOf(const RgbColor& color) {
    for (int i = 0; i < 16; ++i)
        if (kNamed[i] == color) return i;
    return -1;
}

bool ParseColorValue(const String& text, RgbColor& color) {
    const std::string s(text.View());
    if (s.size() == 7 && s[0] == '#') {
        const QColor c(QString::fromLatin1(s.c_str()));
        if (!c.isValid()) return false;
        color = FromQColor(c);
        return true;
    }
    if (s.empty() || s.size() > 2 || !text.IsNumeric()) return false;
    const long n = text.ToLong();
    if (n > 15) return false;
    color = kNamed[n];
    return true;
}

ColorDialog::ColorDialog(Window* parent, WinBits style) : ModalDialog(WindowType::ModalDialog, parent, style) {
    auto* cd = new QColorDialog(nullptr);
    cd->setAttribute(Qt::WA_QuitOnClose, false);
    // The same dialog on every desktop, and one that tests can look at offscreen.
    cd->setOption(QColorDialog::DontUseNativeDialog, true);
    WindowAccess::Replace(this, cd, false);
    cd->adjustSize();
    SetResponderKind(DialogKind::Color);
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    QObject::connect(cd, &QDialog::finished, cd, [alive, cd](int result) {
        if (!*alive) return;
        auto* self = static_cast<ColorDialog*>(*alive);
        if (result == QDialog::Accepted) self->color_ = FromQColor(cd->currentColor());
        self->EndDialog(result == QDialog::Accepted ? 1 : 0);
    });
}

void ColorDialog::ChangeColor(const RgbColor& color) { color_ = color; }
void ColorDialog::ChangeColorName(uint16_t name) { color_ = GetNamedColor(name); }

short ColorDialog::Execute() {
    QColorDialog* cd = ColorWidget(this);
    if (!cd) return 0;
    cd->setCurrentColor(ToQColor(color_));
    if (!ScriptedResponder::IsActive()) return RunModalLoop();

    AskedDialog asked;
    asked.kind = DialogKind::Color;
    asked.title = GetText();
    asked.text = cd->currentColor().name().toStdString();
    asked.helpId = GetHelpId();
    asked.style = static_cast<int>(GetStyle());
    std::optional<ScriptedAnswer> answer = ScriptedResponder::Take(asked);
    if (!answer) return 0;
    for (const auto& [name, value] : answer->values) {
        RgbColor c;
        if (name != "color")
            ScriptedResponder::ReportFailure("no control \"" + name + "\" in the colour dialog");
        else if (!ParseColorValue(value, c))
            ScriptedResponder::ReportFailure("\"" + value.ToUtf8() + "\" is no colour");
        else
            cd->setCurrentColor(ToQColor(c));
    }
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    if (answer->action) answer->action(static_cast<ModalDialog*>(this));
    if (!*alive) return static_cast<short>(answer->code);
    // OK takes what the dialog shows, as the button does.
    if (answer->code == 1) color_ = FromQColor(cd->currentColor());
    return static_cast<short>(answer->code);
}
