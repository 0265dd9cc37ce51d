/*
 * Draws an attractor into an IfsCanvas by one of two routes, a random walk of single points or a
 * recursion over figures. Both first compute the frame from the canvas size, then copy the chosen
 * table into work_, which they read as they draw. The mathematics has y upwards and the canvas has
 * rows downwards, so each route flips y at its last step. Progress goes through the same canvas,
 * with the maximum set before drawing and the value put back to 0 afterwards.
 */
#include "ifsviewer/ifs_render.h"

#include <cmath>

#include "platform/tools/output_device.h"

DeviceCanvas::DeviceCanvas(OutputDevice& device, const Color& foreground)
    : device_(device), foreground_(foreground) {}

long DeviceCanvas::GetScaleWidth() const { return device_.GetOutputSizePixel().Width(); }
long DeviceCanvas::GetScaleHeight() const { return device_.GetOutputSizePixel().Height(); }

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
long RoundPixel(float value) { return std::lround(value); }

void DeviceCanvas::PSet(float x, float y) {
    device_.DrawPixel(Point(RoundPixel(x), RoundPixel(y)), foreground_);
}

void DeviceCanvas::Line(float x1, float y1, float x2, float y2) {
    Pen old = device_.ChangePen(Pen(foreground_));
    device_.DrawLine(Point(RoundPixel(x1), RoundPixel(y1)), Point(RoundPixel(x2), RoundPixel(y2)));
    // The device gets its former pen back, so later drawing by others keeps its colour.
    device_.ChangePen(old);
}

// An area of 600 x 410 gives margin 28 (28.7 cut), size 354 and left 123. An area narrower than
// the square gives a negative left, so both sides are cut.
RenderFrame ComputeRenderFrame(long width, long height) {
    RenderFrame frame;
    frame.margin = static_cast<int16_t>(std::floor(0.07 * static_cast<double>(height)));
    frame.size = static_cast<int16_t>(height - 2 * frame.margin);
    frame.left = static_cast<int16_t>(std::floor(static_cast<double>(width - frame.size) * 0.5));
    return frame;
}

IfsRenderer::IfsRenderer(IfsCanvas& canvas) : canvas_(canvas) {
    random_ = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); };
}

void IfsRenderer::LoadAttractor(int index) {
    const AttractorTable& table = GetAttractorTable(index);
    work_ = table.maps;
    n_ = static_cast<int16_t>(work_.size());
}

void IfsRenderer::DrawChaos(int index, int thousands) {
    if (thousands <= 0)
        return;
    frame_ = ComputeRenderFrame(canvas_.GetScaleWidth(), canvas_.GetScaleHeight());
    LoadAttractor(index);

    std::vector<double> w(work_.size());
    double total = 0;
    for (size_t i = 0; i < work_.size(); ++i) {
        const AffineMap& m = work_[i];
        // The weight is the area factor of the map, so points spread evenly. Without the floor of
        // 0.02 a map that flattens the plane to a line would have weight 0 and hardly ever be
        // chosen.
        w[i] = std::fabs(m.a * m.d - m.b * m.c);
        if (w[i] < 0.02)
            w[i] = 0.02;
        total += w[i];
    }
    cumulative_.assign(work_.size(), 0.0);
    double sum = 0;
    for (size_t i = 0; i < work_.size(); ++i) {
        sum += w[i] / total;
        cumulative_[i] = sum;
    }

    // The walk starts at the fixed point of the first map, which lies on the attractor, so no
    // early points need to be thrown away.
    const AffineMap& m1 = work_[0];
    double det = (1 - m1.a) * (1 - m1.d) - m1.b * m1.c;
    double x = (m1.e * (1 - m1.d) + m1.b * m1.f) / det;
    double y = (m1.f * (1 - m1.a) + m1.c * m1.e) / det;

    const double size = frame_.size;
    const double left = frame_.left;
    const double top = frame_.margin / 2.0;
    canvas_.SetProgressMax(thousands);
    for (int r = 1; r <= thousands; ++r) {
        for (int k = 0; k < 1000; ++k) {
            double u = random_();
            size_t i = 0;
            // The bound on i leaves the last map for any u that rounding puts at or above the
            // final sum.
            while (i + 1 < work_.size() && !(u < cumulative_[i]))
                ++i;
            const AffineMap& m = work_[i];
            double nx = m.a * x + m.b * y + m.e;
            double ny = m.c * x + m.d * y + m.f;
            x = nx;
            y = ny;
            canvas_.PSet(static_cast<float>(left + size * x), static_cast<float>(top + size - size * y));
        }
        canvas_.SetProgressValue(r);
    }
    canvas_.SetProgressValue(0);
}

void IfsRenderer::DrawMrcmSegment(int index, int depth) { DrawMrcm(index, depth, false); }
void IfsRenderer::DrawMrcmTriangle(int index, int depth) { DrawMrcm(index, depth, true); }

void IfsRenderer::DrawMrcm(int index, int depth, bool triangle) {
    if (depth < 0)
        depth = 0;
    frame_ = ComputeRenderFrame(canvas_.GetScaleWidth(), canvas_.GetScaleHeight());
    const double size = frame_.size;
    const double h = std::floor(size / 2);
    triangle_ = triangle;
    Figure initiator{};
    // Vertex 0 = P1, 1 = P2 (triangle only), 2 = P3.
    initiator.x[0] = 0, initiator.y[0] = 0;
    initiator.x[1] = size, initiator.y[1] = 0;
    initiator.x[2] = h, initiator.y[2] = size;

    LoadAttractor(index);
    // Figures are in pixels here, so only the translations need scaling; the other coefficients
    // have no unit.
    for (AffineMap& m : work_) {
        m.e *= size;
        m.f *= size;
    }
    counter_ = 0;
    long max = 1;
    for (int i = 0; i < depth; ++i)
        max *= n_;
    canvas_.SetProgressMax(max);
    // Level 1 draws, so depth 0 shows the initiator itself and depth 3 with 4 maps draws 64
    // figures, the progress maximum.
    MrcmStep(depth + 1, initiator);
    canvas_.SetProgressValue(0);
}

void IfsRenderer::MrcmStep(int level, const Figure& figure) {
    if (level == 1) {
        const double left = frame_.left;
        const double base = frame_.margin / 2.0 + frame_.size;
        auto px = [&](int v) { return static_cast<float>(left + figure.x[v]); };
        auto py = [&](int v) { return static_cast<float>(base - figure.y[v]); };
        if (triangle_) {
            canvas_.Line(px(0), py(0), px(1), py(1));
            canvas_.Line(px(1), py(1), px(2), py(2));
            canvas_.Line(px(2), py(2), px(0), py(0));
        } else {
            canvas_.Line(px(0), py(0), px(2), py(2));
        }
        ++counter_;
        canvas_.SetProgressValue(counter_);
        return;
    }
    for (const AffineMap& m : work_) {
        Figure next{};
        for (int v = 0; v < 3; ++v) {
            next.x[v] = m.a * figure.x[v] + m.b * figure.y[v] + m.e;
            next.y[v] = m.c * figure.x[v] + m.d * figure.y[v] + m.f;
        }
        MrcmStep(level - 1, next);
    }
}
