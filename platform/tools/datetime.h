// Calendar dates, times of day, the clock, and the German and English number and date
// conventions. Nothing here reads the system locale.
#pragma once

#include "platform/tools/string.h"

#include <chrono>
#include <compare>
#include <cstdint>
#include <ctime>
#include <functional>
#include <iosfwd>

// Source of "now" for Date::Today and Time::Now. Tests install a fixed clock; an empty
// function restores the system clock.
using ClockSource = std::function<std::chrono::system_clock::time_point()>;
void SetClockSource(ClockSource source);
std::chrono::system_clock::time_point ClockNow();

class Date {
public:
    Date() : Date(Today()) {}   // today
    constexpr Date(uint16_t day, uint16_t month, uint16_t year) : day_(day), month_(month), year_(year) {}

    static Date Today();

    constexpr uint16_t GetDay() const { return day_; }
    constexpr uint16_t GetMonth() const { return month_; }
    constexpr uint16_t GetYear() const { return year_; }
    void ChangeDay(uint16_t day) { day_ = day; }
    void ChangeMonth(uint16_t month) { month_ = month; }
    void ChangeYear(uint16_t year) { year_ = year; }
    // YYYYMMDD as one number; orders like the date.
    constexpr uint32_t GetDate() const { return year_ * 10000u + month_ * 100u + day_; }

    static bool IsLeapYear(uint16_t year);
    static uint16_t GetDaysInMonth(uint16_t month, uint16_t year);   // 0 for a bad month
    bool IsValid() const;

    friend constexpr bool operator==(const Date& a, const Date& b) { return a.GetDate() == b.GetDate(); }
    friend constexpr std::strong_ordering operator<=>(const Date& a, const Date& b) {
        return a.GetDate() <=> b.GetDate();
    }

private:
    uint16_t day_;
    uint16_t month_;
    uint16_t year_;
};

class Time {
public:
    Time() : Time(Now()) {}   // now
    constexpr Time(uint16_t hour, uint16_t minute, uint16_t second = 0, uint16_t hundredths = 0)
        : hour_(hour), minute_(minute), second_(second), hundredths_(hundredths) {}

    static Time Now();

    constexpr uint16_t GetHour() const { return hour_; }
    constexpr uint16_t GetMin() const { return minute_; }
    constexpr uint16_t GetSec() const { return second_; }
    constexpr uint16_t Get100Sec() const { return hundredths_; }
    void ChangeHour(uint16_t v) { hour_ = v; }
    void ChangeMin(uint16_t v) { minute_ = v; }
    void ChangeSec(uint16_t v) { second_ = v; }
    void Change100Sec(uint16_t v) { hundredths_ = v; }
    // HHMMSShh as one number; orders like the time.
    constexpr uint32_t GetTime() const {
        return hour_ * 1000000u + minute_ * 10000u + second_ * 100u + hundredths_;
    }

    friend constexpr bool operator==(const Time& a, const Time& b) { return a.GetTime() == b.GetTime(); }
    friend constexpr std::strong_ordering operator<=>(const Time& a, const Time& b) {
        return a.GetTime() <=> b.GetTime();
    }

private:
    uint16_t hour_;
    uint16_t minute_;
    uint16_t second_;
    uint16_t hundredths_;
};

// C time value broken down as local time (the TZ setting); hundredths are 0.
void SplitLocalTime(std::time_t t, Date& date, Time& time);

// Plain "D.M.YYYY" and "H:MM:SS.hh" for test output and diagnostics.
std::ostream& operator<<(std::ostream& os, const Date& d);
std::ostream& operator<<(std::ostream& os, const Time& t);

inline constexpr uint16_t COUNTRY_DONTKNOW = 0;
inline constexpr uint16_t LANGUAGE_ENGLISH = 9;
inline constexpr uint16_t LANGUAGE_GERMAN = 0x0407;

// Number and date conventions. German (any language whose primary part is 7):
// DD.MM.YYYY, HH:MM:SS,hh; everything else English: MM/DD/YYYY, HH:MM:SS.hh. Both
// 24-hour, zero padded, years of at least four digits.
class International {
public:
    International();   // a copy of the default
    International(uint16_t country, uint16_t language);

    uint16_t GetCountry() const { return country_; }
    uint16_t GetLanguage() const { return language_; }
    bool IsGerman() const { return (language_ & 0x3FF) == 0x07; }

    String GetDate(const Date& date) const;
    String GetTime(const Time& time, bool withSeconds = true, bool withHundredths = false) const;

    // Case conversion and comparison as String does (Latin-1 letters included).
    String Upper(const String& text) const { return text.Upper(); }
    String Lower(const String& text) const { return text.Lower(); }
    int Compare(const String& a, const String& b, bool ignoreCase = false) const {
        return ignoreCase ? a.CompareIgnoreCase(b) : a.Compare(b);
    }

    // The process-wide default (English until set).
    static void SetDefault(const International& intl);
    static const International& GetDefault();

    friend bool operator==(const International&, const International&) = default;

private:
    uint16_t country_ = COUNTRY_DONTKNOW;
    uint16_t language_ = LANGUAGE_ENGLISH;
};
