/*
 * Checks two helpers of CFavoritePageText. The first pair, jsString and jsCall, turn strings into
 * script literals and calls; the second, fill, replaces @KEY@ placeholders with values from a
 * hash. The script cases run for real in a QWebPage, where a take function records its two
 * arguments, so any change to the text on its way through the literal shows up in the comparison.
 */
#include "CFavoritePageText.h"
#include "CTestRunner.h"

#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

// What the favourites' pages are given: filled templates and script calls
// whose values cannot break out of their place.
class TstFavoritePageText : public QObject
{
    Q_OBJECT

private slots:
    void jsStringHoldsTheTextExactly_data();
    void jsStringHoldsTheTextExactly();
    void templateIsFilledInOnePass_data();
    void templateIsFilledInOnePass();
};

void TstFavoritePageText::jsStringHoldsTheTextExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "report.pdf";
    QTest::newRow("quotes") << "it's \"quoted\"";
    QTest::newRow("breaking out") << "'); alert(1); ('";
    QTest::newRow("backslashes") << "C:\\new\\table\\";
    QTest::newRow("line ends") << QStringLiteral("a\nb\rc\u2028d\u2029e");
    QTest::newRow("script end") << "</script><script>alert(1)</script>";
    // A NUL, a bell and a DEL character must survive the round trip unchanged.
    QTest::newRow("control characters") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(7)
                                                + QStringLiteral("c") + QChar(0x7f);
    QTest::newRow("empty") << "";
}

void TstFavoritePageText::jsStringHoldsTheTextExactly()
{
    QFETCH(QString, text);
    const QString literal = CFavoritePageText::jsString(text);
    // Besides the round trip, the literal itself may hold no raw newline and no "</", so it can
    // sit inside an inline script element without ending it.
    QVERIFY(!literal.contains(QLatin1Char('\n')));
    QVERIFY(!literal.contains(QLatin1String("</")));
    QWebPage page;
    QWebFrame *frame = page.mainFrame();
    frame->evaluateJavaScript(QStringLiteral("var seen = 'nothing'; function take(a, b) { seen = a + '|' + b; }"));
    // The fixed second argument shows that quotes or backslashes in the first argument neither
    // swallowed it nor shifted it.
    frame->evaluateJavaScript(CFavoritePageText::jsCall(QStringLiteral("take"), { text, QStringLiteral("second") }));
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("seen")).toString(), text + QStringLiteral("|second"));
}

void TstFavoritePageText::templateIsFilledInOnePass_data()
{
    QTest::addColumn<QString>("pageTemplate");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filled");

    QTest::newRow("every occurrence") << "<p title='@NAME@'>@NAME@ @ID@</p>" << "a.pdf"
                                      << "<p title='a.pdf'>a.pdf f1</p>";
    // A name that holds a placeholder stays as the peer wrote it.
    QTest::newRow("value with a placeholder") << "@NAME@ @ID@" << "@ID@" << "@ID@ f1";
    QTest::newRow("unknown stays") << "@OTHER@ @ID@" << "a.pdf" << "@OTHER@ f1";
    // Stray @ signs are left alone: "mail@host@ID@" becomes "mail@hostf1" and "@@NAME@@" becomes
    // "@a.pdf@", because only @NAME@ and @ID@ match keys.
    QTest::newRow("at signs around") << "mail@host@ID@ and @@NAME@@" << "a.pdf" << "mail@hostf1 and @a.pdf@";
    QTest::newRow("no placeholder") << "plain text" << "a.pdf" << "plain text";
}

void TstFavoritePageText::templateIsFilledInOnePass()
{
    QFETCH(QString, pageTemplate);
    QFETCH(QString, name);
    QFETCH(QString, filled);
    // The hash keys are written without the @ signs; the template carries them as @NAME@ and @ID@.
    const QHash<QString, QString> values { { QStringLiteral("NAME"), name },
                                           { QStringLiteral("ID"), QStringLiteral("f1") } };
    QCOMPARE(CFavoritePageText::fill(pageTemplate, values), filled);
}

ORVANE_TEST_MAIN(TstFavoritePageText)
#include "tst_favoritepagetext.moc"
