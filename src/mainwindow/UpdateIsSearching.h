#pragma once

#include <QPoint>
#include <QWidget>

class CBaseFormEx;
class CIconButtonEx;
class PushButtonEx;
class QLabel;
class QMovie;
class QTimer;

// The small window that says "querying" with a moving picture and a growing
// row of dots while a version check the user asked for waits for the
// service. Closing it (its close or cancel button) only hides it: the check
// goes on and its answer is still shown. Application-modal while it runs; a
// top-level window of its own although it has a parent.
class UpdateIsSearching : public QWidget
{
    Q_OBJECT

public:
    explicit UpdateIsSearching(QWidget *parent = nullptr);

    // Shows the window (brought back from minimised) with the picture and
    // the dots running.
    void startSearching();
    // Stops and hides it.
    void stopSearching();

public slots:
    void slot_clostUi();
    // One tick of the dots: one to six of them, one more each tick.
    void slot_changeLineWord();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupForm();
    void setupTitle();
    void setupPicture();
    void setupText();
    void setupButtons();
    void setFormTexts();
    void retranslate();

    CBaseFormEx *m_frame = nullptr;
    QLabel *m_title = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QLabel *m_labelGif = nullptr;
    QLabel *m_labelWord = nullptr;
    PushButtonEx *m_cancelBtn = nullptr;

    QMovie *m_movie = nullptr;
    // Cursor position relative to the window's corner while dragging; null
    // when no drag runs.
    QPoint m_dragOffset;
    int m_dotCount = 1;
    QTimer *m_dotTimer = nullptr;
};
