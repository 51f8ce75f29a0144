#include "StandInPage.h"

#include "BaseEvent.h"
#include "CEventPayload.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CLogManger.h"
#include "CTitleGlyphs.h"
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
// bar, with the main window's own glyphs: the skin window (which the main
// window's skin hint points at), minimise, maximise or restore, and the close
// button's action.
constexpr int kStandInSkinWindow = 4527;
constexpr int kStandInMinimise = 4666;
constexpr int kStandInMaximise = 4667;
constexpr int kStandInClose = 4665;
// The main window's buttons: 24 wide, 5 apart, 5 from the right edge.
constexpr int kStandInTitleSpacing = 5;
constexpr int kStandInTitleMargin = 5;

// What a chat page asks the main program for, and what comes back.
constexpr int kStandInEmoticonPicker = 4814;
constexpr int kStandInBuiltInEmoticon = 4815;
constexpr int kStandInOwnEmoticon = 4816;
// The caller kind of a one-to-one chat, returned unchanged by the picker.
constexpr int kStandInChatCallerKind = 1;
const char kStandInChatJid[] = "demo-colleague";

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
        label->setStyleSheet(dpiScaleStyleSheet(QStringLiteral("color:#7c7c7c;font-size:16px;")));
        layout->addWidget(label, 1);
        if (qstrcmp(STANDIN_GUID, PLUGIN_ID_KESTOVIEW) == 0)
            layout->addWidget(makeEmoticonRow(m_page));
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
    if (event->type() != BaseEvent::EventType)
        return;
    auto *busEvent = static_cast<BaseEvent *>(event);
    LOG_INFO << STANDIN_NAME ": event " << busEvent->getMessageId();
    if (busEvent->getMessageId() == kStandInMaximise)
        toggleMaximised();
    if (busEvent->getMessageId() == kStandInBuiltInEmoticon || busEvent->getMessageId() == kStandInOwnEmoticon)
        showChosenEmoticon(busEvent->getPayload());
}

QWidget *StandInPage::makeEmoticonRow(QWidget *page)
{
    auto *row = new QWidget(page);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(dpiScaleMargins(QMargins(12, 8, 12, 12)));
    auto *button = new QToolButton(row);
    button->setObjectName(QStringLiteral("btnEmoticon"));
    button->setText(QString::fromUtf8("\u263a"));
    button->setToolTip(QStringLiteral("emoticons"));
    button->setFixedSize(dpiScaleSize(QSize(32, 32)));
    button->setStyleSheet(dpiScaleStyleSheet(QStringLiteral("QToolButton{color:#7c7c7c;font-size:22px;border:none;}"
                                                            "QToolButton:hover{background:#e0e0e0;}")));
    QObject::connect(button, &QToolButton::clicked, this, &StandInPage::askForEmoticonPicker);
    m_emoticonButton = button;
    layout->addWidget(button);
    m_chosenPicture = new QLabel(row);
    m_chosenPicture->setFixedSize(dpiScaleSize(QSize(32, 32)));
    layout->addWidget(m_chosenPicture);
    m_chosenCode = new QLabel(QStringLiteral("no emoticon chosen yet"), row);
    m_chosenCode->setObjectName(QStringLiteral("chosenEmoticon"));
    m_chosenCode->setStyleSheet(QStringLiteral("color:#7c7c7c;"));
    layout->addWidget(m_chosenCode, 1);
    return row;
}

void StandInPage::askForEmoticonPicker()
{
    if (!m_emoticonButton)
        return;
    // The picker opens above this point, or below it near the top.
    const QPoint anchor = m_emoticonButton->mapToGlobal(QPoint(0, 0));
    sendToMainProgram(kStandInEmoticonPicker, CEventPayload::write(QString::fromLatin1(kStandInChatJid), anchor,
                                                                   kStandInChatCallerKind, true));
}

void StandInPage::showChosenEmoticon(const QByteArray &payload)
{
    const auto [jid, shortcut, imagePath, kind] = CEventPayload::read<QString, QString, QString, int>(payload);
    Q_UNUSED(kind)
    if (jid != QLatin1String(kStandInChatJid) || !m_chosenCode)
        return;
    m_chosenCode->setText(QStringLiteral("chosen: %1").arg(shortcut.isEmpty() ? QStringLiteral("(own emoticon)")
                                                                                : shortcut));
    m_chosenCode->setToolTip(imagePath);
    const QPixmap picture(imagePath);
    m_chosenPicture->setPixmap(picture.scaled(m_chosenPicture->size(), Qt::KeepAspectRatio,
                                              Qt::SmoothTransformation));
}

QWidget *StandInPage::makeTitleButtons(QWidget *page)
{
    auto *bar = new QWidget(page);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(dpiScaleMargins(QMargins(0, 3, kStandInTitleMargin, 0)));
    row->setSpacing(dpiScaleInt(kStandInTitleSpacing));
    row->addStretch();
    const auto addButton = [this, bar, row](const char *name, const char *tip, int messageId) {
        CIconButtonEx *button = CDialogParts::titleButton(bar, name, 0, 0);
        button->setToolTip(QString::fromLatin1(tip));
        button->setFixedSize(dpiScaleSize(button->size()));
        QObject::connect(button, &CIconButtonEx::clicked, this, [this, messageId] { sendToMainProgram(messageId); });
        row->addWidget(button);
        return button;
    };
    CTitleGlyphs::setSkin(addButton("btnSkin", "skin", kStandInSkinWindow));
    CTitleGlyphs::setMinimise(addButton("btnMinimise", "minimise", kStandInMinimise));
    m_maximiseButton = addButton("btnMaximise", "maximise", kStandInMaximise);
    CTitleGlyphs::setMaximise(m_maximiseButton, m_maximised);
    // Like the real pages, the page knows the window's state from its own
    // clicks and from the main program's notice when another page changed it.
    QObject::connect(m_maximiseButton, &CIconButtonEx::clicked, this, &StandInPage::toggleMaximised);
    CTitleGlyphs::setClose(addButton("btnClose", "close", kStandInClose));
    return bar;
}

void StandInPage::toggleMaximised()
{
    m_maximised = !m_maximised;
    if (m_maximiseButton)
        CTitleGlyphs::setMaximise(m_maximiseButton, m_maximised);
}

void StandInPage::sendToMainProgram(int messageId, const QByteArray &payload)
{
    if (!m_bus)
        return;
    BaseEvent event(messageId, payload, QLatin1String(PLUGIN_ID_MAIN), pluginId(), {}, 1, false);
    QCoreApplication::sendEvent(m_bus, &event);
}
