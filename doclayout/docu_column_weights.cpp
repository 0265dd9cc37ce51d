/*
 * Keeps one float weight per table column and turns the weights into percentages and pixel widths.
 * total_ is the sum as of the last Layout, and no other method updates it, so after columns are
 * inserted, removed or given a new width, Layout has to run before the percentages are right
 * again. The one-percent steps and the splitter only move weight between columns and keep the sum,
 * so they need no new layout.
 */
#include "doclayout/docu_column_weights.h"

#include <cstddef>
#include <utility>

float DocuColumnWeights::GetWeight(int32_t index) const { return Valid(index) ? widths_[size_t(index)] : 0.0f; }

void DocuColumnWeights::SetWidth(int32_t index, float weight) {
    if (Valid(index)) widths_[size_t(index)] = weight;
}

void DocuColumnWeights::SetColumnCount(int32_t n) { widths_.assign(size_t(n > 0 ? n : 0), 0.0f); }

void DocuColumnWeights::InsertColumns(int32_t place, int32_t n, int32_t percent) {
    if (n < 0 || place < 0 || place > GetCount()) return;
    float weight = 100.0f;
    const int32_t rest = 100 - n * percent;
    // Solves weight / (total + n * weight) = percent / 100: with total 300, n 1 and percent 25,
    // 300 * 25 / 75 gives 100, a quarter of the new 400. When n * percent reaches 100 there is no
    // solution and the weight stays 100.
    if (total_ != 0.0f && rest > 0) weight = total_ * float(percent) / float(rest);
    widths_.insert(widths_.begin() + place, size_t(n), weight);
}

void DocuColumnWeights::RemoveColumn(int32_t index) {
    if (Valid(index)) widths_.erase(widths_.begin() + index);
}

bool DocuColumnWeights::SwapColumns(int32_t a, int32_t b) {
    if (!Valid(a) || !Valid(b) || a == b) return false;
    std::swap(widths_[size_t(a)], widths_[size_t(b)]);
    return true;
}

double DocuColumnWeights::GetWidthPercent(int32_t index) const {
    if (!Valid(index) || total_ == 0.0f) return 0.0;
    return double(widths_[size_t(index)]) * 100.0 / double(total_);
}

bool DocuColumnWeights::MakeBigger(int32_t index) {
    const int32_t n = GetCount();
    if (!Valid(index) || GetWidthPercent(index) > 102 - 2 * n) return false;
    int32_t k = n - 1;
    // Others under 2 percent give nothing, so k becomes the number of donors; the second loop
    // repeats the test to pick the same ones. With a total of 200 and two donors the column gains
    // 2 and each donor loses 1.
    for (int32_t j = 0; j < n; ++j)
        if (j != index && GetWidthPercent(j) < 2) --k;
    if (k <= 0) return false;   // nobody can give anything
    const float total = total_;
    for (int32_t j = 0; j < n; ++j) {
        float& w = widths_[size_t(j)];
        if (j == index) w = (w / total + 0.01f) * total;
        else if (double(w) * 100.0 / double(total) >= 2) w = (w / total - 0.01f / float(k)) * total;
    }
    return true;
}

bool DocuColumnWeights::MakeSmaller(int32_t index) {
    const int32_t n = GetCount();
    if (!Valid(index) || GetWidthPercent(index) < 2) return false;
    const double bound = 100 - 2 * n;
    int32_t k = n - 1;
    for (int32_t j = 0; j < n; ++j)
        if (j != index && GetWidthPercent(j) > bound) --k;
    if (k <= 0) return false;   // nobody can take anything
    const float total = total_;
    for (int32_t j = 0; j < n; ++j) {
        float& w = widths_[size_t(j)];
        if (j == index) w = (w / total - 0.01f) * total;
        else if (double(w) * 100.0 / double(total) <= bound) w = (w / total + 0.01f / float(k)) * total;
    }
    return true;
}

void DocuColumnWeights::Layout(long pixelWidth) {
    float sum = 0;
    for (float w : widths_) sum += w;
    if (sum == 0.0f) {
        for (float& w : widths_) w = 1.0f;
        sum = float(widths_.size());
    }
    if (pixelWidth > 0 && sum != 0.0f) {
        const float scale = float(pixelWidth) / sum;
        // Summed again after scaling so that total_ matches the rounded floats.
        sum = 0;
        for (float& w : widths_) {
            w *= scale;
            sum += w;
        }
    }
    total_ = sum;
}

std::vector<long> DocuColumnWeights::ColumnPixelWidths(long innerWidth) const {
    std::vector<long> pixels;
    pixels.reserve(widths_.size());
    for (float w : widths_) pixels.push_back(total_ > 0 ? long(w / total_ * float(innerWidth)) : 0);
    return pixels;
}

void DocuColumnWeights::SplitAt(int32_t index, long pixelsLeft, long pixelsRight, long x) {
    if (!Valid(index) || !Valid(index + 1)) return;
    const long pixels = pixelsLeft + pixelsRight;
    const float weights = widths_[size_t(index)] + widths_[size_t(index + 1)];
    if (pixels <= 0 || weights <= 0 || x < 0 || x > pixels) return;
    const float perWeight = float(pixels) / weights;
    // With 100 + 100 pixels, weights summing to 4 and x = 50, one weight unit is 50 pixels, giving
    // 1 and 3.
    widths_[size_t(index)] = float(x) / perWeight;
    widths_[size_t(index + 1)] = float(pixels - x) / perWeight;
}
