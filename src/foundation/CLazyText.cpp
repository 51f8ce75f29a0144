/*
 * Builds each text once on its first read, even across threads; a screen style sheet read before a
 * QGuiApplication exists gets its unscaled text, built and kept separately.
 */
#include "CLazyText.h"

#include "DpiScale.h"

#include <QGuiApplication>

namespace {

bool screenIsKnown()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

const QString &CLazyText::text() const
{
    // This early return leaves m_builtOnce unused, so the first read after the application exists
    // still builds and keeps the scaled text.
    if (m_kind == ScreenStyleSheet && !screenIsKnown())
        return unscaledText();
    std::call_once(m_builtOnce, [this] {
        m_text = m_kind == ScreenStyleSheet ? dpiScaleStyleSheet(unscaledText()) : m_build();
    });
    return *m_text;
}

const QString &CLazyText::unscaledText() const
{
    std::call_once(m_unscaledOnce, [this] { m_unscaled = m_build(); });
    return *m_unscaled;
}
