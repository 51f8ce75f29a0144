/*
 * Builds one choice row of a vote form and runs the upload of its picture. A click on the add
 * square opens a file dialog; a picture below MaxPictureBytes is shown at once and sent by a
 * CHttpFunNew worker. Progress and the end of the upload come back as queued signals, and progress
 * reports are matched against m_uploadId. m_uploading, m_objectId and which labels of the status
 * line are visible together give the row's state: uploading, done with an object id, failed, or
 * refused for size. Text edits and finished uploads both emit signal_textChange, so the form can
 * ask isReady again.
 */
#include "VoteImgUpLoad.h"

#include "CDialogParts.h"
#include "CHttpFunNew.h"
#include "CLineEditEx.h"
#include "CLogManger.h"
#include "CVoteFigures.h"
#include "CVoteFileDialogs.h"
#include "CommonFun.h"
#include "VoteImgAddBtn.h"

#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The upload kind that puts a permanent file into the storage.
const int VoteImgUpLoad_PermanentUpload = 1;
const int VoteImgUpLoad_MaxTextLength = 20;

// Shared by the size tip and the failure label, so both read as red warnings on the status line.
const QString VoteImgUpLoad_RedText = QStringLiteral("color:#fa5746;font-family:'Microsoft Yahei';font-size:12px;");
// The groove and both pages are transparent, so only the 4px green handle is drawn. Its 413px
// width is paired with a -413px left margin, which stretches it leftwards from the value's
// position.
const QString VoteImgUpLoad_BarStyle = QStringLiteral(
    "QSlider::add-page:horizontal{background:transparent;}"
    "QSlider::sub-page:horizontal{background:transparent;}"
    "QSlider::groove:horizontal{background:transparent;border-radius:2px;height:4px;}"
    "QSlider::handle:horizontal{background:#00ba20;border-radius:2px;width:413px;margin-left:-413px;}");

} // namespace

// setupForm must run first, because every later step reaches into the widgets it creates. The
// status line stays hidden until a picture has been picked.
VoteImgUpLoad::VoteImgUpLoad(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    m_statusLine->hide();
    m_failLabel->hide();
    m_lineEdit->clear();
    // The edit itself enforces the character limit, so getText never returns more than this many
    // characters.
    m_lineEdit->limitCharLength(VoteImgUpLoad_MaxTextLength);
    retranslateTexts();
    // A click on the square starts picture selection. The line edit's delete button is passed on
    // as this row's own signal_delete.
    connect(m_addButton, &VoteImgAddBtn::signal_imgAdd, this, &VoteImgUpLoad::slot_uploadPic);
    connect(m_lineEdit, &CLineEditEx::signal_delete, this, &VoteImgUpLoad::signal_delete);
    connect(m_lineEdit, &CLineEditEx::textChanged, this, &VoteImgUpLoad::slot_textChanged);
}

