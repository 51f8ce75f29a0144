#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The file name proposed for a file the inner browser saves: the name the
// server gives in its headers, made safe to put into a path, or a name of
// our own. The server's name is only a suggestion to the user, so nothing of
// it may lead out of the folder it is proposed in.
class CExportFileName
{
public:
    using Header = QPair<QByteArray, QByteArray>;

    CExportFileName() = delete;

    // The name from the raw header "filename" when the reply has one, else
    // from the first "filename=" part of Content-Disposition; null when
    // neither names a file. Header names are matched in any case.
    static QString headerName(const QList<Header> &headers);
    // A name fit for the save dialog: the headers' name percent-decoded and
    // reduced to a safe base name, or the translated "customerServiceForm"
    // when none is left; ".xls" is added to a name without a suffix.
    static QString propose(const QList<Header> &headers);
    // The last component of a path-like name, without control characters,
    // quotes around it, leading dots or runs of dots; empty when nothing is
    // left.
    static QString safeBaseName(const QString &name);
};
