/*
 * Checks date and time values, their German and English text forms, and the split of a system time
 * into local date and time. Formatting goes through an International object, which takes the
 * process-wide default when it is built without arguments. The clock tests depend on two more
 * process-wide settings, the TZ variable and the clock source, so their fixture fixes the zone
 * first and puts both back afterwards.
 */
#include "platform/tools/datetime.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const International kGerman(0, LANGUAGE_GERMAN);
const International kEnglish(0, LANGUAGE_ENGLISH);

TEST(InternationalTest, DatesInBothLanguages) {
    struct Case { Date date; const char* german; const char* english; };
    // Date takes day, month, year. German keeps that order with dots, English puts the month first
    // with slashes, and the year is padded to four digits, so year 99 prints as 0099.
    const Case cases[] = {
        {Date(11, 11, 1111), "11.11.1111", "11/11/1111"},
        {Date(1, 2, 2003), "01.02.2003", "02/01/2003"},
        {Date(31, 12, 1999), "31.12.1999", "12/31/1999"},
        {Date(9, 9, 99), "09.09.0099", "09/09/0099"},
        {Date(29, 2, 2024), "29.02.2024", "02/29/2024"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kGerman.GetDate(c.date), c.german);
        EXPECT_EQ(kEnglish.GetDate(c.date), c.english);
    }
}

TEST(InternationalTest, TimesAre24HourAndZeroPadded) {
    struct Case { Time time; bool sec, hund; const char* german; const char* english; };
    const Case cases[] = {
        {Time(11, 11, 11), true, false, "11:11:11", "11:11:11"},
        {Time(0, 5, 7, 3), true, false, "00:05:07", "00:05:07"},
        {Time(23, 59, 58, 42), true, true, "23:59:58,42", "23:59:58.42"},
        {Time(13, 4, 9), false, false, "13:04", "13:04"},
        {Time(13, 4, 9, 50), false, true, "13:04", "13:04"},   // hundredths only with seconds
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kGerman.GetTime(c.time, c.sec, c.hund), c.german);
        EXPECT_EQ(kEnglish.GetTime(c.time, c.sec, c.hund), c.english);
    }
    EXPECT_EQ(kEnglish.GetTime(Time(7, 8, 9, 10)), "07:08:09");   // defaults: seconds, no hundredths
}

// Zero padding makes this hold: two digits, two digits and four digits plus two separators give 10
// characters in either language.
TEST(InternationalTest, EqualWidthForEveryDate) {
    // The status bar sizes its date field from 11 November 1111.
    const auto width = kGerman.GetDate(Date(11, 11, 1111)).Len();
    EXPECT_EQ(kGerman.GetDate(Date(1, 1, 2001)).Len(), width);
    EXPECT_EQ(kEnglish.GetDate(Date(1, 1, 2001)).Len(), width);
}

TEST(InternationalTest, LanguageAndDefault) {
    EXPECT_EQ(kGerman.GetLanguage(), 0x0407);
    EXPECT_EQ(kEnglish.GetLanguage(), 9);
    // 0x0807 and 0x0407 share the low part 0x07, which names the language, and differ only in the
    // region; 0x0409 has 0x09 there.
    EXPECT_TRUE(International(0, 0x0807).IsGerman());   // Swiss German: German formats
    EXPECT_FALSE(International(0, 0x0409).IsGerman());

    // The default is shared by the whole process, so it is kept here and restored in the last line
    // of the test.
    const International saved = International::GetDefault();
    EXPECT_EQ(International().GetLanguage(), saved.GetLanguage());

    International::SetDefault(kGerman);
    const International copy;   // taken now, kept afterwards
    EXPECT_EQ(copy.GetLanguage(), 0x0407);
    EXPECT_EQ(copy.GetDate(Date(3, 4, 2005)), "03.04.2005");
    International::SetDefault(kEnglish);
    EXPECT_EQ(copy.GetDate(Date(3, 4, 2005)), "03.04.2005");
    EXPECT_EQ(International().GetDate(Date(3, 4, 2005)), "04/03/2005");
    International::SetDefault(saved);
}

TEST(DateTest, CompareAndCalendar) {
    EXPECT_LT(Date(31, 12, 1999), Date(1, 1, 2000));
    // The month outranks the day: 2 January sorts before 1 February although its day number is
    // larger.
    EXPECT_LT(Date(2, 1, 2000), Date(1, 2, 2000));
    EXPECT_EQ(Date(5, 6, 2007), Date(5, 6, 2007));
    EXPECT_LT(Time(9, 59, 59, 99), Time(10, 0));
    EXPECT_TRUE(Date(29, 2, 2000).IsValid());
    // Centuries are leap years only when divisible by 400, so 2000 has a 29 February and 1900 does
    // not.
    EXPECT_FALSE(Date(29, 2, 1900).IsValid());
    EXPECT_TRUE(Date(29, 2, 2024).IsValid());
    EXPECT_FALSE(Date(31, 4, 2024).IsValid());
    EXPECT_FALSE(Date(1, 13, 2024).IsValid());
    EXPECT_FALSE(Date(0, 1, 2024).IsValid());
}

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied into a string because setenv may invalidate the pointer getenv returned. The
        // separate flag tells an unset TZ from an empty one.
        savedTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        SetClockSource(nullptr);
        if (hadTz_) setenv("TZ", savedTz_.c_str(), 1); else unsetenv("TZ");
        tzset();
    }
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(ClockTest, SplitLocalTime) {
    struct Case { std::time_t t; Date date; Time time; };
    const Case cases[] = {
        {0, Date(1, 1, 1970), Time(0, 0, 0)},
        {951782400, Date(29, 2, 2000), Time(0, 0, 0)},
        {1700000000, Date(14, 11, 2023), Time(22, 13, 20)},
        {-86399, Date(31, 12, 1969), Time(0, 0, 1)},
    };
    for (const auto& c : cases) {
        // These start values differ from the expected ones, so outputs left unwritten would show
        // up as failures.
        Date d(1, 1, 1);
        Time t(1, 1);
        SplitLocalTime(c.t, d, t);
        EXPECT_EQ(d, c.date) << c.t;
        EXPECT_EQ(t, c.time) << c.t;
    }
}

TEST_F(ClockTest, LocalMeansTheTimeZone) {
    // POSIX counts the offset westwards, so -1 means one hour ahead of UTC: 22:13:20 becomes
    // 23:13:20.
    setenv("TZ", "CET-1", 1);   // one hour east, no daylight saving
    tzset();
    Date d(1, 1, 1);
    Time t(0, 0);
    SplitLocalTime(1700000000, d, t);
    EXPECT_EQ(d, Date(14, 11, 2023));
    EXPECT_EQ(t, Time(23, 13, 20));
}

TEST_F(ClockTest, TodayAndNowFollowTheClockSource) {
    using namespace std::chrono;
    // The 456 milliseconds are cut, not rounded, to 45 hundredths.
    SetClockSource([] { return system_clock::from_time_t(1700000000) + milliseconds(456); });
    EXPECT_EQ(Date::Today(), Date(14, 11, 2023));
    EXPECT_EQ(Date(), Date(14, 11, 2023));
    EXPECT_EQ(Time::Now(), Time(22, 13, 20, 45));
    EXPECT_EQ(Time().Get100Sec(), 45);
    SetClockSource(nullptr);
    // Only a lower bound is possible, since the real clock is running again.
    EXPECT_GE(Date::Today().GetYear(), 2024);
}

}  // namespace
