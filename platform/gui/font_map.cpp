/*
 * Maps the platform's Font to a QFont and back. On the way out the family list is settled first,
 * from the substitution table, the application font and the pitch rule; style attributes follow,
 * and then the size, as points in ToQFont or as pixels of a paint device in ToDeviceQFont, which
 * keeps recent results per thread. Families can be looked up only after the font files are
 * registered, so the code that needs them calls RegisterFreeFonts itself.
 */
#include "platform/gui/font_map.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gui/qt_bridge.h"

namespace {

constexpr const char* kSans = "Liberation Sans";
constexpr const char* kSerif = "Liberation Serif";
constexpr const char* kMono = "Liberation Mono";
constexpr const char* kSystem = "DejaVu Sans";
constexpr const char* kMonoWide = "DejaVu Sans Mono";

// Windows font names and the free fonts that stand in for them.
const struct {
    const char* windows;
    const char* free;
} kSubstitutes[] = {
    {"MS Sans Serif", kSans},     {"Arial", kSans},          {"Helv", kSans},
    {"Helvetica", kSans},         {"Small Fonts", kSans},    {"System", kSystem},
    {"Modern", kSans},            {"MS Serif", kSerif},      {"Times New Roman", kSerif},
    {"Tms Rmn", kSerif},          {"Times", kSerif},         {"Roman", kSerif},
    {"Courier New", kMono},       {"Courier", kMono},        {"Fixedsys", kMonoWide},
    {"Terminal", kMonoWide},      {"Lucida Console", kMonoWide},
};

// The font files the table needs.
const char* const kFontFiles[] = {
    "LiberationSans-Regular.ttf",  "LiberationSans-Bold.ttf",  "LiberationSans-Italic.ttf",
    "LiberationSans-BoldItalic.ttf", "LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf",
    "LiberationSerif-Italic.ttf",  "LiberationSerif-BoldItalic.ttf", "LiberationMono-Regular.ttf",
    "LiberationMono-Bold.ttf",     "LiberationMono-Italic.ttf", "LiberationMono-BoldItalic.ttf",
    "DejaVuSans.ttf",              "DejaVuSans-Bold.ttf",      "DejaVuSansMono.ttf",
    "DejaVuSansMono-Bold.ttf",
};

// The order is the priority, since the first directory that has a file is the one used.
// ZUB_FONT_DIR may hold several directories separated by colons. The directory beside the program
// needs a QCoreApplication; a registration that runs before there is one goes without it for the
// whole process.
QStringList FontDirectories() {
    QStringList dirs;
    const QString env = qEnvironmentVariable("ZUB_FONT_DIR");
    if (!env.isEmpty()) dirs += env.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (QCoreApplication::instance()) dirs += QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
    dirs += QStringLiteral("/usr/share/fonts/truetype/liberation2");
    dirs += QStringLiteral("/usr/share/fonts/truetype/liberation");
    dirs += QStringLiteral("/usr/share/fonts/truetype/dejavu");
    return dirs;
}

// Pitch is tested before the Roman family, so a Roman font asked for with fixed pitch gets
// Liberation Mono, not Liberation Serif.
const char* FreeFontOf(const Font& font) {
    if (font.GetPitch() == PITCH_FIXED || font.GetFamily() == FAMILY_MODERN) return kMono;
    if (font.GetFamily() == FAMILY_ROMAN) return kSerif;
    return kSans;
}

}  // namespace

int RegisterFreeFonts() {
    // -1 means not yet tried; 0 counts as done, so a run that finds no files is not repeated.
    static int registered = -1;
    if (registered >= 0) return registered;
    registered = 0;
    const QStringList dirs = FontDirectories();
    for (const char* file : kFontFiles) {
        for (const QString& dir : dirs) {
            const QString path = dir + QLatin1Char('/') + QLatin1String(file);
            if (!QFileInfo::exists(path)) continue;
            if (QFontDatabase::addApplicationFont(path) >= 0) ++registered;
            // The search for a file ends at the first directory that has it, whether or not Qt
            // accepted the font.
            break;
        }
    }
    return registered;
}

