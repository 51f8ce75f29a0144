#pragma once

#include "VoteCreateData.h"

#include <QDate>
#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class BaseMainFormEx;
class CIconButtonEx;
class CLineEditEx;
class CPushButtonIconEx;
class ComboboxEx;
class MyLabel;
class PushButtonEx;
class QDateEdit;
class QLabel;
class QRadioButton;
class QScrollArea;
class QVBoxLayout;
class VoteImgUpLoad;

// The window in which the user composes a vote and launches it: a title,
// 2 to 15 choices (each may carry an uploaded picture), single or multiple
// choice with the most choices a voter may tick, the end date and time,
// who sees the result, whether voters stay anonymous and, when the opener
// asks for it, whether the vote may be shared. The launch button posts the
// vote to the service; once it is created the window reports it with
// signal_launchVoteFinished and closes. It stays disabled while the create
// request is on its way, so one click makes one vote, and is evaluated
// again however the request ends, with an answer or without one.
class ForceVoteWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MinChoices = 2;
    static constexpr int MaxChoices = 15;

    explicit ForceVoteWidget(QWidget *parent = nullptr);
    ~ForceVoteWidget() override;

    // The group chat the vote is launched in; its chat rule is checked.
    void setChatId(const QString &chatId) { m_chatId = chatId; }
    void setShareModeVisible(bool visible);
    // The share flag while the share choice is hidden.
    void setDefaultShare(bool share) { m_defaultShare = share; }

    // The end the form shows, as milliseconds since the epoch (local time,
    // seconds 00); -1 when the date text does not read.
    qint64 endTimeMSecs() const;
    // Whether that end lies before now; shows or hides the end-time error.
    bool isEndTimeInvalid();

    int choiceCount() const { return m_choiceCount; }
    QList<VoteImgUpLoad *> choiceRows() const;
    const VoteCreateData &voteData() const { return m_voteData; }
    bool isSending() const { return m_bSending; }

    CLineEditEx *titleEdit() const { return m_lineEdit; }
    PushButtonEx *launchButton() const { return m_forceVoteBtn; }
    CPushButtonIconEx *addChoiceButton() const { return m_addChoiceBtn; }
    bool isLaunchEnabled() const;
    bool isLaunchFailureShown() const;
    bool isEndTimeErrorShown() const;
    bool isShareRowShown() const;
    QStringList maxChoiceItems() const;
    ComboboxEx *maxChoiceCombo() const { return m_selectNumCombo; }
    ComboboxEx *hourCombo() const { return m_hourCombo; }
    ComboboxEx *minuteCombo() const { return m_minuteCombo; }
    QDateEdit *dateEdit() const { return m_dateEdit; }
    QString endDateText() const;

signals:
    void signal_launchVoteFinished(bool bSuccess, const QString &strVoteId, const VoteCreateData &voteData);

public slots:
    void slot_close();
    void slot_radioClicked();
    void slot_addChoice();
    void slot_forceVote();
    void slot_deleteVoteChoice();
    void slot_showDateChoice() {}
    void slot_datechange(const QDate &date);
    void slot_setVoteBtnEnable();
    void slot_setVoteBtnDisable();
    void slot_createVoteFinished(bool isSuccessed, const QString &strVoteId);
    void slot_timeChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupForm();
    QWidget *setupTitleBar(QWidget *parent);
    void setupScrollContents(QWidget *contents);
    QWidget *setupChoiceMode(QWidget *parent);
    QWidget *setupEndTime(QWidget *parent);
    QWidget *setupRadioRow(QWidget *parent, const char *rowName, const char *caption, QLabel **captionLabel,
                           QRadioButton **first, const char *firstName, QRadioButton **second,
                           const char *secondName);
    QWidget *setupBottom(QWidget *parent);
    void initUi();
    void initText();
    void initConnect();
    void refreshMaxChoiceList();
    VoteImgUpLoad *createChoiceRow();
    bool isGroupRuleRefused() const;
    void setLaunchEnabled(bool enabled);
    void createRequestEnded(QObject *request);
    QString scrollAreaStyle(bool hovered) const;

    QPoint m_dragPosition;
    int m_choiceCount = 0;
    QString m_chatId;
    VoteCreateData m_voteData;
    bool m_shareSelectable = false;
    bool m_defaultShare = false;
    // A create request is on its way.
    bool m_bSending = false;
    // That request, only compared: it may be gone already.
    const QObject *m_createRequest = nullptr;

    BaseMainFormEx *m_frame = nullptr;
    MyLabel *m_titleLabel = nullptr;
    CIconButtonEx *m_btnMin = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_scrollContents = nullptr;
    MyLabel *m_titleCaption = nullptr;
    CLineEditEx *m_lineEdit = nullptr;
    MyLabel *m_choicesCaption = nullptr;
    QVBoxLayout *m_choiceLayout = nullptr;
    CPushButtonIconEx *m_addChoiceBtn = nullptr;
    MyLabel *m_labChoiceCount = nullptr;
    MyLabel *m_voteModelLabel = nullptr;
    QRadioButton *m_singleSelectRadio = nullptr;
    QRadioButton *m_multiSelectRadio = nullptr;
    QLabel *m_maxNumberDescriptionLabel = nullptr;
    QWidget *m_maxNumberWidget = nullptr;
    ComboboxEx *m_selectNumCombo = nullptr;
    QLabel *m_itemDescriptionLabel = nullptr;
    MyLabel *m_endTimeCaption = nullptr;
    CLineEditEx *m_endDateEdit = nullptr;
    QDateEdit *m_dateEdit = nullptr;
    ComboboxEx *m_hourCombo = nullptr;
    MyLabel *m_labHour = nullptr;
    ComboboxEx *m_minuteCombo = nullptr;
    MyLabel *m_labMinute = nullptr;
    QWidget *m_endTimeErrorRow = nullptr;
    QLabel *m_endTimeError = nullptr;
    QLabel *m_resultCaption = nullptr;
    QRadioButton *m_votePeopleSeeRadio = nullptr;
    QRadioButton *m_everySeeRadio = nullptr;
    QLabel *m_labPrivate = nullptr;
    QRadioButton *m_anonymousRadio = nullptr;
    QRadioButton *m_makePublicRadio = nullptr;
    QWidget *m_shareModeWidget = nullptr;
    QLabel *m_shareCaption = nullptr;
    QRadioButton *m_permitShareRadio = nullptr;
    QRadioButton *m_denyShareRadio = nullptr;
    PushButtonEx *m_forceVoteBtn = nullptr;
    PushButtonEx *m_btnCancel = nullptr;
    QLabel *m_launchFailure = nullptr;
};
