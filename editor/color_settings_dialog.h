// The "Change Colors" dialog (resource 3000) of the editor's "~Colors..."
// command: the text colour, fill colour and font attributes of twelve token
// classes, the editor window background, a sample, and resets to the
// defaults. OK writes everything to the settings; Cancel leaves the settings
// and the records as they were when the dialog opened.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "editor/engine/editor_style_settings.h"
#include "gui/dialog_base.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/gui/listbox.h"
#include "platform/tools/font.h"
#include "platform/tools/graphics.h"
#include "platform/tools/resmgr.h"

class EditorService;

// The sample: its own text centred in the dialog's sample font on the sample background.
class StyleSampleControl : public Control {
public:
    StyleSampleControl(Window* parent, const ResId& resId);
    void Paint(const Rectangle& rect) override;
    void SetSampleFont(const Font& font);
    void SetSampleBackground(const Brush& brush);
    const Font& GetSampleFont() const { return font_; }
    const Brush& GetSampleBackground() const { return background_; }

private:
    Font font_;
    Brush background_;
};

class ColorSettingsDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 3000;
    explicit ColorSettingsDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODALDIALOG),
                                       bool freeResource = true);
    ~ColorSettingsDialogLayout() override;

protected:
    FixedText fixedText1;
    ListBox listBox1;
    FixedText fixedText2;
    StyleSampleControl styleSampleControl1;
    OKButton okButton1;
    CancelButton cancelButton1;
    MenuButton menuButton1;
    GroupBox groupBox1;
    GroupBox groupBox2;
    std::array<std::unique_ptr<PushButton>, 32> colorButtons;   // ids 1 to 32
    CheckBox checkBox1;
    CheckBox checkBox2;
    CheckBox checkBox3;
    CheckBox checkBox4;
    CheckBox checkBox5;
    CheckBox checkBox6;
    FixedText fixedText3;
    ListBox listBox2;
};

class ColorSettingsDialog : public ColorSettingsDialogLayout {
public:
    ColorSettingsDialog(Window* parent, EditorService* service);
    ~ColorSettingsDialog() override;

    // The colour code of a colour button (1 to 32).
    static uint8_t ColorCodeOfButton(int id);

    long OnOk(void*);
    long OnCancel(void*);
    long OnReset(MenuButton* button);
    long OnClassSelect(void*);
    long OnBackgroundSelect(void*);
    long OnCheckBox(CheckBox* box);
    long OnColorButton(PushButton* button);

    int GetSelectedClass() const { return selected_; }
    const Brush& GetBackground() const { return background_; }
    StyleSampleControl& GetSample() { return styleSampleControl1; }

private:
    StyleEntry& Record() { return (*styles_)[selected_]; }
    void SampleFromRecord();
    void CheckBoxesFromRecord();

    std::array<StyleEntry, EditorStyleSettings::ClassCount>* styles_;
    std::array<StyleEntry, EditorStyleSettings::ClassCount> kept_{};   // as when the dialog opened
    int selected_ = 1;
    Font sampleFont_;
    EditorService* service_;
    Brush background_;
    bool accepted_ = false;
};
