// Exchange formats on Qt's MIME data, shared by the system clipboard and drag and
// drop. Registered formats travel as "application/x-zub-<name>" with their bytes
// unchanged, text as text/plain (Windows-1252 bytes <-> Unicode), file names as
// text/uri-list (local files), formats 2 and 3 as image/png and image/svg+xml.
// Layer-internal.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

#include "platform/tools/string.h"

class QMimeData;

// Windows-1252 bytes <-> Unicode, every byte kept (no length limit).
QString TextFromBytes(const QByteArray& bytes);
QByteArray BytesFromText(const QString& text);

// Puts one format into the MIME data (replacing what it had of that format); false for
// an id that names no known format. The bytes of FORMAT_FILE are one path.
bool PutExchangeFormat(QMimeData& mime, uint32_t format, const QByteArray& bytes);
// The formats the MIME data holds, in its order, each once.
std::vector<uint32_t> ExchangeFormatsOf(const QMimeData& mime);
bool HasExchangeFormat(const QMimeData& mime, uint32_t format);
// The bytes of a format; false when absent. FORMAT_FILE gives the first local file.
bool GetExchangeFormat(const QMimeData& mime, uint32_t format, QByteArray& bytes);
// The local files of a text/uri-list, as program paths.
std::vector<String> LocalFilesOf(const QMimeData& mime);
// A local file's name between the program and Qt: the bytes the file system holds,
// so that names beyond the program's code page survive both ways.
QString LocalFileToQString(const String& path);
String LocalFileFromQString(const QString& path);

// The drag server's contents as MIME data: every format of item 0, and the files of
// all items together as one text/uri-list. The caller owns the result.
QMimeData* MimeFromDragServer();
// Fills the drag server as a drop from another program does: one item per local
// file (item i holds file i), and text, registered formats, images and drawings in
// item 0.
void FillDragServerFromMime(const QMimeData& mime);
