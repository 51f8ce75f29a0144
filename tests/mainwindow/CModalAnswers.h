#pragma once

#include "BaseDialogEx.h"
#include "ErrorMessage.h"

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>

// Answers the modal dialogs that come up, one after the other, with the
// answers given (true accepts, false closes) and writes down what each one
// said: its class and the texts of its labels. Answers nothing once the
// answers are used up or the object is gone, so no later test is answered.
class CModalAnswers
{
public:
    explicit CModalAnswers(const QList<bool> &answers)
        : m_answers(answers)
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answerActive(); });
        m_poll.start(0);
    }

    // One line per dialog: "ErrorMessage: <texts>" or "BaseDialogEx: <texts>".
    QStringList seen;

private:
    void answerActive()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last)
            return;
        if (m_answers.isEmpty()) {
            m_poll.stop();
            return;
        }
        m_last = modal;
        QStringList texts;
        for (const QLabel *label : modal->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                texts << label->text();
        }
        const bool accept = m_answers.takeFirst();
        if (auto *box = qobject_cast<ErrorMessage *>(modal)) {
            seen << QStringLiteral("ErrorMessage: ") + texts.join(QLatin1Char('|'));
            QMetaObject::invokeMethod(box, accept ? "slot_clickedAccptBtn" : "slot_clickedCloseBtn");
        } else if (auto *notice = qobject_cast<BaseDialogEx *>(modal)) {
            seen << QStringLiteral("BaseDialogEx: ") + texts.join(QLatin1Char('|'));
            QMetaObject::invokeMethod(notice, accept ? "slot_Ok" : "slot_Close");
        } else {
            seen << QStringLiteral("other: ") + QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    }

    QList<bool> m_answers;
    QTimer m_poll;
    QPointer<QWidget> m_last;
};
