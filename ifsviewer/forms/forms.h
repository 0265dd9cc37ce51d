// A small forms layer for the IFS viewer over the platform windows: forms measured in
// twips, a form that draws with a fore and back colour and may keep a persistent
// image, a progress bar, picture shortcuts, menu control arrays and the common dialog
// (colour and save) that reports Cancel as an error.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gui/window.h"
#include "platform/tools/bitmap.h"
#include "platform/tools/color.h"
#include "platform/tools/font.h"
#include "platform/tools/string.h"

class PrintDevice;

// Twips to pixels at 96 DPI (15 twips a pixel).
constexpr long Twips(long twips) { return twips / 15; }

// A bitmap as a Windows BMP file (24 bits a pixel, bottom-up rows). False when the file
// cannot be written completely.
bool SaveBitmapBmp(const Bitmap& bitmap, const String& path);

// A progress bar along the bottom of a form: a frame, the value part in the highlight
// colour. Repaints only when the filled width changes.
class ProgressBar : public Control {
public:
    explicit ProgressBar(Window* parent);
    void SetMax(long max);
    long GetMax() const { return max_; }
    void SetValue(long value);
    long GetValue() const { return value_; }
    long FilledWidth() const;
    void Paint(const Rectangle& rect) override;

private:
    long max_ = 100;
    long value_ = 0;
    long filled_ = 0;
};

// A picture that runs its click handler when clicked.
class PictureShortcut : public Control {
public:
    using Painter = std::function<void(OutputDevice&, const Size&)>;
    PictureShortcut(Window* parent, Painter painter);
    void SetClickHdl(std::function<void()> handler) { click_ = std::move(handler); }
    void Click() {
        if (click_)
            click_();
    }
    void Paint(const Rectangle& rect) override;
    void MouseButtonDown(const MouseEvent& event) override;

private:
    Painter painter_;
    std::function<void()> click_;
};

// A menu control array: items indexed from 0, each with a caption and its Checked and
// Enabled state; choosing an enabled item calls the click handler with its index. The
// items stand for menu items firstId, firstId + 1, ...; the observer hears of every
// state change (to mirror it into a menu).
class MenuArray {
public:
    MenuArray(uint16_t firstId, std::vector<String> captions);

    int GetCount() const { return static_cast<int>(items_.size()); }
    const String& GetCaption(int index) const { return items_[static_cast<size_t>(index)].caption; }
    uint16_t GetItemId(int index) const { return static_cast<uint16_t>(firstId_ + index); }
    // The index of a menu item id, or -1.
    int IndexOf(uint16_t id) const;

    void SetChecked(int index, bool on);
    bool IsChecked(int index) const { return items_[static_cast<size_t>(index)].checked; }
    void SetEnabled(int index, bool on);
    bool IsEnabled(int index) const { return items_[static_cast<size_t>(index)].enabled; }

    void SetClickHdl(std::function<void(int)> handler) { click_ = std::move(handler); }
    // As the user chooses an item; false for a disabled item or a bad index.
    bool Click(int index);

    using Observer = std::function<void(uint16_t id, bool checked, bool enabled)>;
    // Sets the observer and tells it every item's state.
    void SetObserver(Observer observer);

private:
    struct Item {
        String caption;
        bool checked = false;
        bool enabled = true;
    };
    uint16_t firstId_;
    std::vector<Item> items_;
    std::function<void(int)> click_;
    Observer observer_;
};

// A form window that draws: ForeColor and BackColor, Cls, PSet and Line in the fore
// colour, and the persistent image (AutoRedraw). With it on, the drawing is kept and
// repaints show it; with it off, what is drawn shows as it is drawn and a repaint
// clears it.
class Form : public WorkWindow {
public:
    explicit Form(WinBits style = WB_STDWORK);

    void SetForeColor(const Color& color) { fore_ = color; }
    const Color& GetForeColor() const { return fore_; }
    // Clears the form to the new colour.
    void SetBackColor(const Color& color);
    const Color& GetBackColor() const { return back_; }

    void SetAutoRedraw(bool on);
    bool IsAutoRedraw() const { return autoRedraw_; }
    // The persistent image (empty when nothing was kept).
    const Bitmap& GetImage() const { return image_; }

    void Cls();
    void PSet(long x, long y);
    void Line(const Point& from, const Point& to);
    // Takes what is drawn into the persistent image (AutoRedraw on) and shows it.
    void Refresh();

    // The form's picture (the persistent image, else what the window shows) as
    // one printed page: at its screen size (96 pixels an inch) from the top left
    // corner of the printable area, scaled down to fit it when it is larger.
    // False when the printer refused the job (a cancelled file dialog included,
    // see PrintDevice::WasJobCancelled) or could not complete it.
    bool PrintForm(PrintDevice& printer);

    long GetScaleWidth() const { return GetOutputSizePixel().Width(); }
    long GetScaleHeight() const { return GetOutputSizePixel().Height(); }

    void Paint(const Rectangle& rect) override;

private:
    Color fore_ = Color(COL_BLACK);
    Color back_ = Color(COL_WHITE);
    bool autoRedraw_ = false;
    Bitmap image_;
};

// The common dialog with Cancel reported as an error (false).
class CommonDialog {
public:
    explicit CommonDialog(Window* owner) : owner_(owner) {}
    // Flags 1: the dialog opens at the current colour.
    bool ShowColor();
    Color color = Color(COL_BLACK);

    bool ShowSave();
    String filter;       // "description|pattern"
    int filterIndex = 1;
    String fileName;

private:
    Window* owner_;
};

// A label drawn in a font of its own (name and height in pixels), left-aligned or
// centred.
class FormLabel : public Control {
public:
    FormLabel(Window* parent, const String& text, const String& fontName, long heightPixel, bool bold = false,
              bool centred = false);
    void SetText(const String& text) override;
    String GetText() const override { return text_; }
    void Paint(const Rectangle& rect) override;

private:
    String text_;
    Font font_;
    bool centred_;
};
