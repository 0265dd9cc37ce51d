// The system clipboard as the backend of `Clipboard` (platform/tools/clipboard_data.h).
// The application installs it when it makes the toolkit, so data copied by another
// program, or another instance of this one, is seen and ours is seen by them.
//
// Formats travel as exchange_mime.h says. A clear followed by several CopyData calls
// leaves every format on the clipboard: the formats copied since the clear are put
// there again together after each one. HasFormat, GetDataLen, PasteData and
// GetFormats read whatever the system clipboard holds at the moment.
//
// Installing it also installs the encoders of Clipboard::CopyBitmap (PNG, as
// image/png) and Clipboard::CopyGDIMetaFile (SVG and PNG, as image/svg+xml and
// image/png).
#pragma once

class ClipboardBackend;

// Makes the system clipboard the one `Clipboard` uses (needs the toolkit).
void InstallSystemClipboard();
ClipboardBackend& GetSystemClipboardBackend();
