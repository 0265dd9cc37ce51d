/*
 * Keeps a table of form builders by resource number and turns a registered form into a finished
 * dialog or control holder. Both build functions run the form's builder and then ApplyConventions,
 * which converts mnemonics, captions standard buttons, scales dialog units and ties labels to
 * controls. The dialog unit conversions for callers use the same base units and rounding as the
 * forms, so both agree for the same application font.
 */
#include "platform/gui/dialog_resource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include <map>

namespace {

struct Entry {
    // Stored as the bare pointer, so the string has to outlive the table.
    const char* name;
    DialogFormBuilder builder;
};

// Created on first use, so that registrations during static initialization work in whatever order
// they run, and not deleted, so that lookups still work during shutdown.
std::map<uint16_t, Entry>& Registry() {
    static auto* map = new std::map<uint16_t, Entry>;
    return *map;
}

struct BaseUnits {
    int x;
    int y;
};

// The width is the average over the 52 letters, rounded: a total of 364 gives 364 / 26 = 14 and
// (14 + 1) / 2 = 7. Neither unit drops below 1, so a scaled size cannot collapse to zero because
// of the font.
BaseUnits GetBaseUnits() {
    const QFontMetrics fm(QApplication::font());
    const int w = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {std::max(1, (w / 26 + 1) / 2), std::max(1, fm.height())};
}

// Rounds to the nearest whole number, halves away from zero, for a positive divisor: 5 * 7 / 4
// gives 37 / 4 = 9, and -5 gives -9. The product is formed in 64 bits so that it does not overflow
// an int.
int MulDiv(long v, int mul, int div) {
    const long long p = static_cast<long long>(v) * mul;
    return static_cast<int>(p >= 0 ? (p + div / 2) / div : -((-p + div / 2) / div));
}

// Child geometry is relative to the parent, so each level is scaled on its own. The root passes
// self = false because its caller has already resized it.
void ScaleGeometry(QWidget* w, const BaseUnits& bu, bool self) {
    if (self) {
        const QRect g = w->geometry();
        w->setGeometry(MulDiv(g.x(), bu.x, 4), MulDiv(g.y(), bu.y, 8), MulDiv(g.width(), bu.x, 4),
                       MulDiv(g.height(), bu.y, 8));
    }
    if (w->layout()) return;   // a layout places the children itself
    for (QObject* o : w->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow()) ScaleGeometry(c, bu, true);
}

// Must run once per built form: a second pass would take the "&" made from "~" for a literal one
// and double it.
void ApplyConventions(QWidget* root) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(TildeToQtMnemonic(b->text()));
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(TildeToQtMnemonic(l->text()));
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(TildeToQtMnemonic(g->title()));
        if (auto* p = qobject_cast<QPushButton*>(w)) {
            // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would
            // then press whichever has the focus.
            p->setAutoDefault(false);
            // Standard buttons without a text show the standard captions.
            if (p->text().isEmpty()) {
                const QString name = p->objectName();
                if (name.startsWith(QLatin1String("OKButton_")))
                    p->setText(QStringLiteral("OK"));
                else if (name.startsWith(QLatin1String("CancelButton_")))
                    p->setText(QStringLiteral("Cancel"));
                else if (name.startsWith(QLatin1String("HelpButton_")))
                    p->setText(QStringLiteral("Help"));
            }
        }
    }
    if (root->property("dialogUnits").toBool()) {
        const BaseUnits bu = GetBaseUnits();
        // Just the size of the root is scaled, its position stays. With base units 7 and 16, a
        // form of 200 x 100 becomes 350 x 200 pixels.
        const QSize s = root->size();
        root->resize(MulDiv(s.width(), bu.x, 4), MulDiv(s.height(), bu.y, 8));
        ScaleGeometry(root, bu, false);
    }
    // A label with a mnemonic leads to the control after it.
    for (QLabel* l : root->findChildren<QLabel*>()) {
        if (l->buddy() || !l->text().contains(QLatin1Char('&'))) continue;
        // The focus chain is a ring, so the walk ends when it is back at the label.
        for (QWidget* n = l->nextInFocusChain(); n && n != l; n = n->nextInFocusChain()) {
            if (n->window() != root->window() && n->window() != root) continue;
            if ((n->focusPolicy() & Qt::TabFocus) && !qobject_cast<QLabel*>(n)) {
                l->setBuddy(n);
                break;
            }
        }
    }
}

}  // namespace

void RegisterDialogResource(uint16_t id, const char* name, DialogFormBuilder builder) {
    Registry()[id] = Entry{name, builder};
}

bool HasDialogResource(uint16_t id) { return Registry().count(id) != 0; }

std::vector<uint16_t> GetDialogResourceIds() {
    // The map is ordered, so the numbers come out ascending.
    std::vector<uint16_t> ids;
    for (const auto& [id, entry] : Registry()) ids.push_back(id);
    return ids;
}

const char* GetDialogResourceName(uint16_t id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second.name;
}

bool BuildDialogResource(uint16_t id, QWidget* target) {
    auto it = Registry().find(id);
    if (it == Registry().end() || !target) return false;
    if (!it->second.builder(target)) return false;
    ApplyConventions(target);
    return true;
}

QWidget* BuildControlResource(uint16_t id, const QString& name) {
    auto it = Registry().find(id);
    if (it == Registry().end()) return nullptr;
    // The holder has no parent that would delete it, so a failed build has to do so here.
    auto* holder = new QDialog;
    if (!it->second.builder(holder) || !holder->findChild<QWidget*>(name)) {
        delete holder;
        return nullptr;
    }
    ApplyConventions(holder);
    return holder;
}

// "~Save & Exit" becomes "&Save && Exit": a literal "&" is doubled so that Qt does not read it as
// a mnemonic. A "~" at the very end has no character to mark and stays.
QString TildeToQtMnemonic(const QString& text) {
    QString r;
    r.reserve(text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('&'))
            r += QLatin1String("&&");
        else if (c == QLatin1Char('~') && i + 1 < text.size())
            r += QLatin1Char('&');
        else
            r += c;
    }
    return r;
}

// Four horizontal units make one average character width, eight vertical units one font height.
Size DialogUnitsToPixel(const Size& units) {
    const BaseUnits bu = GetBaseUnits();
    return Size(MulDiv(units.Width(), bu.x, 4), MulDiv(units.Height(), bu.y, 8));
}

Point DialogUnitsToPixel(const Point& units) {
    const BaseUnits bu = GetBaseUnits();
    return Point(MulDiv(units.X(), bu.x, 4), MulDiv(units.Y(), bu.y, 8));
}