// Lays out two fixed-height rows. The first holds the 405x30 edit and the 50x50 add square. The
// second, the status line, holds the 400px progress bar, the size tip and the failure label.
void VoteImgUpLoad::setupForm()
{
    setObjectName(QStringLiteral("VoteImgUpLoad"));
    resize(746, 85);
    CDialogParts::vbox(this, "verticalLayout", 0, QMargins(0, 0, 0, 0));
    QWidget *body = CDialogParts::widget(this, "widget_3");
    CDialogParts::vbox(body, "verticalLayout_2", 0, QMargins(0, 0, 0, 5));
    QWidget *inputRow = CDialogParts::widget(body, "widget_2");
    inputRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    inputRow->setFixedHeight(50);
    QHBoxLayout *input = CDialogParts::hbox(inputRow, "horizontalLayout_3", 10, QMargins(0, 0, 0, 0));
    m_lineEdit = new CLineEditEx(inputRow);
    m_lineEdit->setObjectName(QStringLiteral("firstChoicelin"));
    m_lineEdit->setFixedSize(405, 30);
    input->addWidget(m_lineEdit);
    m_addButton = new VoteImgAddBtn(inputRow);
    m_addButton->setObjectName(QStringLiteral("widget_7"));
    m_addButton->setFixedSize(50, 50);
    input->addWidget(m_addButton);
    input->addItem(CDialogParts::hSpacer(40, 20));

    m_statusLine = CDialogParts::widget(body, "widget_5");
    m_statusLine->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_statusLine->setFixedHeight(30);
    QHBoxLayout *status = CDialogParts::hbox(m_statusLine, "horizontalLayout_4", 6, QMargins(0, 0, 0, 0));
    m_progressArea = CDialogParts::widget(m_statusLine, "widget_6");
    m_progressArea->setMinimumWidth(400);
    CDialogParts::vbox(m_progressArea, "verticalLayout_4", 0, QMargins(0, 0, 0, 0));
    m_progressBar = new QSlider(Qt::Horizontal, m_progressArea);
    m_progressBar->setObjectName(QStringLiteral("horizontalSlider"));
    m_progressBar->setFixedSize(400, 4);
    m_progressBar->setValue(0);
    // Disabled, so the slider only displays progress and cannot be dragged by the user.
    m_progressBar->setEnabled(false);
    m_progressBar->setStyleSheet(VoteImgUpLoad_BarStyle);
    m_progressArea->layout()->addWidget(m_progressBar);
    m_sizeTip = CDialogParts::label(m_statusLine, "label");
    m_sizeTip->setStyleSheet(VoteImgUpLoad_RedText);
    m_failLabel = CDialogParts::label(m_statusLine, "labFail");
    m_failLabel->setStyleSheet(VoteImgUpLoad_RedText);
    status->addItem(CDialogParts::hSpacer(40, 20));
}

void VoteImgUpLoad::retranslateTexts()
{
    m_sizeTip->setText(QObject::tr("imgcannotoversix"));
    m_failLabel->setText(CVoteFigures::joined({ QObject::tr("pic"), QObject::tr("uploadFail") }));
}

void VoteImgUpLoad::setIndex(int n)
{
    m_lineEdit->setPlaceholderText(CVoteFigures::joined({ QObject::tr("forceVoteChoice"), QString::number(n) }));
}

// The edit's delete button is created lazily, on the first call only; every later call just
// toggles its visibility.
void VoteImgUpLoad::setDeleteVisible(bool visible)
{
    if (!m_deleteButtonAdded) {
        m_lineEdit->addDeleteBtn();
        m_deleteButtonAdded = true;
    }
    m_lineEdit->setDeleteBtnVisible(visible);
}

QString VoteImgUpLoad::getText() const
{
    return m_lineEdit->getText();
}

bool VoteImgUpLoad::isTextEmpty() const
{
    return getText().isEmpty();
}

// A row with text and a finished or failed upload is ready. A row whose upload still runs is not,
// even with text.
bool VoteImgUpLoad::isReady() const
{
    return !isTextEmpty() && !m_uploading;
}

int VoteImgUpLoad::progress() const
{
    return m_progressBar->value();
}

// The status-line check is needed because the size tip is never hidden at construction. Without
// the check, a fresh row would report the tip as shown.
bool VoteImgUpLoad::isSizeTipShown() const
{
    return isStatusShown() && !m_sizeTip->isHidden();
}

bool VoteImgUpLoad::isFailureShown() const
{
    return isStatusShown() && !m_failLabel->isHidden();
}

bool VoteImgUpLoad::isStatusShown() const
{
    return !m_statusLine->isHidden();
}

// The dialog opens in the folder remembered from the last pick. A cancelled dialog returns an
// empty path and leaves that folder unchanged.
QString VoteImgUpLoad::selectPicture()
{
    const QString folder = CommonFun::getAddPictruePath();
    const QString path = CVoteFileDialogs::getOpenFileName(QObject::tr("selectpic"), folder, QObject::tr("picfiles"));
    if (path.isEmpty())
        return QString();
    const QString chosenFolder = QFileInfo(path).absoluteDir().absolutePath();
    if (!chosenFolder.isEmpty())
        CommonFun::setAddPictruePath(chosenFolder);
    return path;
}

