#include "CTextFileReader.h"

#include "CLogManger.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

CTextFileReader::CTextFileReader(const QString &fileName)
{
    QString path = fileName;
    // Without the application object there is no program folder to fall
    // back to, and an empty one would turn the name into a root path.
    if (!QFile::exists(path) && QCoreApplication::instance())
        path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        LOG_WARN << "CTextFileReader::CTextFileReader ERROR," << file.errorString() << ",file=" << path;
        return;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    m_text = stream.readAll();
}

QString CTextFileReader::getText() const
{
    return m_text;
}
