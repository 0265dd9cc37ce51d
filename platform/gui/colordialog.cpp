/*
 * Lets a Qt colour dialog act as the frame of a modal dialog. Execute copies color_ into the
 * widget, and the colour comes back through ChosenColor only when the dialog is accepted, so
 * cancelling leaves color_ untouched. A scripted run skips the event loop and puts the answer's
 * colour into the same widget.
 */
#include "platform/gui/colordialog.h"

#include <QColor>
#include <QColorDialog>

#include "platform/gui/painter_ops.h"
#include "platform/gui/window_impl.h"
#include "platform/gui/qt_bridge.h"
#include "platform/tools/font_config.h"

namespace {

QColorDialog* ColorWidget(const Window* w) { return qobject_cast<QColorDialog*>(GetFrameWidget(w)); }

}  // namespace

ColorDialog::ColorDialog(Window* parent, WinBits style) : ModalDialog(WindowType::ModalDialog, parent, style) {
    auto* cd = new QColorDialog(nullptr);
    cd->setAttribute(Qt::WA_QuitOnClose, false);
    // The same dialog on every desktop, and one that tests can look at offscreen.
    cd->setOption(QColorDialog::DontUseNativeDialog, true);
    WindowAccess::Replace(this, cd, false);
    cd->adjustSize();
    SetResponderKind(DialogKind::Color);
    // The handler reaches the dialog through this shared cell instead of a captured this, and does
    // nothing once the cell is empty.
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    QObject::connect(cd, &QDialog::finished, cd, [alive, cd](int result) {
        if (!*alive) return;
        auto* self = static_cast<ColorDialog*>(*alive);
        if (result == QDialog::Accepted) self->color_ = ChosenColor(cd->currentColor(), self->color_);
        self->EndDialog(result == QDialog::Accepted ? 1 : 0);
    });
}

short ColorDialog::Execute() {
    LoopHold hold;   // the program's other windows wait while it runs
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
    // A wrong name or an unreadable value is reported and passed over, so the widget keeps the
    // colour it had before.
    for (const auto& [name, value] : answer->values) {
        Color c;
        if (name != "color")
            ScriptedResponder::ReportFailure("no control \"" + name + "\" in the colour dialog");
        else if (!ColorFromSettingText(value, c))
            ScriptedResponder::ReportFailure("\"" + value.ToUtf8() + "\" is no colour");
        else
            cd->setCurrentColor(ToQColor(c));
    }
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    if (answer->action) answer->action(static_cast<ModalDialog*>(this));
    // The action may have destroyed the dialog. Then neither cd nor color_ may be touched, and the
    // code is all that is left to return.
    if (!*alive) return static_cast<short>(answer->code);
    // OK takes what the dialog shows, as the button does.
    if (answer->code == 1) color_ = ChosenColor(cd->currentColor(), color_);
    return static_cast<short>(answer->code);
}
