/*
 * Supplies the parts the viewer's windows are built from: a drawing form that can keep its
 * picture, small controls, menu item groups, colour and save dialogs, and a bitmap file writer.
 * Form draws straight to the window; Refresh copies the window into image_, which Paint and
 * PrintForm then use, and Cls discards it. MenuArray holds the item states and reports changes to
 * an observer, while clicks go to a separate handler.
 */
#include "ifsviewer/forms/forms.h"

#include <algorithm>
#include <cstdio>

#include "platform/gui/colordialog.h"
#include "platform/gui/filedialog.h"
#include "platform/win/file_replace.h"
#include "platform/tools/graphics.h"
#include "platform/tools/mapmode.h"
#include "platform/tools/print_device.h"

namespace {

// BMP fields are little-endian, so the low byte goes first whatever the machine's own order:
// 0x1234 becomes 34 12.
void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

}  // namespace

bool SaveBitmapBmp(const Bitmap& bitmap, const String& path) {
    if (bitmap.IsEmpty())
        return false;
    const uint32_t w = static_cast<uint32_t>(bitmap.GetWidth());
    const uint32_t h = static_cast<uint32_t>(bitmap.GetHeight());
    // BMP rows are padded to a multiple of 4 bytes. A width of 5 needs 15 bytes, and (15 + 3) & ~3
    // gives 16, so one zero byte ends each row.
    const uint32_t rowSize = (w * 3 + 3) & ~3u;
    const uint32_t imageSize = rowSize * h;
    std::string bytes;
    bytes.reserve(54 + imageSize);
    bytes += "BM";
    // The file header takes 14 bytes and the info header 40, so the pixels start at offset 54.
    Put32(bytes, 54 + imageSize);
    Put32(bytes, 0);
    Put32(bytes, 54);
    Put32(bytes, 40);
    Put32(bytes, w);
    Put32(bytes, h);
    Put16(bytes, 1);
    Put16(bytes, 24);
    Put32(bytes, 0);
    Put32(bytes, imageSize);
    // The resolution is stored in pixels per metre, and 96 / 0.0254 is about 3780.
    Put32(bytes, 3780);   // 96 DPI
    Put32(bytes, 3780);
    Put32(bytes, 0);
    Put32(bytes, 0);
    // A positive height in the header means that the bottom row is stored first. Testing before
    // the decrement lets the unsigned counter run 2, 1, 0 for a height of 3 and stop.
    for (uint32_t row = h; row-- > 0;) {
        for (uint32_t x = 0; x < w; ++x) {
            uint32_t argb = bitmap.GetPixel(static_cast<long>(x), static_cast<long>(row));
            // The order is blue, green, red, and the top byte is dropped: 0xFF102030 is written as
            // 30 20 10.
            bytes += static_cast<char>(argb & 0xFF);
            bytes += static_cast<char>((argb >> 8) & 0xFF);
            bytes += static_cast<char>((argb >> 16) & 0xFF);
        }
        bytes.append(rowSize - w * 3, '\0');
    }
    // A failed write keeps the old file.
    return WriteFileReplacing(path, bytes);
}

// -- ProgressBar ----------------------------------------------------------------------

ProgressBar::ProgressBar(Window* parent) : Control(parent, WB_BORDER) {
    ChangeBackgroundBrush(Brush(Color(COL_3DFACE)));
}

void ProgressBar::SetMax(long max) {
    max_ = max;
    // The filled width depends on the maximum too, so the old value is run through again.
    SetValue(value_);
}

void ProgressBar::SetValue(long value) {
    value_ = value;
    long filled = FilledWidth();
    // Repaints are limited to changes of at least a pixel. With width 200 and maximum 1000, values
    // 500 and 504 both give 100, and 505 gives 101.
    if (filled != filled_) {
        filled_ = filled;
        Invalidate();
    }
}

long ProgressBar::FilledWidth() const {
    long width = GetOutputSizePixel().Width();
    if (max_ <= 0 || value_ <= 0 || width <= 0)
        return 0;
    long v = value_ > max_ ? max_ : value_;
    // The product is formed in 64 bits because long has 32 on Windows, where 2000 * 2000000 would
    // not fit.
    return static_cast<long>(static_cast<long long>(width) * v / max_);
}

void ProgressBar::Paint(const Rectangle&) {
    const Size size = GetOutputSizePixel();
    // Recomputed because a resize changes the width without a call to SetValue.
    filled_ = FilledWidth();
    Push();
    ChangePen(Pen(PEN_NULL));
    if (filled_ > 0) {
        ChangeFillInBrush(Brush(Color(COL_HIGHLIGHT)));
        DrawRect(Rectangle(0, 0, filled_ - 1, size.Height() - 1));
    }
    Pop();
}

// -- PictureShortcut ------------------------------------------------------------------

PictureShortcut::PictureShortcut(Window* parent, Painter painter) : Control(parent, 0), painter_(std::move(painter)) {
    ChangeBackgroundBrush(Brush(Color(COL_BLACK)));
}

void PictureShortcut::Paint(const Rectangle&) {
    if (painter_)
        painter_(*this, GetOutputSizePixel());
}

void PictureShortcut::MouseButtonDown(const MouseEvent& event) {
    if (event.IsLeft())
        Click();
}

// -- MenuArray ------------------------------------------------------------------------

MenuArray::MenuArray(uint16_t firstId, std::vector<String> captions) : firstId_(firstId) {
    for (String& c : captions)
        items_.push_back(Item{std::move(c), false, true});
}

int MenuArray::IndexOf(uint16_t id) const {
    // Ids are consecutive from firstId_. The subtraction is done in int, so a smaller id turns
    // negative and is rejected.
    int index = static_cast<int>(id) - firstId_;
    return index >= 0 && index < GetCount() ? index : -1;
}

