#pragma once

#include <QString>

// A crash report of two texts whose meaning the reporting caller defines.
class CMonitorCrashData
{
public:
    CMonitorCrashData() = default;
    CMonitorCrashData(const QString &firstText, const QString &secondText);

    void setFirstText(const QString &text) { m_firstText = text; }
    void setSecondText(const QString &text) { m_secondText = text; }
    QString getFirstText() const { return m_firstText; }
    QString getSecondText() const { return m_secondText; }
    void clear();

    // The two texts joined with "|".
    QString toText() const;
    // "crash_data=" and the encoded text, then "&sign=" and its signature.
    QString toPayload() const;

private:
    QString m_firstText;
    QString m_secondText;
};
