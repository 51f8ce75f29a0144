#include "FavoriteDynamicDialog.h"

#include <QUrl>

namespace {
FavoriteDynamicDialog *s_instance = nullptr;
}

FavoriteDynamicDialog::FavoriteDynamicDialog(QWidget *parent)
    : QDialog(parent)
{
    if (!s_instance)
        s_instance = this;
}

FavoriteDynamicDialog::~FavoriteDynamicDialog()
{
    if (s_instance == this)
        s_instance = nullptr;
}

FavoriteDynamicDialog *FavoriteDynamicDialog::getInstance()
{
    if (!s_instance)
        new FavoriteDynamicDialog();
    return s_instance;
}

void FavoriteDynamicDialog::showDynamic(const QString &, const QString &, bool, QString, bool) {}
void FavoriteDynamicDialog::prependMessage(QString) {}
void FavoriteDynamicDialog::appendComment(QString, QString, QString, bool) {}
void FavoriteDynamicDialog::refreshPic(QString, QString) {}
void FavoriteDynamicDialog::updatePhoto(QString, QString) {}
void FavoriteDynamicDialog::updateVedioImg(QString, QString) {}
void FavoriteDynamicDialog::showAuthorityError(QString) {}
void FavoriteDynamicDialog::showVideo(QString, QString, QString) {}
void FavoriteDynamicDialog::downloadVideo(QString, QString) {}
void FavoriteDynamicDialog::showVoteDetail(QString, QString, QString) {}
void FavoriteDynamicDialog::openShareLink(QString) {}
void FavoriteDynamicDialog::openServiceLink(QString) {}
void FavoriteDynamicDialog::slot_loadFinished(bool) {}
void FavoriteDynamicDialog::slot_openLink(QUrl) {}
