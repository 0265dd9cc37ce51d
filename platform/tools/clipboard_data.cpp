/*
 * Stores and hands out payloads of bytes keyed by a format id, for the clipboard and for drags.
 * Clipboard calls check their arguments and go to the current backend, which is the in-process one
 * until another is set. Text and pictures are turned into bytes first and then take the same path.
 * Drags use a separate list of in-process stores, one for each item, written at the end and read
 * by index. The backend pointer, the encoders and the item list are shared by the whole process
 * and have no locking here.
 */
#include "platform/tools/clipboard_data.h"

#include <algorithm>
#include <cstring>

namespace {

MemoryClipboardBackend& DefaultBackend() {
    static MemoryClipboardBackend backend;
    return backend;
}

ClipboardBackend*& CurrentBackend() {
    // Null stands for the in-process backend. The pointer is not owned, so a backend must outlive
    // its time here.
    static ClipboardBackend* backend = nullptr;
    return backend;
}

// The text of a byte payload, up to its first NUL.
String TextOf(const std::vector<unsigned char>& bytes) {
    const auto end = std::find(bytes.begin(), bytes.end(), 0);
    return String(reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(end - bytes.begin()));
}

// Drag items: one in-process backend per item.
std::vector<MemoryClipboardBackend>& Items() {
    // Adding an item may move the others in memory, so a pointer from Item holds only until the
    // next NewItem or Clear.
    static std::vector<MemoryClipboardBackend> items;
    return items;
}

MemoryClipboardBackend* Item(uint32_t item) {
    auto& items = Items();
    // An index past the end gives null, which the readers turn into false, zero or an empty
    // result.
    return item < items.size() ? &items[item] : nullptr;
}

bool ReadAll(ClipboardBackend& from, uint32_t format, std::vector<unsigned char>& bytes) {
    if (!from.HasFormat(format)) return false;
    // Sized by the stored length, so the paste is not cut short. A format present with no bytes
    // still succeeds and gives an empty payload.
    bytes.resize(from.GetDataLen(format));
    return from.PasteData(bytes.data(), static_cast<uint32_t>(bytes.size()), format);
}

}  // namespace

// The first match is the only one, because CopyData replaces an entry instead of adding a second
// for the same format.
MemoryClipboardBackend::Entry* MemoryClipboardBackend::Find(uint32_t format) {
    for (auto& e : entries_) {
        if (e.format == format) return &e;
    }
    return nullptr;
}

bool MemoryClipboardBackend::CopyData(const void* data, uint32_t len, uint32_t format) {
    if (format == 0 || (!data && len > 0)) return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The bytes are copied before the store changes, so data may even point into the entry being
    // replaced.
    std::vector<unsigned char> copy(bytes, bytes + len);
    if (Entry* e = Find(format)) {
        // A replaced format keeps its place in the order GetFormats reports.
        e->bytes = std::move(copy);
    } else {
        entries_.push_back(Entry{format, std::move(copy)});
    }
    return true;
}

uint32_t MemoryClipboardBackend::GetDataLen(uint32_t format) {
    const Entry* e = Find(format);
    return e ? static_cast<uint32_t>(e->bytes.size()) : 0;
}

bool MemoryClipboardBackend::PasteData(void* buffer, uint32_t maxLen, uint32_t format) {
    const Entry* e = Find(format);
    if (!e) return false;
    // A short buffer gets the beginning and still succeeds: 4 of 10 bytes with a maxLen of 4.
    // Callers that need everything ask GetDataLen first.
    const size_t n = std::min<size_t>(maxLen, e->bytes.size());
    if (n > 0) {
        // A null buffer fails only when there are bytes to write; an empty payload needs none.
        if (!buffer) return false;
        std::memcpy(buffer, e->bytes.data(), n);
    }
    return true;
}

std::vector<uint32_t> MemoryClipboardBackend::GetFormats() {
    std::vector<uint32_t> formats;
    for (const auto& e : entries_) formats.push_back(e.format);
    return formats;
}

void Clipboard::SetBackend(ClipboardBackend* backend) {
    // Nothing is carried over: what the former backend holds stays there.
    CurrentBackend() = backend;
}

ClipboardBackend& Clipboard::GetBackend() {
    // Looked up on every call, so a change of backend takes effect with the next one.
    ClipboardBackend* b = CurrentBackend();
    return b ? *b : DefaultBackend();
}

void Clipboard::Clear() {
    GetBackend().Clear();
}

bool Clipboard::CopyData(const void* data, uint32_t len, uint32_t format, uint32_t /*unused*/) {
    // Checked here too, so that no backend is handed a zero format or a null buffer with a length.
    if (format == 0 || (!data && len > 0)) return false;
    return GetBackend().CopyData(data, len, format);
}

bool Clipboard::HasFormat(uint32_t format) {
    return GetBackend().HasFormat(format);
}

uint32_t Clipboard::GetDataLen(uint32_t format) {
    return GetBackend().GetDataLen(format);
}

