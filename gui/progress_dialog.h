// The progress box of the busy indicator: a title line, a status line and a
// Cancel button that stops operations which supplied an abort flag.
#pragma once

#include <cstdint>

#include "gui/modeless_dialog.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

class BusyIndicator;

class ProgressDialogLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 315;
    ProgressDialogLayout(Window* parent, const ResId& resId = ResId(ResourceId, RSC_MODELESSDIALOG),
                         bool freeResource = true);

protected:
    FixedText fixedText589;
    FixedText fixedText590;
    CancelButton cancelButton2;
    GroupBox groupBox511;
};

class ProgressDialog : public ProgressDialogLayout {
public:
    // The parent is not used (modeless dialogs belong to the application
    // window). Cancel asks the indicator to abort (the application's one when
    // none is given).
    explicit ProgressDialog(Window* parent, BusyIndicator* indicator = nullptr);

    void SetTitleText(const String& text) { fixedText589.SetText(text); }
    void SetStatusText(const String& text) { fixedText590.SetText(text); }
    String GetTitleText() const { return fixedText589.GetText(); }
    String GetStatusText() const { return fixedText590.GetText(); }
    CancelButton& GetCancelButton() { return cancelButton2; }

    // It edits nothing, so it never refills.
    int32_t GetModelStamp() override { return 0; }
    // The close box acts as Cancel; the box stays until its phase ends.
    bool Close() override;
    // Hides the box and deletes it later (the end of its phase).
    void Dismiss();

private:
    long CancelHdl(Button* button);
    BusyIndicator* indicator_;
};
