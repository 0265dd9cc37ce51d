// Byte-level clipboard and drag data. Payloads are passed unchanged; formats are the
// ids of exchange.h. The clipboard goes through a replaceable backend (in-process
// memory unless the windowing layer installs the system clipboard); the drag server is
// the in-process store that drags are filled into and drops are read from.
#pragma once

#include "platform/tools/bitmap.h"
#include "platform/tools/drop_event.h"
#include "platform/tools/exchange.h"
#include "platform/tools/metafile.h"
#include "platform/tools/string.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ClipboardBackend {
public:
    virtual ~ClipboardBackend() = default;
    // Clear, then any number of CopyData calls: every format copied since the clear stays.
    virtual void Clear() = 0;
    virtual bool CopyData(const void* data, uint32_t len, uint32_t format) = 0;
    virtual bool HasFormat(uint32_t format) = 0;
    virtual uint32_t GetDataLen(uint32_t format) = 0;   // exact byte count, 0 when absent
    // Copies at most maxLen bytes; false when the format is absent.
    virtual bool PasteData(void* buffer, uint32_t maxLen, uint32_t format) = 0;
    virtual std::vector<uint32_t> GetFormats() = 0;      // in the order they were copied
};

// The default backend: formats in process memory.
class MemoryClipboardBackend : public ClipboardBackend {
public:
    void Clear() override { entries_.clear(); }
    bool CopyData(const void* data, uint32_t len, uint32_t format) override;
    bool HasFormat(uint32_t format) override { return Find(format) != nullptr; }
    uint32_t GetDataLen(uint32_t format) override;
    bool PasteData(void* buffer, uint32_t maxLen, uint32_t format) override;
    std::vector<uint32_t> GetFormats() override;

private:
    struct Entry {
        uint32_t format;
        std::vector<unsigned char> bytes;
    };
    Entry* Find(uint32_t format);
    std::vector<Entry> entries_;
};

class Clipboard {
public:
    static void Clear();
    // Adds (or replaces) one format; `unused` is accepted and ignored. False for a null
    // buffer with a non-zero length or a format id of 0.
    static bool CopyData(const void* data, uint32_t len, uint32_t format, uint32_t unused = 0);
    static bool HasFormat(uint32_t format);
    static uint32_t GetDataLen(uint32_t format);
    static bool PasteData(void* buffer, uint32_t maxLen, uint32_t format);
    static std::vector<uint32_t> GetFormats();

    // Text as FORMAT_STRING. CopyString adds (or replaces) the text beside the formats
    // already there, as CopyData does, and puts the bytes without a NUL; PasteString stops
    // at the first NUL and gives "" when no text is there.
    static bool CopyString(const String& text);
    static String PasteString();
    // Pictures: a bitmap as FORMAT_BITMAP (PNG bytes); a drawing as FORMAT_GDIMETAFILE
    // (SVG) together with its picture as FORMAT_BITMAP. Both add to the formats there,
    // as CopyData does; false while no encoder is installed or the picture is empty.
    // PasteBitmap decodes FORMAT_BITMAP (an empty bitmap when there is none).
    static bool CopyBitmap(const Bitmap& bitmap);
    static bool CopyGDIMetaFile(const GDIMetaFile& metafile);
    static Bitmap PasteBitmap();
    // The encoders of those pictures; the windowing layer installs them at start.
    struct PictureEncoders {
        std::function<std::string(const Bitmap&)> bitmapPng;
        std::function<std::string(const GDIMetaFile&)> metaFilePng;
        std::function<std::string(const GDIMetaFile&)> metaFileSvg;
    };
    static void SetPictureEncoders(PictureEncoders encoders);

    // Installs the backend (not owned); null restores the in-process one.
    static void SetBackend(ClipboardBackend* backend);
    static ClipboardBackend& GetBackend();
};

// The drag store: a list of items, each holding formats. Item 0 is what a drop reads.
// CopyData, CopyString and CopyFile write into the current item (the last one started;
// the first write after Clear starts item 0 by itself).
class DragServer {
public:
    static void Clear();
    static void NewItem();
    static bool CopyData(const void* data, uint32_t len, uint32_t format, uint32_t unused = 0);
    static bool CopyString(const String& text);   // FORMAT_STRING
    static bool CopyFile(const String& path);     // FORMAT_FILE, the path's bytes

    static uint32_t GetItemCount();
    static bool HasFormat(uint32_t item, uint32_t format);
    static uint32_t GetDataLen(uint32_t item, uint32_t format);   // 0 when absent
    static bool PasteData(uint32_t item, void* buffer, uint32_t maxLen, uint32_t format);
    static String PasteString(uint32_t item);     // "" when absent
    static String PasteFile(uint32_t item);       // "" when the item holds no file
    static std::vector<uint32_t> GetFormats(uint32_t item);
};
