/*
 * Elides the name so that name and suffix fit one label line, and keeps the full text in a
 * plain-text tool tip.
 */
#include "CToastText.h"

#include <QLabel>
#include <QTextDocument>

void CToastText::showNameWithSuffix(QLabel *label, const QString &name, const QString &suffix)
{
    label->setToolTip(Qt::convertFromPlainText(name + suffix));
    const QFontMetrics metrics = label->fontMetrics();
    // Clamped at 0: a label narrower than the suffix leaves no room for the name.
    const int room = qMax(0, label->width() - metrics.horizontalAdvance(suffix));
    label->setText(metrics.elidedText(name, Qt::ElideRight, room) + suffix);
}