QString SubstituteFontName(const String& name) {
    // The whole name has to match, apart from case and outer blanks: " arial " gives Liberation
    // Sans, "Arial Narrow" gives the null string.
    const QString q = ToQString(name).trimmed();
    for (const auto& s : kSubstitutes)
        if (q.compare(QLatin1String(s.windows), Qt::CaseInsensitive) == 0) return QLatin1String(s.free);
    return QString();
}

namespace {

QStringList MapRequestedFamilies(const Font& font);

bool IsFixedPitchFamily(const QString& family) {
    // Registration has to come first because the answer is kept for good: a free font asked about
    // too early would stay marked as not fixed-pitch.
    RegisterFreeFonts();
    static QHash<QString, bool> known;   // GUI thread only
    const QString key = family.toLower();
    auto it = known.constFind(key);
    if (it == known.constEnd())
        it = known.insert(key, QFontDatabase::families().contains(family, Qt::CaseInsensitive) &&
                                   QFontDatabase::isFixedPitch(family));
    return it.value();
}

}  // namespace

QStringList MapFontFamilies(const Font& font) {
    // Arial asked for with fixed pitch maps to Liberation Sans, which is proportional, and so ends
    // as Liberation Mono. The pitch tested is the font's own, not one taken over from the
    // application font.
    QStringList families = MapRequestedFamilies(font);
    // Text of a font asked for with fixed pitch is laid out in cells: a
    // proportional family (the application font's, or a name that is not
    // fixed-pitch) never stands in for it.
    if (font.GetPitch() == PITCH_FIXED && (families.isEmpty() || !IsFixedPitchFamily(families.front())))
        return {QLatin1String(kMono)};
    return families;
}

namespace {

QStringList MapRequestedFamilies(const Font& font) {
    if (ToQString(font.GetName()).trimmed().isEmpty()) {
        // An empty name stands for the application font, with its family and pitch
        // where the font leaves them open.
        const Font& app = OutputDevice::GetApplicationFont();
        if (!ToQString(app.GetName()).trimmed().isEmpty()) {
            Font named = font;
            named.ChangeName(app.GetName());
            if (named.GetFamily() == FAMILY_DONTKNOW) named.ChangeFamily(app.GetFamily());
            if (named.GetPitch() == PITCH_DONTKNOW) named.ChangePitch(app.GetPitch());
            // The copy has a name that is not blank, so the recursion ends after this one step.
            return MapRequestedFamilies(named);
        }
    }
    // A table name stands alone. Another name gets a free font behind it: Verdana with the Roman
    // family gives Verdana, then Liberation Serif.
    const QString sub = SubstituteFontName(font.GetName());
    if (!sub.isEmpty()) return {sub};
    const QString fallback = QLatin1String(FreeFontOf(font));
    const QString name = ToQString(font.GetName()).trimmed();
    if (name.isEmpty() || name.compare(fallback, Qt::CaseInsensitive) == 0) return {fallback};
    return {name, fallback};
}

}  // namespace

namespace {

void ApplyAttributes(QFont& f, const Font& font) {
    RegisterFreeFonts();   // before the first font is made
    f.setFamilies(MapFontFamilies(font));
    switch (font.GetFamily()) {
    case FAMILY_ROMAN: f.setStyleHint(QFont::Serif); break;
    case FAMILY_MODERN: f.setStyleHint(QFont::TypeWriter); break;
    case FAMILY_SCRIPT: f.setStyleHint(QFont::Cursive); break;
    case FAMILY_DECORATIVE: f.setStyleHint(QFont::Decorative); break;
    case FAMILY_SWISS: f.setStyleHint(QFont::SansSerif); break;
    case FAMILY_SYSTEM: f.setStyleHint(QFont::Decorative); break;
    default: break;
    }
    if (font.GetPitch() == PITCH_FIXED) f.setFixedPitch(true);
    switch (font.GetWeight()) {
    case WEIGHT_LIGHT: f.setWeight(QFont::Light); break;
    case WEIGHT_BOLD: f.setWeight(QFont::Bold); break;
    default: f.setWeight(QFont::Normal); break;
    }
    f.setItalic(font.IsItalic());
    f.setUnderline(font.GetUnderline() != UNDERLINE_NONE);
    f.setStrikeOut(font.IsStrikeout());
}

}  // namespace

