/*
 * Connects `Clipboard` to Qt's clipboard. Copying collects the formats in copied_ and puts them on
 * the clipboard as one new QMimeData each time, while the reading methods ask the clipboard afresh
 * on each call and never look at copied_. set_ remembers the object last put there, which tells
 * whether the collected formats still match what the clipboard shows.
 */
#include "platform/gui/system_clipboard.h"

#include "platform/gui/image_export.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gui/exchange_mime.h"
#include "platform/gui/image_export.h"
#include "platform/tools/clipboard_data.h"

namespace {

class SystemClipboardBackend : public ClipboardBackend {
public:
    void Clear() override {
        copied_.clear();
        set_ = nullptr;
        if (QClipboard* cb = Board()) cb->clear();
    }

    // Refuses format 0 and a null pointer with a length above 0; null with length 0 copies an
    // empty value.
    bool CopyData(const void* data, uint32_t len, uint32_t format) override {
        QClipboard* cb = Board();
        if (!cb || format == 0 || (!data && len > 0)) return false;
        const QByteArray bytes(static_cast<const char*>(data), qsizetype(len));
        // What we copied is kept only while the clipboard still shows it; after
        // another program took the clipboard a copy starts afresh.
        if (!set_ || cb->mimeData() != set_.data()) copied_.clear();
        // The change is made on a copy, so if a format cannot be put below, the clipboard stays as
        // it is and copied_ gains nothing.
        std::vector<std::pair<uint32_t, QByteArray>> next = copied_;
        auto it = std::find_if(next.begin(), next.end(), [format](const auto& e) { return e.first == format; });
        // Copying a format again replaces its bytes but keeps its place in the order.
        if (it != next.end())
            it->second = bytes;
        else
            next.emplace_back(format, bytes);
        // Every format since the clear, in the order they were copied.
        auto* mime = new QMimeData;
        for (const auto& [f, b] : next)
            if (!PutExchangeFormat(*mime, f, b)) {
                delete mime;
                return false;
            }
        copied_ = std::move(next);
        // The clipboard takes ownership of mime and replaces its whole content, which is why the
        // earlier formats must be in it too.
        cb->setMimeData(mime);
        set_ = mime;
        return true;
    }

    bool HasFormat(uint32_t format) override {
        const QMimeData* mime = Current();
        return mime && HasExchangeFormat(*mime, format);
    }

    // Returns 0 both for a missing format and for an empty one; HasFormat tells them apart.
    uint32_t GetDataLen(uint32_t format) override {
        const QMimeData* mime = Current();
        QByteArray bytes;
        if (!mime || !GetExchangeFormat(*mime, format, bytes)) return 0;
        return uint32_t(bytes.size());
    }

    // Copies at most maxLen bytes and still succeeds when that cuts the data: with 10 bytes there
    // and maxLen 4, it copies 4 and returns true. A null buffer fails only if there is something
    // to copy.
    bool PasteData(void* buffer, uint32_t maxLen, uint32_t format) override {
        const QMimeData* mime = Current();
        QByteArray bytes;
        if (!mime || !GetExchangeFormat(*mime, format, bytes)) return false;
        const size_t n = std::min<size_t>(maxLen, size_t(bytes.size()));
        if (n > 0) {
            if (!buffer) return false;
            std::memcpy(buffer, bytes.constData(), n);
        }
        return true;
    }

    std::vector<uint32_t> GetFormats() override {
        const QMimeData* mime = Current();
        return mime ? ExchangeFormatsOf(*mime) : std::vector<uint32_t>();
    }

private:
    // Qt's clipboard needs a QGuiApplication; without one the methods fail or report nothing.
    static QClipboard* Board() {
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    }
    static const QMimeData* Current() {
        QClipboard* cb = Board();
        return cb ? cb->mimeData() : nullptr;
    }

    std::vector<std::pair<uint32_t, QByteArray>> copied_;   // since the last clear
    // Turns null when the object is deleted, so it never dangles.
    QPointer<QMimeData> set_;                               // what we last put there
};

SystemClipboardBackend& Backend() {
    static SystemClipboardBackend backend;
    return backend;
}

}  // namespace

ClipboardBackend& GetSystemClipboardBackend() { return Backend(); }

void InstallSystemClipboard() {
    Clipboard::SetBackend(&Backend());
    Clipboard::PictureEncoders encoders;
    encoders.bitmapPng = [](const Bitmap& bitmap) { return EncodeBitmapPng(bitmap); };
    encoders.metaFilePng = [](const GDIMetaFile& metafile) { return RenderMetaFilePng(metafile); };
    encoders.metaFileSvg = [](const GDIMetaFile& metafile) { return RenderMetaFileSvg(metafile); };
    Clipboard::SetPictureEncoders(std::move(encoders));
}
