#include "CChCharacterToPP.h"

#include "CLogManger.h"

#include <QTextCodec>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

using RangeData = CChCharacterToPP::RangeData;
using ReadingData = CChCharacterToPP::ReadingData;

const RangeData kRangeTable[] = {
#include "CChCharacterToPPRanges.inc"
};

#include "CChCharacterToPPReadings.inc"

// The exception table answers only inside this band; below it the runs alone
// decide.
constexpr int kExceptionFirstCode = 2294;
constexpr int kExceptionLastCode = 8794;

constexpr char kUnknownSyllable[] = "?";

// Both bytes of a GB2312 character lie in 0xA1..0xFE.
constexpr uchar kGb2312ByteBase = 0xA0;

const char *findReading(const ReadingData *begin, const ReadingData *end, int code)
{
    const ReadingData *found = std::lower_bound(
        begin, end, code, [](const ReadingData &entry, int wanted) { return entry.code < wanted; });
    return (found != end && found->code == code) ? found->syllable : nullptr;
}

const char *findRange(int code)
{
    const RangeData *begin = std::begin(kRangeTable);
    const RangeData *next = std::upper_bound(begin, std::end(kRangeTable), code,
                                             [](int wanted, const RangeData &range) {
                                                 return wanted < range.firstCode;
                                             });
    if (next == begin)
        return nullptr;
    const RangeData &range = *std::prev(next);
    return code <= range.lastCode ? range.syllable : nullptr;
}

const char *syllableOf(int code)
{
    if (code >= kExceptionFirstCode && code <= kExceptionLastCode) {
        const char *syllable = findReading(std::begin(kExceptionTable), std::end(kExceptionTable), code);
        if (syllable)
            return syllable;
    }
    if (const char *syllable = findRange(code))
        return syllable;
    if (const char *syllable = findReading(std::begin(kSupplementTable), std::end(kSupplementTable), code))
        return syllable;
    return kUnknownSyllable;
}

// Qt's codec converts without touching the process-wide C locale, so callers
// on different threads cannot disturb each other; looking it up once keeps the
// codec registry's lock off the per-call path.
QTextCodec *gbkCodec()
{
    static QTextCodec *const codec = [] {
        QTextCodec *found = QTextCodec::codecForName("GBK");
        if (!found)
            LOG_ERROR << "CChCharacterToPP::gbkCodec ERROR,no GBK codec, names keep their characters";
        return found;
    }();
    return codec;
}

// Opening a converter takes a lock inside ICU on every call, which serialises
// callers on different threads; each thread therefore keeps its own encoder.
// An encoder carries a trailing high surrogate over into its next call, so the
// text never ends with one (a lone half has no GBK form and gives nothing).
QByteArray toGbk(QTextCodec &codec, const QString &text)
{
    thread_local std::unique_ptr<QTextEncoder> encoder;
    if (!encoder || encoder->hasFailure()) // also keeps its failure count from growing without end
        encoder.reset(codec.makeEncoder());
    int length = text.size();
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return encoder->fromUnicode(text.constData(), length);
}

// 0x80 (the euro sign of code page 936) and 0xFF stand alone; every other high
// byte starts a two-byte character.
bool isLeadByte(uchar byte)
{
    return byte > 0x80 && byte < 0xFF;
}

// Appends the syllables of GBK bytes. A two-byte character is always consumed
// whole: one outside GB2312 gives "?", and its trail byte can neither show up
// as an ASCII letter nor pair with the next character's lead byte and garble
// the readings that follow.
void appendSyllables(const QByteArray &gbk, QByteArray &out)
{
    const int size = gbk.size();
    int i = 0;
    while (i < size) {
        const uchar lead = uchar(gbk.at(i));
        if (lead < 0x80) {
            out.append(char(lead));
            ++i;
            continue;
        }
        if (!isLeadByte(lead) || i + 1 == size) {
            ++i;
            continue;
        }
        const uchar trail = uchar(gbk.at(i + 1));
        if (lead > kGb2312ByteBase && trail > kGb2312ByteBase)
            out.append(syllableOf((lead - kGb2312ByteBase) * 100 + (trail - kGb2312ByteBase)));
        else
            out.append(kUnknownSyllable);
        i += 2;
    }
}

} // namespace

CChCharacterToPP *CChCharacterToPP::instance()
{
    static CChCharacterToPP *const converter = new CChCharacterToPP;
    return converter;
}

CChCharacterToPP::~CChCharacterToPP() = default;

QString CChCharacterToPP::getPinyin(const QString &text, bool firstCharacterOnly)
{
    const QString source = firstCharacterOnly ? text.left(1) : text;
    if (source.isEmpty())
        return QString();
    QTextCodec *codec = gbkCodec();
    if (!codec)
        return source.toLower();

    const QByteArray gbk = toGbk(*codec, source);
    QByteArray syllables;
    syllables.reserve(gbk.size() * 3); // two bytes give at most six letters
    appendSyllables(gbk, syllables);
    // Syllables are ASCII apart from "Lü" and "Nǖ", which are kept as UTF-8.
    return QString::fromUtf8(syllables).toLower();
}

QByteArray CChCharacterToPP::getSyllable(int code)
{
    const char *syllable = syllableOf(code);
    return QByteArray::fromRawData(syllable, int(qstrlen(syllable)));
}

int CChCharacterToPP::exceptionCount()
{
    return int(std::size(kExceptionTable));
}

CChCharacterToPP::ReadingData CChCharacterToPP::exceptionAt(int index)
{
    return kExceptionTable[index];
}

int CChCharacterToPP::rangeCount()
{
    return int(std::size(kRangeTable));
}

CChCharacterToPP::RangeData CChCharacterToPP::rangeAt(int index)
{
    return kRangeTable[index];
}

int CChCharacterToPP::supplementCount()
{
    return int(std::size(kSupplementTable));
}

CChCharacterToPP::ReadingData CChCharacterToPP::supplementAt(int index)
{
    return kSupplementTable[index];
}
