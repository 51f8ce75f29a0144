#pragma once

#include "BaseDialogEx.h"
#include "CLineEditEx.h"
#include "ErrorMessage.h"

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>

// Answers the modal dialogs that come up, one after the other, as the script
// says: a text typed into an input dialog and confirmed, a confirmation, or
// a close. Writes down the texts each dialog showed. Answers nothing once
// the script is used up, so no later test is answered.
class CDialogScript
{
public:
    struct Step
    {
        enum Kind { Type, Accept, Close } kind;
        QString text;
    };
    static Step type(const QString &text) { return {Step::Type, text}; }
    static Step accept() { return {Step::Accept, {}}; }
    static Step close() { return {Step::Close, {}}; }

    explicit CDialogScript(const QList<Step> &steps)
        : m_steps(steps)
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answerActive(); });
        m_poll.start(0);
    }

    bool done() const { return m_steps.isEmpty(); }
    // The labels' texts of each dialog answered, joined by "|".
    QStringList seen;

private:
    void answerActive()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last || !modal->isVisible())
            return;
        if (m_steps.isEmpty()) {
            m_poll.stop();
            return;
        }
        m_last = modal;
        QStringList texts;
        for (const QLabel *label : modal->findChildren<QLabel *>()) {
            if (!label->text().isEmpty() && label->isVisibleTo(modal))
                texts << label->text();
        }
        seen << texts.join(QLatin1Char('|'));
        const Step step = m_steps.takeFirst();
        if (auto *box = qobject_cast<ErrorMessage *>(modal)) {
            QMetaObject::invokeMethod(box, step.kind == Step::Close ? "slot_clickedCloseBtn" : "slot_clickedAccptBtn");
        } else if (auto *dialog = qobject_cast<BaseDialogEx *>(modal)) {
            if (step.kind == Step::Type) {
                if (auto *line = dialog->findChild<CLineEditEx *>(QStringLiteral("m_lineEdit")))
                    line->setText(step.text);
            }
            QMetaObject::invokeMethod(dialog, step.kind == Step::Close ? "slot_Close" : "slot_Ok");
        } else {
            modal->close();
        }
    }

    QList<Step> m_steps;
    QPointer<QWidget> m_last;
    QTimer m_poll;
};
