// The shared colours, pens, brushes and bitmaps, and the tool-box table.
#include "platform/gui/scrollbar.h"
#include "platform/tools/resmgr.h"
#include "shell/main_window.h"
#include "shell/zub_app.h"

// Pairs of a command and the bitmap of its button. Several commands share a picture, such as 682
// and 3903 with 1370, but a command may appear only once, because the lookups stop at the first
// match. The array size has to follow the number of pairs.
const std::array<ToolBoxPicture, 46> kToolBoxTable = {{
    {8609, 1384}, {693, 909},   {669, 910},   {713, 1362},  {9040, 921},  {9070, 920},  {699, 1369},
    {9031, 9032}, {656, 915},   {682, 1370},  {707, 913},   {668, 914},   {767, 1372},  {657, 917},
    {658, 918},   {659, 919},   {744, 1363},  {745, 1364},  {679, 1350},  {674, 1351},  {758, 1358},
    {759, 1359},  {760, 1360},  {761, 1361},  {675, 1366},  {711, 912},   {828, 1352},  {829, 1353},
    {830, 1354},  {798, 8312},  {796, 1355},  {797, 1356},  {3935, 8842}, {3903, 1370}, {3902, 909},
    {3920, 910},  {3923, 917},  {3924, 918},  {3926, 919},  {3904, 911},  {3918, 912},  {686, 8954},
    {765, 8955},  {8843, 8956}, {8721, 8958}, {9111, 9112},
}};

// GetBitmap serves the ids from 8200 to 8213 and from 9121 to 9129, GetClassMarkBitmap the last
// four. An id added here also needs a place in one of their conditions.
const std::array<uint16_t, 27> kSharedBitmapIds = {8200, 8201, 8202, 8203, 8204, 8205, 8206, 8207, 8208,
                                                   8209, 8210, 8211, 8212, 8213, 9121, 9122, 9123, 9124,
                                                   9125, 9126, 9127, 9128, 9129, 8906, 8907, 8908, 8917};

// Returns 0 for a command without a picture.
uint16_t GetToolBoxPictureId(uint16_t command) {
    for (const ToolBoxPicture& entry : kToolBoxTable)
        if (entry.command == command) return entry.bitmap;
    return 0;
}

// Fills the tables that GetColor, GetPen and GetBrush read. The order of the push_back calls is
// the numbering, so a new entry belongs at the end; one in the middle would shift the numbers
// behind it.
void ZubApp::CreateDrawingTools() {
    // Emptied first, since a second call would otherwise append behind the old entries. Pointers
    // handed out earlier become invalid.
    DeleteDrawingTools();
    auto named = [](int n) { return std::make_unique<Color>(ColorName(n)); };
    // Colours 1 to 13; the copies are separate objects of the same value.
    colors_.push_back(named(0));    // 1
    colors_.push_back(named(25));   // 2: copy of 4
    colors_.push_back(named(27));   // 3
    colors_.push_back(named(25));   // 4
    colors_.push_back(named(25));   // 5: copy of 4
    colors_.push_back(named(15));   // 6
    colors_.push_back(named(25));   // 7: copy of 4
    colors_.push_back(named(27));   // 8: copy of 3
    colors_.push_back(named(0));    // 9: copy of 1
    colors_.push_back(named(4));    // 10
    colors_.push_back(named(12));   // 11
    colors_.push_back(named(1));    // 12
    colors_.push_back(named(9));    // 13
    auto pen = [](const Color& c, int style) { return std::make_unique<Pen>(c, 1, PenStyle(style)); };
    const Color black{ColorName(0)};
    pens_.push_back(pen(black, 1));
    pens_.push_back(pen(black, 2));
    pens_.push_back(pen(black, 3));
    pens_.push_back(pen(black, 1));
    pens_.push_back(pen(Color(ColorName(2)), 1));
    pens_.push_back(pen(Color(ColorName(1)), 1));
    // The index here counts from 0, the colour numbers from 1: colors_[0] is colour 1 and
    // colors_[9] is colour 10.
    pens_.push_back(pen(*colors_[0], 1));
    pens_.push_back(pen(*colors_[2], 1));
    pens_.push_back(pen(*colors_[4], 1));
    pens_.push_back(pen(*colors_[6], 1));
    pens_.push_back(pen(*colors_[5], 1));
    pens_.push_back(pen(*colors_[0], 2));
    pens_.push_back(pen(*colors_[0], 1));
    pens_.push_back(pen(*colors_[2], 1));
    pens_.push_back(pen(*colors_[5], 1));
    pens_.push_back(pen(*colors_[9], 1));
    // These are colour numbers counted from 1, hence the c - 1. Brush 1 has colour 2, brush 4
    // colour 7 and brush 5 colour 6.
    for (int c : {2, 3, 5, 7, 6}) brushes_.push_back(std::make_unique<Brush>(*colors_[c - 1], BRUSH_SOLID));
}

