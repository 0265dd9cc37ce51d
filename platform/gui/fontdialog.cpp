/*
 * Runs Qt's own font dialog with an added colour box and carries only the user's changes back into
 * the platform Font. Execute calls Prepare, which loads the font into the widget and remembers in
 * start how it looked there; after OK, TakeResult compares the widget with start, attribute by
 * attribute. A user's run goes through the modal loop and the finished signal, while a scripted
 * run sets the same widget from the answer's values and calls TakeResult directly.
 */
#include "platform/gui/fontdialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include <cmath>

#include "platform/gui/painter_ops.h"
#include "platform/gui/window_impl.h"
#include "platform/gui/qt_bridge.h"
#include "platform/tools/font_config.h"

struct FontDialog::Data {
    Font font;
    bool fixedOnly = false;
    QFont start;   // the font asked for, as the dialog shows it
    // Becomes null when the box is deleted with its dialog, so users of it test it first.
    QPointer<QComboBox> colorBox;
};

namespace {

// The position is the colour name number that AddColorBox passes to ColorName, so the order must
// not change.
const char* const kColorNames[16] = {
    "Black",     "Blue",       "Green",       "Cyan",       "Red",       "Magenta",       "Brown",  "Grey",
    "Light grey", "Light blue", "Light green", "Light cyan", "Light red", "Light magenta", "Yellow", "White",
};

QFontDialog* FontWidget(const Window* w) { return qobject_cast<QFontDialog*>(GetFrameWidget(w)); }

QIcon Swatch(const QColor& color) {
    QPixmap pixmap(16, 12);
    pixmap.fill(color);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    // A one-pixel pen draws one pixel past the rectangle's width and height; the rectangle is made
    // smaller by 1 so that the right and bottom edges stay inside the 16 by 12 pixmap.
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

// A colour box under the dialog's effects (underline, strikeout); it colours the sample.
QComboBox* AddColorBox(QFontDialog* fd) {
    // The effects group is recognised by its check boxes, as the group that contains some; if
    // several do, the last one found is used. Without such a group the colour box goes on the
    // dialog itself, outside a layout.
    QGroupBox* effects = nullptr;
    for (QGroupBox* g : fd->findChildren<QGroupBox*>())
        if (!g->findChildren<QCheckBox*>().isEmpty()) effects = g;
    QWidget* host = effects ? effects : static_cast<QWidget*>(fd);
    auto* box = new QComboBox(host);
    box->setObjectName(QStringLiteral("colorBox"));
    for (int i = 0; i < 16; ++i) {
        const QColor c = ToQColor(Color(ColorName(i)));
        box->addItem(Swatch(c), QString::fromLatin1(kColorNames[i]), c);
    }
    auto* label = new QLabel(QStringLiteral("&Color:"), host);
    label->setBuddy(box);
    if (auto* column = effects ? qobject_cast<QBoxLayout*>(effects->layout()) : nullptr) {
        auto* row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(box, 1);
        column->addLayout(row);
    }
    // Found by the name Qt gives its sample field. If there is none, the colour can still be
    // chosen but no sample is coloured.
    QLineEdit* sample = fd->findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box, sample](int) {
        if (!sample) return;
        QPalette pal = sample->palette();
        pal.setColor(QPalette::Text, box->currentData().value<QColor>());
        sample->setPalette(pal);
    });
    return box;
}

