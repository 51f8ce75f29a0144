#include "CTestRunner.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct SourceTextData
{
    QString context;
    QString source;
};

// Every text of src/ as Qt's own extractor finds it, so a text counts here
// exactly when lupdate would put it into the translation sources.
QVector<SourceTextData> extractSourceTexts(const QString &tsPath)
{
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(ORVANE_LUPDATE),
                  {QStringLiteral("-recursive"), QStringLiteral(ORVANE_SOURCE_DIR "/src"),
                   QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-ts"), tsPath});
    if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0)
        qWarning() << "lupdate failed:" << lupdate.readAll();

    QVector<SourceTextData> texts;
    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    QString context;
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            texts.append({context, xml.readElementText()});
    }
    return texts;
}

} // namespace

class TstTranslations : public QObject
{
    Q_OBJECT

private slots:
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
};

void TstTranslations::everyTextIsTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Chinese") << QStringLiteral("zh_CN");
    QTest::newRow("English") << QStringLiteral("en");
}

// No raw key may reach the screen: each text the code passes through the
// translations has one in the file that start-up loads for each language.
void TstTranslations::everyTextIsTranslated()
{
    QFETCH(QString, language);
    QTranslator translator;
    const QString qmPath = QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Language/IM_")
        + language + QStringLiteral(".qm");
    QVERIFY2(translator.load(qmPath), qPrintable(qmPath));

    QTemporaryDir folder;
    const QVector<SourceTextData> texts = extractSourceTexts(folder.filePath(QStringLiteral("extracted.ts")));
    QVERIFY(!texts.isEmpty());
    QStringList missing;
    for (const SourceTextData &text : texts) {
        if (translator.translate(text.context.toUtf8().constData(), text.source.toUtf8().constData()).isEmpty())
            missing << text.context + QStringLiteral(": ") + text.source;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no %1 text for\n").arg(language) + missing.join(u'\n')));
}

ORVANE_TEST_GUILESS_MAIN(TstTranslations)
#include "tst_translations.moc"
