#include "DpiScale.h"

#include "CScreenDpi.h"

#include <QGuiApplication>
#include <QLayout>
#include <QWidget>

#include <atomic>
#include <cmath>
#include <limits>

namespace {

// 0 until the factor is known.
std::atomic<double> cachedFactor{0.0};

struct FactorStepData
{
    double ratioBelow;
    double factor;
};

// The bounds sit just below each step so that an exact ratio (144 / 96 = 1.5)
// lands on its own step.
constexpr FactorStepData kFactorSteps[] = {
    {1.1999999999, 1.0}, {1.4999999999, 1.2}, {1.9999999999, 1.5}, {2.4999999999, 2.0},
    {2.9999999999, 2.5}, {3.4999999999, 3.0}, {3.9999999999, 3.5},
};
constexpr double kLargestFactor = 4.0;

// A size component at or above this means "no limit".
bool isUnbounded(int component)
{
    return component >= QWIDGETSIZE_MAX;
}

// Truncates toward zero; a product beyond int's range stops at its edge.
int truncateToInt(double value)
{
    return int(qBound(double(std::numeric_limits<int>::min()), value, double(std::numeric_limits<int>::max())));
}

int roundHalfUp(double value)
{
    return truncateToInt(std::floor(value + 0.5));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The pixels of a length whose digits are `number` and whose unit ends in
// `unit` ('x' for px, 't' for pt); 0 for a number that is not one.
QString scaledLength(const QStringRef &number, QChar unit)
{
    bool ok = false;
    int pixels = dpiScaleInt(number.toInt(&ok));
    if (!ok)
        pixels = 0;
    // A point is 4/3 of a pixel at the 96 DPI the layout is made for.
    if (unit.toLower() == QLatin1Char('t'))
        pixels = pixels * 4 / 3;
    return QString::number(pixels) + QLatin1String("px");
}

} // namespace

double dpiStepFactor(int dpi)
{
    const double ratio = dpi / double(CScreenDpi::kReferenceDpi);
    for (const FactorStepData &step : kFactorSteps) {
        if (ratio < step.ratioBelow)
            return step.factor;
    }
    return kLargestFactor;
}

int dpiComputeFactor()
{
    const int dpi = CScreenDpi::logicalDpi();
    cachedFactor = dpiStepFactor(dpi);
    return dpi;
}

double dpiFactor()
{
    const double factor = cachedFactor;
    if (factor > 0)
        return factor;
    // Before the application exists there is no screen to ask; answering
    // without caching keeps an early caller from freezing the 96-DPI layout.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 1.0;
    dpiComputeFactor();
    return cachedFactor;
}

bool dpiIsScaled()
{
    return cachedFactor > 1.0;
}

void dpiSetFactor(double factor)
{
    cachedFactor = factor > 0 ? factor : 0.0;
}

void dpiResetFactor()
{
    cachedFactor = 0.0;
}

int dpiScaleInt(int value)
{
    const double factor = dpiFactor();
    return factor == 1.0 ? value : truncateToInt(value * factor);
}

int dpiUnscaleInt(int value)
{
    const double factor = dpiFactor();
    return factor == 1.0 ? value : truncateToInt(value / factor);
}

double dpiScaleDouble(double value)
{
    return value * dpiFactor();
}

QSize dpiScaleSize(const QSize &size)
{
    const double factor = dpiFactor();
    if (factor == 1.0)
        return size;
    const auto scale = [factor](int component) {
        return isUnbounded(component) ? component : roundHalfUp(component * factor);
    };
    return QSize(scale(size.width()), scale(size.height()));
}

QRect dpiScaleRect(const QRect &rect)
{
    return QRect(rect.topLeft(), dpiScaleSize(rect.size()));
}

QPoint dpiScalePoint(const QPoint &point)
{
    return QPoint(dpiScaleInt(point.x()), dpiScaleInt(point.y()));
}

QMargins dpiScaleMargins(const QMargins &margins)
{
    return QMargins(dpiScaleInt(margins.left()), dpiScaleInt(margins.top()), dpiScaleInt(margins.right()),
                    dpiScaleInt(margins.bottom()));
}

QString dpiScaleStyleSheet(const QString &styleSheet)
{
    if (dpiFactor() == 1.0 || styleSheet.isEmpty() || !styleSheet.contains(QLatin1String("px"), Qt::CaseInsensitive))
        return styleSheet;

    // One pass: `run` holds a number being read, with the "p" of a unit that
    // may follow it, and is either empty or starts with a digit.
    QString out;
    out.reserve(styleSheet.size() + 16);
    QString run;
    for (const QChar c : styleSheet) {
        const bool endsInLowerP = run.size() >= 2 && run.back() == QLatin1Char('p');
        if (isAsciiDigit(c) || (c.toLower() == QLatin1Char('p') && !run.isEmpty())) {
            run += c;
        } else if (endsInLowerP && (c.toLower() == QLatin1Char('x') || c.toLower() == QLatin1Char('t'))) {
            // Whatever stands before the "p" is the number.
            out += scaledLength(run.leftRef(run.size() - 1), c);
            run.clear();
        } else {
            out += run;
            out += c;
            run.clear();
        }
    }
    out += run;
    return out;
}

void dpiScaleWidget(QWidget *widget)
{
    if (!widget || dpiFactor() == 1.0)
        return;
    // Only the top-level layout: nested layouts keep what they have.
    if (QLayout *layout = widget->layout()) {
        layout->setContentsMargins(dpiScaleMargins(layout->contentsMargins()));
        layout->setSpacing(dpiScaleInt(layout->spacing()));
    }
    widget->setMinimumSize(dpiScaleSize(widget->minimumSize()));
    widget->setMaximumSize(dpiScaleSize(widget->maximumSize()));
    const QString styleSheet = dpiScaleStyleSheet(widget->styleSheet());
    // Setting a style sheet repolishes the whole tree; skip it when nothing changed.
    if (styleSheet != widget->styleSheet())
        widget->setStyleSheet(styleSheet);

    // Unnamed children and Qt's own inner widgets ("qt_...") are left alone,
    // with everything below them.
    const QObjectList children = widget->children();
    for (QObject *child : children) {
        if (child && child->isWidgetType() && !child->objectName().isEmpty()
            && !child->objectName().startsWith(QLatin1String("qt_")))
            dpiScaleWidget(static_cast<QWidget *>(child));
    }
}
