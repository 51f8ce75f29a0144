/*
 * Builds the deleted-vote notice in code: a fixed-size icon above a centred text, both centred by
 * spacers. The text is translated again when the language changes.
 */
#include "DeleteStatusWidget.h"

#include "CDialogParts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString DeleteStatusWidget_text()
{
    // Kept in one function under the DeleteStatusWidget context, so the constructor and
    // changeEvent give the same translation.
    return QCoreApplication::translate("DeleteStatusWidget", "该投票已删除");
}

} // namespace

DeleteStatusWidget::DeleteStatusWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DeleteStatusWidget"));
    // 381 wide, with spacers of 130 and 129 on either side of the 120-wide icon column.
    resize(381, 190);
    setMinimumHeight(190);
    QHBoxLayout *row = CDialogParts::hbox(this, "horizontalLayout", 0, QMargins(0, 0, 0, 0));
    row->addItem(CDialogParts::hSpacer(130, 20));
    QVBoxLayout *middle = CDialogParts::nestedVBox(row, "deleteMiddleLayout", 0, QMargins(0, 0, 0, 0));
    middle->addItem(CDialogParts::vSpacer(20, 13));
    QVBoxLayout *info = CDialogParts::nestedVBox(middle, "deleteInfoLayout", 8, QMargins(0, 0, 0, 0));
    m_deleteIconLabel = new QLabel(this);
    m_deleteIconLabel->setObjectName(QStringLiteral("deleteIconLabel"));
    m_deleteIconLabel->setFixedSize(120, 85);
    info->addWidget(m_deleteIconLabel);
    m_deleteTextLabel = new QLabel(this);
    m_deleteTextLabel->setObjectName(QStringLiteral("deleteTextLabel"));
    m_deleteTextLabel->setAlignment(Qt::AlignCenter);
    m_deleteTextLabel->setText(DeleteStatusWidget_text());
    info->addWidget(m_deleteTextLabel);
    middle->addItem(CDialogParts::vSpacer(20, 13));
    row->addItem(CDialogParts::hSpacer(129, 20));
    // Loaded from the Resources folder beside the executable. A missing file gives a null pixmap
    // and an empty label.
    m_deleteIconLabel->setPixmap(
        QPixmap(QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/images/icon/ic_lion_no_result.png")));
    m_deleteTextLabel->setStyleSheet(QStringLiteral("font: 14px 'Microsoft YaHei';"));
}

void DeleteStatusWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The base class handles the event first, then the text is set again in the new language.
    if (event->type() == QEvent::LanguageChange)
        m_deleteTextLabel->setText(DeleteStatusWidget_text());
}