void VoteImgUpLoad::slot_uploadPic()
{
    QString path = selectPicture();
    if (path.isEmpty())
        return;
    const qint64 size = QFileInfo(path).size();
    // The limit is inclusive: a file of exactly 6291456 bytes is refused. A refusal starts no
    // upload, and the earlier picture and object id are left as they are.
    if (size >= MaxPictureBytes) {
        m_sizeTip->show();
        m_progressArea->hide();
        m_statusLine->show();
        return;
    }
    m_failLabel->hide();
    m_sizeTip->hide();
    m_progressArea->show();
    m_statusLine->show();
    m_progressBar->setValue(0);
    // Separators are unified before the path is hashed, shown and sent, so all three see the same
    // form.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_fileSize = size;
    // The MD5 of the path followed by a 17-digit timestamp with milliseconds. Picking the same
    // file twice therefore still gives two distinct ids.
    m_uploadId = CommonFun::getTextMd5(path)
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    // The picture now shown is the one the vote gets, or none if its upload fails.
    m_objectId.clear();
    m_uploading = true;
    m_addButton->setPicture(path);
    uploadPicture(m_uploadId, path);
    emit signal_imgBeginUpLoad();
}

void VoteImgUpLoad::uploadPicture(const QString &uploadId, const QString &path)
{
    HttpRequestData request;
    request.setUserId(CommonFun::getMyJid());
    request.setId(uploadId);
    request.setFilePath(path);
    request.setFileName(QFileInfo(path).fileName());
    request.setFileSize(QString::number(m_fileSize));
    request.setFileType(VoteImgUpLoad_PermanentUpload);
    // Needed because both connections below are queued, and a queued signal can only carry a
    // registered type.
    qRegisterMetaType<HttpResponseData>();
    auto *worker = new CHttpFunNew;
    connect(worker, &CHttpFunNew::signal_httpProgress, this, &VoteImgUpLoad::slot_httpProgress, Qt::QueuedConnection);
    // Queued as well: a request the worker turns down at once ends after
    // the row has announced its start.
    connect(worker, &CHttpFunNew::signal_httpRequestFinished, this, &VoteImgUpLoad::slot_uploadPictureDone,
            Qt::QueuedConnection);
    worker->sendFirstRequest(request);
}

// Reports for any other upload id are dropped, and a zero size returns before the division. For
// example, 250000 of 1000000 bytes sent gives 25. The value only ever rises, and is capped at 100.
void VoteImgUpLoad::slot_httpProgress(const QString &id, qlonglong sent, qlonglong)
{
    if (id != m_uploadId || m_fileSize <= 0)
        return;
    const qint64 percent = qMin<qint64>(sent * 100 / m_fileSize, 100);
    if (percent >= m_progressBar->value())
        m_progressBar->setValue(int(percent));
}

// A success needs both an empty error message and a non-empty file id; otherwise the object id
// stays cleared.
void VoteImgUpLoad::slot_uploadPictureDone(const HttpResponseData &data)
{
    m_uploading = false;
    const QString objectId = data.getErrorMsg().isEmpty() ? data.getFileId() : QString();
    if (objectId.isEmpty()) {
        LOG_WARN << "VoteImgUpLoad::slot_uploadPictureDone() the picture was not uploaded: " << data.getErrorMsg();
        m_progressArea->hide();
        m_failLabel->show();
    } else {
        setObjectId(objectId);
        m_statusLine->hide();
    }
    // Both outcomes show the re-upload bar, so the user can pick again. The text-change signal
    // makes the form re-check isReady now that m_uploading is false.
    m_addButton->showReUpLoad();
    emit signal_textChange();
}

void VoteImgUpLoad::slot_textChanged(const QString &)
{
    emit signal_textChange();
}

void VoteImgUpLoad::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateTexts();
}
