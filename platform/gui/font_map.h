// Fonts on the screen: the free metric-compatible fonts the application registers and
// the one table that maps Windows font names onto them. A Font keeps the name it was
// given; only the Qt font made from it uses the substitute.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include "platform/tools/font.h"
#include "platform/tools/output_device.h"

class QPaintDevice;

// Registers the free fonts (Liberation, DejaVu) with Qt, once per process, before the
// first font is made: the files found in $ZUB_FONT_DIR, in "fonts" beside the program,
// or where Debian installs them. Returns how many font files are registered.
int RegisterFreeFonts();

// The free font a Windows font name stands for ("Arial" -> "Liberation Sans"), or an
// empty string for a name the table does not have.
QString SubstituteFontName(const String& name);

// The families Qt is asked for, best first: the substitute of a Windows name; any other
// name as given, followed by the free font of its family number and pitch. An empty
// name is the application font's (OutputDevice::GetApplicationFont), or, while that
// has none either, the free font alone. The list is never empty.
QStringList MapFontFamilies(const Font& font);

// The Qt font for drawing with a device state on a paint device (sizes in its pixels).
QFont ToDeviceQFont(const DeviceState& state, const QPaintDevice* device);

// A font description of a Qt font: its real family, its size in points, weight,
// italic, underline, strikeout and pitch.
Font FromQFont(const QFont& font);
