#pragma once

#include "MessageData.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

class PushButtonEx;
class QLabel;
class QTextEdit;

// A small notice near the bottom-right corner of the desktop showing the
// text of one message under a title, until the user closes it. It can be
// dragged with the left mouse button; every new message brings it back to
// its corner. The main window keeps one for its whole life.
//
// The text comes from the server or a peer and is always shown as plain
// text: markup in it is never rendered and never loads anything.
class SysMessage : public QWidget
{
    Q_OBJECT

public:
    explicit SysMessage(QWidget *parent = nullptr);

    // Where the notice sits on a desktop of that size: a little in from the
    // right edge and above the bottom one, clear of a task bar there.
    static QPoint cornerPosition(const QSize &desktop, const QSize &size);

public slots:
    void slot_showMessage(const MessageData &data);
    // Hides the notice; it can be shown again.
    void slot_close();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupForm();
    QWidget *setupTitle(QWidget *parent);
    QWidget *setupText(QWidget *parent);
    QWidget *setupButtons(QWidget *parent);
    void retranslateForm();

    QLabel *m_titleLabel = nullptr;
    QTextEdit *m_textEdit = nullptr;
    PushButtonEx *m_closeBtn = nullptr;
    QString m_backgroundStyle;
    QString m_titleStyle;
};
