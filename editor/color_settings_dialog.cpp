/*
 * Lets the user edit the editor's text styles and background colour while a sample control shows
 * the result. Style edits go straight into the service's own records through styles_, with a copy
 * in kept_ from which the destructor restores them unless OK was pressed. The background is
 * handled differently: it stays in the dialog's own brush until OK hands it over. Handlers update
 * the record and sampleFont_ together, then pass the font to the sample. The service must outlive
 * the dialog, because the destructor may still write to its records.
 */
#include "editor/color_settings_dialog.h"

#include <cstdio>

#include "editor/editor_service.h"
#include "gui/dialog_layout.h"
#include "services/text_loader.h"

namespace {

// Colour codes of the buttons 1 to 16 (n + 16 is the fill twin of n).
constexpr uint8_t kButtonCodes[16] = {1, 2, 4, 3, 5, 6, 7, 8, 16, 10, 11, 12, 13, 14, 15, 9};

// Background colour names by list position.
constexpr ColorName kBackgrounds[10] = {COL_WHITE, COL_BLACK, COL_BLUE, COL_GREEN, COL_CYAN,
                                        COL_RED, COL_MAGENTA, COL_BROWN, COL_GRAY, COL_LIGHTGRAY};

// Text colour codes of the defaults by record index.
uint8_t DefaultTextCode(int index) {
    // The results are colour codes, one above the ColorName value: code 3 for index 1 stands for
    // ColorName 2, and 0 means that no colour is set.
    switch (index) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 5;
    case 5: return 2;
    case 14: return 4;
    default: return 0;
    }
}

// The default record of a class: the codes written into the pattern of text
// 12072 and read back as its eight numbers.
StyleEntry DefaultRecord(int index) {
    char text[64];
    // For index 1 the text becomes "0 0 0 0 0 03 16 1". The leading zero is harmless because %d
    // reads decimal; %i would take it as octal.
    std::snprintf(text, sizeof text, "0 0 0 0 0 %02d %02d 1", DefaultTextCode(index), 16);
    StyleEntry entry;
    int values[8] = {};
    std::sscanf(text, "%d %d %d %d %d %d %d %d", &values[0], &values[1], &values[2], &values[3], &values[4],
                &values[5], &values[6], &values[7]);
    for (int i = 0; i < 8; ++i) {
        int v = values[i];
        // Numbers 5 and 6 are colour codes, for which only 0 to 16 is valid. Anything else falls
        // back to 0, no colour, before the narrowing to a byte.
        if ((i == 5 || i == 6) && (v < 0 || v > 16)) v = 0;
        entry.Byte(i) = static_cast<uint8_t>(v);
    }
    return entry;
}

}  // namespace

// ---------------------------------------------------------------------------
// Sample

StyleSampleControl::StyleSampleControl(Window* parent, const ResId& resId) : Control(parent, resId) {
    SetControlKindName(this, "StyleSampleControl");
    SetText(String("-- Sample --"));
}

// Keeps a copy and asks for a repaint, as Paint draws with whatever font the control has at that
// time.
void StyleSampleControl::SetSampleFont(const Font& font) {
    font_ = font;
    ChangeFont(font);
    Invalidate();
}

void StyleSampleControl::SetSampleBackground(const Brush& brush) {
    background_ = brush;
    ChangeBackgroundBrush(brush);
    Invalidate();
}

void StyleSampleControl::Paint(const Rectangle&) {
    const String text = GetText();
    const Size size = GetTextSize(text);
    const Size out = GetOutputSizePixel();
    // Centres the text by its measured size: 50 pixels of text in a control 120 wide start at 60 -
    // 25 = 35. Text wider than the control gets a negative start and is cut on both sides.
    DrawText(Point(out.Width() / 2 - size.Width() / 2, out.Height() / 2 - size.Height() / 2), text);
}

// ---------------------------------------------------------------------------
// Layout

ColorSettingsDialogLayout::ColorSettingsDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText1(this, ResId(1)),
      listBox1(this, ResId(1)),
      fixedText2(this, ResId(2)),
      styleSampleControl1(this, ResId(1)),
      okButton1(this, ResId(1)),
      cancelButton1(this, ResId(1)),
      menuButton1(this, ResId(1)),
      groupBox1(this, ResId(1)),
      groupBox2(this, ResId(2)),
      checkBox1(this, ResId(1)),
      checkBox2(this, ResId(2)),
      checkBox3(this, ResId(3)),
      checkBox4(this, ResId(4)),
      checkBox5(this, ResId(5)),
      checkBox6(this, ResId(6)),
      fixedText3(this, ResId(3)),
      listBox2(this, ResId(2)) {
    // The buttons carry the ids 1 to 32 at array positions 0 to 31. OnColorButton relies on these
    // ids to tell text colours from fill colours.
    for (int id = 1; id <= 32; ++id) colorButtons[id - 1] = std::make_unique<PushButton>(this, ResId(id));
    FinishUnlistedDialogLayout(*this, false, freeResource);
}

