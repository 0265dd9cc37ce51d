/*
 * Carries class names and view names through the drag server inside a TransferArchive. On the way
 * out the server is cleared, a new item is opened, the archive is filled and then copied under its
 * format; if a step fails, the server is cleared again so that no half-made item stays. On the way
 * in, the format is looked for on the first item, the archive is pasted and the class names are
 * read from it.
 */
#include "dialogs/views/view_transfer.h"

#include "foundation/transfer_archive.h"
#include "platform/tools/clipboard_data.h"

bool WriteViewInfoPayload(const std::vector<String>& names, TransferArchive& archive) {
    if (names.empty()) return false;
    archive.BeginWrite();
    archive.WriteLong(static_cast<int32_t>(names.size()));
    for (const String& name : names) archive.WriteString(name);
    return archive.HasData();
}

bool ReadViewInfoPayload(TransferArchive& archive, std::vector<String>& names) {
    names.clear();
    const int32_t count = archive.GetLong();
    // Every name takes at least its length word.
    if (!archive.IsOk() || count < 0 || !archive.CanHold(static_cast<uint64_t>(count), 4)) return false;
    // The names gather in a local list and reach the caller's only after the last one was read: of
    // three names with the third cut short, none is handed over.
    std::vector<String> read;
    for (int32_t i = 0; i < count; ++i) {
        String name = archive.GetString();
        if (!archive.IsOk()) return false;
        read.push_back(name);
    }
    names = std::move(read);
    return true;
}

bool PutViewInfoOnDragServer(const std::vector<String>& names) {
    DragServer::Clear();
    DragServer::NewItem();
    TransferArchive archive;
    const uint32_t format = GetViewInfoFormat();
    if (format == 0 || !WriteViewInfoPayload(names, archive) || !archive.CopyToDragServer(format)) {
        DragServer::Clear();
        return false;
    }
    return true;
}

bool IsViewInfoDragged() {
    const uint32_t format = GetViewInfoFormat();
    return format != 0 && DragServer::HasFormat(0, format);
}

bool TakeViewInfoFromDragServer(std::vector<String>& names) {
    names.clear();
    if (!IsViewInfoDragged()) return false;
    TransferArchive archive;
    return archive.PasteFromDragServer(GetViewInfoFormat()) && ReadViewInfoPayload(archive, names);
}

bool WriteViewPayload(const StringI& name, TransferArchive& archive) {
    archive.BeginWrite();
    archive.WriteStringI(name);
    return archive.HasData();
}

bool PutViewOnDragServer(const StringI& name) {
    DragServer::Clear();
    DragServer::NewItem();
    TransferArchive archive;
    const uint32_t format = GetViewFormat();
    if (format == 0 || !WriteViewPayload(name, archive) || !archive.CopyToDragServer(format)) {
        DragServer::Clear();
        return false;
    }
    return true;
}
