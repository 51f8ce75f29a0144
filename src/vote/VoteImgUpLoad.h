#pragma once

#include "HttpResponseData.h"

#include <QString>
#include <QWidget>

class CLineEditEx;
class QLabel;
class QSlider;
class VoteImgAddBtn;

// One choice of the launch form: a text of at most 20 characters and an
// optional picture, uploaded to the storage as soon as it is chosen. The
// row shows the upload's progress, the refusal of a picture of 6 MiB or
// more and the failure of an upload, and keeps the object id the storage
// gave the picture now shown.
class VoteImgUpLoad : public QWidget
{
    Q_OBJECT

public:
    // The first size refused: 6 MiB.
    static constexpr qint64 MaxPictureBytes = 6 * 1024 * 1024;

    explicit VoteImgUpLoad(QWidget *parent = nullptr);

    // The placeholder "choice n".
    void setIndex(int n);
    void setDeleteVisible(bool visible);
    // Trimmed, line breaks as blanks.
    QString getText() const;
    bool isTextEmpty() const;
    bool isPictureEmpty() const { return m_objectId.isEmpty(); }
    // Text given and no upload running.
    bool isReady() const;
    bool isUploading() const { return m_uploading; }
    QString getObjectId() const { return m_objectId; }
    void setObjectId(const QString &objectId) { m_objectId = objectId; }

    CLineEditEx *lineEdit() const { return m_lineEdit; }
    VoteImgAddBtn *addButton() const { return m_addButton; }
    int progress() const;
    QString uploadId() const { return m_uploadId; }
    bool isSizeTipShown() const;
    bool isFailureShown() const;
    bool isStatusShown() const;

signals:
    void signal_delete();
    void signal_textChange();
    void signal_imgBeginUpLoad();

public slots:
    void slot_uploadPic();
    void slot_uploadPictureDone(const HttpResponseData &data);
    void slot_httpProgress(const QString &id, qlonglong sent, qlonglong total);
    void slot_textChanged(const QString &text);
    // A running upload cannot be cancelled; kept for the slot's callers.
    void slot_cancelUploadPic() {}

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupForm();
    void retranslateTexts();
    // The chosen picture, or an empty text; the folder is remembered only
    // when a picture was chosen.
    QString selectPicture();
    void uploadPicture(const QString &uploadId, const QString &path);

    QString m_objectId;
    qint64 m_fileSize = 0;
    QString m_uploadId;
    bool m_uploading = false;
    bool m_deleteButtonAdded = false;

    CLineEditEx *m_lineEdit = nullptr;
    VoteImgAddBtn *m_addButton = nullptr;
    QWidget *m_statusLine = nullptr;
    QWidget *m_progressArea = nullptr;
    QSlider *m_progressBar = nullptr;
    QLabel *m_sizeTip = nullptr;
    QLabel *m_failLabel = nullptr;
};
