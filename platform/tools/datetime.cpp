/*
 * Reads the clock, splits it into local date and time, and formats both in the German or English
 * style. Date::Today and Time::Now each ask ClockNow and keep one half of what Split returns, so a
 * pair of calls around midnight can straddle two days. The clock source and the default
 * International are process-wide statics, created on first use.
 */
#include "platform/tools/datetime.h"

#include <cstdio>
#include <ostream>

namespace {

ClockSource& Clock() {
    static ClockSource source;
    return source;
}

International& DefaultIntl() {
    static International intl(COUNTRY_DONTKNOW, LANGUAGE_ENGLISH);
    return intl;
}

void Split(std::chrono::system_clock::time_point now, Date& date, Time& time) {
    using namespace std::chrono;
    // Rounding down keeps the rest between 0 and 999 ms even before 1970: -0.25 s becomes second
    // -1 with 750 ms left, hence 75 hundredths.
    const auto secs = floor<seconds>(now);
    SplitLocalTime(system_clock::to_time_t(secs), date, time);
    const auto rest = duration_cast<milliseconds>(now - secs).count();
    time.Change100Sec(static_cast<uint16_t>(rest / 10));
}

String Pad(unsigned value, int width) {
    char buf[16];
    // The width is a minimum: 7 with width 2 gives "07", while 12345 with width 4 keeps its five
    // digits.
    std::snprintf(buf, sizeof buf, "%0*u", width, value);
    return String(buf);
}

}  // namespace

void SetClockSource(ClockSource source) {
    Clock() = std::move(source);
}

std::chrono::system_clock::time_point ClockNow() {
    // An empty source counts as false and selects the system clock.
    return Clock() ? Clock()() : std::chrono::system_clock::now();
}

void SplitLocalTime(std::time_t t, Date& date, Time& time) {
    std::tm tm{};
    // localtime_r returns null when the time cannot be represented, for instance when the year
    // overflows; the outputs then get a fixed date.
    if (!localtime_r(&t, &tm)) {
        date = Date(1, 1, 1970);
        time = Time(0, 0);
        return;
    }
    // tm_mon counts from 0 and tm_year from 1900, so 1 and 124 mean February 2024.
    date = Date(static_cast<uint16_t>(tm.tm_mday), static_cast<uint16_t>(tm.tm_mon + 1),
                static_cast<uint16_t>(tm.tm_year + 1900));
    time = Time(static_cast<uint16_t>(tm.tm_hour), static_cast<uint16_t>(tm.tm_min),
                static_cast<uint16_t>(tm.tm_sec), 0);
}

Date Date::Today() {
    // The explicit values matter: the default constructor calls Today and would recurse without
    // end.
    Date d(1, 1, 1970);
    Time t(0, 0);
    Split(ClockNow(), d, t);
    return d;
}

bool Date::IsLeapYear(uint16_t year) {
    // 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

uint16_t Date::GetDaysInMonth(uint16_t month, uint16_t year) {
    static constexpr uint16_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool Date::IsValid() const {
    // A bad month has 0 days, so no day passes.
    return day_ >= 1 && day_ <= GetDaysInMonth(month_, year_);
}

Time Time::Now() {
    // Built with values for the same reason as in Today, since Time() calls Now.
    Date d(1, 1, 1970);
    Time t(0, 0);
    Split(ClockNow(), d, t);
    return t;
}

International::International() : International(GetDefault()) {}

International::International(uint16_t country, uint16_t language) : country_(country), language_(language) {}

String International::GetDate(const Date& date) const {
    const String day = Pad(date.GetDay(), 2);
    const String month = Pad(date.GetMonth(), 2);
    const String year = Pad(date.GetYear(), 4);
    if (IsGerman()) return day + "." + month + "." + year;
    return month + "/" + day + "/" + year;
}

String International::GetTime(const Time& time, bool withSeconds, bool withHundredths) const {
    String text = Pad(time.GetHour(), 2) + ":" + Pad(time.GetMin(), 2);
    if (withSeconds) {
        text += ":";
        text += Pad(time.GetSec(), 2);
        // Hundredths appear only after seconds; withHundredths alone has no effect.
        if (withHundredths) {
            text += IsGerman() ? ',' : '.';
            text += Pad(time.Get100Sec(), 2);
        }
    }
    return text;
}

void International::SetDefault(const International& intl) {
    DefaultIntl() = intl;
}

const International& International::GetDefault() {
    // Refers to the shared object, so a later SetDefault shows through a reference kept by the
    // caller.
    return DefaultIntl();
}

std::ostream& operator<<(std::ostream& os, const Date& d) {
    return os << d.GetDay() << '.' << d.GetMonth() << '.' << d.GetYear();
}

std::ostream& operator<<(std::ostream& os, const Time& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%u:%02u:%02u.%02u", unsigned{t.GetHour()}, unsigned{t.GetMin()},
                  unsigned{t.GetSec()}, unsigned{t.Get100Sec()});
    return os << buf;
}
