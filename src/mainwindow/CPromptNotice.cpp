/*
 * Builds the same parentless prompt in two ways: on the stack, blocking in execDialog until it
 * closes, or on the heap with delete-on-close, so the caller never frees it.
 */
#include "CPromptNotice.h"

#include "BaseDialogEx.h"

#include <QObject>

namespace {

constexpr int kPromptNoticeButtons = BaseDialogEx::CloseButton | BaseDialogEx::OkButton;
constexpr int kPromptNoticeIcon = 0;

} // namespace

void CPromptNotice::run(const QString &content)
{
    BaseDialogEx notice(nullptr, QObject::tr("tip"), content, BaseDialogEx::PromptKind, kPromptNoticeButtons,
                        kPromptNoticeIcon);
    notice.execDialog();
}

BaseDialogEx *CPromptNotice::create(const QString &content)
{
    auto *notice = new BaseDialogEx(nullptr, QObject::tr("tip"), content, BaseDialogEx::PromptKind,
                                    kPromptNoticeButtons, kPromptNoticeIcon);
    notice->setDeleteOnClose(true);
    return notice;
}
