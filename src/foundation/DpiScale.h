#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// The user interface is laid out for a 96-DPI screen; these functions turn its
// pixel values into values for the screen the program runs on, through one
// process-wide factor that follows the screen's DPI in steps (1, 1.2, 1.5, 2,
// 2.5, 3, 3.5, 4). The factor is read from the primary screen on first use
// once the QGuiApplication exists and is kept for the life of the process;
// before that every operation answers as at 96 DPI without settling it.

// The cached factor; computes it on first use.
double dpiFactor();
// Reads the screen's DPI, stores the stepped factor and returns the DPI read.
int dpiComputeFactor();
// The step a DPI falls in.
double dpiStepFactor(int dpi);
// True when the factor is known and above 1; never computes it.
bool dpiIsScaled();

// Fixes the factor as it is (a user's override, tests); dpiResetFactor()
// forgets it so the next use reads the screen again.
void dpiSetFactor(double factor);
void dpiResetFactor();

// Times the factor, truncated toward zero (15 at 1.5 gives 22).
int dpiScaleInt(int value);
// Divided by the factor, truncated toward zero.
int dpiUnscaleInt(int value);
double dpiScaleDouble(double value);
inline double dpiScaleReal(double value) { return dpiScaleDouble(value); }
// Both components rounded to the nearest integer (15 by 15 at 1.5 gives 23
// by 23); a component at QWIDGETSIZE_MAX or above means "no limit" and stays.
QSize dpiScaleSize(const QSize &size);
// Same top-left corner, size as dpiScaleSize.
QRect dpiScaleRect(const QRect &rect);
QPoint dpiScalePoint(const QPoint &point);
QMargins dpiScaleMargins(const QMargins &margins);

// Rewrites every run of digits followed by "px" (lower-case p) to the scaled
// length, wherever it stands, image names included; "pt" lengths become
// scaled pixels. A text without any "px" is returned as it is.
QString dpiScaleStyleSheet(const QString &styleSheet);

// Scales the widget's top-level layout margins and spacing, its minimum and
// maximum size and its style sheet, then does the same for every child
// widget that has an object name not starting with "qt_", recursively. Call
// once per widget tree: a second call scales again.
void dpiScaleWidget(QWidget *widget);