ColorSettingsDialogLayout::~ColorSettingsDialogLayout() = default;

// ---------------------------------------------------------------------------
// Dialog

uint8_t ColorSettingsDialog::ColorCodeOfButton(int id) {
    // Both halves share one table: ids 4 and 20 each reach position 3 and give code 3. The table
    // holds no 0, so 0 tells the caller that the id is out of range.
    if (id < 1 || id > 32) return 0;
    return kButtonCodes[(id - 1) % 16];
}

ColorSettingsDialog::ColorSettingsDialog(Window* parent, EditorService* service)
    : ColorSettingsDialogLayout(parent), service_(service) {
    styles_ = &service->GetStyleSettings().GetStyles();
    // The copy has to be taken before any handler can run, since handlers change the records in
    // place.
    kept_ = *styles_;
    for (int text = 256; text <= 267; ++text) listBox1.InsertEntry(LoadResString(text));
    // This entry goes in ahead of 271 to 279 so that the ten list positions line up with
    // kBackgrounds, where white comes first.
    listBox2.InsertEntry(LoadResString(280));
    for (int text = 271; text <= 279; ++text) listBox2.InsertEntry(LoadResString(text));
    const Brush current = service->GetStyleSettings().GetBackground();
    const int name = current.GetColor().GetColorName();
    // White sits at position 0 and the colour numbers 0 to 8 follow one place later, so number 4
    // selects position 5. This must stay the inverse of the lookup in OnBackgroundSelect.
    if (name == COL_WHITE)
        listBox2.SelectEntryPos(0);
    else if (name >= 0 && name <= 8)
        listBox2.SelectEntryPos(static_cast<uint16_t>(name + 1));
    listBox1.SelectEntryPos(0);

    okButton1.ChangeClickHdl(Link(this, &ColorSettingsDialog::OnOk));
    cancelButton1.ChangeClickHdl(Link(this, &ColorSettingsDialog::OnCancel));
    menuButton1.InsertItem(1, String("All items"));
    menuButton1.InsertItem(2, String("Selected item"));
    menuButton1.ChangeSelectHdl(Link(this, &ColorSettingsDialog::OnReset));
    listBox1.ChangeSelectHdl(Link(this, &ColorSettingsDialog::OnClassSelect));
    listBox2.ChangeSelectHdl(Link(this, &ColorSettingsDialog::OnBackgroundSelect));
    // All six boxes share one handler, which tells them apart by address.
    for (CheckBox* box : {&checkBox1, &checkBox2, &checkBox3, &checkBox4, &checkBox5, &checkBox6})
        box->ChangeClickHdl(Link(this, &ColorSettingsDialog::OnCheckBox));
    for (auto& button : colorButtons) button->ChangeClickHdl(Link(this, &ColorSettingsDialog::OnColorButton));

    background_ = current;
    styleSampleControl1.SetSampleBackground(current);
    SampleFromRecord();
    CheckBoxesFromRecord();
}

// Restoring here rather than in OnCancel also covers a dialog that is closed without either
// button.
ColorSettingsDialog::~ColorSettingsDialog() {
    // Whatever ended the dialog but OK leaves the records as they were.
    if (!accepted_) *styles_ = kept_;
}

void ColorSettingsDialog::SampleFromRecord() {
    const StyleEntry& r = Record();
    sampleFont_.ChangeItalic(r.italic);
    sampleFont_.ChangeOutline(r.outline);
    sampleFont_.ChangeShadow(r.shadow);
    sampleFont_.ChangeTransparent(r.transparent);
    sampleFont_.ChangeStrikeout(r.strikeout != 0);
    sampleFont_.ChangeUnderline(r.underline ? 1 : 0);
    // Record codes are ColorName plus one, so code 16 becomes ColorName 15. Code 0 is skipped
    // because it would turn into -1.
    if (r.textColor) sampleFont_.ChangeColor(Color(ColorName(r.textColor - 1)));
    if (r.fillColor) sampleFont_.ChangeFillColor(Color(ColorName(r.fillColor - 1)));
    styleSampleControl1.SetSampleFont(sampleFont_);
}

