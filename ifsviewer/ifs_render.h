// The renderers of the IFS viewer: the chaos game and the multiple-reduction-copy-machine
// method (MRCM) with a segment or a triangle as initiator. They draw into a canvas that
// stands for the main window: its drawing area, a pixel, a line and the progress bar.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "platform/tools/color.h"
#include "ifsviewer/ifs_systems.h"

class OutputDevice;

// What the renderers use of the main window. Positions are pixels (rows downwards).
class IfsCanvas {
public:
    virtual ~IfsCanvas() = default;
    virtual long GetScaleWidth() const = 0;
    virtual long GetScaleHeight() const = 0;
    virtual void PSet(float x, float y) = 0;                          // foreground colour
    virtual void Line(float x1, float y1, float x2, float y2) = 0;    // foreground colour
    virtual void SetProgressMax(long max) = 0;
    virtual void SetProgressValue(long value) = 0;
};

// A canvas over an output device: positions are rounded to the nearest pixel, and the
// progress bar is kept as two numbers (with a count of value changes).
class DeviceCanvas : public IfsCanvas {
public:
    explicit DeviceCanvas(OutputDevice& device, const Color& foreground = Color(COL_WHITE));

    long GetScaleWidth() const override;
    long GetScaleHeight() const override;
    void PSet(float x, float y) override;
    void Line(float x1, float y1, float x2, float y2) override;
    void SetProgressMax(long max) override { progressMax_ = max; }
    void SetProgressValue(long value) override {
        progressValue_ = value;
        ++progressChanges_;
    }

    void SetForeground(const Color& color) { foreground_ = color; }
    long GetProgressMax() const { return progressMax_; }
    long GetProgressValue() const { return progressValue_; }
    long GetProgressChanges() const { return progressChanges_; }

private:
    OutputDevice& device_;
    Color foreground_;
    long progressMax_ = 100;
    long progressValue_ = 0;
    long progressChanges_ = 0;
};

long RoundPixel(float value);

// Where the unit square lies in a drawing area of width x height pixels.
struct RenderFrame {
    int16_t margin = 0;
    int16_t size = 0;
    int16_t left = 0;
};
RenderFrame ComputeRenderFrame(long width, long height);

class IfsRenderer {
public:
    // Uniform random numbers in [0, 1) for the chaos game; the default generator starts
    // from the same state in every run.
    using RandomSource = std::function<double()>;

    explicit IfsRenderer(IfsCanvas& canvas);

    void SetRandomSource(RandomSource source) { random_ = std::move(source); }

    void LoadAttractor(int index);
    void DrawChaos(int index, int thousands);
    void DrawMrcmSegment(int index, int depth);
    void DrawMrcmTriangle(int index, int depth);

    // The working table (after a render: as that render left it).
    int16_t GetMapCount() const { return n_; }
    const AffineMap& GetWorkingMap(int i) const { return work_[static_cast<size_t>(i)]; }
    const RenderFrame& GetFrame() const { return frame_; }
    // Cumulative probabilities of the last chaos game.
    const std::vector<double>& GetCumulative() const { return cumulative_; }

private:
    struct Figure {
        double x[3];
        double y[3];
    };
    void DrawMrcm(int index, int depth, bool triangle);
    void MrcmStep(int level, const Figure& figure);

    IfsCanvas& canvas_;
    RandomSource random_;
    std::mt19937 engine_;
    int16_t n_ = 0;
    std::vector<AffineMap> work_;
    RenderFrame frame_;
    std::vector<double> cumulative_;
    bool triangle_ = false;
    long counter_ = 0;
};
