/*
 * Implements static texts, group frames and picture fields as thin wrappers over Qt labels and
 * group boxes. Each constructor creates or obtains the Qt widget and binds it to the window
 * object; later calls fetch that widget again and do nothing, or return an empty value, if it has
 * another type. Text is held only in the widget, so reading must undo exactly the mnemonic
 * conversion that writing applied.
 */
#include "platform/gui/fixed.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>

#include <algorithm>

#include "platform/gui/painter_ops.h"
#include "platform/gui/window_impl.h"
#include "platform/tools/resmgr.h"

namespace {
QLabel* MakeLabel(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);   // a fixed text is never markup
    // Wrapping makes the height depend on the width, which GetTextHeightForWidth measures.
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->hide();
    return l;
}
QGroupBox* MakeGroupBox(QWidget* parent) {
    auto* g = new QGroupBox(parent);
    g->hide();
    return g;
}
}  // namespace

FixedText::FixedText(Window* parent, WinBits style) : Control(WindowType::FixedText, parent, style) {
    QLabel* l = MakeLabel(WindowAccess::ChildParentWidget(parent));
    WindowAccess::Attach(this, l, l, false);
}

namespace {
// A label that shows its text as it is, without a mnemonic.
bool IsPlainLabel(const Window* w, const QLabel* l) {
    // Either the window style or the widget's "noLabel" property is enough. SetText and GetText
    // must share this test, or a text would be read back in a different form than it was written.
    return (w->GetStyle() & WB_NOLABEL) || l->property("noLabel").toBool();
}
}  // namespace

FixedText::FixedText(Window* parent, const ResId& resId) : Control(WindowType::FixedText, parent, resId) {
    // The format is set again because Ensure may return a label that MakeLabel did not create, and
    // Qt's default would then detect markup in the text.
    WindowAccess::Ensure<QLabel>(this, MakeLabel)->setTextFormat(Qt::PlainText);
}

void FixedText::SetText(const String& text) {
    auto* l = qobject_cast<QLabel*>(GetFrameWidget(this));
    if (!l) return;
    if (IsPlainLabel(this, l)) {
        // A buddy left from an earlier text would make Qt treat "&" as a mnemonic: "Q&A" would
        // lose its "&" and underline the "A".
        l->setBuddy(nullptr);
        l->setText(ToQString(text));
        return;
    }
    l->setText(ToQtMnemonic(text));
    // Qt reads a label's "&" (mnemonic, or "&&" for "&") only when it has a buddy; the
    // control it labels is found when the mnemonic is used.
    if (!l->buddy() && l->text().contains(QLatin1Char('&'))) l->setBuddy(l);
}

String FixedText::GetText() const {
    auto* l = qobject_cast<QLabel*>(GetFrameWidget(this));
    if (!l) return String();
    return IsPlainLabel(this, l) ? FromQString(l->text()) : FromQtMnemonic(l->text());
}

// An empty text or a width below 1 needs no room and gives 0, which is also the floor should Qt
// report a negative height.
long FixedText::GetTextHeightForWidth(long width) const {
    auto* l = qobject_cast<QLabel*>(GetFrameWidget(this));
    if (!l || l->text().isEmpty() || width < 1) return 0;
    return std::max(0, l->heightForWidth(int(width)));
}

void FixedText::ChangeTextColor(const Color& color) {
    auto* l = qobject_cast<QLabel*>(GetFrameWidget(this));
    if (!l) return;
    // Changes one role in a copy of the label's palette, so the other colors stay as they are.
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    l->setPalette(palette);
}

Color FixedText::GetTextColor() const {
    auto* l = qobject_cast<QLabel*>(GetFrameWidget(this));
    if (!l) return Color();
    // Reads the color for the widget's current state and drops its alpha value.
    const QColor c = l->palette().color(QPalette::WindowText);
    return Color(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}

GroupBox::GroupBox(Window* parent, WinBits style) : Control(WindowType::GroupBox, parent, style) {
    QGroupBox* g = MakeGroupBox(WindowAccess::ChildParentWidget(parent));
    WindowAccess::Attach(this, g, g, false);
}

GroupBox::GroupBox(Window* parent, const ResId& resId) : Control(WindowType::GroupBox, parent, resId) {
    WindowAccess::Ensure<QGroupBox>(this, MakeGroupBox);
}

// A group title goes through the mnemonic conversion in every case; there is no plain variant as
// for FixedText.
void GroupBox::SetText(const String& text) {
    if (auto* g = qobject_cast<QGroupBox*>(GetFrameWidget(this))) g->setTitle(ToQtMnemonic(text));
}

String GroupBox::GetText() const {
    auto* g = qobject_cast<QGroupBox*>(GetFrameWidget(this));
    return g ? FromQtMnemonic(g->title()) : String();
}

// The picture field rests on the same kind of label as FixedText, created hidden.
FixedBitmap::FixedBitmap(Window* parent, WinBits style) : Control(WindowType::FixedBitmap, parent, style) {
    QLabel* l = MakeLabel(WindowAccess::ChildParentWidget(parent));
    WindowAccess::Attach(this, l, l, false);
}

FixedBitmap::FixedBitmap(Window* parent, const ResId& resId) : Control(WindowType::FixedBitmap, parent, resId) {
    WindowAccess::Ensure<QLabel>(this, MakeLabel);
}