// The box numbers do not follow the order of the fields. The pairing here must match the one in
// OnCheckBox, or a click would change a different attribute from the one displayed.
void ColorSettingsDialog::CheckBoxesFromRecord() {
    const StyleEntry& r = Record();
    checkBox3.Check(r.italic);
    checkBox5.Check(r.outline);
    checkBox4.Check(r.shadow);
    checkBox1.Check(r.strikeout);
    checkBox2.Check(r.underline);
    checkBox6.Check(r.transparent);
}

long ColorSettingsDialog::OnClassSelect(void*) {
    const uint16_t pos = listBox1.GetSelectEntryPos();
    if (pos == LISTBOX_ENTRY_NOTFOUND) return 0;
    // Class 0 has no list entry, so the twelve positions 0 to 11 stand for the classes 1 to 12.
    selected_ = pos + 1;
    CheckBoxesFromRecord();
    SampleFromRecord();
    return 0;
}

long ColorSettingsDialog::OnBackgroundSelect(void*) {
    const uint16_t pos = listBox2.GetSelectEntryPos();
    // Any position from 10 up, such as the value for no selection, falls back to white instead of
    // reading past the table.
    background_.ChangeColor(Color(pos < 10 ? kBackgrounds[pos] : COL_WHITE));
    styleSampleControl1.SetSampleBackground(background_);
    return 0;
}

// Changes one attribute in both the record and the sample font, so the sample need not be rebuilt
// from the whole record.
long ColorSettingsDialog::OnCheckBox(CheckBox* box) {
    StyleEntry& r = Record();
    const uint8_t on = box->IsChecked() ? 1 : 0;
    if (box == &checkBox1) {
        r.strikeout = on;
        sampleFont_.ChangeStrikeout(on);
    } else if (box == &checkBox2) {
        r.underline = on;
        sampleFont_.ChangeUnderline(on);
    } else if (box == &checkBox3) {
        r.italic = on;
        sampleFont_.ChangeItalic(on);
    } else if (box == &checkBox4) {
        r.shadow = on;
        sampleFont_.ChangeShadow(on);
    } else if (box == &checkBox5) {
        r.outline = on;
        sampleFont_.ChangeOutline(on);
    } else if (box == &checkBox6) {
        r.transparent = on;
        sampleFont_.ChangeTransparent(on);
    }
    styleSampleControl1.SetSampleFont(sampleFont_);
    return 0;
}

long ColorSettingsDialog::OnColorButton(PushButton* button) {
    const int id = button->GetResId();
    const uint8_t code = ColorCodeOfButton(id);
    if (!code) return 0;
    // Ids 1 to 16 set the text colour and 17 to 32 the fill. The record stores the code itself,
    // while the font needs the ColorName, one lower.
    if (id <= 16) {
        Record().textColor = code;
        sampleFont_.ChangeColor(Color(ColorName(code - 1)));
    } else {
        Record().fillColor = code;
        sampleFont_.ChangeFillColor(Color(ColorName(code - 1)));
    }
    styleSampleControl1.SetSampleFont(sampleFont_);
    return 0;
}

long ColorSettingsDialog::OnReset(MenuButton* button) {
    const uint16_t item = button->GetCurItemId();
    for (int index = 0; index < EditorStyleSettings::ClassCount; ++index) {
        // Classes 0 and 13 keep their records even when all items are reset.
        if (index == 0 || index == 13) continue;
        // Item 2 limits the reset to the selected class; with item 1 the loop goes on to every
        // class not skipped above.
        if (item == 2 && index != selected_) continue;
        (*styles_)[index] = DefaultRecord(index);
    }
    // The selected record may have just been replaced, so the sample and the boxes are loaded
    // again from it.
    SampleFromRecord();
    CheckBoxesFromRecord();
    return 0;
}

long ColorSettingsDialog::OnOk(void*) {
    EditorStyleSettings& settings = service_->GetStyleSettings();
    // The style records already hold the edits and only need saving, whereas the background must
    // first be set in the settings before WriteBackground can store it.
    settings.WriteStyles();
    settings.WriteFont();
    settings.BuildClassFonts();
    settings.SetBackground(background_);
    settings.WriteBackground();
    // Must be set before the dialog is destroyed, otherwise the destructor would put the old
    // records back over the saved ones.
    accepted_ = true;
    EndDialog(0);
    return 0;
}

// Only ends the dialog; the edits are undone later, in the destructor.
long ColorSettingsDialog::OnCancel(void*) {
    EndDialog(0);
    return 0;
}