bool Clipboard::PasteData(void* buffer, uint32_t maxLen, uint32_t format) {
    if (!buffer && maxLen > 0) return false;
    return GetBackend().PasteData(buffer, maxLen, format);
}

std::vector<uint32_t> Clipboard::GetFormats() {
    return GetBackend().GetFormats();
}

bool Clipboard::CopyString(const String& text) {
    return CopyData(text.GetStr(), text.Len(), FORMAT_STRING);
}

String Clipboard::PasteString() {
    std::vector<unsigned char> bytes;
    if (!ReadAll(GetBackend(), FORMAT_STRING, bytes)) return String();
    return TextOf(bytes);
}

namespace {
Clipboard::PictureEncoders& Encoders() {
    static Clipboard::PictureEncoders encoders;
    return encoders;
}
}  // namespace

void Clipboard::SetPictureEncoders(PictureEncoders encoders) { Encoders() = std::move(encoders); }

bool Clipboard::CopyBitmap(const Bitmap& bitmap) {
    if (bitmap.IsEmpty() || !Encoders().bitmapPng) return false;
    const std::string png = Encoders().bitmapPng(bitmap);
    return !png.empty() && CopyData(png.data(), static_cast<uint32_t>(png.size()), FORMAT_BITMAP);
}

bool Clipboard::CopyGDIMetaFile(const GDIMetaFile& metafile) {
    if (!Encoders().metaFileSvg || !Encoders().metaFilePng) return false;
    const std::string svg = Encoders().metaFileSvg(metafile);
    const std::string png = Encoders().metaFilePng(metafile);
    // Both encodings are made before either is stored, so a failed encoder leaves the clipboard as
    // it was.
    if (svg.empty() || png.empty()) return false;
    // The picture is stored only after the SVG was accepted.
    return CopyData(svg.data(), static_cast<uint32_t>(svg.size()), FORMAT_GDIMETAFILE) &&
           CopyData(png.data(), static_cast<uint32_t>(png.size()), FORMAT_BITMAP);
}

Bitmap Clipboard::PasteBitmap() {
    const uint32_t length = GetDataLen(FORMAT_BITMAP);
    // No bytes means the format is absent or empty, and the decoder is not asked.
    if (length == 0) return Bitmap();
    std::vector<unsigned char> bytes(length);
    if (!PasteData(bytes.data(), length, FORMAT_BITMAP)) return Bitmap();
    return Bitmap::Decode(bytes.data(), bytes.size());
}

void DragServer::Clear() {
    Items().clear();
}

void DragServer::NewItem() {
    Items().emplace_back();
}

bool DragServer::CopyData(const void* data, uint32_t len, uint32_t format, uint32_t /*unused*/) {
    if (format == 0 || (!data && len > 0)) return false;
    // Opens item 0 for the first write, since back() needs a non-empty list. Later writes join the
    // last item until NewItem starts another.
    if (Items().empty()) NewItem();
    return Items().back().CopyData(data, len, format);
}

bool DragServer::CopyString(const String& text) {
    return CopyData(text.GetStr(), text.Len(), FORMAT_STRING);
}

bool DragServer::CopyFile(const String& path) {
    if (path.IsEmpty()) return false;
    return CopyData(path.GetStr(), path.Len(), FORMAT_FILE);
}

uint32_t DragServer::GetItemCount() {
    return static_cast<uint32_t>(Items().size());
}

bool DragServer::HasFormat(uint32_t item, uint32_t format) {
    MemoryClipboardBackend* i = Item(item);
    return i && i->HasFormat(format);
}

uint32_t DragServer::GetDataLen(uint32_t item, uint32_t format) {
    MemoryClipboardBackend* i = Item(item);
    return i ? i->GetDataLen(format) : 0;
}

bool DragServer::PasteData(uint32_t item, void* buffer, uint32_t maxLen, uint32_t format) {
    MemoryClipboardBackend* i = Item(item);
    // A null buffer with maxLen 0 passes and reaches the store, where it succeeds only for a
    // format held without bytes.
    if (!i || (!buffer && maxLen > 0)) return false;
    return i->PasteData(buffer, maxLen, format);
}

String DragServer::PasteString(uint32_t item) {
    MemoryClipboardBackend* i = Item(item);
    std::vector<unsigned char> bytes;
    // A missing item and a missing format both give an empty string, so a caller that must tell
    // them apart asks GetItemCount or HasFormat.
    if (!i || !ReadAll(*i, FORMAT_STRING, bytes)) return String();
    return TextOf(bytes);
}

String DragServer::PasteFile(uint32_t item) {
    MemoryClipboardBackend* i = Item(item);
    std::vector<unsigned char> bytes;
    if (!i || !ReadAll(*i, FORMAT_FILE, bytes)) return String();
    // The path ends at its first NUL, like text.
    return TextOf(bytes);
}

std::vector<uint32_t> DragServer::GetFormats(uint32_t item) {
    MemoryClipboardBackend* i = Item(item);
    return i ? i->GetFormats() : std::vector<uint32_t>();
}
