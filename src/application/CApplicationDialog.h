#pragma once

#include "CApplicationData.h"
#include "CApplicationDialogForm.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <QTimer>

class QMovie;
class SysUIData;

// The application centre: the applications the service offers, searched on
// the server as the user types, each added to or removed from the user's
// applications with the button on its cell. There is at most one; it fetches
// the list when it is built and is destroyed when it is closed. Adding and
// removing go through the application manager, which reports the outcome.
class CApplicationDialog : public QDialog
{
    Q_OBJECT

public:
    // The quiet time after the last edit of the search field before it searches.
    static const int SearchDelayMs = 500;
    // The pages SwitchPage chooses from.
    enum PageCode { ListPageCode = 0, EmptyPageCode = 1, LoadingPageCode = 2, FailedPageCode = 5 };

    // The dialog, created without parent when there is none; the caller shows it.
    static CApplicationDialog *instance();
    ~CApplicationDialog() override;

    void RefreshPage();
    void SwitchPage(int page);

public slots:
    void slot_SearchEditChanged(const QString &strSearchString);
    void slot_SearchApp();
    void slot_Close();
    void slot_Min();
    void slot_OperationAppButtonClicked(bool bAdd, const QString &strAppCode);
    void slot_OpenApplication(const QString &strAppCode);
    void slot_NotifyApplicationOperationResult(const QString &strAppCode, int nType, bool bSuccess);
    void slot_notifyDownloadAppIconResult(const QString &strAppCode, const QString &strIconPath);
    void slot_SkinChanged(const SysUIData &sSkinData);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    explicit CApplicationDialog(QWidget *parent = nullptr);

    void initUi();
    void fitLabelWidths();
    void retry();
    void slot_RefreshApplicationCenterResult(int generation, bool bSuccess, QList<CApplicationData> listData);
    void AnalyzeResult(QList<CApplicationData> &list);
    static void showTip(const QString &text);

    CApplicationDialogForm ui;
    QTimer m_searchTimer;
    QString m_searchKey;
    QMovie *m_movie = nullptr;
    QMap<QString, CApplicationData> m_applications;
    // Only the answer to the newest list request is shown: an older one
    // would put the rows of an earlier search into this one's.
    int m_requestGeneration = 0;
};