// The observer gets both states at each change and needs no memory of its own. The index is not
// checked here and must be below GetCount.
void MenuArray::SetChecked(int index, bool on) {
    items_[static_cast<size_t>(index)].checked = on;
    if (observer_)
        observer_(GetItemId(index), on, IsEnabled(index));
}

void MenuArray::SetEnabled(int index, bool on) {
    items_[static_cast<size_t>(index)].enabled = on;
    if (observer_)
        observer_(GetItemId(index), IsChecked(index), on);
}

bool MenuArray::Click(int index) {
    if (index < 0 || index >= GetCount() || !IsEnabled(index))
        return false;
    if (click_)
        click_(index);
    return true;
}

void MenuArray::SetObserver(Observer observer) {
    observer_ = std::move(observer);
    // Reporting at once brings in states set before the observer came. An empty observer merely
    // ends the reports.
    for (int i = 0; observer_ && i < GetCount(); ++i)
        observer_(GetItemId(i), IsChecked(i), IsEnabled(i));
}

// -- Form -----------------------------------------------------------------------------

Form::Form(WinBits style) : WorkWindow(nullptr, style) { ChangeBackgroundBrush(Brush(back_)); }

void Form::SetBackColor(const Color& color) {
    back_ = color;
    ChangeBackgroundBrush(Brush(back_));
    Cls();
}

void Form::SetAutoRedraw(bool on) { autoRedraw_ = on; }

void Form::Cls() {
    image_ = Bitmap();
    Push();
    ChangePen(Pen(PEN_NULL));
    ChangeFillInBrush(Brush(back_));
    const Size size = GetOutputSizePixel();
    DrawRect(Rectangle(0, 0, size.Width() - 1, size.Height() - 1));
    Pop();
}

void Form::PSet(long x, long y) { DrawPixel(Point(x, y), fore_); }

void Form::Line(const Point& from, const Point& to) {
    Pen old = ChangePen(Pen(fore_));
    DrawLine(from, to);
    ChangePen(old);
}

void Form::Refresh() {
    if (autoRedraw_)
        image_ = GetBitmap(Point(0, 0), GetOutputSizePixel());
}

bool Form::PrintForm(PrintDevice& printer) {
    const Bitmap picture = image_.IsEmpty() ? GetBitmap(Point(0, 0), GetOutputSizePixel()) : image_;
    // The picture is tested before StartJob, so no print job is opened for an empty one.
    if (picture.IsEmpty() || !printer.StartJob(GetText()))
        return false;
    printer.StartPage();
    printer.Push();
    printer.ChangeMapMode(MapMode(MAP_PIXEL));
    const Size dpi = printer.GetPixelsPerInch();
    const Size room = printer.GetOutputSizePixel();
    // Taking the picture as 96 pixels to the inch keeps its size on paper: 960 pixels are 10
    // inches, or 3000 dots at 300 DPI.
    double width = double(picture.GetWidth()) * double(dpi.Width()) / 96.0;
    double height = double(picture.GetHeight()) * double(dpi.Height()) / 96.0;
    // One factor for both sides keeps the proportions, and 1.0 stops a small picture from being
    // enlarged. For 3000 dots on a page 2400 wide it is 0.8.
    const double fit = std::min({1.0, double(room.Width()) / width, double(room.Height()) / height});
    width *= fit;
    height *= fit;
    printer.DrawBitmap(Point(0, 0), Size(std::max(1L, long(width)), std::max(1L, long(height))), picture);
    printer.Pop();
    printer.EndPage();
    // A job cancelled while it printed is no failure.
    return !printer.IsJobActive() || printer.EndJob();
}

void Form::Paint(const Rectangle&) {
    if (autoRedraw_ && !image_.IsEmpty())
        DrawBitmap(Point(0, 0), image_);
}

// -- CommonDialog ---------------------------------------------------------------------

bool CommonDialog::ShowColor() {
    ColorDialog dialog(owner_);
    dialog.ChangeColor(color);
    if (dialog.Execute() != 1)
        return false;
    color = dialog.GetColor();
    return true;
}

bool CommonDialog::ShowSave() {
    FileDialog dialog(owner_, WB_SAVEAS | WB_STDDIALOG);
    String description = filter.GetToken(0, '|');
    String pattern = filter.GetToken(1, '|');
    dialog.AddFilter(description, pattern);
    dialog.SetCurFilter(description);
    if (!fileName.IsEmpty())
        dialog.SetPath(fileName);
    if (dialog.Execute() != 1)
        return false;
    // The accepted path stays in fileName and is where the next save dialog starts.
    fileName = dialog.GetPath();
    return !fileName.IsEmpty();
}

// -- FormLabel ------------------------------------------------------------------------

FormLabel::FormLabel(Window* parent, const String& text, const String& fontName, long heightPixel, bool bold,
                     bool centred)
    : Control(parent, 0), text_(text), font_(fontName, Size(0, heightPixel)), centred_(centred) {
    if (bold)
        font_.ChangeWeight(3);
    font_.ChangeTransparent(true);
    ChangeBackgroundBrush(Brush(Color(COL_3DFACE)));
}

void FormLabel::SetText(const String& text) {
    text_ = text;
    Invalidate();
}

void FormLabel::Paint(const Rectangle&) {
    Font old = ChangeFont(font_);
    long x = 0;
    // The label's font is selected by now, so the width measured for centring is the width drawn.
    if (centred_)
        x = (GetOutputSizePixel().Width() - GetTextSize(text_).Width()) / 2;
    DrawText(Point(x, 0), text_);
    ChangeFont(old);
}
