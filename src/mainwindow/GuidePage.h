#pragma once

#include <QFileInfo>
#include <QList>
#include <QWidget>

class QLabel;
class QHBoxLayout;
class QPushButton;
class SysUIData;

// The first-run guide: a frameless window that pages through the pictures of
// "Resources/images/GuideWidget" beside the program with a left and a right
// arrow, a close button and a row of page marks. One at a time; it deletes
// itself when closed and stores nothing.
class GuidePage : public QWidget
{
    Q_OBJECT

public:
    // Creates the guide when none exists; the caller shows it.
    static GuidePage *instance();
    // Where the guide looks for "Resources/images/GuideWidget"; the program
    // folder when empty. For tests.
    static void setProgramFolder(const QString &folder);

    ~GuidePage() override;

    int getCurrentPage() const { return m_currentPage; }
    int getPageCount() const { return m_pageCount; }

public slots:
    void slot_SkinChange(const SysUIData &skin);
    void slot_closeButtonClick();
    // The right arrow.
    void slot_closeContinueButtonClick();
    // The left arrow.
    void slot_prePageClick();

protected:
    void changeEvent(QEvent *event) override;

private:
    explicit GuidePage(QWidget *parent = nullptr);

    void setupForm();
    QWidget *setupArrowColumn(const char *name, QPushButton *arrow, int above, int below, int bottomMargin);
    void retranslateForm();
    void loadPictures();
    void createPageDots();
    void showCurrentPage();
    void paintPageDots();
    void turnPage(int step);

    static GuidePage *s_instance;

    QWidget *m_pictureArea = nullptr;
    QPushButton *m_btnClose = nullptr;
    QPushButton *m_prepageBtn = nullptr;
    QPushButton *m_closeContineBtn = nullptr;
    QHBoxLayout *m_labelLayout = nullptr;
    int m_currentPage = 0;
    int m_pageCount = 0;
    QList<QFileInfo> m_pictures;
    QList<QLabel *> m_pageDots;
};
