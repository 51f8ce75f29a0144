#include "StandInPage.h"

#include "BaseEvent.h"
#include "CLogManger.h"
#include "DpiScale.h"
#include "PluginIds.h"
#include "StandInChatQueries.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The main program's window operations the real pages offer in their title
// bar: the skin window (which the main window's skin hint points at),
// minimise, maximise or restore, and the close button's action.
struct StandInTitleButton
{
    const char *text;
    const char *tip;
    int messageId;
    // What a run of the program that takes pictures clicks.
    const char *objectName;
};

const StandInTitleButton kStandInTitleButtons[] = {
    {"\u25d0", "skin", 4527, "btnSkin"},
    {"\u2013", "minimise", 4666, "btnMinimise"},
    {"\u25a1", "maximise", 4667, "btnMaximise"},
    {"\u2715", "close", 4665, "btnClose"},
};

} // namespace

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
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(makeTitleButtons(m_page));
        auto *label = new QLabel(QStringLiteral(STANDIN_NAME "\nstand-in for the " STANDIN_ROLE), m_page);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color:#7c7c7c;font-size:16px;"));
        layout->addWidget(label, 1);
    }
    return m_page;
}

QObject *StandInPage::getMessageProcess()
{
    return this;
}

void StandInPage::setEventManager(QObject *bus)
{
    m_bus = bus;
    if (qstrcmp(STANDIN_GUID, PLUGIN_ID_KESTOVIEW) == 0)
        installEventFilter(new StandInChatQueries(this));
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

QWidget *StandInPage::makeTitleButtons(QWidget *page)
{
    auto *bar = new QWidget(page);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // Three buttons of 30 right of the skin button put its top-right corner
    // where the main window draws the skin hint's dot.
    row->setSpacing(0);
    row->addStretch();
    for (const StandInTitleButton &entry : kStandInTitleButtons) {
        auto *button = new QToolButton(bar);
        button->setObjectName(QLatin1String(entry.objectName));
        button->setText(QString::fromUtf8(entry.text));
        button->setToolTip(QString::fromLatin1(entry.tip));
        button->setAutoRaise(true);
        button->setFixedSize(dpiScaleSize(QSize(30, 24)));
        button->setStyleSheet(dpiScaleStyleSheet(QStringLiteral("QToolButton{color:#7c7c7c;font-size:14px;border:none;}"
                                                                "QToolButton:hover{background:#e0e0e0;}")));
        const int messageId = entry.messageId;
        QObject::connect(button, &QToolButton::clicked, this, [this, messageId] { sendToMainProgram(messageId); });
        row->addWidget(button);
    }
    return bar;
}

void StandInPage::sendToMainProgram(int messageId)
{
    if (!m_bus)
        return;
    BaseEvent event(messageId, {}, QLatin1String(PLUGIN_ID_MAIN), pluginId(), {}, 1, false);
    QCoreApplication::sendEvent(m_bus, &event);
}
