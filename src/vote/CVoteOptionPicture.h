#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// One vote option's picture in one widget: the text row's small label, the
// picture tile's square and the voters window's label each own one. It
// shows the placeholder for an option without a picture, the cached
// thumbnail when there is one, and otherwise asks the picture cache
// (CVotePictureStore) for it and shows it when it arrives.
class CVoteOptionPicture : public QObject
{
    Q_OBJECT

public:
    // Style sheets of the target, each with %1 for the picture's url().
    struct Styles
    {
        QString placeholder;
        QString gif;
        QString picture;
    };

    // ownerName names the owning class in the log.
    CVoteOptionPicture(QWidget *target, const Styles &styles, const QString &ownerName);

    // Shows the picture of the object id, from the cache or once it has
    // been downloaded.
    void setVoteItemPic(const QString &objectId);

    // The file that shows the picture (the placeholder for an option
    // without one, the cache file otherwise, also before it has arrived);
    // empty until setVoteItemPic.
    QString picturePath() const { return m_picturePath; }

private:
    void slot_downPicDone(const QString &path, int outcome);
    void showFile(const QString &path);
    void showPlaceholder();

    QPointer<QWidget> m_target;
    Styles m_styles;
    QString m_ownerName;
    QString m_picturePath;
};
