#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class CBaseFormEx;
class CIconButtonEx;
class PushButtonEx;
class QLabel;
class QLayout;
class QMovie;

// A small frameless waiting window: a title, a line of text, an animated
// picture and a Cancel button. It stays on top of the other windows while a
// long task runs (the database check shows it) and tells its owner through
// signal_cancel() when the user gives up waiting, by Cancel, the close
// button or Escape; the window then hides itself and its animation stops.
// It is shown with show(), not modally, and moves by dragging anywhere.
class CWaitLoading : public QWidget
{
    Q_OBJECT

public:
    explicit CWaitLoading(QWidget *parent = nullptr);
    ~CWaitLoading() override;

    // The window title, shown on the task bar.
    void setWindowTitleText(const QString &text);
    void setTitle(const QString &text);
    void setText(const QString &text);
    void setCloseEnabled(bool on);

signals:
    void signal_cancel();

public slots:
    // Stops the animation, hides the window, then emits signal_cancel().
    void slot_close();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildForm();
    QLayout *buildTitleRow();
    QLayout *buildCancelRow();
    void retranslateForm();

    CBaseFormEx *m_mainWidget = nullptr;
    QLabel *m_lblTitle = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QLabel *m_lblText = nullptr;
    QLabel *m_lblLoading = nullptr;
    PushButtonEx *m_btnCancel = nullptr;
    std::unique_ptr<QMovie> m_animation;
    // What the owner set in place of the form's own texts; a language change
    // re-translates only the texts the owner left alone.
    QString m_ownWindowTitle;
    QString m_ownTitle;
    QString m_ownText;
};
