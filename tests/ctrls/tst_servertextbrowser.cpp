#include "CServerTextBrowser.h"
#include "CTestRunner.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

class TstServerTextBrowser : public QObject
{
    Q_OBJECT

private slots:
    void namedFilesAreNeverRead();
    void linksAreLeftToTheOwner();
};

// A picture that exists and would load in a plain QTextBrowser: the server's
// text must not reach it.
void TstServerTextBrowser::namedFilesAreNeverRead()
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("local.png"));
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    const QUrl url = QUrl::fromLocalFile(picture);

    QTextBrowser plain;
    QVERIFY(plain.loadResource(QTextDocument::ImageResource, url).isValid());

    CServerTextBrowser browser;
    browser.setHtml(QStringLiteral("<p>v5.2</p><img src=\"%1\"><img src=\"file:///dev/zero\">").arg(url.toString()));
    QVERIFY(!browser.loadResource(QTextDocument::ImageResource, url).isValid());
    QVERIFY(!browser.loadResource(QTextDocument::StyleSheetResource, url).isValid());
    QVERIFY(browser.grab().width() > 0); // lays out and paints without the pictures
}

void TstServerTextBrowser::linksAreLeftToTheOwner()
{
    CServerTextBrowser browser;
    QVERIFY(!browser.openLinks());
}

ORVANE_TEST_MAIN(TstServerTextBrowser)
#include "tst_servertextbrowser.moc"
