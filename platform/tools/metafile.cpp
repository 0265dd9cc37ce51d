/*
 * Ties a list of drawing calls to the device they are recorded from. The tie is a pair of raw
 * pointers, device_ here and metafile_ in the device, set together by Record and cleared by Stop;
 * while it holds, the device appends to actions_ itself. Play goes the other way, turning each
 * action back into a public drawing call, so a playback can itself be recorded.
 */
#include "platform/tools/metafile.h"

#include "platform/tools/output_device.h"

GDIMetaFile::~GDIMetaFile() { Stop(); }

GDIMetaFile::GDIMetaFile(const GDIMetaFile& other)
    : actions_(other.actions_),
      prefMapMode_(other.prefMapMode_),
      prefSize_(other.prefSize_),
      prefPalette_(other.prefPalette_) {}

GDIMetaFile& GDIMetaFile::operator=(const GDIMetaFile& other) {
    if (this == &other) return *this;
    actions_ = other.actions_;
    prefMapMode_ = other.prefMapMode_;
    prefSize_ = other.prefSize_;
    prefPalette_ = other.prefPalette_;
    return *this;
}

void GDIMetaFile::Record(OutputDevice* device) {
    Stop();
    if (!device) return;
    // The former recorder must forget the device too: the device's destructor clears only its
    // current metafile, so an older one would keep a dangling pointer.
    if (device->metafile_) device->metafile_->device_ = nullptr;
    device->metafile_ = this;
    device_ = device;
}

void GDIMetaFile::Stop() {
    if (device_ && device_->metafile_ == this) device_->metafile_ = nullptr;
    device_ = nullptr;
}

void GDIMetaFile::Play(OutputDevice* device) const {
    if (!device) return;
    // A copy: playing on the device this metafile records appends to it.
    const std::vector<MetaAction> actions = actions_;
    device->Push();
    for (const MetaAction& a : actions) {
        // Every action carries the complete state, so none depends on what an earlier action left
        // set.
        device->ChangeMapMode(a.mapMode);
        device->ChangePen(a.pen);
        device->ChangeFillInBrush(a.brush);
        device->ChangeFont(a.font);
        device->ChangeRasterOp(a.rasterOp);
        device->ChangeClipRegion(a.clip);
        switch (a.kind) {
        case MetaActionKind::Line: device->DrawLine(a.point, a.point2); break;
        case MetaActionKind::Rect: device->DrawRect(a.rect); break;
        case MetaActionKind::Ellipse: device->DrawEllipse(a.rect); break;
        case MetaActionKind::Polygon: device->DrawPolygon(a.polygon); break;
        case MetaActionKind::Text: device->DrawText(a.point, a.text); break;
        case MetaActionKind::Bitmap: device->DrawBitmap(a.point, a.bitmap); break;
        case MetaActionKind::ScaledBitmap: device->DrawBitmap(a.point, a.size, a.bitmap); break;
        case MetaActionKind::Pixel:
            if (a.hasColor)
                device->DrawPixel(a.point, a.color);
            else
                device->DrawPixel(a.point);
            break;
        case MetaActionKind::Invert: device->Invert(a.rect); break;
        }
    }
    device->Pop();
}
