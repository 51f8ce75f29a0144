/*
 * Builds a placeholder plug-in page and connects it to the main program through the bus. getWidget
 * makes the page once: a row of title buttons from kStandInTitleButtons and a label naming the
 * module. Only when the module is built with PLUGIN_ID_KESTOVIEW as its GUID does the page also
 * get an emoticon row. Each title button sends its message id through sendToMainProgram. The
 * emoticon button sends a picker request carrying its screen position, and the reply arrives in
 * customEvent, which shows the chosen emoticon. setEventManager stores the bus and, for that same
 * build, installs StandInChatQueries as a filter on this object.
 */
#include "StandInPage.h"

#include "BaseEvent.h"
#include "CEventPayload.h"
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
    // Button label as UTF-8 text.
    const char *text;
    const char *tip;
    // The bus message sent, with an empty payload, when the button is clicked.
    int messageId;
    // What a run of the program that takes pictures clicks.
    const char *objectName;
};

// What a chat page asks the main program for, and what comes back.
constexpr int kStandInEmoticonPicker = 4814;
constexpr int kStandInBuiltInEmoticon = 4815;
constexpr int kStandInOwnEmoticon = 4816;
// The caller kind of a one-to-one chat, returned unchanged by the picker.
constexpr int kStandInChatCallerKind = 1;
// Chat id sent with the picker request; showChosenEmoticon ignores replies carrying any other id.
const char kStandInChatJid[] = "demo-colleague";

// Table order is the buttons' left-to-right order: skin first, close last.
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
    // Only type 0 has a widget; every other type gets nullptr.
    if (type != 0)
        return nullptr;
    // m_page is a QPointer: if the embedding window deletes the page, it turns null and the next
    // call builds a new one.
    if (!m_page) {
        m_page = new QWidget;
        m_page->setObjectName(QStringLiteral(STANDIN_NAME));
        auto *layout = new QVBoxLayout(m_page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(makeTitleButtons(m_page));
        // STANDIN_NAME and STANDIN_ROLE are joined with the literal text at compile time.
        auto *label = new QLabel(QStringLiteral(STANDIN_NAME "\nstand-in for the " STANDIN_ROLE), m_page);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color:#7c7c7c;font-size:16px;"));
        layout->addWidget(label, 1);
        // Compares the build-time GUID text, so only that one module gets the emoticon row.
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
    // An event filter on this object sees bus events before customEvent does, so
    // StandInChatQueries can write its answers into them in place.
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
    // Every bus event is logged, whether or not it is handled below.
    LOG_INFO << STANDIN_NAME ": event " << busEvent->getMessageId();
    // Both emoticon replies share one payload layout and one handler.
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
    // Kept as a QPointer so askForEmoticonPicker can tell whether the row still exists.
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
    // Null when the page was never built with an emoticon row, or was deleted.
    if (!m_emoticonButton)
        return;
    // The picker opens above this point, or below it near the top.
    const QPoint anchor = m_emoticonButton->mapToGlobal(QPoint(0, 0));
    // The fields are the chat id, the button's top-left corner in screen coordinates, the caller
    // kind and a true flag, in the order the main program reads them.
    sendToMainProgram(kStandInEmoticonPicker, CEventPayload::write(QString::fromLatin1(kStandInChatJid), anchor,
                                                                   kStandInChatCallerKind, true));
}

void StandInPage::showChosenEmoticon(const QByteArray &payload)
{
    // kind is read only to keep the field layout.
    const auto [jid, shortcut, imagePath, kind] = CEventPayload::read<QString, QString, QString, int>(payload);
    Q_UNUSED(kind)
    if (jid != QLatin1String(kStandInChatJid) || !m_chosenCode)
        return;
    // An empty shortcut text is shown as an own emoticon.
    m_chosenCode->setText(QStringLiteral("chosen: %1").arg(shortcut.isEmpty() ? QStringLiteral("(own emoticon)")
                                                                                : shortcut));
    m_chosenCode->setToolTip(imagePath);
    // If imagePath cannot be read, the pixmap is null and the label shows no picture.
    const QPixmap picture(imagePath);
    // Fits the picture into the label's fixed 32x32 (DPI-scaled) while keeping its proportions: a
    // 64x48 picture becomes 32x24.
    m_chosenPicture->setPixmap(picture.scaled(m_chosenPicture->size(), Qt::KeepAspectRatio,
                                              Qt::SmoothTransformation));
}

QWidget *StandInPage::makeTitleButtons(QWidget *page)
{
    auto *bar = new QWidget(page);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // Three buttons of 30 right of the skin button put its top-right corner
    // where the main window draws the skin hint's dot.
    row->setSpacing(0);
    // The stretch pushes every button to the right end of the bar.
    row->addStretch();
    for (const StandInTitleButton &entry : kStandInTitleButtons) {
        auto *button = new QToolButton(bar);
        button->setObjectName(QLatin1String(entry.objectName));
        button->setText(QString::fromUtf8(entry.text));
        button->setToolTip(QString::fromLatin1(entry.tip));
        button->setAutoRaise(true);
        // 30 wide before DPI scaling; the spacing comment above relies on that width.
        button->setFixedSize(dpiScaleSize(QSize(30, 24)));
        button->setStyleSheet(dpiScaleStyleSheet(QStringLiteral("QToolButton{color:#7c7c7c;font-size:14px;border:none;}"
                                                                "QToolButton:hover{background:#e0e0e0;}")));
        const int messageId = entry.messageId;
        // Each click sends only its message id, with an empty payload.
        QObject::connect(button, &QToolButton::clicked, this, [this, messageId] { sendToMainProgram(messageId); });
        row->addWidget(button);
    }
    return bar;
}

void StandInPage::sendToMainProgram(int messageId, const QByteArray &payload)
{
    // Before setEventManager has run, clicks are dropped.
    if (!m_bus)
        return;
    BaseEvent event(messageId, payload, QLatin1String(PLUGIN_ID_MAIN), pluginId(), {}, 1, false);
    // Synchronous delivery, so the stack event lives through its handling.
    QCoreApplication::sendEvent(m_bus, &event);
}
