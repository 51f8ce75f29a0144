#include "ConfInfoData.h"
#include "CTestRunner.h"

#include <QtTest>

// The conference record before any writer has filled it in.
class TstConfInfoData : public QObject
{
    Q_OBJECT

private slots:
    void emptyRecordIsUnconnected();
};

// A record no writer has filled in shows as a conference that never
// connected, not as whatever the memory held.
void TstConfInfoData::emptyRecordIsUnconnected()
{
    const ConfInfoData record;
    QVERIFY(!record.getIsConnect());
    QVERIFY(record.getConfID().isEmpty());
    QVERIFY(record.getMemberList().isEmpty());
}

ORVANE_TEST_GUILESS_MAIN(TstConfInfoData)
#include "tst_confinfodata.moc"
