/*
 * Shows vote messages in one of two ways: a prompt dialog that does not block, or a short centred
 * notice. Each is a parentless window that deletes itself.
 */
#include "CVoteTips.h"

#include "BaseDialogEx.h"
#include "NoticeWidget.h"

#include <QObject>
#include <QWidget>

namespace {

const int CVoteTips_NoticeSeconds = 2;

} // namespace

void CVoteTips::showTip(const QString &text)
{
    auto *tip = new BaseDialogEx(nullptr, QObject::tr("tip"), text, BaseDialogEx::PromptKind,
                                 BaseDialogEx::CloseButton | BaseDialogEx::OkButton, 0);
    tip->setDeleteOnClose(true);
    // Uses show, not exec, so the caller carries on at once.
    tip->show();
    tip->activateWindow();
}

void CVoteTips::showNotice(QWidget *centredOn, const QString &text)
{
    // A window of its own that closes itself after its time, and is deleted then.
    auto *notice = new NoticeWidget;
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setNotice(text, CVoteTips_NoticeSeconds);
    notice->adjustSize();
    // Works out the centre in the widget's coordinates. A 400x300 widget and a 100x40 notice give
    // (150, 130), which is then mapped to the screen.
    const QPoint centre(centredOn->width() / 2 - notice->width() / 2,
                        centredOn->height() / 2 - notice->height() / 2);
    notice->move(centredOn->mapToGlobal(centre));
    notice->showNotice();
}
