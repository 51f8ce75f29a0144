/*
 * Shows one incoming-file offer as a corner toast with the sender, a line saying what was sent,
 * the file's icon and name, and answer buttons. instance() builds the one box on demand. The box
 * deletes itself when closed and its destructor clears the shared pointer, so the next offer
 * builds a fresh box. setdata fills the box and shows it with a countdown; hovering pauses the
 * countdown, and an answer tells MainEventProcess and closes the box.
 */
#include "FileMsgBox.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CFileIconCache.h"
#include "CHostServices.h"
#include "CIconButtonEx.h"
#include "CLogManger.h"
#include "CToastCorner.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"
#include "PushButtonEx.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTextDocument>
#include <QTimer>

namespace {

// The content kinds of file messages that the toast tells apart.
const int FileMsgBox_cloudFile = 14;
const int FileMsgBox_groupShareFile = 17;
// A conversation of a group.
const int FileMsgBox_groupMessage = 3;

const QSize FileMsgBox_size(308, 180);
const int FileMsgBox_senderWidth = 250;
const int FileMsgBox_tipWrapLength = 40;
const int FileMsgBox_closeGlyph = 0xE62C;
const QString FileMsgBox_textStyle = QStringLiteral("font: 12px \"微软雅黑\";");

// The one live box, or null once it has been deleted; instance() sets it and the destructor clears
// it.
FileMsgBox *FileMsgBox_current = nullptr;

// Peer and server names are shown as they are, never as markup.
QLabel *FileMsgBox_textLabel(QLabel *label)
{
    label->setStyleSheet(FileMsgBox_textStyle);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A button as wide as its text and a little margin, but never narrower
// than the usual 70 pixels.
void FileMsgBox_fitWidth(PushButtonEx *button)
{
    const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
    const int least = dpiScaleInt(70);
    // At scale 1, a 50-pixel text gives a 70-pixel button and an 80-pixel text gives 90. The
    // 10-pixel margin is added only once the text reaches the least width.
    button->setFixedWidth(textWidth < least ? least : textWidth + dpiScaleInt(10));
}

} // namespace

FileMsgBox *FileMsgBox::instance()
{
    // Built lazily and without a parent, so it is a top-level window.
    if (!FileMsgBox_current)
        FileMsgBox_current = new FileMsgBox;
    return FileMsgBox_current;
}

FileMsgBox *FileMsgBox::existing()
{
    // Unlike instance(), this never builds a box, so callers must check for null.
    return FileMsgBox_current;
}

FileMsgBox::FileMsgBox(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    retranslateForm();
    m_timer = new QTimer(this);
    setAttribute(Qt::WA_TranslucentBackground);
    // WA_DeleteOnClose makes every close() delete the box. After a close, a pointer to it must
    // come again from instance() or existing().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowStaysOnTopHint);
    connect(m_timer, &QTimer::timeout, this, &FileMsgBox::slot_timeout);
    connect(m_acceptBtn, &PushButtonEx::clicked, this, &FileMsgBox::slot_accept);
    connect(m_saveAsBtn, &PushButtonEx::clicked, this, &FileMsgBox::slot_save);
    connect(m_refuseBtn, &PushButtonEx::clicked, this, &FileMsgBox::slot_reject);
    connect(m_closeBtn, &CIconButtonEx::clicked, this, &FileMsgBox::slot_close);
    // Vcard updates for every friend arrive here; slot_updatevcard acts only on the one that
    // matches the shown jid.
    connect(MainSignalSender::instance(), &MainSignalSender::signal_friendInfo, this, &FileMsgBox::slot_updatevcard);
    m_closeBtn->setToolTip(QObject::tr("close"));
    m_background->setTitleHeight(120);
    m_background->setOpaqueMode(true);
    dpiScaleWidget(this);
}

FileMsgBox::~FileMsgBox()
{
    // Clears the pointer only when it still names this box.
    if (FileMsgBox_current == this)
        FileMsgBox_current = nullptr;
}

void FileMsgBox::setupForm()
{
    setObjectName(QStringLiteral("FileMsgBox"));
    setFixedSize(FileMsgBox_size);
    auto *outer = CDialogParts::vbox(this, "verticalLayout", 0, QMargins());
    m_background = new CBaseFormEx(this);
    m_background->setObjectName(QStringLiteral("backWidget"));
    m_background->setFixedHeight(FileMsgBox_size.height());
    outer->addWidget(m_background);
    // Three bands of 50, 70 and 50 pixels inside 4-pixel margins fit the 180-pixel height: 50 + 70
    // + 50 + 4 + 4 = 178.
    auto *bands = CDialogParts::vbox(m_background, "verticalLayout_2", 0, QMargins(4, 4, 4, 4));
    bands->addWidget(setupTop(m_background));
    bands->addWidget(setupMiddle(m_background));
    bands->addWidget(setupBottom(m_background));
}

QWidget *FileMsgBox::setupTop(QWidget *parent)
{
    QWidget *top = CDialogParts::widget(parent, "TopWid");
    top->setFixedHeight(50);
    auto *row = CDialogParts::hbox(top, "horizontalLayout", 0, QMargins(10, 5, 5, 0));
    auto *senderColumn = CDialogParts::nestedVBox(row, "verticalLayout_3", 0, QMargins());
    m_senderLabel = FileMsgBox_textLabel(new QLabel(top));
    m_senderLabel->setObjectName(QStringLiteral("Sender_lab"));
    senderColumn->addWidget(m_senderLabel);
    m_senderLabel->setFixedHeight(25);
    senderColumn->addItem(CDialogParts::vSpacer(20, 40));
    QWidget *closeColumn = CDialogParts::widget(top, "widget_2");
    closeColumn->setFixedWidth(24);
    auto *closeLayout = CDialogParts::vbox(closeColumn, "verticalLayout_4", 0, QMargins());
    m_closeBtn = CDialogParts::titleButton(closeColumn, "btnClose", FileMsgBox_closeGlyph, 3);
    closeLayout->addWidget(m_closeBtn);
    closeLayout->addItem(CDialogParts::vSpacer(20, 40));
    m_closeBtn->setMouseTracking(true);
    return top;
}

QWidget *FileMsgBox::setupMiddle(QWidget *parent)
{
    QWidget *middle = CDialogParts::widget(parent, "MidWidget");
    middle->setFixedHeight(70);
    CDialogParts::vbox(middle, "verticalLayout_5", 0, QMargins(12, 0, 9, 10));
    m_textLabel = FileMsgBox_textLabel(CDialogParts::label(middle, "Text_lab"));
    m_textLabel->setWordWrap(true);
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QWidget *fileRow = CDialogParts::widget(middle, "MiddleWid");
    fileRow->setFixedHeight(32);
    fileRow->setMinimumWidth(24);
    fileRow->setMaximumWidth(1000);
    CDialogParts::hbox(fileRow, "horizontalLayout_2", 6, QMargins());
    m_fileIcon = CDialogParts::label(fileRow, "FileIcon");
    m_fileIcon->setFixedSize(32, 32);
    m_fileNameLabel = FileMsgBox_textLabel(CDialogParts::label(fileRow, "FileName_lab"));
    m_fileNameLabel->setMinimumWidth(209);
    m_fileNameLabel->setFixedHeight(32);
    return middle;
}

QWidget *FileMsgBox::setupBottom(QWidget *parent)
{
    QWidget *bottom = CDialogParts::widget(parent, "BottomWid");
    bottom->setFixedHeight(50);
    auto *row = CDialogParts::hbox(bottom, "horizontalLayout_3", 10, QMargins(10, 0, 10, 0));
    row->addItem(CDialogParts::hSpacer(40, 20));
    m_acceptBtn = addAnswerButton(bottom, "Accept_btn");
    m_saveAsBtn = addAnswerButton(bottom, "SaveAs_btn");
    // Only Save As is given an expanding width here, from at least 70 pixels.
    m_saveAsBtn->setMinimumSize(70, 30);
    m_saveAsBtn->setMaximumWidth(QWIDGETSIZE_MAX);
    m_saveAsBtn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_refuseBtn = addAnswerButton(bottom, "Refuse_btn");
    m_refuseBtn->setFlat(false);
    return bottom;
}

PushButtonEx *FileMsgBox::addAnswerButton(QWidget *parent, const char *name)
{
    PushButtonEx *button = CDialogParts::actionButton(parent, name);
    // Relies on parent already having a layout, the row made in setupBottom.
    parent->layout()->addWidget(button);
    return button;
}

void FileMsgBox::retranslateForm()
{
    // Sets the button texts from the form's translation context and a "Function" property on each
    // button. On a language change retranslateButtons then replaces two of the texts and refits
    // all three widths.
    m_acceptBtn->setText(QCoreApplication::translate("FileMsgBox", "接收"));
    m_saveAsBtn->setText(QCoreApplication::translate("FileMsgBox", "另存为"));
    m_refuseBtn->setText(QCoreApplication::translate("FileMsgBox", "拒绝"));
    m_acceptBtn->setProperty("Function", QCoreApplication::translate("FileMsgBox", "Receive"));
    m_saveAsBtn->setProperty("Function", QCoreApplication::translate("FileMsgBox", "Save"));
    m_refuseBtn->setProperty("Function", QCoreApplication::translate("FileMsgBox", "Reject"));
}

void FileMsgBox::retranslateButtons()
{
    m_acceptBtn->setText(QObject::tr("receive"));
    m_saveAsBtn->setText(QObject::tr("saveas"));
    for (PushButtonEx *button : {m_acceptBtn, m_saveAsBtn, m_refuseBtn})
        FileMsgBox_fitWidth(button);
}

QPixmap FileMsgBox::getFileIcon(const QString &fileName)
{
    LOG_DEBUG << "entry fun FileMsgBox::getFileIcon()";
    // The icon is looked up by the file name's suffix through CFileIconCache, which keeps one icon
    // per suffix.
    const QPixmap icon = CFileIconCache::iconFor(fileName);
    LOG_DEBUG << "exit fun FileMsgBox::getFileIcon()";
    return icon;
}

bool FileMsgBox::isCountingDown() const
{
    return m_timer->isActive();
}

void FileMsgBox::setdata(const QString &jid, const MessageData &message)
{
    LOG_DEBUG << "entry fun FileMsgBox::setdata()";
    m_message = message;
    m_jid = jid;
    // The buttons, file and sender are filled before showBox, so the box appears complete and its
    // countdown starts afresh for each offer.
    showButtonsFor(message.getShowKind());
    showFile(message.getFileName());
    showSender();
    showBox();
    LOG_DEBUG << "exit fun FileMsgBox::setdata()";
}

void FileMsgBox::showButtonsFor(int contentKind)
{
    // The text is reset first because an offer shown earlier in the still-open box may have left
    // the download label.
    m_saveAsBtn->setText(QObject::tr("saveas"));
    const bool groupShare = contentKind == FileMsgBox_groupShareFile;
    // A group's shared file can only be downloaded.
    m_acceptBtn->setVisible(!groupShare);
    m_refuseBtn->setVisible(!groupShare);
    if (groupShare) {
        m_saveAsBtn->setText(QObject::tr("download"));
        // Only the relabelled button is refitted; for the other kinds the widths stay as they
        // were.
        FileMsgBox_fitWidth(m_saveAsBtn);
    }
}

void FileMsgBox::showFile(const QString &fileName)
{
    m_fileIcon->setPixmap(getFileIcon(fileName));
    // Peer text: the tip must not render it as markup.
    m_fileNameLabel->setToolTip(Qt::convertFromPlainText(CommonFun::wrapTextByLength(fileName, FileMsgBox_tipWrapLength)));
    m_fileNameLabel->setText(
        m_fileNameLabel->fontMetrics().elidedText(fileName, Qt::ElideRight, m_fileNameLabel->width()));
}

void FileMsgBox::showSender()
{
    const int kind = m_message.getShowKind();
    QString sender;
    // In a group, the sender line is the translated "muc" text, a colon and the room's name. The
    // text line names the member and what was sent: kind 17 a shared file, kind 14 a cloud file,
    // anything else a group file.
    if (m_message.getMsgType() == FileMsgBox_groupMessage) {
        sender = QObject::tr("muc") + QLatin1Char(':')
                 + MainEventProcess::getMucData(m_message.getRoomJid()).getRoomName();
        const QString member = MainEventProcess::getGroupMemberName(m_message.getFromJid(), m_message.getNickName(),
                                                                    m_message.getRoomJid());
        const QString what = kind == FileMsgBox_groupShareFile ? QObject::tr("uploadedDiscussGroupShareFile")
                             : kind == FileMsgBox_cloudFile    ? QObject::tr("sendCloudFile")
                                                               : QObject::tr("sendDiscussGroupFile");
        m_textLabel->setText(member + what);
    } else {
        // In a one-to-one conversation the friend's show name is the sender, and only a cloud file
        // changes the wording.
        sender = MainEventProcess::getFriendData(m_jid).getShowName();
        m_textLabel->setText(kind == FileMsgBox_cloudFile ? QObject::tr("sendYouCloudFile")
                                                          : QObject::tr("sendYouFile"));
    }
    m_senderLabel->setText(
        m_senderLabel->fontMetrics().elidedText(sender, Qt::ElideRight, dpiScaleInt(FileMsgBox_senderWidth)));
}

void FileMsgBox::showBox()
{
    m_background->setOpaqueMode(true);
    CToastCorner::place(this);
    showNormal();
    // Restarting the timer gives each new offer the full autoCloseMs before the box closes itself.
    m_timer->start(autoCloseMs);
}

void FileMsgBox::closeFileMsgBox(const QString &jid)
{
    LOG_DEBUG << "entry fun FileMsgBox::closeFileMsgBox()";
    FileMsgBox *box = existing();
    // An empty jid closes whatever the box shows, a jid of another peer leaves it open, and with
    // no box nothing is built.
    if (box && (jid.isEmpty() || jid == box->m_jid))
        box->slot_close();
    LOG_DEBUG << "exit fun FileMsgBox::closeFileMsgBox()";
}

void FileMsgBox::slot_updatevcard(const QString &jid, const VcardInfo &info)
{
    if (jid != m_jid)
        return;
    // The nickname replaces the sender line without being elided.
    m_senderLabel->setText(info.getNickName());
    LOG_INFO << "do thins fun FileMsgBox::slot_updatevcard( const QString& jid, const VcardInfo& info )";
}

void FileMsgBox::slot_timeout()
{
    m_timer->stop();
    close();
}

void FileMsgBox::slot_close()
{
    LOG_DEBUG << "entry fun FileMsgBox::slot_close()";
    m_timer->stop();
    close();
    LOG_DEBUG << "exit fun FileMsgBox::slot_close()";
}

void FileMsgBox::slot_accept()
{
    answer(QStringLiteral("Receive"), true);
}

void FileMsgBox::slot_save()
{
    answer(QStringLiteral("Save"), true);
}

void FileMsgBox::slot_reject()
{
    answer(QStringLiteral("Reject"), false);
}

void FileMsgBox::answer(const QString &action, bool openChat)
{
    // Receive and Save open the conversation first; Reject only answers.
    if (openChat)
        CHostServices::instance().mainWindow->openChatDialog(m_jid, m_message.isTypedChat());
    // The answer uses m_jid and m_message before they are cleared below.
    MainEventProcess::answerFileTransfer(m_jid, m_message, action);
    m_timer->stop();
    // After clearing, a vcard update or a close request that names the old peer no longer matches
    // the box.
    m_message = MessageData();
    m_jid.clear();
    close();
}

void FileMsgBox::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    // Hovering pauses the countdown; leaving restarts it from the full autoCloseMs, not from where
    // it stopped.
    m_timer->stop();
}

void FileMsgBox::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (!m_timer->isActive())
        m_timer->start(autoCloseMs);
}

void FileMsgBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateForm();
        retranslateButtons();
    }
}
