// Exact fraction of two longs, kept reduced with the sign in the numerator. A zero
// denominator makes the fraction invalid: it never faults, stays invalid through
// arithmetic and converts to 0.
#pragma once

#include <compare>
#include <cstdint>
#include <numeric>

class Fraction {
public:
    constexpr Fraction() = default;   // 1/1
    constexpr Fraction(long numerator, long denominator = 1) { Set(numerator, denominator); }

    constexpr long GetNumerator() const { return num_; }
    constexpr long GetDenominator() const { return den_; }
    constexpr bool IsValid() const { return den_ != 0; }

    constexpr explicit operator double() const { return IsValid() ? static_cast<double>(num_) / den_ : 0.0; }
    constexpr explicit operator long() const { return IsValid() ? num_ / den_ : 0; }   // toward zero

    friend constexpr Fraction operator*(const Fraction& a, const Fraction& b) {
        if (!a.IsValid() || !b.IsValid()) return Invalid();
        return FromWide(static_cast<__int128>(a.num_) * b.num_, static_cast<__int128>(a.den_) * b.den_);
    }
    friend constexpr Fraction operator/(const Fraction& a, const Fraction& b) {
        if (!a.IsValid() || !b.IsValid() || b.num_ == 0) return Invalid();
        return FromWide(static_cast<__int128>(a.num_) * b.den_, static_cast<__int128>(a.den_) * b.num_);
    }
    friend constexpr Fraction operator+(const Fraction& a, const Fraction& b) {
        if (!a.IsValid() || !b.IsValid()) return Invalid();
        return FromWide(static_cast<__int128>(a.num_) * b.den_ + static_cast<__int128>(b.num_) * a.den_,
                        static_cast<__int128>(a.den_) * b.den_);
    }
    friend constexpr Fraction operator-(const Fraction& a, const Fraction& b) {
        return a + Fraction(-b.num_, b.den_);
    }
    Fraction& operator*=(const Fraction& f) { return *this = *this * f; }
    Fraction& operator/=(const Fraction& f) { return *this = *this / f; }
    Fraction& operator+=(const Fraction& f) { return *this = *this + f; }
    Fraction& operator-=(const Fraction& f) { return *this = *this - f; }

    // Invalid fractions equal each other and sort before every valid one.
    friend constexpr bool operator==(const Fraction& a, const Fraction& b) {
        return a.num_ == b.num_ && a.den_ == b.den_;
    }
    friend constexpr std::strong_ordering operator<=>(const Fraction& a, const Fraction& b) {
        if (!a.IsValid() || !b.IsValid()) return a.IsValid() <=> b.IsValid();
        return static_cast<__int128>(a.num_) * b.den_ <=> static_cast<__int128>(b.num_) * a.den_;
    }

private:
    static constexpr Fraction Invalid() { Fraction f; f.num_ = 0; f.den_ = 0; return f; }

    // Reduces a wide fraction; when it does not fit into longs, halves both parts until it
    // does (the nearest representable value, not exact).
    static constexpr Fraction FromWide(__int128 n, __int128 d) {
        if (d < 0) { n = -n; d = -d; }
        const __int128 g = Gcd(n < 0 ? -n : n, d);
        if (g > 1) { n /= g; d /= g; }
        constexpr __int128 limit = static_cast<__int128>(INT64_MAX);
        while (n > limit || n < -limit || d > limit) {
            n /= 2;
            d /= 2;
        }
        if (d == 0) d = 1;
        Fraction f;
        f.Set(static_cast<long>(n), static_cast<long>(d));
        return f;
    }
    static constexpr __int128 Gcd(__int128 a, __int128 b) {
        while (b != 0) { const __int128 t = a % b; a = b; b = t; }
        return a;
    }

    constexpr void Set(long n, long d) {
        if (d == 0) { num_ = 0; den_ = 0; return; }
        if (n == LONG_MIN_VALUE || d == LONG_MIN_VALUE) {   // no positive counterpart: go wide
            *this = FromWide(n, d);
            return;
        }
        if (d < 0) { n = -n; d = -d; }
        const long g = std::gcd(n, d);
        num_ = n / g;
        den_ = d / g;
    }
    static constexpr long LONG_MIN_VALUE = INT64_MIN;

    long num_ = 1;
    long den_ = 1;
};
