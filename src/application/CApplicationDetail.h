#pragma once

#include "CApplicationData.h"
#include "CApplicationDetailForm.h"

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// One application of the user's workbench in a small frameless window at the
// mouse cursor: icon, name, description, publisher and contact, with buttons
// that open the application or remove it from the user's applications. There
// is at most one; opening it for another application moves and refills it,
// closing it destroys it.
class CApplicationDetail : public QDialog
{
    Q_OBJECT

public:
    // The dialog, created hidden and without parent when there is none.
    static CApplicationDetail *instance();
    ~CApplicationDetail() override;

    // Moves the dialog to the mouse cursor and fills it; the caller shows it.
    void showAtCursor(const CApplicationData &app);
    // Nothing changes while the user's own data is not refreshed.
    void setApplicationData(const CApplicationData &app);
    // Where a window of that size opens at the cursor: to the left of it when
    // it would leave the available area on the right, and raised to end at
    // its bottom when it would leave it below.
    static QPoint placeAt(const QPoint &cursor, const QSize &size, const QRect &available);

public slots:
    void slot_close();
    void slot_min();
    void slot_openApp();
    void slot_deleteApp();
    void slot_notifyDownloadAppIconResult(const QString &strServiceCode, const QString &strIconPath);
    void slot_notifyUpdateApplication(const CApplicationData &data);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    explicit CApplicationDetail(QWidget *parent = nullptr);

    void initUi();
    void retranslateTexts();
    // A row that is hidden when its text is empty, else shows the text on
    // one line with the whole of it as tool tip.
    void fillOptionalRow(QWidget *row, MyLabel *value, const QString &text);
    void fillDescription(const QString &text);

    CApplicationDetailForm ui;
    CApplicationData m_app;
};
