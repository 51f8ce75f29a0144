#pragma once

#include <QString>
#include <QStringBuilder>

#include <mutex>
#include <optional>

// A read-only program-wide text that is built on its first read rather than
// during static initialisation. The object itself is constant-initialised, so
// it can be read from anywhere, even from another file's static initialiser,
// without depending on the order in which files are initialised.
//
// A style sheet whose pixel lengths follow the screen is built once the
// QGuiApplication exists, since only then is the screen's DPI known; a read
// before that gets the 96-DPI text and does not fix it.
//
// It reads like a const QString: it converts to one, and joins into
// QStringBuilder expressions ("rule" + SCROLLBAR_STYLE).
class CLazyText
{
public:
    using Builder = QString (*)();

    enum Kind {
        PlainText,
        // Built through dpiScaleStyleSheet.
        ScreenStyleSheet,
    };

    constexpr explicit CLazyText(Builder build, Kind kind = PlainText) : m_build(build), m_kind(kind) {}
    CLazyText(const CLazyText &) = delete;
    CLazyText &operator=(const CLazyText &) = delete;

    const QString &text() const;
    operator const QString &() const { return text(); }

private:
    const QString &unscaledText() const;

    Builder m_build;
    Kind m_kind;
    mutable std::once_flag m_builtOnce;
    mutable std::optional<QString> m_text;
    mutable std::once_flag m_unscaledOnce;
    mutable std::optional<QString> m_unscaled;
};

template <>
struct QConcatenable<CLazyText> : private QAbstractConcatenable
{
    typedef CLazyText type;
    typedef QString ConvertTo;
    enum { ExactSize = true };
    static int size(const CLazyText &text) { return text.text().size(); }
    static inline void appendTo(const CLazyText &text, QChar *&out)
    {
        QConcatenable<QString>::appendTo(text.text(), out);
    }
};
