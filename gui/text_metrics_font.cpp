// Metrics of the application font. Until the drawing layer offers text
// measurement on windows, this file asks the toolkit directly.
#include <QApplication>
#include <QFontMetrics>

#include "gui/text_metrics.h"

namespace {

class ApplicationFont : public TextMetrics {
public:
    long GetTextWidth(const String& text) const override {
        return QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromStdString(text.ToUtf8()));
    }
    long GetLineHeight() const override { return QFontMetrics(QApplication::font()).lineSpacing(); }
};

}  // namespace

const TextMetrics& ApplicationFontMetrics() {
    static const ApplicationFont metrics;
    return metrics;
}
