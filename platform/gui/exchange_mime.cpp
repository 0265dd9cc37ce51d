/*
 * Translates between the program's numbered exchange formats and Qt MIME data, in both directions.
 * Text and files have branches of their own; the other formats are matched through the MIME type
 * names that Exchange supplies. An outgoing drag runs from the drag server's items into a new
 * QMimeData, an incoming one from the MIME data's type list back into the drag server. No state is
 * kept here, but the drag server is shared, so filling it discards what it held before.
 */
#include "platform/gui/exchange_mime.h"

#include <QFile>
#include <QList>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

#include <algorithm>

#include "platform/tools/clipboard_data.h"
#include "platform/tools/direntry.h"
#include "platform/tools/exchange.h"

namespace {

// The buffer gets its size from GetDataLen before PasteData fills it. A failed paste gives an
// empty array, which callers cannot tell from an item without bytes.
QByteArray ReadDragItem(uint32_t item, uint32_t format) {
    QByteArray bytes(qsizetype(DragServer::GetDataLen(item, format)), '\0');
    if (!DragServer::PasteData(item, bytes.data(), uint32_t(bytes.size()), format)) return QByteArray();
    return bytes;
}

// The MIME type under which the data holds a format (registered names may be spelt
// with other letter case or escapes by another program).
QString MimeTypeOf(const QMimeData& mime, uint32_t format) {
    // The first match in the data's own order wins, so if two spellings name one format, the
    // earlier one supplies the bytes.
    for (const QString& type : mime.formats())
        if (Exchange::GetFormatFromMimeType(type.toStdString()) == format) return type;
    return QString();
}

}  // namespace

QString LocalFileToQString(const String& path) {
    const std::string disk = ResolveDiskPath(path);
    return QFile::decodeName(QByteArray(disk.data(), qsizetype(disk.size())));
}

String LocalFileFromQString(const QString& path) {
    const QByteArray disk = QFile::encodeName(path);
    return FromDiskName(std::string_view(disk.constData(), size_t(disk.size())));
}

QString TextFromBytes(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    // The cast to unsigned char matters: where char is signed, byte 0x80 would otherwise reach the
    // conversion as a negative number.
    for (char c : bytes) text.append(QChar(char16_t(Cp1252ToUnicode(static_cast<unsigned char>(c)))));
    return text;
}

QByteArray BytesFromText(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    // Steps by UTF-16 units but counts a surrogate pair as one character: "a" and an emoji are
    // three units and give the two bytes "a?".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes.append('?');   // one character outside the code page
            ++i;
            continue;
        }
        // A surrogate without its partner is never looked up and becomes '?', like a character the
        // code page lacks.
        const int b = ch.isSurrogate() ? -1 : UnicodeToCp1252(ch.unicode());
        bytes.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return bytes;
}

bool PutExchangeFormat(QMimeData& mime, uint32_t format, const QByteArray& bytes) {
    switch (format) {
    case FORMAT_STRING:
        mime.setText(TextFromBytes(bytes));
        return true;
    case FORMAT_FILE:
        if (bytes.isEmpty()) return false;
        // setUrls replaces the whole list, so a second call would drop the first file.
        // MimeFromDragServer therefore gathers its URLs before setting them once.
        mime.setUrls({QUrl::fromLocalFile(LocalFileToQString(String(bytes.constData(), size_t(bytes.size()))))});
        return true;
    default: {
        const std::string type = Exchange::GetMimeType(format);
        if (type.empty()) return false;
        mime.setData(QString::fromStdString(type), bytes);
        return true;
    }
    }
}

std::vector<String> LocalFilesOf(const QMimeData& mime) {
    std::vector<String> files;
    if (!mime.hasUrls()) return files;
    for (const QUrl& url : mime.urls()) {
        // Web addresses are passed over, so the result can be empty even though hasUrls is true.
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (!path.isEmpty()) files.push_back(LocalFileFromQString(path));
    }
    return files;
}

std::vector<uint32_t> ExchangeFormatsOf(const QMimeData& mime) {
    std::vector<uint32_t> formats;
    for (const QString& type : mime.formats()) {
        const uint32_t format = Exchange::GetFormatFromMimeType(type.toStdString());
        // Skips types that map to no format, and a second spelling of a format already listed.
        if (!format || std::find(formats.begin(), formats.end(), format) != formats.end()) continue;
        // A URL list without a local file does not count as FORMAT_FILE, in step with
        // HasExchangeFormat and GetExchangeFormat.
        if (format == FORMAT_FILE && LocalFilesOf(mime).empty()) continue;
        formats.push_back(format);
    }
    return formats;
}

bool HasExchangeFormat(const QMimeData& mime, uint32_t format) {
    switch (format) {
    case FORMAT_STRING: return mime.hasText();
    case FORMAT_FILE: return !LocalFilesOf(mime).empty();
    default: return format != 0 && !MimeTypeOf(mime, format).isEmpty();
    }
}

// Leaves bytes untouched when it returns false. True can still come with empty bytes, for instance
// for an empty text.
bool GetExchangeFormat(const QMimeData& mime, uint32_t format, QByteArray& bytes) {
    switch (format) {
    case FORMAT_STRING:
        if (!mime.hasText()) return false;
        bytes = BytesFromText(mime.text());
        return true;
    case FORMAT_FILE: {
        const std::vector<String> files = LocalFilesOf(mime);
        if (files.empty()) return false;
        bytes = QByteArray(files.front().GetStr(), files.front().Len());
        return true;
    }
    default: {
        if (format == 0) return false;
        const QString type = MimeTypeOf(mime, format);
        if (type.isEmpty()) return false;
        bytes = mime.data(type);
        return true;
    }
    }
}

QMimeData* MimeFromDragServer() {
    auto* mime = new QMimeData;
    // FORMAT_FILE is left out here because the loop below collects the files of every item,
    // including item 0.
    for (uint32_t format : DragServer::GetFormats(0))
        if (format != FORMAT_FILE) PutExchangeFormat(*mime, format, ReadDragItem(0, format));
    QList<QUrl> urls;
    for (uint32_t item = 0; item < DragServer::GetItemCount(); ++item)
        if (DragServer::HasFormat(item, FORMAT_FILE))
            urls << QUrl::fromLocalFile(TextFromBytes(ReadDragItem(item, FORMAT_FILE)));
    if (!urls.isEmpty()) mime->setUrls(urls);
    return mime;
}

void FillDragServerFromMime(const QMimeData& mime) {
    DragServer::Clear();
    const std::vector<String> files = LocalFilesOf(mime);
    // The first file goes in before any NewItem call, so it shares item 0 with the text and the
    // other formats.
    if (!files.empty()) DragServer::CopyFile(files.front());
    for (uint32_t format : ExchangeFormatsOf(mime)) {
        if (format == FORMAT_FILE) continue;
        QByteArray bytes;
        if (GetExchangeFormat(mime, format, bytes))
            DragServer::CopyData(bytes.constData(), uint32_t(bytes.size()), format);
    }
    // Starts at 1 because item 0 already has its file. Three files and a text give item 0 with
    // file 0 and the text, then items 1 and 2 with one file each.
    for (size_t i = 1; i < files.size(); ++i) {
        DragServer::NewItem();
        DragServer::CopyFile(files[i]);
    }
}
