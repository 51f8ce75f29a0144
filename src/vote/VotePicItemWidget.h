#pragma once

#include "SysUIData.h"
#include "VoteOptionData.h"

#include <QString>
#include <QWidget>

class CMenuEx;
class CVoteOptionPicture;
class QAction;
class QLabel;

// One option of a picture vote as a tile: the picture with a check mark in
// its top-right corner, the option's title below and, when results are
// shown, a count line over a gradient of the option's share. A press on
// the mark reports the option to the grid, which sets the marks; the tile
// lightens under the pointer while it can be chosen. A double click on the
// picture opens it in the chat window's viewer, and the tile's menu views
// the picture or saves a copy of it.
class VotePicItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VotePicItemWidget(QWidget *parent = nullptr);

    void setOptionInfo(const VoteOptionData &option, bool showResult, bool canSelect, int voteNum);
    void setChecked(bool checked);
    bool isChecked() const { return m_bChecked; }
    void setVoteItemPic(const QString &strObjectId);

    QString picturePath() const;
    float ratio() const { return m_fRatio; }
    float ratioEnd() const { return m_fRatioEnd; }
    CMenuEx *menu() const { return m_pMenu; }
    QAction *lookAction() const { return m_pLookAction; }
    QAction *saveAction() const { return m_pSaveAction; }

    // Saves a copy of the picture: written beside the target and moved
    // over it, so a failed copy keeps a file that was there; a copy onto the
    // picture itself changes nothing. False when nothing was saved.
    static bool savePictureCopy(const QString &picture, const QString &target);

signals:
    void signal_OptionSelect(const QString &strOptionId);

public slots:
    void slot_menuClick(QAction *action);
    void slot_skinChange(const SysUIData &skin);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    enum Look { NormalLook, HoverLook, CheckedLook };

    void setupForm();
    void applyLook(Look look);
    void applyTileStyle(Look look);
    void updateCheckMark(bool checked);
    void showMark(const char *relative);
    void savePicture();

    bool m_bChecked = false;
    CMenuEx *m_pMenu = nullptr;
    QAction *m_pLookAction = nullptr;
    QAction *m_pSaveAction = nullptr;
    QString m_strOptionId;
    float m_fRatio = 0;
    float m_fRatioEnd = 0;
    bool m_bCanSelect = false;
    bool m_bHover = false;
    QString m_strBackStyle;
    QString m_strBorderStyle;
    QString m_strProgressStyle;

    QWidget *m_backWidget = nullptr;
    QWidget *m_pictureArea = nullptr;
    QWidget *m_btnWidget = nullptr;
    QLabel *m_lblbtn = nullptr;
    QLabel *m_lblInfo = nullptr;
    QLabel *m_lblprogress = nullptr;
    CVoteOptionPicture *m_picture = nullptr;
};
