#pragma once

#include "SysUIData.h"

#include <QDialog>
#include <QPoint>

class CBaseFormEx;
class CIconButtonEx;
class QLabel;
class QProgressBar;
class QTimer;


// The small frameless window shown while a user group is exported as an
// emoticon package. It does not learn how far the export has got: its bar
// advances by 10 each second up to 90 and then shows 99, and the window
// closes and deletes itself when the export job reports its end (or when
// the user closes it; the export goes on).
class ImageExportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImageExportDialog(QWidget *parent = nullptr);
    ~ImageExportDialog() override;

    // The time between two steps of the bar; a second unless a test says
    // otherwise.
    void setTickInterval(int milliseconds);
    int progressValue() const;

public slots:
    void slot_timeOut();
    void slot_imageExportFinished();
    void slot_SkinChange(SysUIData data);

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupForm();
    QWidget *setupTitle(QWidget *parent);
    QWidget *setupProgress(QWidget *parent);
    void retranslate();

    QTimer *m_timer = nullptr;
    int m_progress = 0;
    int m_tickInterval = 1000;

    CBaseFormEx *m_backWidget = nullptr;
    QLabel *m_titleLabel = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QLabel *m_tipLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
};
