#include "StandInPage.h"

#include "BaseEvent.h"
#include "CLogManger.h"

#include <QLabel>
#include <QVBoxLayout>

QString StandInPage::pluginName()
{
    return QStringLiteral(STANDIN_NAME);
}

QWidget *StandInPage::getWidget(int type)
{
    if (type != 0)
        return nullptr;
    if (!m_page) {
        m_page = new QWidget;
        m_page->setObjectName(QStringLiteral(STANDIN_NAME));
        auto *layout = new QVBoxLayout(m_page);
        auto *label = new QLabel(QStringLiteral(STANDIN_NAME "\nstand-in for the " STANDIN_ROLE), m_page);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color:#7c7c7c;font-size:16px;"));
        layout->addWidget(label);
    }
    return m_page;
}

QObject *StandInPage::getMessageProcess()
{
    return this;
}

void StandInPage::setEventManager(QObject *)
{
}

QString StandInPage::pluginId()
{
    return QStringLiteral(STANDIN_GUID);
}

void StandInPage::setGlobalData(CGlobalData *)
{
}

void StandInPage::customEvent(QEvent *event)
{
    if (event->type() == BaseEvent::EventType)
        LOG_INFO << STANDIN_NAME ": event " << static_cast<BaseEvent *>(event)->getMessageId();
}