void SelectColor(QComboBox* box, const Color& color) {
    if (!box) return;
    const QColor c = ToQColor(color);
    // At most one custom entry exists, at index 16 behind the 16 named colours. It is removed
    // before the search, so repeated calls do not make the list grow.
    if (box->count() > 16) box->removeItem(16);   // an earlier custom colour
    int index = box->findData(c);
    if (index < 0) {
        box->addItem(Swatch(c), QStringLiteral("Custom"), c);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// Folds Qt's weights into three classes, so that TakeResult sees a change only when the class
// differs.
uint16_t WeightOf(const QFont& f) {
    if (f.weight() >= QFont::DemiBold) return WEIGHT_BOLD;
    if (f.weight() <= QFont::Light) return WEIGHT_LIGHT;
    return WEIGHT_NORMAL;
}

QFont::Weight QtWeight(long weight) {
    return weight == WEIGHT_BOLD ? QFont::Bold : weight == WEIGHT_LIGHT ? QFont::Light : QFont::Normal;
}

// The font as the dialog shows it: sizes in tenths of a point become whole points.
QFont DialogFont(const Font& font) {
    // ToQFont reads the height as points, so 100 tenths would come out as 100 points; the size is
    // set again as 10. A height of 105 is shown as 11, and anything above 0 as at least 1.
    QFont f = ToQFont(font);
    if (font.GetSize().Height() > 0)
        f.setPointSize(std::max(1, int(std::lround(double(font.GetSize().Height()) / 10.0))));
    return f;
}

// Buttons the program puts on the dialog (its Help button) join the dialog's own.
void AdoptButtons(QFontDialog* fd) {
    auto* box = fd->findChild<QDialogButtonBox*>();
    if (!box) return;
    // Only direct children are taken, which leaves out OK and Cancel inside the button box. Adding
    // a button moves it into the box, so a second Execute does not find it here again.
    for (QPushButton* b : fd->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        box->addButton(b, QDialogButtonBox::HelpRole);
}

bool ParseFlag(const String& value, bool& on) {
    if (value != "0" && value != "1") return false;
    on = value == "1";
    return true;
}

}  // namespace

FontDialog::FontDialog(Window* parent, WinBits style)
    : ModalDialog(WindowType::ModalDialog, parent, style), data_(std::make_unique<Data>()) {
    auto* fd = new QFontDialog(nullptr);
    fd->setAttribute(Qt::WA_QuitOnClose, false);
    // The dialog gets a colour box of ours, so it is Qt's, not the desktop's.
    fd->setOption(QFontDialog::DontUseNativeDialog, true);
    WindowAccess::Replace(this, fd, false);
    data_->colorBox = AddColorBox(fd);
    fd->adjustSize();
    SetResponderKind(DialogKind::Font);
    // The shared flag outlives the window, so the handler can tell that the window is gone before
    // it uses it. TakeResult runs before EndDialog, so the font is ready when the modal loop
    // returns.
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    QObject::connect(fd, &QDialog::finished, fd, [alive](int result) {
        if (!*alive) return;
        auto* self = static_cast<FontDialog*>(*alive);
        if (result == QDialog::Accepted) self->TakeResult();
        self->EndDialog(result == QDialog::Accepted ? 1 : 0);
    });
}

FontDialog::~FontDialog() = default;

void FontDialog::ChangeFont(const Font& font) { data_->font = font; }
const Font& FontDialog::GetFont() const { return data_->font; }
void FontDialog::ChangeFixedFontsOnly(bool on) { data_->fixedOnly = on; }
bool FontDialog::IsFixedFontsOnly() const { return data_->fixedOnly; }

// Runs at each Execute and not in the constructor, because the font, the fixed-pitch filter and
// extra buttons may be set in between.
void FontDialog::Prepare() {
    QFontDialog* fd = FontWidget(this);
    AdoptButtons(fd);
    fd->setOption(QFontDialog::MonospacedFonts, data_->fixedOnly);
    const QFont wanted = DialogFont(data_->font);
    fd->setCurrentFont(wanted);
    // The font as asked for, under the family Qt takes for its name; a font the
    // dialog cannot show (not a fixed-pitch one) counts as changed by OK.
    data_->start = wanted;
    // A font named Arial that Qt shows as Liberation Sans gets Liberation Sans as its start
    // family. If the user leaves it alone, the families compare equal and the font keeps the name
    // Arial.
    data_->start.setFamilies({QFontInfo(wanted).family()});
    SelectColor(data_->colorBox, data_->font.GetColor());
}

// What the user changed goes into the font; what he left keeps its numbers.
void FontDialog::TakeResult() {
    QFontDialog* fd = FontWidget(this);
    if (!fd) return;
    const QFont chosen = fd->currentFont();
    const QFont& start = data_->start;
    Font& f = data_->font;
    if (chosen.family() != start.family()) {
        f.ChangeName(FromQString(chosen.family()));
        f.ChangePitch(QFontInfo(chosen).fixedPitch() ? PITCH_FIXED : PITCH_VARIABLE);
    }
    // Whole points are compared: a height of 105 shown as 11 stays 105 when left alone, and
    // picking 12 stores 120. The width is kept.
    if (chosen.pointSize() != start.pointSize()) f.ChangeSize(Size(f.GetSize().Width(), chosen.pointSize() * 10L));
    if (WeightOf(chosen) != WeightOf(start)) f.ChangeWeight(WeightOf(chosen));
    if (chosen.italic() != start.italic()) f.ChangeItalic(chosen.italic());
    if (chosen.underline() != start.underline()) f.ChangeUnderline(chosen.underline() ? UNDERLINE_SINGLE : UNDERLINE_NONE);
    if (chosen.strikeOut() != start.strikeOut()) f.ChangeStrikeout(chosen.strikeOut());
    if (data_->colorBox) f.ChangeColor(ChosenColor(data_->colorBox->currentData().value<QColor>(), f.GetColor()));
}

short FontDialog::Execute() {
    LoopHold hold;   // the program's other windows wait while it runs
    QFontDialog* fd = FontWidget(this);
    if (!fd) return 0;
    Prepare();
    if (!ScriptedResponder::IsActive()) return RunModalLoop();

    AskedDialog asked;
    asked.kind = DialogKind::Font;
    asked.title = GetText();
    asked.text = data_->font.GetName();
    asked.helpId = GetHelpId();
    asked.style = static_cast<int>(GetStyle());
    std::optional<ScriptedAnswer> answer = ScriptedResponder::Take(asked);
    // Without an answer the call ends as if cancelled, with the font unchanged.
    if (!answer) return 0;

    // The values go into the dialog as a user would set them.
    QFont f = fd->currentFont();
    // A refused value is reported but does not stop the run: the remaining values are still set
    // and the answer's code still counts.
    const auto fail = [](const std::string& what) { ScriptedResponder::ReportFailure(what + " in the font dialog"); };
    for (const auto& [name, value] : answer->values) {
        const QString text = ToQString(value);
        bool on = false;
        if (name == "name") {
            if (!QFontDatabase::hasFamily(text))
                fail("no font \"" + value.ToUtf8() + "\"");
            else if (data_->fixedOnly && !QFontDatabase::isFixedPitch(text))
                fail("\"" + value.ToUtf8() + "\" is not offered among the fixed-pitch fonts");
            else
                f.setFamilies({text});
        } else if (name == "size") {
            const long tenths = value.ToLong();
            // 105 is refused because the dialog works in whole points; the upper limit of 9990 is
            // 999 points.
            if (!value.IsNumeric() || tenths <= 0 || tenths % 10 != 0 || tenths > 9990)
                fail("no size \"" + value.ToUtf8() + "\" (tenths of a point, whole points)");
            else
                f.setPointSize(int(tenths / 10));
        } else if (name == "weight") {
            const long w = value.ToLong();
            if (!value.IsNumeric() || value.IsEmpty() || w < WEIGHT_LIGHT || w > WEIGHT_BOLD)
                fail("no weight \"" + value.ToUtf8() + "\"");
            else
                f.setWeight(QtWeight(w));
        } else if (name == "italic" || name == "underline" || name == "strikeout") {
            if (!ParseFlag(value, on))
                fail("no " + name + " value \"" + value.ToUtf8() + "\"");
            else if (name == "italic")
                f.setItalic(on);
            else if (name == "underline")
                f.setUnderline(on);
            else
                f.setStrikeOut(on);
        } else if (name == "color") {
            // A QFont has no colour, so this value goes straight into the colour box, where
            // TakeResult reads it.
            Color c;
            if (!ColorFromSettingText(value, c))
                fail("no colour \"" + value.ToUtf8() + "\"");
            else
                SelectColor(data_->colorBox, c);
        } else {
            fail("no control \"" + name + "\"");
        }
    }
    f.setStyleName(QString());   // the style follows weight and italic
    fd->setCurrentFont(f);
    // The action may destroy this dialog. The local copy keeps the flag readable, and if the
    // window is gone neither this nor data_ may be touched.
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    if (answer->action) answer->action(static_cast<ModalDialog*>(this));
    if (!*alive) return static_cast<short>(answer->code);
    // OK takes what the dialog shows, as the button does.
    if (answer->code == 1) TakeResult();
    return static_cast<short>(answer->code);
}