QFont ToQFont(const Font& font) {
    QFont f;
    ApplyAttributes(f, font);
    // The height is taken as points one for one; a caller that counts in tenths has to set the
    // size again, as DialogFont does. With height 0 Qt's default size stays.
    if (font.GetSize().Height() > 0) f.setPointSizeF(double(font.GetSize().Height()));
    return f;
}

namespace {

QFont MakeDeviceQFont(const DeviceState& state, const QPaintDevice* device, double dpiY) {
    QFont f;
    ApplyAttributes(f, state.font);
    // Without a height 12 pixels are taken. 16 pixels at 96 dpi become 16 * 72 / 96 = 12 points.
    const double px = state.fontHeight > 0 ? state.fontHeight : 12.0;
    // Point sizes relative to the paint device, so that its resolution gives these pixels.
    f.setPointSizeF(std::max(0.1, px * 72.0 / dpiY));
    if (state.fontWidth > 0) {
        // Measured once the size is set, because the stretch is a percentage of the natural width:
        // 6 wanted against an average of 8 gives 75. QFont accepts 1 to 4000, hence the clamp.
        const double natural = QFontMetricsF(f, device).averageCharWidth();
        if (natural > 0) f.setStretch(std::clamp(int(std::lround(100.0 * state.fontWidth / natural)), 1, 4000));
    }
    return f;
}

}  // namespace

QFont ToDeviceQFont(const DeviceState& state, const QPaintDevice* device) {
    const double dpiY = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    // The fonts made last, by all they are made from (text painted run by run
    // asks for the same few fonts again and again; a font made afresh also
    // looks its glyphs up afresh).
    struct Made {
        Font font, application;
        double height, width, dpiY;
        QFont made;
    };
    static thread_local std::vector<Made> made;
    static thread_local size_t next = 0;
    constexpr size_t kKept = 32;
    // Part of the key because an empty font name resolves to the application font; once that
    // changes, the old entries no longer match.
    const Font& application = OutputDevice::GetApplicationFont();
    for (const Made& m : made)
        if (m.height == state.fontHeight && m.width == state.fontWidth && m.dpiY == dpiY && m.font == state.font &&
            m.application == application)
            return m.made;
    Made entry{state.font, application, state.fontHeight, state.fontWidth, dpiY,
               MakeDeviceQFont(state, device, dpiY)};
    if (made.size() < kKept) {
        made.push_back(std::move(entry));
        return made.back().made;
    }
    // When 32 fonts are kept, slots are overwritten in turn from 0 on, so the entry made longest
    // ago goes first, however often it was used.
    made[next] = std::move(entry);
    const QFont& result = made[next].made;
    next = (next + 1) % kKept;
    return result;
}

Font FromQFont(const QFont& qfont) {
    // QFontInfo tells what Qt really found, not what was asked for. The size becomes whole points,
    // so 10.5 gives 11.
    const QFontInfo info(qfont);
    Font f(FromQString(info.family()), Size(0, std::lround(info.pointSizeF())));
    f.ChangeWeight(info.weight() >= QFont::DemiBold ? WEIGHT_BOLD : info.weight() <= QFont::Light ? WEIGHT_LIGHT : WEIGHT_NORMAL);
    f.ChangeItalic(info.italic());
    f.ChangeUnderline(info.underline() ? UNDERLINE_SINGLE : UNDERLINE_NONE);
    f.ChangeStrikeout(info.strikeOut());
    f.ChangePitch(info.fixedPitch() ? PITCH_FIXED : PITCH_VARIABLE);
    return f;
}
