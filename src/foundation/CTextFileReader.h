#pragma once

#include <QString>

// Reads a whole UTF-8 text file when constructed (the favourites' HTML
// templates). A file that cannot be read leaves the text empty.
class CTextFileReader
{
public:
    // A name that does not exist as given is looked for in the program folder.
    explicit CTextFileReader(const QString &fileName);

    QString getText() const;

private:
    QString m_text;
};
