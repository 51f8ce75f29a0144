/*
 * Writes the lines from CVoteFigures::exportLines as UTF-8 text, one per line, through QSaveFile,
 * which puts the file at the path only when every byte is written and committed.
 */
#include "CVoteExport.h"

#include "CVoteFigures.h"

#include <QSaveFile>

bool CVoteExport::writeResult(const QString &path, const VoteInfoData &vote, QString *errorText)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    QByteArray text;
    for (const QString &line : CVoteFigures::exportLines(vote))
        text += line.toUtf8() + '\n';
    if (file.write(text) != text.size() || !file.commit()) {
        if (errorText)
            *errorText = file.errorString();
        // Drops the unfinished temporary file.
        file.cancelWriting();
        return false;
    }
    return true;
}
