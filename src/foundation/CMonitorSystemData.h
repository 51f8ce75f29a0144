#pragma once

#include <QString>

#include <array>

// The description of the machine and the client that opens every monitor
// upload: twenty-three texts joined with "|". Only some positions carry
// content; the others stay empty but keep their places, since the
// monitoring host reads the record by position.
class CMonitorSystemData
{
public:
    static constexpr int TextCount = 23;

    void setClientType(const QString &text) { set(ClientType, text); }
    void setSecondSystemText(const QString &text) { set(SecondSystemText, text); }
    void setDeviceClass(const QString &text) { set(DeviceClass, text); }
    void setManufacturer(const QString &text) { set(Manufacturer, text); }
    void setOsName(const QString &text) { set(OsName, text); }
    void setHardwareType(const QString &text) { set(HardwareType, text); }
    void setMacAddress(const QString &text) { set(MacAddress, text); }
    void setIpAddress(const QString &text) { set(IpAddress, text); }
    void setSN(const QString &text) { set(SerialNumber, text); }
    void setVersion(const QString &text) { set(Version, text); }

    QString getClientType() const { return m_texts[ClientType]; }
    QString getSecondSystemText() const { return m_texts[SecondSystemText]; }
    QString getOsName() const { return m_texts[OsName]; }
    QString getMacAddress() const { return m_texts[MacAddress]; }
    QString getIpAddress() const { return m_texts[IpAddress]; }
    QString getSN() const { return m_texts[SerialNumber]; }
    QString getVersion() const { return m_texts[Version]; }

    QString toText() const;

private:
    // Zero-based places in the text form.
    enum Position {
        ClientType = 0,
        SecondSystemText = 1,
        DeviceClass = 2,
        Manufacturer = 3,
        OsName = 4,
        HardwareType = 5,
        MacAddress = 6,
        IpAddress = 7,
        SerialNumber = 12,
        Version = 14,
    };

    void set(Position position, const QString &text) { m_texts[position] = text; }

    std::array<QString, TextCount> m_texts;
};
