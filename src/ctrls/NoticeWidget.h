#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// A grey, pill-shaped notice of one line that floats above the other windows
// for a few seconds and then closes itself; a window confirms a finished
// action with it ("deleted") without taking the keyboard from the user. It
// is a top-level window even when given a parent, so its creator places it
// (move) and owns it: closing only hides it, and setNotice() shows it again.
class NoticeWidget : public QWidget
{
    Q_OBJECT

public:
    // parent is not used: the notice is a window of its own.
    explicit NoticeWidget(QWidget *parent = nullptr);

    // Shows text from the next showNotice() on, for seconds seconds from
    // now; 0 closes it at the next pass of the event loop. Returns the
    // notice, for chaining.
    NoticeWidget *setNotice(const QString &text, int seconds);
    // Shows the notice without activating it.
    void showNotice();
    QString noticeText() const;

public slots:
    // Stops the timer and closes (hides) the notice.
    void slot_showTimeout();

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildForm();

    QLabel *m_noticeLabel = nullptr;
    QTimer *m_hideTimer = nullptr;
    // Until setNotice, the form's own text follows the language.
    bool m_ownText = false;
};