void ZubApp::DeleteDrawingTools() {
    brushes_.clear();
    pens_.clear();
    colors_.clear();
}

// Numbers run from 1; 0, negative numbers and those past the end give null. The tables keep the
// ownership, so the pointer lasts until DeleteDrawingTools.
const Color* ZubApp::GetColor(int n) const { return n >= 1 && n <= int(colors_.size()) ? colors_[n - 1].get() : nullptr; }
Pen* ZubApp::GetPen(int n) const { return n >= 1 && n <= int(pens_.size()) ? pens_[n - 1].get() : nullptr; }
Brush* ZubApp::GetBrush(int n) const { return n >= 1 && n <= int(brushes_.size()) ? brushes_[n - 1].get() : nullptr; }

namespace {
// Loads a bitmap of the first text library, which is current meanwhile.
std::unique_ptr<Bitmap> LoadLibraryBitmap(ResMgr* library, uint16_t id) {
    // The resource manager is a global setting. It is put back after the load, or later resources
    // would be looked up in the wrong library.
    ResMgr* previous = Resource::GetResManager();
    Resource::SetResManager(library);
    auto bitmap = std::make_unique<Bitmap>(ResId(id, RSC_BITMAP));
    Resource::SetResManager(previous);
    return bitmap;
}
}  // namespace

void ZubApp::LoadBitmaps() {
    // Drops the old set, so loading again does not double the entries; pointers from GetBitmap are
    // invalid afterwards.
    FreeBitmaps();
    for (uint16_t id : kSharedBitmapIds) bitmaps_.emplace_back(id, LoadLibraryBitmap(GetResMgr1(), id));
}

void ZubApp::FreeBitmaps() { bitmaps_.clear(); }

const Bitmap* ZubApp::GetBitmap(uint16_t id) const {
    // Other ids fall back to bitmap 8211: 9125 gives itself, while 8906 gives 8211. 8211 can be
    // left out of the condition because the fallback yields it anyway. Null is returned only if
    // the wanted bitmap is not loaded.
    const bool own = (id >= 8200 && id <= 8213 && id != 8211) || (id >= 9121 && id <= 9129);
    const uint16_t wanted = own ? id : 8211;
    for (const auto& entry : bitmaps_)
        if (entry.first == wanted) return entry.second.get();
    return nullptr;
}

const Bitmap* ZubApp::GetClassMarkBitmap(uint16_t id) const {
    // Unlike GetBitmap there is no substitute picture: a foreign id gives null.
    if (id != 8906 && id != 8907 && id != 8908 && id != 8917) return nullptr;
    for (const auto& entry : bitmaps_)
        if (entry.first == id) return entry.second.get();
    return nullptr;
}

void ZubApp::BuildToolBoxTable() {
    toolBoxTable_.clear();
    // Loads one bitmap per command, so commands that share a picture each own a separate copy.
    for (const ToolBoxPicture& entry : kToolBoxTable)
        toolBoxTable_.push_back(ToolBoxEntry{entry.command, LoadLibraryBitmap(GetResMgr1(), entry.bitmap)});
}

// Null means the command has no picture or BuildToolBoxTable has not run yet.
const Bitmap* ZubApp::GetToolBoxBitmap(uint16_t command) const {
    for (const ToolBoxEntry& entry : toolBoxTable_)
        if (entry.command == command) return entry.bitmap.get();
    return nullptr;
}

namespace {
uint16_t gScrollBarWidth = 0;
}

uint16_t ZubApp::GetScrollBarWidth() {
    // 0 stands for not yet measured. The first call creates a temporary vertical scroll bar and
    // takes its width; later calls return the stored value and do not notice a change of the
    // system's width.
    if (gScrollBarWidth == 0) {
        ScrollBar bar(GetMainWindowOf(), WB_VERT);
        gScrollBarWidth = uint16_t(bar.GetSizePixel().Width());
    }
    return gScrollBarWidth;
}

// Lets a caller ask whether the width is known without creating the scroll bar.
bool ZubApp::IsScrollBarWidthCached() { return gScrollBarWidth != 0; }
